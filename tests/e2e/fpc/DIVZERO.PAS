program DivZero;
{ Integer division by zero is a run-time error: the program stops with
  exit code 200 after the output written before it. }
var
  a, b, i: Integer;
begin
  a := 100;
  b := 3;
  for i := 1 to 5 do
  begin
    writeln(a, ' div ', b, ' = ', a div b);
    b := b - 1;
  end;
  writeln('not reached');
end.
