program Subrange;
{ user subrange types: integer, negative and char subranges as
  variables, loop counters, array index types and parameters, their
  sizes, and arithmetic that leaves the subrange's bounds in an
  intermediate result. }
type
  TDigit = 0..9;
  TSmall = -5..5;
  TLetter = 'a'..'z';
  TWide = 0..1000;
  TTable = array[TDigit] of TWide;
var
  d: TDigit;
  s: TSmall;
  l: TLetter;
  w: TWide;
  t: TTable;
  i: Integer;

function DigitChar(x: TDigit): Char;
begin
  DigitChar := Chr(Ord('0') + x);
end;

begin
  writeln(SizeOf(TDigit), ' ', SizeOf(TSmall), ' ', SizeOf(TLetter), ' ', SizeOf(TWide), ' ', SizeOf(TTable));
  for d := 0 to 9 do t[d] := d * 100;
  w := 0;
  for d := 9 downto 0 do w := w + t[d] div 100;
  writeln(w, ' ', t[9]);
  s := -5;
  i := s * 10;
  writeln(s, ' ', i, ' ', s + 10, ' ', -s);
  for s := -2 to 2 do write(s * s, ' ');
  writeln;
  l := 'c';
  writeln(l, ' ', Succ(l), ' ', Ord(l) - Ord('a'));
  for l := 'w' to 'z' do write(l);
  writeln;
  d := 7;
  writeln(DigitChar(d), DigitChar(3), ' ', d * 9 + 1);
  w := 999;
  i := w * 3;
  writeln(i);
end.
