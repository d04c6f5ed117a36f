program HighLow;
{ High and Low of ordinal types and variables, of arrays (their first
  index type, also enumerations and characters) and of strings; they are
  constants of the type, usable in constants, bounds and loops; Length of
  an array is its element count }
type
  TColor = (Red, Green, Blue, Black);
  TDigit = 0..9;
  TSmall = -5..5;
  TLetters = 'c'..'h';
  TByColor = array[TColor] of Integer;
  TGrid = array['a'..'e', 1..3] of Byte;
  TName = String[12];
const
  Span = High(TDigit) - Low(TDigit);
  Top = High(TSmall) * 10;
var
  c: TColor;
  d: TDigit;
  ch: Char;
  s: TName;
  long: String;
  w: Word;
  b: Byte;
  byColor: TByColor;
  grid: TGrid;
  squares: array[Low(TSmall)..High(TSmall)] of Integer;
  flags: array[Boolean] of Char;
  i, sum: Integer;
  card: Cardinal;
begin
  writeln(High(Integer), ' ', Low(Integer), ' ', High(LongInt), ' ', Low(LongInt));
  writeln(High(Byte), ' ', Low(Byte), ' ', High(Word), ' ', High(ShortInt), ' ', Low(ShortInt));
  writeln(High(SmallInt), ' ', Low(SmallInt), ' ', High(Cardinal), ' ', Low(Cardinal), ' ', High(LongWord));
  writeln(Ord(High(Char)), ' ', Ord(Low(Char)), ' ', High(Boolean), ' ', Low(Boolean));
  writeln(Ord(Low(TColor)), ' ', Ord(High(TColor)), ' ', Ord(Succ(Low(TColor))), ' ', Ord(Pred(High(c))));
  writeln(High(TDigit), ' ', Low(d), ' ', High(TSmall), ' ', Low(TSmall), ' ', Span, ' ', Top);
  writeln(Low(TLetters), High(TLetters), ' ', Low(grid), High(grid), ' ', Low(grid['a']), High(grid['b']));
  writeln(Ord(Low(byColor)), ' ', Ord(High(TByColor)), ' ', Low(squares), ' ', High(squares));
  writeln(Length(byColor), ' ', Length(grid), ' ', Length(squares), ' ', Length(flags), ' ', Length(grid['c']));
  writeln(High(s), ' ', Low(s), ' ', High(TName), ' ', High(long), ' ', Low(long));
  writeln(High(w) - Low(w), ' ', High(b) + 1, ' ', High(card) div 2);
  for i := Low(squares) to High(squares) do
    squares[i] := i * i;
  sum := 0;
  for i := High(squares) downto Low(squares) do
    sum := sum + squares[i];
  writeln(sum);
  for c := Low(TColor) to High(TColor) do
    byColor[c] := Ord(c) * 10;
  sum := 0;
  for c := Low(byColor) to High(byColor) do
    sum := sum + byColor[c];
  writeln(sum);
  for ch := Low(TLetters) to High(TLetters) do
    write(ch);
  writeln;
  flags[Low(Boolean)] := 'n';
  flags[High(Boolean)] := 'y';
  writeln(flags[False], flags[True]);
  ch := High(Char);
  writeln(Ord(ch));
  ch := Succ(Low(TLetters));
  writeln(ch);
  d := High(d);
  writeln(d);
  i := Low(Integer);
  writeln(i = Low(LongInt));
  case d of
    Low(TDigit): writeln('low');
    High(TDigit): writeln('high');
  end;
end.
