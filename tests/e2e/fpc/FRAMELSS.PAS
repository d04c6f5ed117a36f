program Framelss;
{ Routines whose frame would hold nothing but their parameters: recursion,
  calls of other routines and of the run-time library between pushes,
  exit from the middle, var and const parameters, strings and reals. }
type
  TProc = procedure(n: longint);
var
  total: longint;
  p: TProc;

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

procedure Add(var t: longint; a, b: longint);
begin
  t := t + a * b;
end;

procedure Say(const s: string; n: longint);
begin
  writeln(s, ' ', n, ' ', Length(s) + n);
end;

function Pick(a, b, c: longint): longint;
begin
  if a > b then
  begin
    Pick := a;
    exit;
  end;
  if c > b then exit(c);
  Pick := b;
end;

function Scaled(x: real; k: longint): real;
begin
  Scaled := x * k + k;
end;

procedure Count(n: longint);
begin
  total := total + n;
end;

procedure Twice(n: longint);
begin
  p(n);
  p(n + 1);
end;

function Mix(a: longint; c: char; b: boolean): longint;
begin
  case a mod 3 of
    0: Mix := Ord(c) + a;
    1: if b then Mix := -a else Mix := a;
  else
    Mix := Pick(a, Ord(c), 7) * 2;
  end;
end;

var
  i, t: longint;
begin
  writeln(Fib(20), ' ', Ack(2, 3), ' ', Ack(3, 3));
  t := 0;
  for i := 1 to 10 do Add(t, i, i + 1);
  writeln(t);
  Say('abc', 4);
  writeln(Pick(5, 2, 9), ' ', Pick(1, 2, 9), ' ', Pick(1, 5, 2));
  writeln(Scaled(1.5, 4):0:2);
  total := 0;
  p := @Count;
  Twice(20);
  writeln(total);
  for i := 0 to 5 do write(Mix(i, 'A', odd(i)), ' ');
  writeln;
end.
