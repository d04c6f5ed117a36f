program CloseTwo;
{ closing a text file that is already closed is run-time error 103
  (exit code 103). }
var
  f: Text;
begin
  Assign(f, 'twice.txt');
  Rewrite(f);
  writeln(f, 'data');
  Close(f);
  writeln('closed once');
  Close(f);
  writeln('not reached');
end.
