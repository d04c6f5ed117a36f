{ A minimal system unit for the front-end tests: the standard names the
  test programs use, nothing of the run-time library. }
unit System;
interface
type
  ShortInt = -128..127;
  Byte = 0..255;
  Integer = -32768..32767;
  Word = 0..65535;
  LongInt = -2147483647..2147483647;
  Char = #0..#255;
  Single = 1.5E-45..3.4E38;
  Real = DOUBLE;
const
  False = BOOLEAN(0);
  True = BOOLEAN(1);
var
  Port: array[0..65535] of Byte;
implementation
end.
