program EofShut;
{ Eof of a text file that was assigned but is not open is run-time
  error 103 (exit code 103). }
var
  f: Text;
begin
  Assign(f, 'eofshut.txt');
  writeln('assigned only');
  if Eof(f) then writeln('eof');
  writeln('not reached');
end.
