program SetParam;
type
  TDay = (Mon, Tue, Wed);
  TDays = set of TDay;
  TChars = set of Char;
var
  d: TDays;
  c: TChars;
procedure ShowDays(s: TDays);
var x: TDay;
begin
  for x := Mon to Wed do if x in s then write(Ord(x));
  writeln;
end;
procedure ShowChars(s: TChars);
var x: Char;
begin
  for x := 'a' to 'z' do if x in s then write(x);
  writeln;
end;
begin
  d := [Tue];
  ShowDays(d);
  ShowDays([Mon, Tue]);
  ShowDays(d + [Wed]);
  ShowDays([Mon, Wed]);
  c := ['x'];
  ShowChars(c);
  ShowChars(['b'..'d']);
  ShowChars(c + ['a', 'e']);
  d := [Mon, Wed] - [Mon];
  ShowDays(d);
end.
