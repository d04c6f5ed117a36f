program OpenArr;
{ Open array parameters of integers: sums, extremes and searches over
  static arrays of any index range, rows of a matrix, constructors of
  constants and expressions, and open arrays passed on. }
type
  TDay = (Mon, Tue, Wed, Thu, Fri);
var
  a: array[1..6] of Integer;
  b: array[-3..3] of Integer;
  hours: array[TDay] of Integer;
  votes: array[Boolean] of Integer;
  m: array[1..3, 0..3] of Integer;
  i, j, k: Integer;

function Sum(const v: array of Integer): Integer;
var
  i, s: Integer;
begin
  s := 0;
  for i := 0 to High(v) do
    s := s + v[i];
  Sum := s;
end;

function MaxOf(const v: array of Integer): Integer;
var
  i, best: Integer;
begin
  best := v[Low(v)];
  for i := Low(v) + 1 to High(v) do
    if v[i] > best then best := v[i];
  MaxOf := best;
end;

function FirstNeg(const v: array of Integer): Integer;
var
  i: Integer;
begin
  FirstNeg := -1;
  for i := 0 to High(v) do
    if v[i] < 0 then
    begin
      FirstNeg := i;
      Exit;
    end;
end;

function Mean(const v: array of Integer): Integer;
begin
  if Length(v) = 0 then
    Mean := 0
  else
    Mean := Sum(v) div Length(v);
end;

procedure Show(const title: string; const v: array of Integer);
var
  i: Integer;
begin
  write(title, ' [', Length(v), ']:');
  for i := 0 to High(v) do
    write(' ', v[i]);
  writeln;
end;

function Dot(const x, y: array of Integer): Integer;
var
  i, s: Integer;
begin
  s := 0;
  for i := 0 to High(x) do
    if i <= High(y) then s := s + x[i] * y[i];
  Dot := s;
end;

function Square(n: Integer): Integer;
begin
  Square := n * n;
end;

function Span(const v: array of Integer): Integer;
  function Lowest: Integer;
  var
    i, r: Integer;
  begin
    r := v[0];
    for i := 1 to High(v) do
      if v[i] < r then r := v[i];
    Lowest := r;
  end;
begin
  Span := MaxOf(v) - Lowest;
end;

begin
  for i := 1 to 6 do a[i] := i * 3 - 7;
  for i := -3 to 3 do b[i] := i * i;
  hours[Mon] := 8; hours[Tue] := 7; hours[Wed] := 9; hours[Thu] := 6; hours[Fri] := 4;
  for i := 1 to 3 do
    for j := 0 to 3 do
      m[i, j] := i * 10 + j;
  Show('a', a);
  Show('b', b);
  Show('hours', hours);
  writeln(Sum(a), ' ', MaxOf(a), ' ', FirstNeg(a), ' ', Mean(a));
  writeln(Sum(b), ' ', MaxOf(b), ' ', FirstNeg(b), ' ', Mean(b));
  writeln(Sum(hours), ' ', MaxOf(hours), ' ', Span(hours));
  votes[False] := 12; votes[True] := 30;
  writeln(Sum(votes), ' ', Span(votes), ' ', SizeOf(hours), ' ', SizeOf(votes));
  for i := 1 to 3 do
    writeln('row ', i, ': ', Sum(m[i]), ' ', MaxOf(m[i]), ' ', Span(m[i]));
  k := 5;
  Show('consts', [1, 2, 3]);
  Show('one', [42]);
  Show('none', []);
  Show('exprs', [k, k * 2, Square(k), a[2] - b[-3], -k]);
  writeln(Sum([k, Square(3), 100]) + Sum(a) * 2);
  writeln(FirstNeg([3, 1, -4, 1, -5]), ' ', FirstNeg([]), ' ', Mean([]));
  writeln(Dot(a, b), ' ', Dot([1, 2, 3], [4, 5, 6]), ' ', Dot(m[2], [1, 1]));
  writeln(Span([7, -2, 9, 4]), ' ', Span(m[3]));
end.
