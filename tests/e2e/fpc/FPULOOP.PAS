program FpuLoop;
{ Loops that update Double variables without calls: sums, products, Newton
  steps, both orders of subtraction and division, compares of two updated
  variables, break, nested loops, locals and results of routines, and
  values that underflow into the denormal range and to zero. }
var
  i, j, n: longint;
  x, y, s, p, a, b, t, u, r, c, e: double;
  g: single;

{ x scaled by 2^1074 (c is 2^537): a denormal x as the integer of its bits. }
function Bits(x: double): double;
begin
  Bits := x * c * c;
end;

function Harmonic(k: longint): double;
var
  q: longint;
  h, c: double;
begin
  Harmonic := 0.0;
  c := 1.0;
  for q := 1 to k do
  begin
    h := 1.0 / c;
    Harmonic := Harmonic + h;
    c := c + 1.0;
  end;
end;

function FirstAbove(limit: double): longint;
var
  v, w: double;
  k: longint;
begin
  v := 1.0;
  w := 0.0;
  k := 0;
  while true do
  begin
    w := w + v;
    v := v * 1.25;
    k := k + 1;
    if w > limit then
    begin
      FirstAbove := k;
      exit;
    end;
  end;
end;

procedure Deep(k: longint);
var
  q: longint;
  c1, c2, c3, c4, c5, c6, c7: double;
begin
  c1 := 1.0; c2 := 2.0; c3 := 3.0; c4 := 4.0; c5 := 5.0; c6 := 6.0; c7 := 0.0;
  for q := 1 to k do
  begin
    c7 := c7 + c1 * (c2 + c3 * (c4 + c5 * (c6 + c1 * (c2 + c3 * (c4 - c5)))));
    c1 := c1 + 0.5;
    c2 := c2 - 0.25;
    c3 := c3 * 0.5;
    c4 := c4 + c1;
    c5 := c5 - c2;
    c6 := c6 + 1.0;
  end;
  writeln('deep ', c7:0:4, ' ', c1:0:2, ' ', c2:0:2, ' ', c3:0:6, ' ', c4:0:2, ' ', c5:0:2, ' ', c6:0:1);
end;

begin
  { a sum and a product }
  s := 0.0;
  p := 1.0;
  for i := 1 to 100 do
  begin
    s := s + i * 0.5;
    p := p * 1.0625;
  end;
  writeln('sum ', s:0:3, ' product ', p:0:6);

  { Newton's square root, nested in a loop that adds the roots }
  r := 0.0;
  for i := 1 to 50 do
  begin
    x := i;
    y := x;
    for j := 1 to 8 do
      y := (y + x / y) * 0.5;
    r := r + y;
  end;
  writeln('roots ', r:0:9);

  { subtraction and division in both operand orders }
  a := 10.0;
  b := 3.0;
  for i := 1 to 6 do
  begin
    a := a - b;
    writeln('a-b ', a:0:6);
    a := b - a;
    a := a / b;
    b := b + 0.5;
    a := b / a;
    a := a + 1.0;
  end;
  writeln('orders ', a:0:9, ' ', b:0:3);
  a := 1.0;
  b := 1.0;
  for i := 1 to 30 do
  begin
    a := a - b;
    b := b - a;
    a := a / 2.0;
    b := 2.0 / b;
  end;
  writeln('orders2 ', a:0:9, ' ', b:0:9);

  { compare of two updated variables in the loop condition }
  x := 0.0;
  y := 100.0;
  n := 0;
  while x < y do
  begin
    x := x + 1.5;
    y := y + 0.25;
    n := n + 1;
  end;
  writeln('meet ', n, ' ', x:0:2, ' ', y:0:2);
  x := 1.0;
  y := 1000.0;
  n := 0;
  while (x < y) and (n < 12) do
  begin
    x := x * 2.0;
    y := y - x;
    n := n + 1;
  end;
  writeln('and ', n, ' ', x:0:2, ' ', y:0:2);
  repeat
    y := y + x;
    x := x - 0.5;
  until y >= x * 4.0;
  writeln('repeat ', x:0:2, ' ', y:0:2);

  { break out of a while loop }
  s := 0.0;
  t := 1.0;
  while true do
  begin
    s := s + t;
    t := t * 3.0;
    if s > 1.0e6 then break;
  end;
  writeln('break ', s:0:1, ' ', t:0:1);
  for i := 1 to 20 do
  begin
    if i mod 3 = 0 then continue;
    s := s - t / i;
  end;
  writeln('continue ', s:0:4);

  { halving until the value underflows: denormals, then zero }
  c := 1.0;
  for i := 1 to 537 do c := c * 2.0;
  e := 1.0;
  for i := 1 to 53 do e := e * 0.5;
  x := 1.0;
  s := 0.0;
  n := 0;
  for i := 1 to 1100 do
  begin
    x := x * 0.5;
    if x > 0.0 then n := n + 1;
    if i > 1020 then
    begin
      u := x * c;
      u := u * c;
      s := s + u;
    end;
  end;
  writeln('halved ', n, ' ', x:0:1, ' ', s:0:1);
  x := 1.0;
  n := 0;
  while x > 0.0 do
  begin
    x := x * 0.5;
    n := n + 1;
  end;
  writeln('to zero ', n);
  { 3 * 2^-1060 loses its low bit as it is halved: the stored value rounds }
  x := 3.0;
  for i := 1 to 1060 do x := x * 0.5;
  s := 0.0;
  for i := 1 to 16 do
  begin
    x := x * 0.5;
    u := x * c;
    u := u * c;
    s := s + u;
  end;
  writeln('rounded ', s:0:1, ' ', Bits(x):0:1);
  { (1 - 2^-53) * 2^-1021 halved rounds up to the least normal double }
  x := 1.0 - e;
  for i := 1 to 1021 do x := x * 0.5;
  s := 0.0;
  for i := 1 to 3 do
  begin
    x := x * 0.5;
    u := x * c;
    u := u * c;
    if i = 1 then t := u;
    s := s + u;
  end;
  writeln('least normal ', t:0:1, ' ', s:0:1);

  { locals and a function result updated in loops }
  writeln('harmonic ', Harmonic(1000):0:9);
  writeln('first above ', FirstAbove(5000.0));
  Deep(10);

  { a Single updated beside a Double }
  g := 0.0;
  s := 0.0;
  for i := 1 to 64 do
  begin
    g := g + 0.125;
    s := s + g;
  end;
  writeln('single ', g:0:3, ' ', s:0:3);
end.
