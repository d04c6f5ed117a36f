program EnumIdx;
{ Arrays indexed by an enumeration or by Boolean take one element per
  value, so the variables declared after them keep their own storage. }
type
  TDay = (Mon, Tue, Wed);
var
  hours: array[TDay] of Integer;
  x: Integer;
  votes: array[Boolean] of Integer;
  y: Integer;
  grid: array[TDay, Boolean] of Char;
  z: Integer;
  d: TDay;
begin
  hours[Mon] := 1; hours[Tue] := 2; hours[Wed] := 3; x := 77;
  votes[False] := 5; votes[True] := 6; y := 9;
  for d := Mon to Wed do
  begin
    grid[d, False] := Chr(Ord('a') + Ord(d));
    grid[d, True] := Chr(Ord('A') + Ord(d));
  end;
  z := 11;
  writeln(hours[Mon], ' ', hours[Tue], ' ', hours[Wed], ' ', x);
  writeln(votes[False], ' ', votes[True], ' ', y);
  for d := Mon to Wed do write(grid[d, False], grid[d, True]);
  writeln(' ', z);
  writeln(SizeOf(hours), ' ', SizeOf(votes), ' ', SizeOf(grid));
end.
