program RealMath;
{ real arithmetic and the real functions of the system unit: Sqrt, Sin,
  Cos, ArcTan, Exp, Ln, Trunc, Round, Frac, Int, Abs, Sqr, Pi; mixing of
  integers and reals; comparisons; single and real variables. }
var
  x, y: Real;
  s: Single;
  i: Integer;
begin
  x := 2.5; y := 4;
  writeln(x + y:0:3, ' ', x - y:0:3, ' ', x * y:0:3, ' ', x / y:0:4, ' ', 7 / 2:0:2);
  i := 3;
  writeln(i + x:0:2, ' ', i * y:0:1, ' ', i / 4:0:2);
  writeln(Sqrt(2):0:6, ' ', Sqrt(144):0:1);
  writeln(Sin(0):0:4, ' ', Cos(0):0:4, ' ', Sin(Pi / 2):0:4, ' ', Cos(Pi):0:4);
  writeln(ArcTan(1) * 4:0:6, ' ', Pi:0:6);
  writeln(Exp(1):0:6, ' ', Ln(Exp(2)):0:6, ' ', Ln(1):0:3);
  writeln(Trunc(3.7), ' ', Trunc(-3.7), ' ', Round(3.5), ' ', Round(2.5), ' ', Round(-3.5), ' ', Round(3.49));
  writeln(Frac(3.75):0:2, ' ', Frac(-3.75):0:2, ' ', Int(3.75):0:1, ' ', Int(-3.75):0:1);
  writeln(Abs(-1.5):0:2, ' ', Sqr(1.5):0:3, ' ', Abs(2.25):0:2);
  writeln(x < y, ' ', x = 2.5, ' ', y >= 4, ' ', x > y);
  s := 0.25;
  x := s * 2;
  writeln(s:0:3, ' ', x:0:3);
  x := 1;
  for i := 1 to 10 do x := x * 1.5;
  writeln(x:0:4);
  x := -x;
  writeln(x:0:2, ' ', Trunc(x));
  y := 10;
  i := Round(y / 3);
  writeln(i, ' ', Trunc(y / 3 * 3 + 0.5));
end.
