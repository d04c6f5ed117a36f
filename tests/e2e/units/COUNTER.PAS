unit Counter;
interface
const Step = 1;
type Level = (Low, High);
var
  Count: Integer;
  Mode: Level;
procedure Bump;
implementation
procedure Bump;
begin
  Count := Count + Step;
  if Count > 11 then Mode := High;
end;
begin
  Count := 10;
  Mode := Low;
end.
