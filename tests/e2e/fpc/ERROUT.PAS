program ErrOut;
{ text written to ErrOutput goes to standard error, not to standard
  output, and the two streams do not disturb each other; Output can be
  named explicitly. }
var
  i: Integer;
begin
  writeln('to output 1');
  writeln(ErrOutput, 'to standard error');
  write(Output, 'to output ');
  writeln(Output, 2);
  for i := 1 to 3 do
  begin
    write(ErrOutput, i);
    write(i * 10, ' ');
  end;
  writeln(ErrOutput);
  writeln;
  Flush(Output);
  writeln('last');
end.
