program SetFunc;
type
  TDay = (Mon, Tue, Wed, Thu);
  TDays = set of TDay;
  TChars = set of Char;
var
  d: TDays;
  c: TChars;
  x: TDay;
  ch: Char;
function Both: TDays;
begin
  Both := [Mon, Wed];
end;
function Letters(const s: string): TChars;
var
  i: Integer;
  r: TChars;
begin
  r := [];
  for i := 1 to Length(s) do
    Include(r, s[i]);
  Letters := r;
end;
begin
  d := Both + [Thu];
  for x := Mon to Thu do
    if x in d then write(Ord(x));
  writeln;
  if Tue in Both then writeln('no') else writeln('yes');
  c := Letters('hello world') - [' '];
  for ch := 'a' to 'z' do
    if ch in c then write(ch);
  writeln;
  writeln('o' in Letters('foo'));
end.
