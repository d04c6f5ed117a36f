program ReadStd;
{ read and readln from standard input: several integers on one line,
  integers across lines, reals, strings (the rest of a line), negative
  numbers, and Eof/Eoln on the standard input. }
var
  a, b, c, i, n, sum: Integer;
  x, y: Real;
  s, t: string;
  short: string[4];
begin
  read(a, b);
  readln(c);
  writeln(a + b + c);
  readln(n);
  sum := 0;
  for i := 1 to n do
  begin
    read(a);
    sum := sum + a;
  end;
  readln;
  writeln('sum ', sum);
  readln(x, y);
  writeln(x + y:0:3, ' ', x * y:0:3);
  readln(s);
  writeln('[', s, '] ', Length(s));
  readln(short);
  writeln('[', short, ']');
  readln(a, s);
  writeln(a, '[', s, ']');
  readln(t);
  writeln('empty [', t, '] ', Length(t));
  n := 0;
  while not Eof do
  begin
    readln(s);
    n := n + 1;
    writeln(n, ': ', s);
  end;
  writeln('lines ', n, ' ', Eof);
end.
