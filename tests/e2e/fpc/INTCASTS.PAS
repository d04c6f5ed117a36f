program IntCasts;
{ Ord and casts to integer types give integers: not, and, or, xor on them
  are bitwise, and a cast to a narrower type keeps that type's value,
  for constants, variables, elements and expressions alike }
type
  TE = (ea, eb, ec);
var
  e: TE;
  si: ShortInt;
  l, m, i: LongInt;
  b, f: Boolean;
  w: Word;
  s: SmallInt;
  a: array[0..3] of LongInt;
  sa: array[0..3] of ShortInt;
  bv: Byte;
  c: Char;

procedure Show(v: LongInt);
begin
  write(v, ' ');
end;

begin
  l := 100000; m := 200; b := True; f := False; w := 65535; i := 5;
  a[1] := 117901063; c := 'A';
  Show(SmallInt(a[1])); Show(ShortInt(l + m)); Show(Byte(l)); Show(Word(l));
  Show(ShortInt(m)); Show(Byte(m * 3)); Show(SmallInt(l * 3));
  writeln;
  l := Word(l) + 1; s := SmallInt(a[1]);
  writeln(l, ' ', s, ' ', SmallInt(a[1]), ' ', ShortInt(m) + 0);
  writeln(not LongInt(Ord(b)), ' ', not Ord(f), ' ', not Integer(b));
  writeln(w xor Ord(b), ' ', i or Ord(b), ' ', i and Ord(b), ' ', Ord(b) + 1, ' ', LongInt(b) + 1);
  writeln(ShortInt(200), ' ', Byte(-1), ' ', Word(70000), ' ', SmallInt(40000), ' ', ShortInt(-129));
  writeln(Integer(True), ' ', Ord('A') xor 1, ' ', Ord(c) or 32, ' ', not Ord(c));
  for i := 0 to 3 do
    Show(ShortInt(i * 100) + Byte(i * 100) + SmallInt(i * 20000));
  writeln;
  if Ord(b) xor 1 = 0 then writeln('bitwise');
  m := Ord(b) shl 4 or Ord(f) shl 3 or Ord(not f);
  writeln(m);
  e := eb; si := -3; w := 7;
  writeln(not Ord('A'), ' ', not Ord(True), ' ', not Ord(e), ' ', not Ord(si), ' ', not Ord(w), ' ', not Ord(eb));
  writeln(Ord(c) - 100, ' ', Ord(b) - 1, ' ', Ord(c) * 1000);
  sa[2] := -5; bv := 200;
  Show(Word(sa[2])); Show(SmallInt(sa[2])); Show(Word(sa[2] * 2)); Show(not bv); Show(not Word(bv));
  Show(not Ord(Odd(bv))); Show(not Ord(bv > 3)); Show(Byte(not bv) + 1);
  Show(Word(bv)); Show(SmallInt(bv)); Show(Word(sa[2]) + Word(bv));
  Show(not (bv xor w)); Show(not (bv and bv)); Show(not (w or bv) + 1);
  writeln;
end.
