program ForLoops;
{ for loops at the edges: a byte counter over the whole 0..255 range and
  down to 0, bounds taken from expressions and function calls, a final
  value that the body changes (the bound is taken once), a loop over one
  value, and goto out of nested loops. }
label found;
var
  b: Byte;
  i, j, n, count, calls: Integer;
  c: Char;

function Limit: Integer;
begin
  Inc(calls);
  Limit := 4;
end;

begin
  count := 0;
  for b := 0 to 255 do Inc(count);
  writeln(count);
  count := 0;
  for b := 255 downto 0 do Inc(count);
  writeln(count);
  count := 0;
  for c := #0 to #255 do Inc(count);
  writeln(count);
  calls := 0;
  count := 0;
  for i := Limit - 3 to Limit * 2 do Inc(count);
  writeln(count, ' calls ', calls);
  n := 5;
  count := 0;
  for i := 1 to n do
  begin
    n := n - 1;
    Inc(count);
  end;
  writeln(count, ' ', n);
  for i := 7 to 7 do writeln('once ', i);
  for i := 1 to 9 do
    for j := 1 to 9 do
      if i * j = 42 then goto found;
  writeln('not found');
found:
  writeln('found ', i, ' ', j);
end.
