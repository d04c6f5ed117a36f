unit Counter;
interface
const Step = 1;
type Level = (Low, High);
var
  Count: Integer;
  Mode: Level;
procedure Bump;
procedure Boost;
implementation
procedure Bump;
begin
  Count := Count + Step;
  if Count > 11 then Mode := High;
end;
{ Expanded at every call, also from the unit file. }
procedure Boost; inline;
asm
  add word [Count], 100
end;

begin
  Count := 10;
  Mode := Low;
end.
