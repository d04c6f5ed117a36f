program IntLoop;
{ Integer arithmetic in nested loops: sums, products, div and mod by
  constants and by variables. }
var
  i, j, s, t, d: longint;
begin
  s := 0;
  t := 0;
  for i := 1 to 40000 do
    for j := 1 to 4000 do
    begin
      s := s + (i * j) mod 7 + (i + j) div 30001;
      if (i xor j) and 1 = 0 then t := t + 1 else t := t - 2;
    end;
  d := 13;
  i := 0;
  while i < 100000000 do
  begin
    s := s + i mod d - i div 5000000;
    i := i + 1;
  end;
  writeln(s, ' ', t);
end.
