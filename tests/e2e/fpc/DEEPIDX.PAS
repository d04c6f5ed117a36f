program DeepIdx;
{ deep designators: three-dimensional arrays, arrays of records of
  arrays, pointers to records holding arrays, indexes that are
  themselves array elements, and such designators as var parameters
  and on both sides of one assignment. }
type
  TInner = record
    vals: array[1..3] of Integer;
    tag: Char;
  end;
  TOuter = record
    rows: array[1..2] of TInner;
    count: Integer;
  end;
  POuter = ^TOuter;
var
  cube: array[1..2, 1..3, 1..4] of Integer;
  outs: array[1..2] of TOuter;
  p: POuter;
  idx: array[1..3] of Integer;
  i, j, k, sum: Integer;

procedure AddTo(var x: Integer; v: Integer);
begin
  x := x + v;
end;

begin
  for i := 1 to 2 do
    for j := 1 to 3 do
      for k := 1 to 4 do
        cube[i, j, k] := i * 100 + j * 10 + k;
  writeln(cube[2, 3, 4], ' ', cube[1, 2, 3], ' ', cube[2][1][2]);
  idx[1] := 2; idx[2] := 3; idx[3] := 1;
  writeln(cube[idx[1], idx[2], idx[3]], ' ', cube[idx[3], idx[idx[3]], idx[2]]);
  for i := 1 to 2 do
  begin
    outs[i].count := i;
    for j := 1 to 2 do
    begin
      outs[i].rows[j].tag := Chr(Ord('a') + i + j);
      for k := 1 to 3 do outs[i].rows[j].vals[k] := i + j * k;
    end;
  end;
  writeln(outs[2].rows[1].vals[3], ' ', outs[1].rows[2].tag, ' ', outs[2].count);
  New(p);
  p^ := outs[2];
  p^.rows[2].vals[1] := p^.rows[1].vals[2] * 10 + outs[1].rows[1].vals[idx[3]];
  writeln(p^.rows[2].vals[1], ' ', p^.rows[2].tag);
  AddTo(p^.rows[1].vals[idx[1]], 1000);
  AddTo(cube[idx[1], 2, idx[2]], cube[1, 1, 1]);
  writeln(p^.rows[1].vals[2], ' ', cube[2, 2, 3]);
  sum := 0;
  for i := 1 to 2 do
    for j := 1 to 2 do
      for k := 1 to 3 do
        sum := sum + outs[i].rows[j].vals[k] * cube[i, j, k + 1];
  writeln(sum);
  Dispose(p);
end.
