program EbpLoop;
{ Loops of the program's body that need more registers than the work
  registers: nested loops, a loop with a way out in the middle, and a
  division by a variable inside. }
var
  i, j, s, t, u, v, d: longint;
  a: array[0..99] of longint;
begin
  s := 0; t := 0; u := 0; v := 0;
  for i := 1 to 300 do
    for j := 1 to 200 do
    begin
      s := s + (i * j) mod 7 + (i + j) div 301;
      if (i xor j) and 1 = 0 then t := t + 1 else t := t - 2;
      u := u + (i - j) mod 5;
    end;
  writeln(s, ' ', t, ' ', u);
  for i := 0 to 99 do a[i] := i * i mod 17;
  d := 3;
  i := 0;
  while i < 100000 do
  begin
    v := v + a[i mod 100] div d - i mod 11 + t;
    t := t xor i;
    i := i + 1;
  end;
  writeln(v, ' ', t);
  i := 0;
  s := 0;
  while true do
  begin
    s := s + a[i mod 100] * (i mod 9) + (s div 1000);
    if s > 100000 then break;
    i := i + 1;
  end;
  writeln(i, ' ', s);
end.
