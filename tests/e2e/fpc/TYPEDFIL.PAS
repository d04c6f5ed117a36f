program TypedFil;
type
  TRec = record
    id: Integer;
    name: string[15];
    score: Real;
  end;
var
  f: file of TRec;
  fi: file of Integer;
  r: TRec;
  i, n: Integer;
begin
  Assign(f, 'recs.dat');
  Rewrite(f);
  for i := 1 to 5 do
  begin
    r.id := i;
    r.name := 'item';
    r.score := i * 1.5;
    Write(f, r);
  end;
  writeln('size ', FileSize(f), ' pos ', FilePos(f));
  Close(f);
  Reset(f);
  while not Eof(f) do
  begin
    Read(f, r);
    writeln(r.id, ' ', r.name, ' ', r.score:0:2);
  end;
  Seek(f, 2);
  Read(f, r);
  writeln('third ', r.id, ' at ', FilePos(f));
  Seek(f, 1);
  r.id := 42;
  Write(f, r);
  Seek(f, 1);
  Read(f, r);
  writeln('second now ', r.id);
  Seek(f, 3);
  Truncate(f);
  writeln('after truncate ', FileSize(f));
  Close(f);
  Assign(fi, 'ints.dat');
  Rewrite(fi);
  for i := 10 to 14 do Write(fi, i);
  Close(fi);
  Reset(fi);
  n := 0;
  while not Eof(fi) do begin Read(fi, i); n := n + i; end;
  writeln('sum ', n);
  Close(fi);
  Erase(fi);
  Rename(f, 'recs2.dat');
  Reset(f);
  writeln('renamed size ', FileSize(f));
  Close(f);
  Erase(f);
end.
