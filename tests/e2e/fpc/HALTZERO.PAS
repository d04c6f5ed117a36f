program HaltZero;
{ Halt without a code ends the program with exit code 0 at once, from a
  loop inside a function. }
function Find(limit: Integer): Integer;
var i: Integer;
begin
  Find := 0;
  for i := 1 to limit do
  begin
    write(i, ' ');
    if i * i > 20 then
    begin
      writeln('halt');
      Halt;
    end;
  end;
end;

begin
  writeln('start');
  writeln(Find(3));
  writeln(Find(100));
  writeln('not reached');
end.
