program CastNest;
{ Casts between integer types of one size that change the sign, casts of
  casts, casts of constants the compiler folds itself (negated Ord of a
  character), and div by 1, which leaves its operand's type (not of a Word
  stays a Word). }
type
  TRec = record a: LongInt; b: Byte; w: Word; end;
var
  b: Byte;
  w: Word;
  s: SmallInt;
  si: ShortInt;
  l: LongInt;
  r: TRec;
  c: Char;
  x: Real;

procedure Show(v: LongInt);
begin
  write(v, ' ');
end;

begin
  b := 200; w := 65535; s := -24; si := -1; l := -24; c := 'Q'; x := 38.75;
  r.a := -24; r.b := 200; r.w := 0;
  Show(ShortInt(b)); Show(Word(s)); Show(Byte(si)); Show(SmallInt(w));
  writeln;
  Show(Word(SmallInt(l))); Show(Word(SmallInt(r.a))); Show(Byte(ShortInt(l))); Show(ShortInt(Byte(r.b)));
  Show(SmallInt(Word(l))); Show(ShortInt(b + 0)); Show(Word(s + 0)); Show(Byte(si * 1));
  writeln;
  l := Word(s); Show(l); l := ShortInt(b); Show(l); l := SmallInt(w); Show(l);
  writeln;
  Show(Byte(LongInt(123456))); Show(ShortInt(Word(200))); Show(Word(SmallInt(-24)));
  Show(Round(x) or Byte(LongInt(123456))); Show(Trunc(x) + ShortInt(LongInt(200)));
  writeln;
  Show(Byte(-Ord('Q'))); Show(Byte(-Ord(c))); Show(Word(-Ord('A'))); Show(Byte(not Ord('Q')));
  Show(ShortInt(Ord(#200))); Show(SmallInt(Ord('Q') * 1000));
  writeln;
  Show(not (w div 1)); Show(not (r.w div ((1000 and 7) + 1))); Show(not (b div 1)); Show(not (l div 1));
  Show(not (w div 2));
  writeln;
end.
