program EofMode;
{ Eof and Eoln need a file open for reading: asking them of a file open
  for writing is run-time error 104 (exit code 104). }
var
  f: Text;
begin
  Assign(f, 'eofmode.txt');
  Rewrite(f);
  writeln(f, 'x');
  Close(f);
  Reset(f);
  writeln('reading: ', Eof(f), ' ', Eoln(f));
  Close(f);
  Rewrite(f);
  writeln('writing');
  writeln(Eof(f));
  writeln('not reached');
end.
