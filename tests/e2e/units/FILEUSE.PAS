program FileUse;
uses RecFile;
var
  f: TEntryFile;
  e: TEntry;
begin
  Assign(f, 'entries.dat');
  Rewrite(f);
  AddEntry(f, 3, 'three');
  AddEntry(f, 1, 'one');
  AddEntry(f, 2, 'two');
  writeln('entries ', CountEntries(f));
  Seek(f, 1);
  Read(f, e);
  writeln(e.key, ' ', e.text);
  Reset(f);
  while not Eof(f) do
  begin
    Read(f, e);
    write(e.text, ' ');
  end;
  writeln;
  Close(f);
  Erase(f);
end.
