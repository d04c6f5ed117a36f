program BoolNeg;
const
  B = 1 = 1;
  C = 2 < 1;
  D = not B;
var
  x, y: Real;
  t: Boolean;
begin
  writeln(B);
  writeln(C, ' ', D);
  writeln(B:7, '|');
  t := B and not C;
  writeln(t);
  x := -0.0;
  writeln(x);
  y := 0.0;
  writeln(y);
  writeln(x:8:2, '|');
  x := -1.5;
  writeln(x * 0.0);
end.
