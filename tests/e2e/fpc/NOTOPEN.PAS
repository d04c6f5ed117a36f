program NotOpen;
{ writing to a text file that was assigned but never opened is run-time
  error 103 (exit code 103). }
var
  f: Text;
begin
  Assign(f, 'never_opened.txt');
  writeln('before');
  writeln(f, 'x');
  writeln('not reached');
end.
