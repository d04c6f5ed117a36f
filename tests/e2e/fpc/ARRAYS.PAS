program Arrays;
{ one- and two-dimensional arrays, negative index ranges,
  arrays of records and of strings, whole-array assignment and arrays
  passed by value and by var. }
type
  TRow = array[1..4] of Integer;
  TGrid = array[1..3, 1..4] of Integer;
  TItem = record
    id: Integer;
    name: string[10];
  end;
var
  a, b: TRow;
  g: TGrid;
  neg: array[-3..3] of ShortInt;
  items: array[0..2] of TItem;
  words: array[1..3] of string;
  i, j, sum: Integer;

procedure Fill(var r: TRow; base: Integer);
var k: Integer;
begin
  for k := 1 to 4 do r[k] := base + k;
end;

function Total(r: TRow): Integer;
var k, t: Integer;
begin
  t := 0;
  for k := 1 to 4 do t := t + r[k];
  r[1] := 0;
  Total := t;
end;

begin
  Fill(a, 10);
  b := a;
  b[2] := 99;
  writeln(a[1], ' ', a[2], ' ', b[2], ' ', Total(a), ' ', a[1]);
  for i := 1 to 3 do
    for j := 1 to 4 do
      g[i, j] := i * 10 + j;
  writeln(g[2, 3], ' ', g[3][4], ' ', g[1, 1]);
  sum := 0;
  for i := 1 to 3 do sum := sum + g[i, i];
  writeln('diagonal ', sum);
  for i := -3 to 3 do neg[i] := i * i - 5;
  for i := -3 to 3 do write(neg[i], ' ');
  writeln;
  for i := 0 to 2 do
  begin
    items[i].id := 100 + i;
    items[i].name := 'item';
    items[i].name[5] := Chr(Ord('0') + i);
  end;
  items[1].name := items[1].name + 'xyz';
  for i := 0 to 2 do writeln(items[i].id, ' ', items[i].name, ' ', Length(items[i].name));
  words[1] := 'one'; words[2] := 'two'; words[3] := 'three';
  for i := 3 downto 1 do write(words[i], ' ');
  writeln;
  writeln(words[3][1], words[2][2], Length(words[3]));
end.
