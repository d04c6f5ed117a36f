program CharIdx;
{ arrays indexed by chars and by enumerations, with constant and variable
  indexes (letter counting). }
type
  TColor = (Red, Green, Blue);
var
  counts: array['a'..'z'] of Byte;
  names: array[TColor] of string[6];
  s: string;
  c: Char;
  col: TColor;
  i: Integer;
begin
  for c := 'a' to 'z' do counts[c] := 0;
  s := 'hello world';
  for i := 1 to Length(s) do
    if s[i] <> ' ' then counts[s[i]] := counts[s[i]] + 1;
  writeln('l=', counts['l'], ' o=', counts['o'], ' z=', counts['z']);
  for c := 'a' to 'z' do
    if counts[c] > 0 then write(c, counts[c]);
  writeln;
  names[Red] := 'red';
  names[Green] := 'green';
  names[Blue] := 'blue';
  for col := Red to Blue do write(names[col], ' ');
  writeln;
  col := Blue;
  writeln(names[Pred(col)], ' ', Length(names[col]));
end.
