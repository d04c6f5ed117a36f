program IOResult1;
var
  t: Text;
  f: file of Integer;
  u: file;
  buf: array[0..9] of Byte;
  i, n, r: Integer;
begin
  {$I-}
  Assign(t, 'missing.txt');
  Reset(t);
  r := IOResult;
  writeln('reset missing: ', r);
  writeln('again: ', IOResult);
  Close(t);
  r := IOResult;
  writeln('close unopened: ', r);
  Assign(f, 'nums.dat');
  Reset(f);
  r := IOResult;
  writeln('typed missing: ', r);
  {$I+}
  Rewrite(f);
  for i := 1 to 3 do
  begin
    n := i * 7;
    Write(f, n);
  end;
  Close(f);
  Assign(u, 'nums.dat');
  Reset(u, 1);
  writeln('bytes ', FileSize(u));
  BlockRead(u, buf, 10, n);
  writeln('read ', n, ' first ', buf[0], ' fifth ', buf[4]);
  Seek(u, 0);
  for i := 0 to 9 do
    buf[i] := i + 65;
  BlockWrite(u, buf, 3);
  Seek(u, 0);
  BlockRead(u, buf, 4);
  writeln(Chr(buf[0]), Chr(buf[1]), Chr(buf[2]), ' ', buf[3]);
  writeln('pos ', FilePos(u), ' eof ', Eof(u));
  Close(u);
  Reset(u, 4);
  writeln('records ', FileSize(u));
  {$I-}
  BlockRead(u, buf, 5);
  r := IOResult;
  {$I+}
  writeln('short read: ', r);
  Close(u);
  Erase(u);
  {$I-}
  Erase(u);
  r := IOResult;
  {$I+}
  writeln('erase gone: ', r);
  Assign(t, 'note.txt');
  Rewrite(t);
  writeln(t, 'hello');
  Close(t);
  Rename(t, 'note2.txt');
  Reset(t);
  writeln(Eof(t));
  Close(t);
  Erase(t);
  {$I-}
  Reset(t);
  r := IOResult;
  {$I+}
  writeln('renamed gone: ', r);
end.
