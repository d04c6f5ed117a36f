program ReadChr;
{ read of char variables: characters one by one with the line end
  included, Eoln before the line end, readln after some characters, and
  read from a text file. }
var
  c, d: Char;
  n: Integer;
  f: Text;
begin
  read(c, d);
  writeln(c, d, ' ', Eoln);
  read(c);
  writeln(Ord(c), ' ', Eoln);
  read(c);
  writeln(Ord(c));
  read(c);
  readln;
  writeln(c);
  n := 0;
  while not Eoln do
  begin
    read(c);
    if c <> ' ' then Inc(n);
  end;
  readln;
  writeln('non-blank: ', n);
  Assign(f, 'chars.txt');
  Rewrite(f);
  writeln(f, 'xy');
  Close(f);
  Reset(f);
  read(f, c, d);
  writeln(d, c, ' ', Eoln(f));
  Close(f);
end.
