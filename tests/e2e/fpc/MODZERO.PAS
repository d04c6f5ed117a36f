program ModZero;
{ mod by a zero variable inside a function is the same run-time error
  (exit code 200). }
function Rem(a, b: Integer): Integer;
begin
  Rem := a mod b;
end;

begin
  writeln(Rem(17, 5));
  writeln(Rem(17, 0));
  writeln('not reached');
end.
