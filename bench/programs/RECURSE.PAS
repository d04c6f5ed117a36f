program Recurse;
{ Deep and wide recursion: Fibonacci, Ackermann and a recursive sum. }
function Fib(n: longint): longint;
begin
  if n < 2 then Fib := n else Fib := Fib(n - 1) + Fib(n - 2);
end;

function Ack(m, n: longint): longint;
begin
  if m = 0 then Ack := n + 1
  else if n = 0 then Ack := Ack(m - 1, 1)
  else Ack := Ack(m - 1, Ack(m, n - 1));
end;

function SumTo(n: longint): longint;
begin
  if n = 0 then SumTo := 0 else SumTo := n + SumTo(n - 1);
end;

var
  k, s: longint;
begin
  writeln(Fib(36));
  writeln(Ack(2, 500), ' ', Ack(3, 9));
  s := 0;
  for k := 1 to 8000 do s := s + SumTo(5000) mod 1000;
  writeln(s);
end.
