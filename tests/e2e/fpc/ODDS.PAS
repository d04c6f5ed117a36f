program Odds;
{ Odd made in a register: any integer type, negative values, values
  already in registers, in conditions and as Boolean values. }
var
  i, n: LongInt;
  b: Byte;
  w: Integer;
  flags: array[1..6] of Boolean;
begin
  n := 0;
  for i := -5 to 5 do
    if Odd(i) then n := n + i * 10 else n := n - 1;
  writeln(n);
  b := 255;
  w := -32767;
  writeln(Odd(b), ' ', Odd(w), ' ', Odd(b + 1), ' ', Odd(w * 3 + 1), ' ', Odd(-2147483647));
  for i := 1 to 6 do flags[i] := Odd(i * i + i div 2);
  for i := 1 to 6 do write(Ord(flags[i]));
  writeln;
  writeln(Odd(7) and not Odd(n), ' ', Odd(n) or Odd(n + 1));
end.
