program Use;
uses Shapes;
var b: Box; p: PShape; s: Shape;
begin
  b.Init(1, 2, 3, 4);
  s.Init(0, 0); s.Move(10, 10);
  b.Report; p := @s; p^.Report;
  s.Init(0, 0);
  s.Report;
  writeln(Primes[1] + Primes[2] + Primes[3], ' ', Title, ' ', Ord(Hue));
  writeln(Twice(5), ' ', Twice(1, 2));
  if Hue = Green then writeln('green');
end.
