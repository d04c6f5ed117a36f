program LongLine;
{ reading lines longer than a string can hold: read takes 255
  characters and leaves the rest of the line for the next read, readln
  drops the rest; short strings take their declared length. }
var
  s, t: string;
  short: string[10];
begin
  read(s);
  readln(t);
  writeln(Length(s), ' ', s[1], s[255], ' ', Length(t), ' ', t[1], t[Length(t)]);
  readln(s);
  writeln(Length(s), ' ', s[255]);
  readln(short);
  writeln('[', short, ']');
  read(short);
  readln(t);
  writeln('[', short, '][', t, ']');
end.
