program TypedExp;
{ Write to a typed file takes the values of expressions. }
var fi: file of Integer; fb: file of Byte; fr: file of Real; i: Integer; b: Byte; r: Real;
begin
  Assign(fi, 'TF1.DAT'); Rewrite(fi);
  for i := 1 to 5 do Write(fi, i * i, -i);
  Write(fi, 7);
  Close(fi);
  Reset(fi);
  while not Eof(fi) do begin Read(fi, i); write(i, ' '); end;
  writeln(FileSize(fi));
  Close(fi);
  Assign(fb, 'TF2.DAT'); Rewrite(fb);
  Write(fb, 65, Ord('B'), 300 - 233);
  Close(fb); Reset(fb);
  while not Eof(fb) do begin Read(fb, b); write(b, ' '); end;
  writeln; Close(fb);
  Assign(fr, 'TF3.DAT'); Rewrite(fr);
  Write(fr, 1.5, 2, 10 / 4);
  Close(fr); Reset(fr);
  while not Eof(fr) do begin Read(fr, r); write(r:0:2, ' '); end;
  writeln; Close(fr);
  Erase(fi); Erase(fb); Erase(fr);
end.
