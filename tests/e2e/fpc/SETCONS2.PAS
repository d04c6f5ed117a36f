program SetCons2;
type
  TDay = (Mon, Tue, Wed, Thu, Fri, Sat, Sun);
const
  Digits = ['0'..'9'];
  IdentChars = ['a'..'z', 'A'..'Z', '_'] + Digits;
  Weekend = [Sat, Sun];
var
  s: string;
  i, n, d: Integer;
  day: TDay;
begin
  s := 'x1_y22 z!';
  n := 0;
  d := 0;
  for i := 1 to Length(s) do
  begin
    if s[i] in IdentChars then n := n + 1;
    if s[i] in Digits then d := d + 1;
  end;
  writeln(n, ' ', d);
  for day := Mon to Sun do
    if not (day in Weekend) then write(Ord(day));
  writeln;
end.
