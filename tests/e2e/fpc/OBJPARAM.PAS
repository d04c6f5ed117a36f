program ObjParam;
{ objects as parameters: a method taking a const parameter of its own
  object type, an object passed by value to a function (a copy), and an
  object whose fields are objects, calling their methods. }
type
  TVec = object
    x, y: Integer;
    procedure Init(ax, ay: Integer);
    function Len2: Integer;
    procedure Add(const v: TVec);
  end;
  TBody = object
    pos, vel: TVec;
    procedure Step;
  end;
procedure TVec.Init(ax, ay: Integer); begin x := ax; y := ay; end;
function TVec.Len2: Integer; begin Len2 := x * x + y * y; end;
procedure TVec.Add(const v: TVec); begin x := x + v.x; y := y + v.y; end;
procedure TBody.Step; begin pos.Add(vel); end;
function Dot(a, b: TVec): Integer;
begin
  a.x := a.x * 1;
  Dot := a.x * b.x + a.y * b.y;
end;
var a, b: TVec; body: TBody; i: Integer;
begin
  a.Init(3, 4); b.Init(-1, 2);
  writeln(a.Len2, ' ', Dot(a, b), ' ', a.x);
  a.Add(b);
  writeln(a.x, ' ', a.y);
  body.pos.Init(0, 0); body.vel.Init(2, -1);
  for i := 1 to 3 do body.Step;
  writeln(body.pos.x, ' ', body.pos.y, ' ', body.pos.Len2);
end.
