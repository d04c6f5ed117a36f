program Bools;
{ booleans: and, or, xor, not, comparisons as values, boolean variables
  in conditions, boolean results and the True/False constants. }
var
  a, b, c: Boolean;
  i, n: Integer;

function IsPositive(x: Integer): Boolean;
begin
  IsPositive := x > 0;
end;

begin
  a := True; b := False;
  writeln(a and b, ' ', a or b, ' ', a xor b, ' ', not a, ' ', not b);
  writeln(a and not b, ' ', (a or b) and (a xor b), ' ', a xor a);
  i := 5;
  c := i > 3;
  writeln(c, ' ', i < 3, ' ', i = 5, ' ', i <> 5, ' ', IsPositive(i), ' ', IsPositive(-i));
  if c then writeln('c is true');
  if not b then writeln('b is false');
  if a and c then writeln('a and c');
  if b or c then writeln('b or c');
  if a xor c then writeln('wrong') else writeln('a xor c is false');
  n := 0;
  for i := -3 to 3 do
    if IsPositive(i) or (i = -3) then n := n + 1;
  writeln('n = ', n);
  a := False;
  while not a do
  begin
    n := n - 1;
    a := n <= 0;
  end;
  writeln(n, ' ', a);
  b := (1 < 2) = (3 < 4);
  writeln(b, ' ', Ord(True), ' ', Ord(False), ' ', False < True);
  if IsPositive(n + 1) and (n = 0) then writeln('both');
end.
