program ReadOnly;
{ writing to a text file opened with Reset is run-time error 105 (exit
  code 105). }
var
  f: Text;
begin
  Assign(f, 'readonly.txt');
  Rewrite(f);
  writeln(f, 'line');
  Close(f);
  Reset(f);
  writeln('opened for reading');
  writeln(f, 'x');
  writeln('not reached');
end.
