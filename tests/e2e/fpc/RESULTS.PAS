program Results;
{ function results of record, array, string, real, char, boolean and
  pointer types; results passed straight on as arguments, used inside
  expressions, and a result assigned more than once. }
type
  TP = record
    x, y: Integer;
  end;
  TA = array[1..3] of Integer;
  PInt = ^Integer;

function MakeP(a, b: Integer): TP;
var t: TP;
begin
  t.x := a; t.y := b;
  MakeP := t;
end;

function MakeA(k: Integer): TA;
var t: TA; i: Integer;
begin
  for i := 1 to 3 do t[i] := k * i;
  MakeA := t;
end;

function Repeated(const s: string; n: Integer): string;
var r: string; i: Integer;
begin
  r := '';
  for i := 1 to n do r := r + s;
  Repeated := r;
end;

function Avg(a, b: Real): Real;
begin
  Avg := (a + b) / 2;
end;

function Grade(score: Integer): Char;
begin
  Grade := 'C';
  if score > 50 then Grade := 'B';
  if score > 80 then Grade := 'A';
end;

function AddP(a, b: TP): TP;
var t: TP;
begin
  t.x := a.x + b.x; t.y := a.y + b.y;
  AddP := t;
end;

var
  g: Integer;

function Where: PInt;
begin
  Where := @g;
end;

var
  p: TP;
  a: TA;
begin
  p := MakeP(3, 4);
  writeln(p.x, ' ', p.y);
  p := AddP(MakeP(1, 2), MakeP(10, 20));
  writeln(p.x, ' ', p.y);
  a := MakeA(5);
  writeln(a[1], ' ', a[2], ' ', a[3]);
  writeln(Repeated('ab', 3), ' ', Length(Repeated('xyz', 4)), ' ', Repeated(Repeated('-', 2), 2));
  writeln(Avg(1, 2):0:2, ' ', Avg(Avg(1, 3), 4) * 2:0:2);
  writeln(Grade(90), Grade(60), Grade(10));
  Where^ := 17;
  writeln(g, ' ', Where^ + 1);
  writeln(Repeated('a', 2) + Repeated('b', 2) = 'aabb');
end.
