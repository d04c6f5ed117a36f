program Main;
uses Greet, Counter;
begin
  Hello(1);
  Hello(2);
  writeln('done ', Count);
  if Mode = High then writeln('high');
  Boost;
  writeln('boosted ', Count);
end.
