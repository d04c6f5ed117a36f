program RealRec;
{ real values held while a function is called: recursive real functions
  whose partial results wait for the recursive call (deeper than the
  eight floating-point registers), and nested real calls inside a larger
  real expression. }
function SumTo(n: Integer): Real;
begin
  if n = 0 then SumTo := 0
  else SumTo := n * 0.5 + SumTo(n - 1);
end;

function Fib(n: Integer): Real;
begin
  if n < 2 then Fib := n else Fib := Fib(n - 1) + Fib(n - 2);
end;

function Mix(a, b: Real): Real;
begin
  Mix := a * 2 + b;
end;

var
  x: Real;
begin
  writeln(SumTo(3):0:2, ' ', SumTo(20):0:2, ' ', SumTo(100):0:2);
  writeln(Fib(20):0:0);
  x := 1.5;
  writeln(x + Mix(x, Mix(x, Mix(x, 1))) * (x - Mix(0.5, x)):0:3);
  writeln((x * 2 + 1) / (Mix(1, 2) + SumTo(12) * Fib(10)):0:6);
end.
