program BigLit;
{ integer literals from 2147483648 to 4294967295 are Cardinal constants }
const
  Big = 3000000000;
  Top = 4294967295;
var
  c, d: Cardinal;
  l: LongInt;
begin
  c := 3000000000;
  d := Top;
  writeln(c, ' ', d, ' ', Big, ' ', 2147483648, ' ', Top);
  writeln(c > 2147483648, ' ', d = 4294967295, ' ', c < Big);
  c := c + 1000000000;
  writeln(c);
  l := -2147483648;
  writeln(l, ' ', -2147483648);
  c := 4000000000;
  writeln(c div 3, ' ', c mod 7);
end.
