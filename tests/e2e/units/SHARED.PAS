program Shared;
uses Words;
begin
  Say(1);
  writeln('said ', 2);
end.
