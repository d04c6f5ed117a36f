program StrFull;
{ strings at their maximum length: appending to a full string keeps
  255 characters, a short string type cuts on assignment and on
  concatenation, and Insert/Delete near the end of a full string. }
var s, t: string; i: Integer; short: string[3];
begin
  s := '';
  for i := 1 to 300 do s := s + Chr(Ord('a') + i mod 26);
  writeln(Length(s), ' ', s[255]);
  t := s + 'XYZ';
  writeln(Length(t), ' ', t = s);
  t := 'XYZ' + s;
  writeln(Length(t), ' ', t[1], t[255]);
  s := s + s;
  writeln(Length(s));
  short := 'abcdef';
  writeln(short, ' ', Length(short));
  short := short + 'zz';
  writeln(short);
  t := short + short;
  writeln(t);
  short[2] := 'Q';
  writeln(short);
  Insert('123', s, 250);
  writeln(Length(s), ' ', Copy(s, 248, 10));
  Delete(s, 1, 250);
  writeln(Length(s), ' ', s);
end.
