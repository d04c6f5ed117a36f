program SetUse;
uses CharSets;
var
  d: TDays;
  day: TDay;
  letters: TCharSet;
begin
  writeln(CountIn('a1b22c333', Digits));
  letters := ['a'..'z'];
  writeln(CountIn('Hello, World', letters + ['H', 'W']));
  d := [];
  AddDay(d, Mon);
  AddDay(d, Sun);
  for day := Mon to Sun do
    if day in d then write(Ord(day), ' ');
  writeln;
  if d * Weekend = [Sun] then writeln('sunday only');
  if not (d <= Weekend) then writeln('not all weekend');
  writeln(CountIn('programming', Vowels), ' ', 'e' in Vowels);
end.
