program TextFile;
{ write, writeln, read and readln with an explicit text file variable, also
  handed to routines as a var parameter; the file is made in the current
  directory and read back. }
var
  f: Text;
  i, n, total: Integer;
  line: string;
  r: Real;

procedure WriteRow(var t: Text; k: Integer);
begin
  writeln(t, 'row', k:3, k * k:5);
end;

procedure ReadRow(var t: Text; var sum: Integer);
var
  a, b: Integer;
  w: string[3];
begin
  read(t, w);
  read(t, a, b);
  readln(t);
  sum := sum + a + b;
end;

begin
  Assign(f, 'TEXTFILE.TMP');
  Rewrite(f);
  writeln(f, 4);
  for i := 1 to 4 do WriteRow(f, i);
  write(f, 'pi is about ');
  writeln(f, 3.14159:0:3);
  writeln(f, 'last line');
  Close(f);

  Assign(f, 'TEXTFILE.TMP');
  Reset(f);
  readln(f, n);
  total := 0;
  for i := 1 to n do ReadRow(f, total);
  readln(f, line);
  writeln('[', line, ']');
  readln(f, line);
  writeln('[', line, ']');
  Close(f);
  writeln('rows ', n, ' total ', total);
  r := total / n;
  writeln('mean ', r:0:2);
end.
