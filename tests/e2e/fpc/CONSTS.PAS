program Consts;
{ untyped constants: integer, negative, hexadecimal, real, string and
  char constants, constant expressions folded at compile time, and
  constants used as array bounds and as case labels. }
const
  Size = 4;
  Last = Size * 2 - 1;
  Neg = -15;
  Mask = $FF;
  Big = 1 shl 20;
  Ratio = 2.5;
  Greeting = 'hi';
  Joined = 'ab' + 'cd';
  Letter = 'L';
var
  a: array[0..Last] of Integer;
  i, n: Integer;
  x: Real;
  s: string;
  c: Char;
begin
  for i := 0 to Last do a[i] := i * Size;
  writeln(Last, ' ', a[Last], ' ', Neg + 20, ' ', Mask, ' ', Big, ' ', Mask and $0F);
  n := Neg;
  writeln(n, ' ', n * Size, ' ', 7 div 2, ' ', 7 mod 3, ' ', 2 + 3 * 4, ' ', (2 + 3) * 4);
  x := Ratio * 2;
  writeln(x:0:2, ' ', Ratio:0:1, ' ', 1 / 4:0:3);
  s := Greeting;
  writeln(s, ' ', Joined, ' ', Length(Joined), ' ', Greeting + '!');
  c := Letter;
  writeln(c, ' ', Ord(Letter));
  for i := 1 to 8 do
    case i of
      Size: write('S');
      Last: write('L');
      Size + 1: write('+');
    else
      write('.');
    end;
  writeln;
  writeln(SizeOf(a), ' ', SizeOf(a) div SizeOf(a[0]));
end.
