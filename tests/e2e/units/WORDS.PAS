unit Words;
interface
procedure Say(n: Integer);
implementation
procedure Say(n: Integer);
begin
  writeln('said ', n);
end;
end.
