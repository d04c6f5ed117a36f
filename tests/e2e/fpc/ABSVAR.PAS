program AbsVar;
{ absolute variables that overlay other global variables: a byte array
  over a longint, a char over a byte and a record over an array. }
type
  TPair = record
    lo, hi: Word;
  end;
var
  n: LongInt;
  bytes: array[0..3] of Byte absolute n;
  pair: TPair absolute n;
  code: Byte;
  ch: Char absolute code;
begin
  n := 258;
  writeln(bytes[0], ' ', bytes[1], ' ', bytes[2], ' ', bytes[3]);
  writeln(pair.lo, ' ', pair.hi);
  bytes[3] := 1;
  writeln(n, ' ', pair.hi);
  pair.lo := 0;
  writeln(n);
  code := 65;
  writeln(ch);
  ch := 'z';
  writeln(code);
end.
