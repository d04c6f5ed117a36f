program TextFile;
{ text files: Assign, Rewrite, write/writeln to a file, Close, Reset,
  readln of strings and numbers, Eof and Eoln, Append, and reading back
  what was appended. }
var
  f: Text;
  s: string;
  i, n, sum: Integer;
  x: Real;
begin
  Assign(f, 'zyktest.txt');
  Rewrite(f);
  writeln(f, 'first line');
  writeln(f, 42, ' ', -7);
  write(f, 'no newline ');
  writeln(f, 3.5:0:2);
  for i := 1 to 3 do writeln(f, i * i);
  Close(f);
  Reset(f);
  readln(f, s);
  writeln('[', s, ']');
  readln(f, i, n);
  writeln(i + n);
  readln(f, s);
  writeln('[', s, ']');
  sum := 0;
  while not Eof(f) do
  begin
    readln(f, i);
    sum := sum + i;
  end;
  writeln('sum ', sum);
  Close(f);
  Append(f);
  writeln(f, 'appended ', True);
  writeln(f, 'x');
  Close(f);
  Reset(f);
  n := 0;
  while not Eof(f) do
  begin
    readln(f, s);
    n := n + 1;
  end;
  writeln('lines ', n, ' last [', s, ']');
  Close(f);
  Reset(f);
  readln(f, s);
  readln(f, s);
  writeln('[', s, ']');
  Close(f);
  Reset(f);
  readln(f, s);
  read(f, i);
  write(Eoln(f), ' ');
  read(f, n);
  writeln(Eoln(f), ' ', Eof(f), ' ', i, ' ', n);
  Close(f);
  Rewrite(f);
  writeln(f, '2.25');
  Close(f);
  Reset(f);
  readln(f, x);
  writeln(x * 2:0:2);
  Close(f);
end.
