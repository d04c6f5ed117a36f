program ReadEdge;
{ reading edge cases: numbers separated by tabs and several spaces and
  spread over lines, a plus sign, reals in exponent form, a string read
  after a number on the same line, Eoln before the line end is reached,
  and a last line without a line end. }
var
  a, b, c: Integer;
  x, y: Real;
  s: string;
begin
  read(a);
  read(b);
  read(c);
  writeln(a, ' ', b, ' ', c);
  readln;
  readln(a, b);
  writeln(a * b);
  readln(x, y);
  writeln(x:0:3, ' ', y:0:4);
  read(a);
  writeln(Eoln, ' ', a);
  readln(s);
  writeln('[', s, ']');
  read(a);
  writeln(Eoln, ' ', a);
  readln;
  readln(s);
  writeln('[', s, '] ', Eof);
end.
