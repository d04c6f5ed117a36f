program RealConst;
{ real constants keep every bit of their value: literals, folded
  constant expressions, named and typed constants, all printed with the
  full 17 significant digits, and compared with the same values computed
  at run time. }
const
  Third = 1 / 3;
  Big = 123456789.123456789;
  Rate: Real = 0.7;
var
  x, y: Real;
begin
  x := 0.1; writeln(x);
  x := Third; writeln(x);
  x := 2 / 3; writeln(x);
  x := Big; writeln(x);
  writeln(Rate);
  x := 6.8529824181338892; writeln(x);
  x := 1; y := 3;
  writeln(Third = x / y, ' ', 2 / 3 = (x + x) / y);
end.
