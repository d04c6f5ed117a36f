unit Greet;
interface
uses Counter;
procedure Hello(n: Integer);
implementation
procedure Hello(n: Integer);
begin
  Bump;
  writeln('Hello ', n, ' count ', Count);
end;
end.
