program EnumUse;
uses Palette;
var
  s: TShade;
  pair: TPair;
  deep: TDeep;
begin
  writeln(Current, ' ', Default, ' ', Low(TShade), '..', High(TShade));
  ShowShade(Dark);
  pair.fore := Darker(Default);
  pair.back := Light;
  writeln(pair.fore, '/', pair.back, ' ', pair.fore:9, '|');
  for s := Light to VeryDark do
    write(s, ' ');
  writeln;
  Current := Darker(Darker(Current));
  ShowShade(Current);
  writeln(Current);
  deep := High(TDeep);
  writeln(deep, ' ', Low(TDeep), ' ', Pred(deep));
end.
