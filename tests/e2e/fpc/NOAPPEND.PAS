program NoAppend;
{ Append needs an existing file: appending to one that is missing is
  run-time error 2 (exit code 2), after a successful Append to a file
  that exists. }
var
  f: Text;
  s: string;
begin
  Assign(f, 'exists.txt');
  Rewrite(f);
  writeln(f, 'one');
  Close(f);
  Append(f);
  writeln(f, 'two');
  Close(f);
  Reset(f);
  readln(f, s);
  write(s, ' ');
  readln(f, s);
  writeln(s);
  Close(f);
  Assign(f, 'missing.txt');
  Append(f);
  writeln('not reached');
end.
