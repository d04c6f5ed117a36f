program EmptyF;
{ an empty text file: Eof and Eoln are true at once, reading a string
  gives the empty string and an integer 0; a file holding only a line
  end has one empty line; Rewrite of an existing file empties it. }
var
  f: Text;
  s: string;
  n, lines: Integer;
begin
  Assign(f, 'empty.txt');
  Rewrite(f);
  Close(f);
  Reset(f);
  writeln(Eof(f), ' ', Eoln(f));
  s := 'old';
  readln(f, s);
  n := 9;
  read(f, n);
  writeln('[', s, '] ', n, ' ', Eof(f));
  Close(f);
  Rewrite(f);
  writeln(f);
  Close(f);
  Reset(f);
  lines := 0;
  while not Eof(f) do
  begin
    readln(f, s);
    Inc(lines);
  end;
  writeln('lines ', lines, ' [', s, ']');
  Close(f);
  Rewrite(f);
  Close(f);
  Reset(f);
  writeln(Eof(f));
  Close(f);
end.
