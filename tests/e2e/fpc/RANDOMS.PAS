program Randoms;
{ deterministic properties of Random and Randomize: results lie in their
  ranges, the same RandSeed gives the same sequence, and every value of a
  small range turns up. }
var
  i, k, bad: Integer;
  first: array[1..20] of Integer;
  seen: array[0..4] of Boolean;
  x: Real;
  same, all: Boolean;
begin
  RandSeed := 12345;
  for i := 1 to 20 do first[i] := Random(1000);
  RandSeed := 12345;
  same := True;
  for i := 1 to 20 do
    if Random(1000) <> first[i] then same := False;
  writeln('same sequence: ', same);
  bad := 0;
  for i := 1 to 1000 do
  begin
    k := Random(10);
    if (k < 0) or (k > 9) then bad := bad + 1;
    x := Random;
    if (x < 0) or (x >= 1) then bad := bad + 1;
  end;
  writeln('out of range: ', bad);
  for i := 0 to 4 do seen[i] := False;
  for i := 1 to 500 do seen[Random(5)] := True;
  all := True;
  for i := 0 to 4 do all := all and seen[i];
  writeln('all values seen: ', all);
  Randomize;
  k := Random(7);
  writeln('after Randomize in range: ', (k >= 0) and (k < 7));
  writeln(Random(1));
end.
