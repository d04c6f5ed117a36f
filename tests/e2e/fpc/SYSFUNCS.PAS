program SysFuncs;
{ everyday System routines: Hi, Lo and Swap of every integer size (a Byte
  splits into 4-bit halves, a ShortInt counts as 16 bits), Concat, Addr,
  Copy with two arguments, StringOfChar, SetLength of a short string,
  StdErr, LowerCase and UpCase of characters and strings }
type
  PInt = ^LongInt;
  TRec = record a, b: Word; end;
var
  w: Word; l: LongInt; b: Byte; si: ShortInt; sm: SmallInt; c: Cardinal;
  i: LongInt; p: PInt; r: TRec; q: ^TRec;
  s: String[20]; t: String; ch: Char;
  words: array[1..3] of Word;
function Twice(x: LongInt): LongInt;
begin
  Twice := 2 * x;
end;
begin
  w := $1234; l := $12345678; b := $AB;
  writeln(Hi(w), ' ', Lo(w), ' ', Swap(w), ' ', Hi(l), ' ', Lo(l), ' ', Swap(l));
  writeln(Hi(b), ' ', Lo(b), ' ', Swap(b));
  si := -2; sm := -2; l := -2; c := $89ABCDEF;
  writeln(Hi(si), ' ', Lo(si), ' ', Swap(si), ' ', Hi(sm), ' ', Lo(sm), ' ', Swap(sm));
  writeln(Hi(l), ' ', Lo(l), ' ', Swap(l), ' ', Hi(c), ' ', Lo(c), ' ', Swap(c));
  writeln(Hi($1234), ' ', Lo($12345678), ' ', Swap($1234), ' ', Swap($12345678));
  writeln(Hi(255), ' ', Hi(300), ' ', Lo(-1), ' ', Swap(300), ' ', Lo(70000), ' ', Hi(70000));
  words[2] := $BEEF;
  writeln(Hi(words[2]), ' ', Lo(words[2]), ' ', Swap(words[2]), ' ', Swap(Twice($10000)), ' ', Hi(Twice(w)));
  w := Swap(w); writeln(w, ' ', Swap(Swap(w)) = w);
  { Concat of strings and characters }
  s := 'mid'; ch := '!';
  t := Concat('ab', 'c', s, ch, 'x');
  writeln(t, ' ', Length(t), ' ', Concat('a'), ' ', Concat(ch, ch), ' ', Concat(s, ' ', s));
  { Addr is @ }
  i := 5;
  p := Addr(i);
  p^ := p^ + 1;
  q := Addr(r);
  q^.b := 7;
  writeln(i, ' ', r.b, ' ', Addr(i) = @i);
  { Copy to the end, StringOfChar, SetLength }
  writeln(Copy('hello', 3), '|', Copy('hello', 0), '|', Copy('hello', 6), '|', Copy('hello', 10), '|');
  writeln(StringOfChar('*', 5), '|', StringOfChar('a', 0), '|', StringOfChar('b', -1), '|', Length(StringOfChar('=', 200)));
  s := 'abcdef';
  SetLength(s, 3); writeln(s, ' ', Length(s));
  i := 2; SetLength(s, i); writeln(s, ' ', Length(s));
  t := 'xyz'; SetLength(t, 0); writeln('[', t, '] ', Length(t));
  SetLength(t, 300); writeln(Length(t));
  { StdErr is the standard error: nothing of this reaches the output }
  writeln(StdErr, 'to the standard error');
  write(StdErr, 'more', 1, ' ');
  writeln(StdErr);
  { LowerCase and UpCase }
  ch := 'Q';
  writeln(LowerCase(ch), LowerCase('A'), LowerCase('5'), UpCase('b'), UpCase(LowerCase(ch)), UpCase('{'));
  writeln(LowerCase('Hello World 42'), ' ', UpCase('Hello World 42'), ' ', LowerCase(s + 'XY'));
end.
