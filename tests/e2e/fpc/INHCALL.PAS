program InhCall;
type
  TBase = object
    a: Integer;
    constructor Init;
    procedure SetA(v: Integer);
    function Twice: Integer; virtual;
  end;
  TDer = object(TBase)
    b: Integer;
    function Twice: Integer; virtual;
    procedure Both;
  end;
constructor TBase.Init;
begin
  a := 0;
end;
procedure TBase.SetA(v: Integer);
begin
  a := v;
end;
function TBase.Twice: Integer;
begin
  Twice := 2 * a;
end;
function TDer.Twice: Integer;
begin
  Twice := inherited Twice + b;
end;
procedure TDer.Both;
begin
  SetA(5);
  b := 1;
  writeln(a, ' ', b, ' ', Twice);
end;
var
  d: TDer;
begin
  d.Init;
  d.a := 3;
  d.b := 4;
  writeln(d.Twice);
  d.SetA(10);
  writeln(d.a, ' ', d.Twice);
  d.Both;
end.
