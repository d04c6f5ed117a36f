program BigFile;
{ many small and some long writes to a text file and back: numbers and
  lines of every length up to 255 crossing the file buffer's boundaries,
  read back with read, readln and Eof, and checked by sums. }
var
  f: Text;
  i, n, k, sum, lines, chars: LongInt;
  s: string;
begin
  Assign(f, 'big.txt');
  Rewrite(f);
  for i := 1 to 20000 do
  begin
    write(f, i, ' ');
    if i mod 17 = 0 then writeln(f);
  end;
  writeln(f);
  for i := 0 to 255 do
  begin
    s := '';
    for k := 1 to i do s := s + Chr(Ord('a') + k mod 26);
    writeln(f, s);
  end;
  Close(f);
  Reset(f);
  sum := 0;
  for i := 1 to 20000 do
  begin
    read(f, n);
    sum := sum + n;
  end;
  readln(f);
  readln(f);
  lines := 0; chars := 0;
  while not Eof(f) do
  begin
    readln(f, s);
    Inc(lines);
    chars := chars + Length(s);
  end;
  Close(f);
  writeln(sum, ' ', lines, ' ', chars);
end.
