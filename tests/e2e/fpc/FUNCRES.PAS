program FuncRes;
{ Function results with selectors: fields of record results, elements of
  array and string results, targets of pointer results; inside a function,
  fields and elements of its own result set and read by its name, also
  from a nested routine, from a method and in a recursive function. }

type
  TPoint = record
    x, y: LongInt;
  end;
  TLine = record
    a, b: TPoint;
    name: string[10];
  end;
  TVec = array[1..4] of LongInt;
  TGrid = array[1..3, 1..3] of Integer;
  PPoint = ^TPoint;
  PVec = ^TVec;
  TShape = object
    origin: TPoint;
    function Moved(dx, dy: LongInt): TPoint;
    function Corners: TVec;
  end;

var
  store: array[1..3] of TPoint;
  shared: TVec;
  sh: TShape;
  i, j, total: LongInt;
  p: PPoint;

function Pt(x, y: LongInt): TPoint;
begin
  Pt.x := x;
  Pt.y := y;
end;

function Line(n: LongInt): TLine;
begin
  Line.a := Pt(n, n + 1);
  Line.b.x := Line.a.y * 10;
  Line.b.y := Line.b.x + Line.a.x;
  Line.name := 'line';
  Line.name[5] := Chr(Ord('0') + n);
  Line.name[0] := #5;
end;

function Squares(n: LongInt): TVec;
var k: LongInt;
begin
  for k := 1 to 4 do Squares[k] := (n + k) * (n + k);
  Squares[1] := Squares[2] - Squares[1];
end;

function Grid(seed: LongInt): TGrid;
var r, c: LongInt;
begin
  for r := 1 to 3 do
    for c := 1 to 3 do
      Grid[r, c] := seed * r + c;
  Grid[2][2] := -Grid[3][3];
end;

function Word3(n: LongInt): string;
begin
  Word3 := 'abc';
  Word3[2] := Chr(Ord('a') + n);
end;

function Slot(k: LongInt): PPoint;
begin
  Slot := @store[k];
end;

function SharedP: PVec;
begin
  SharedP := @shared;
  SharedP^[2] := 20;
end;

{ the result filled by a nested procedure }
function Filled(n: LongInt): TVec;
  procedure Fill(v: LongInt);
  var k: LongInt;
  begin
    for k := 1 to 4 do Filled[k] := v * k;
    if v > 5 then exit;
    Filled[4] := 0;
  end;
begin
  Fill(n);
  Filled[1] := Filled[1] + Filled[2];
end;

{ recursion through calls, with the result read by its bare name }
function Fib(n: LongInt): TPoint;
begin
  if n < 2 then
  begin
    Fib.x := n;
    Fib.y := 1;
    exit;
  end;
  Fib.x := Fib(n - 1).x + Fib(n - 2).x;
  Fib.y := Fib(n - 1).y + 1;
  if Fib.x > 20 then Fib := Pt(Fib.x, -Fib.y);
end;

function TShape.Moved(dx, dy: LongInt): TPoint;
begin
  Moved := origin;
  Moved.x := Moved.x + dx;
  Moved.y := Moved.y + dy;
end;

function TShape.Corners: TVec;
begin
  Corners[1] := origin.x;
  Corners[2] := origin.y;
  Corners[3] := Moved(1, 1).x;
  Corners[4] := Moved(2, 3).y;
end;

begin
  writeln(Pt(3, 4).x, ' ', Pt(3, 4).y);
  writeln(Line(2).a.y, ' ', Line(2).b.x, ' ', Line(3).b.y, ' ', Line(7).name);
  writeln(Length(Line(4).name), ' ', Line(4).name[5]);
  for i := 1 to 4 do write(Squares(i)[i], ' ');
  writeln;
  writeln(Squares(1)[1] + Squares(2)[2] * Squares(3)[4]);
  total := 0;
  for i := 1 to 3 do
    for j := 1 to 3 do
      total := total * 3 + Grid(i)[i, j] - Grid(j)[j][i];
  writeln(total, ' ', Grid(5)[2, 2], ' ', Grid(5)[3][1]);
  writeln(Word3(3), ' ', Word3(1)[2], ' ', Word3(24)[3]);
  Slot(1)^.x := 11;
  Slot(2)^ := Pt(21, 22);
  Slot(3)^.y := Slot(2)^.x + Slot(1)^.x;
  for i := 1 to 3 do write(store[i].x, ':', store[i].y, ' ');
  writeln;
  p := Slot(2);
  writeln(p^.y, ' ', Slot(2)^.y - Slot(1)^.x);
  SharedP^[1] := 5;
  writeln(shared[1], ' ', shared[2], ' ', SharedP^[1] + SharedP^[2]);
  for i := 1 to 4 do write(Filled(3)[i], ' ', Filled(7)[i], ' ');
  writeln;
  for i := 0 to 9 do write(Fib(i).x, '/', Fib(i).y, ' ');
  writeln;
  sh.origin := Pt(10, 20);
  writeln(sh.Moved(1, 2).x, ' ', sh.Moved(3, 4).y, ' ', sh.Corners[3], ' ', sh.Corners[4]);
  with Line(9) do writeln(a.x, ' ', b.y, ' ', name);
end.
