program NoFile;
{ Reset of a file that does not exist is run-time error 2: the output
  before it appears and the program ends with exit code 2. }
var
  f: Text;
  s: string;
begin
  writeln('opening');
  Assign(f, 'no_such_file.txt');
  Reset(f);
  readln(f, s);
  writeln('not reached ', s);
end.
