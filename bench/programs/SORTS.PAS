program Sorts;
{ Quicksort, insertion sort and a check over arrays of pseudo-random
  numbers from a linear congruential generator. }
const
  N = 200000;
  M = 20000;
var
  a: array[1..N] of longint;
  seed: longint;

function NextRandom: longint;
begin
  seed := (seed * 1103 + 12345) mod 1000003;
  NextRandom := seed;
end;

procedure QuickSort(lo, hi: longint);
var
  i, j, p, t: longint;
begin
  i := lo;
  j := hi;
  p := a[(lo + hi) div 2];
  repeat
    while a[i] < p do i := i + 1;
    while a[j] > p do j := j - 1;
    if i <= j then
    begin
      t := a[i]; a[i] := a[j]; a[j] := t;
      i := i + 1;
      j := j - 1;
    end;
  until i > j;
  if lo < j then QuickSort(lo, j);
  if i < hi then QuickSort(i, hi);
end;

procedure InsertionSort(n: longint);
var
  i, j, v: longint;
begin
  for i := 2 to n do
  begin
    v := a[i];
    j := i - 1;
    while (j >= 1) and (a[j] > v) do
    begin
      a[j + 1] := a[j];
      j := j - 1;
    end;
    a[j + 1] := v;
  end;
end;

var
  i, bad, s, pass: longint;
begin
  seed := 42;
  s := 0;
  bad := 0;
  for pass := 1 to 30 do
  begin
    for i := 1 to N do a[i] := NextRandom;
    QuickSort(1, N);
    for i := 2 to N do if a[i - 1] > a[i] then bad := bad + 1;
    s := s + a[1] + a[N div 2] + a[N];
  end;
  for i := 1 to M do a[i] := NextRandom;
  InsertionSort(M);
  for i := 2 to M do if a[i - 1] > a[i] then bad := bad + 1;
  writeln(s, ' ', a[1], ' ', a[M], ' ', bad);
end.
