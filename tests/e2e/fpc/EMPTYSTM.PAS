program EmptyStm;
{ empty statements and empty branches: begin end, doubled semicolons,
  an if with an empty then branch, loops with empty bodies driven by a
  function with a side effect, and exit from the main program. }
var
  i, calls: Integer;

function Step: Boolean;
begin
  calls := calls + 1;
  Step := calls < 5;
end;

begin
  begin end;
  ;;
  i := 3;
  if i > 2 then else writeln('not here');
  if i > 5 then else writeln('empty then, else taken');
  if i = 3 then begin end else writeln('not here');
  calls := 0;
  while Step do ;
  writeln('calls ', calls);
  calls := 0;
  repeat until not Step;
  writeln('calls ', calls);
  for i := 1 to 3 do ;
  begin
    begin
      writeln('nested blocks');
    end;
  end;
  if calls > 0 then exit;
  writeln('not reached');
end.
