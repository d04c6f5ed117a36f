program RecEof;
{ Reading a typed file past its end is run-time error 100. }
type
  TPair = record
    a, b: Integer;
  end;
var
  f: file of TPair;
  p: TPair;
begin
  Assign(f, 'pairs.dat');
  Rewrite(f);
  p.a := 1;
  p.b := 2;
  Write(f, p);
  Reset(f);
  Read(f, p);
  writeln(p.a, ' ', p.b, ' ', Eof(f));
  Read(f, p);
  writeln('not reached');
end.
