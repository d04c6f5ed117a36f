program BadNum;
{ reading an integer from input that is not a number is run-time error
  106 (exit code 106) after the good numbers before it. }
var
  i, n: Integer;
begin
  for i := 1 to 3 do
  begin
    readln(n);
    writeln('read ', n);
  end;
  writeln('not reached');
end.
