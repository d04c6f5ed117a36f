unit Palette;
{ An enumeration written by the unit itself and by the programs that use it. }
interface
type
  TShade = (Light, Medium, Dark, VeryDark);
  TDeep = Dark..VeryDark;
  TPair = record
    fore, back: TShade;
  end;
const
  Default = Medium;
var
  Current: TShade;
procedure ShowShade(s: TShade);
function Darker(s: TShade): TShade;
implementation
procedure ShowShade(s: TShade);
begin
  writeln('shade ', s, ' (', Ord(s), ')');
end;
function Darker(s: TShade): TShade;
begin
  if s = High(TShade) then
    Darker := s
  else
    Darker := Succ(s);
end;
begin
  Current := Light;
end.
