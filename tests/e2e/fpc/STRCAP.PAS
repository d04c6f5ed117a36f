program StrCap;
{ Insert and Str into variables of a short string type keep to the
  declared maximum length and leave the variables after them alone. }
var
  short: string[6];
  guard: Integer;
  tiny: string[3];
  after: Integer;
begin
  guard := 1111;
  after := 2222;
  short := 'abc';
  Insert('12345', short, 2);
  writeln('[', short, '] ', Length(short), ' ', guard);
  Str(-123456, tiny);
  writeln('[', tiny, '] ', Length(tiny), ' ', after);
  short := 'abcdef';
  Insert('x', short, 7);
  writeln('[', short, '] ', guard);
end.
