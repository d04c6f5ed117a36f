unit CharSets;
{ Set types, typed set constants and routines with set parameters. }
interface
type
  TCharSet = set of Char;
  TDay = (Mon, Tue, Wed, Thu, Fri, Sat, Sun);
  TDays = set of TDay;
const
  Digits: TCharSet = ['0'..'9'];
  Weekend: TDays = [Sat, Sun];
  Vowels = ['a', 'e', 'i', 'o', 'u'];
function CountIn(const s: string; const cs: TCharSet): Integer;
procedure AddDay(var d: TDays; day: TDay);
implementation
function CountIn(const s: string; const cs: TCharSet): Integer;
var
  i, n: Integer;
begin
  n := 0;
  for i := 1 to Length(s) do
    if s[i] in cs then
      n := n + 1;
  CountIn := n;
end;
procedure AddDay(var d: TDays; day: TDay);
begin
  Include(d, day);
end;
end.
