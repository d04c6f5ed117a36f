program ExitCod;
{ the ExitCode variable set by the program becomes the exit code when
  the program ends normally. }
var
  i, bad: Integer;
begin
  bad := 0;
  for i := 1 to 10 do
    if i mod 4 = 0 then Inc(bad);
  writeln('bad items: ', bad);
  ExitCode := bad + 40;
  writeln('ending');
end.
