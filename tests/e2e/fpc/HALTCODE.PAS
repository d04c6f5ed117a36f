program HaltCode;
{ Halt with an exit code from inside a nested routine: the output written
  so far appears, nothing after the Halt runs, and the process ends with
  that code. }
procedure Check(n: Integer);
  procedure Fail;
  begin
    writeln('failing with ', n);
    Halt(n);
    writeln('not reached');
  end;
begin
  if n > 2 then Fail;
  writeln('checked ', n);
end;

var i: Integer;
begin
  for i := 1 to 5 do Check(i);
  writeln('not reached either');
end.
