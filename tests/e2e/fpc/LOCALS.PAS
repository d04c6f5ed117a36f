program Locals;
{ declarations inside routines: local constants, types and arrays,
  local strings that survive recursion (each call has its own copy),
  deep recursion, and a local record array initialised in a loop. }
function Build(depth: Integer): string;
var
  mine: string;
begin
  Str(depth, mine);
  if depth > 0 then
    Build := mine + Build(depth - 1) + mine
  else
    Build := '|';
end;

function Deep(n: Integer): LongInt;
var pad: array[1..16] of Integer;
begin
  pad[1] := n;
  if n = 0 then Deep := 0 else Deep := Deep(n - 1) + pad[1] mod 7;
end;

procedure Table;
const
  Rows = 3;
  Mark = '#';
type
  TCell = record
    v: Integer;
    c: Char;
  end;
var
  cells: array[1..Rows, 1..Rows] of TCell;
  i, j: Integer;
begin
  for i := 1 to Rows do
    for j := 1 to Rows do
    begin
      cells[i, j].v := i * j;
      if i = j then cells[i, j].c := Mark else cells[i, j].c := '.';
    end;
  for i := 1 to Rows do
  begin
    for j := 1 to Rows do write(cells[i, j].c, cells[i, j].v, ' ');
    writeln;
  end;
end;

begin
  writeln(Build(4));
  writeln(Deep(20000));
  Table;
end.
