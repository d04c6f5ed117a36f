program NarrowSt;
{ A constant stored into a Byte, Word or ShortInt place (variable, field,
  value parameter) keeps only the place's low bits, as the assembler is
  given them; comparisons of narrow values with wide constants stay exact. }
type
  TRec = record b: Byte; w: Word; s: ShortInt; end;
var
  b: Byte;
  w: Word;
  s: ShortInt;
  r: TRec;

procedure Show(x: Word; y: Byte; z: ShortInt);
begin
  writeln(x, ' ', y, ' ', z);
end;

begin
  b := Length('abcde') * (-100);
  w := Length('ab') * 32769;
  s := Length('abc') * 100;
  writeln(b, ' ', w, ' ', s);
  r.b := Length('abcd') * 100;
  r.w := Length('abcd') * (-30000);
  r.s := Length('ab') * (-100);
  writeln(r.b, ' ', r.w, ' ', r.s);
  Show(Length('ab') * 32769, Length('ab') * 150, Length('ab') * 99);
  b := 44;
  w := 4464;
  writeln(b = Length('abc') * 100, ' ', w = Length('ab') * 35000, ' ', b < Length('abc') * 100);
end.
