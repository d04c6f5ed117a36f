program Hello;
{ The first program: prints a greeting and a small table of squares. }
var
  i: Integer;
begin
  writeln('Hello from ZYK!');
  for i := 1 to 5 do
    writeln(i:3, ' squared is ', i * i:4);
end.
