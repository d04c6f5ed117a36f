{ Arrays whose bounds lie next to the integer limits: constant and computed
  indexes reach the right elements (the displacement wraps at 32 bits). }
program n2;
var a: array[-2147483647..-2147483640] of LongInt;
    b: array[2147483640..2147483647] of LongInt;
    i: LongInt;
begin
  a[-2147483647] := 1; b[2147483647] := 2; i := 2147483646; b[i] := 3; a[-2147483640] := 4;
  writeln(a[-2147483647], ' ', b[2147483647], ' ', b[i], ' ', a[-2147483640])
end.
