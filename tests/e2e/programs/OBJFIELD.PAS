program ObjFields;
{ objects whose fields are objects, calling their methods from a method of
  the outer object (Self changes and comes back), and an object passed by
  value (the callee works on a copy). }
type
  TVec = object
    x, y: Integer;
    procedure Init(ax, ay: Integer);
    function Len2: Integer;
    procedure AddXY(ax, ay: Integer);
  end;
  TBody = object
    pos, vel: TVec;
    procedure Step;
  end;
procedure TVec.Init(ax, ay: Integer); begin x := ax; y := ay end;
function TVec.Len2: Integer; begin Len2 := x * x + y * y end;
procedure TVec.AddXY(ax, ay: Integer); begin x := x + ax; y := y + ay end;
procedure TBody.Step;
begin
  pos.AddXY(vel.x, vel.y);
  writeln(pos.x, ' ', pos.y, ' ', pos.Len2, ' ', vel.Len2);
end;
function Copy2(v: TVec): Integer;
begin
  v.AddXY(1, 1);
  Copy2 := v.Len2;
end;
var b: TBody; v: TVec;
begin
  b.pos.Init(1, 2);
  b.vel.Init(3, 4);
  b.Step;
  b.Step;
  v.Init(2, 2);
  writeln(Copy2(v), ' ', v.Len2);
end.
