program FileMode;
{ Rewrite empties an existing file, Append adds to the end, Reset reads
  from the start again, a second Rewrite of the same variable starts a
  new file, and two file variables are open at the same time. }
var
  f, g: Text;
  s: string;
  n: Integer;
begin
  Assign(f, 'mode1.txt');
  Rewrite(f);
  writeln(f, 'old contents');
  Close(f);
  Rewrite(f);
  writeln(f, 'new');
  Close(f);
  Append(f);
  write(f, 'more');
  writeln(f);
  Close(f);
  Assign(g, 'mode2.txt');
  Rewrite(g);
  Reset(f);
  n := 0;
  while not Eof(f) do
  begin
    readln(f, s);
    Inc(n);
    writeln(g, n, ':', s);
  end;
  Close(f);
  Close(g);
  Reset(g);
  while not Eof(g) do
  begin
    readln(g, s);
    writeln(s);
  end;
  Close(g);
  Reset(g);
  readln(g, s);
  Close(g);
  writeln('again: ', s);
end.
