program WriteFmt;
{ write and writeln of integers, chars, strings and booleans with and
  without a width, and of reals with a width, with width and precision
  and in the default form. }
var
  i: Integer;
  b: Byte;
  c: Char;
  s: string;
  t: Boolean;
  x: Real;
begin
  i := 42; b := 7; c := 'z'; s := 'abc'; t := True; x := 3.14159;
  writeln('[', i, '][', i:5, '][', i:1, '][', -i:6, '][', b:3, ']');
  writeln('[', c, '][', c:3, '][', s, '][', s:6, '][', s:2, ']');
  writeln('[', t, '][', False, '][', t:6, '][', not t:7, ']');
  writeln('[', x:8:3, '][', x:0:2, '][', x:1:0, '][', -x:9:4, '][', x:6:1, ']');
  writeln('[', 0.5:0:0, '][', 1.5:0:0, '][', 2.5:4:0, '][', 100.0:0:3, ']');
  writeln('[', x, ']');
  writeln('[', -x, ']');
  x := 0;
  writeln('[', x, ']');
  x := 1234567.891;
  writeln('[', x, ']');
  x := 3.14159;
  writeln('[', x:12, ']');
  writeln('[', x:10, ']');
  writeln('[', -x:15, ']');
  writeln('[', 1.0E-10:0:12, ']');
  i := 4;
  writeln('[', 'x':i, '][', 12:i + 1, '][', x:i + 4:i, ']');
  write('no newline ');
  write(1, 2, 3);
  writeln;
  writeln;
  writeln(i, c, s, t);
end.
