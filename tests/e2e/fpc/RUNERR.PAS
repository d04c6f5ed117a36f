program RunErr;
{ RunError ends the program at once with the given run-time error code
  (exit code 201) after the output written before it. }
procedure Check(v: Integer);
begin
  if v > 10 then RunError(201);
  writeln('value ', v, ' ok');
end;

begin
  Check(3);
  Check(10);
  Check(11);
  writeln('not reached');
end.
