program IntMath;
{ integer arithmetic: + - * div mod with negative operands and constant
  divisors, shl, shr, and/or/xor/not on integers, Abs, Sqr, Odd, and
  wrap-around of byte and word variables. }
var
  a, b, i: Integer;
  x: LongInt;
  by: Byte;
  w: Word;
  si: ShortInt;
  sm: SmallInt;
begin
  a := 17; b := 5;
  writeln(a + b, ' ', a - b, ' ', a * b, ' ', a div b, ' ', a mod b);
  a := -17;
  writeln(a div b, ' ', a mod b, ' ', a div -5, ' ', a mod -5, ' ', 17 div -5, ' ', 17 mod -5);
  for i := -9 to -7 do write(i div 2, ' ', i div 4, ' ', i div 10, ' ', i mod 4, ' | ');
  writeln;
  x := 1000000;
  writeln(x * 1000, ' ', x div 3, ' ', x div 10, ' ', x div 1024, ' ', x mod 7);
  x := 12345678;
  writeln(x div 10, ' ', x div 100, ' ', x mod 10, ' ', x * 13, ' ', x * 17);
  a := 1;
  writeln(a shl 4, ' ', 256 shr 3, ' ', (a shl 31) shr 31, ' ', 240 and 60, ' ', 240 or 15, ' ', 255 xor 170);
  a := 12;
  writeln(not a, ' ', a and 4, ' ', a or 3, ' ', a xor a);
  writeln(Abs(-42), ' ', Abs(42), ' ', Sqr(-9), ' ', Sqr(a), ' ', Odd(7), ' ', Odd(a));
  by := 250;
  by := by + 10;
  w := 65535;
  w := w + 2;
  writeln(by, ' ', w);
  si := 127;
  si := si + 1;
  sm := -32768;
  sm := sm - 1;
  writeln(si, ' ', sm);
  by := 200;
  a := by * 2;
  writeln(a, ' ', -by, ' ', by div 3);
  x := MaxLongInt;
  writeln(x, ' ', -x - 1);
  a := 7;
  a := -a * 3 + a div 2 - (a mod 4) * (2 - a);
  writeln(a);
end.
