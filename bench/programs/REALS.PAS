program Reals;
{ Real arithmetic: a series, numeric integration and Newton's square root. }
var
  i, k: longint;
  x, y, h, s, r: real;
begin
  s := 0.0;
  for i := 1 to 60000000 do
    if odd(i) then s := s + 1.0 / (2 * i - 1) else s := s - 1.0 / (2 * i - 1);
  writeln(s * 4:0:6);
  h := 1.0 / 30000000;
  y := 0.0;
  x := 0.0;
  for i := 1 to 30000000 do
  begin
    y := y + h * (x * x + 1.0) / (x + 2.0);
    x := x + h;
  end;
  writeln(y:0:6);
  r := 0.0;
  for k := 1 to 3000000 do
  begin
    x := k;
    y := x;
    for i := 1 to 6 do y := (y + x / y) * 0.5;
    r := r + y;
  end;
  writeln(r:0:3);
end.
