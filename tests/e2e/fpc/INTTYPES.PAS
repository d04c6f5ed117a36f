program IntTypes;
{ the integer types of the system unit: sizes, extreme values, unsigned
  Cardinal and Word arithmetic and comparison, and conversions between
  sizes on assignment. }
var
  b: Byte;
  si: ShortInt;
  w: Word;
  sm: SmallInt;
  i: Integer;
  l: LongInt;
  u, v: Cardinal;
begin
  writeln(SizeOf(Byte), SizeOf(ShortInt), SizeOf(Word), SizeOf(SmallInt),
    SizeOf(Integer), SizeOf(LongInt), SizeOf(Cardinal), SizeOf(Char), SizeOf(Boolean));
  b := 255; si := -128; w := 65535; sm := -32768; l := -2147483647 - 1; u := 2000000000; u := u + 2000000000;
  writeln(b, ' ', si, ' ', w, ' ', sm, ' ', l, ' ', u);
  v := 1500000000; v := v * 2;
  writeln(u > v, ' ', v < u, ' ', u - v, ' ', u div 2);
  i := 300;
  b := i;
  si := i;
  writeln(b, ' ', si);
  i := -1;
  w := i;
  b := i;
  writeln(w, ' ', b);
  w := 40000;
  i := w;
  sm := w;
  writeln(i, ' ', sm);
  si := -5;
  i := si;
  l := si * 1000;
  writeln(i, ' ', l);
  b := 200;
  w := b * b;
  writeln(w, ' ', b + b, ' ', b * 2);
  sm := 1000;
  si := 100;
  writeln(sm * si, ' ', sm div si, ' ', si - sm);
end.
