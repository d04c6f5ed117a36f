program Conds;
{ compound conditions: and inside or and or inside and on both sides,
  not of compound conditions, boolean variables mixed with comparisons,
  in if, while and repeat, and the same conditions as values; every
  combination of three inputs is tried. }
var
  a, b, c: Boolean;
  x, y, i, n: Integer;

function B2I(v: Boolean): Integer;
begin
  if v then B2I := 1 else B2I := 0;
end;

begin
  for i := 0 to 7 do
  begin
    a := i and 4 <> 0;
    b := i and 2 <> 0;
    c := Odd(i);
    x := i; y := 7 - i;
    n := 0;
    if (a and b) or c then n := n + 1;
    if a or (b and c) then n := n + 2;
    if (a or b) and (b or c) then n := n + 4;
    if not (a or b) and c then n := n + 8;
    if (x > 2) and (y > 2) or (x = 0) then n := n + 16;
    if (x < 2) or (y < 2) and b then n := n + 32;
    if not ((x > 3) and (y < 5)) then n := n + 64;
    if (a and (x > 4)) or (not b and (y > 4)) then n := n + 128;
    write(n:4, B2I((a and b) or c), B2I(a or (b and c)), B2I(not (a and b or c)));
    write(B2I((x > 2) and (y > 2) or (x = 0)), ' ');
  end;
  writeln;
  x := 0; y := 10;
  while (x < 5) and (y > 3) or (x = 2) do
  begin
    x := x + 1;
    y := y - 2;
  end;
  writeln(x, ' ', y);
  x := 0;
  repeat
    x := x + 1;
  until (x > 3) and Odd(x) or (x > 10);
  writeln(x);
end.
