program IfLoops;
{ if/else (with a dangling else), while, repeat, for to/downto over
  integers, chars and enumerations, and loops that run zero times. }
type
  TColor = (Red, Green, Blue);
var
  i, j, n: Integer;
  c: Char;
  col: TColor;
begin
  for i := 1 to 5 do
    if i mod 2 = 0 then
      writeln(i, ' even')
    else if i = 5 then
      writeln(i, ' last')
    else
      writeln(i, ' odd');
  { the else belongs to the inner if }
  i := 1;
  if i > 0 then if i > 5 then writeln('big') else writeln('small');
  n := 0;
  while n < 4 do
  begin
    n := n + 1;
    write(n, ' ');
  end;
  writeln;
  repeat
    n := n - 1;
    write(n, ' ');
  until n = 0;
  writeln;
  for i := 10 downto 7 do write(i, ' ');
  writeln;
  for c := 'a' to 'e' do write(c);
  writeln;
  for c := 'Z' downto 'V' do write(c);
  writeln;
  for col := Red to Blue do write(Ord(col), ' ');
  writeln;
  n := 0;
  for i := 5 to 4 do n := n + 1;
  for i := 4 downto 5 do n := n + 1;
  while n > 0 do n := 0;
  writeln('zero-trip loops: ', n);
  n := 0;
  for i := 1 to 4 do
    for j := i to 4 do
      n := n + i * j;
  writeln('nested sum: ', n);
  i := 3;
  if not (i = 3) then writeln('wrong') else writeln('not ok');
  if (i > 1) and (i < 5) then writeln('and ok');
  if (i < 1) or (i = 3) then writeln('or ok');
  if (i < 1) or (i > 5) then writeln('wrong') else writeln('or false ok');
end.
