program Sorts;
{ a small algorithm workout: bubble sort, recursive quicksort of a var
  array, binary search, and the sieve of Eratosthenes. }
const
  N = 20;
type
  TArr = array[1..N] of Integer;
var
  a, b: TArr;
  i, seed: Integer;
  sieve: array[2..100] of Boolean;
  j, count: Integer;

procedure Bubble(var x: TArr);
var i, j, t: Integer;
begin
  for i := N downto 2 do
    for j := 1 to i - 1 do
      if x[j] > x[j + 1] then
      begin
        t := x[j]; x[j] := x[j + 1]; x[j + 1] := t;
      end;
end;

procedure Quick(var x: TArr; lo, hi: Integer);
var i, j, pivot, t: Integer;
begin
  i := lo; j := hi;
  pivot := x[(lo + hi) div 2];
  repeat
    while x[i] < pivot do i := i + 1;
    while x[j] > pivot do j := j - 1;
    if i <= j then
    begin
      t := x[i]; x[i] := x[j]; x[j] := t;
      i := i + 1; j := j - 1;
    end;
  until i > j;
  if lo < j then Quick(x, lo, j);
  if i < hi then Quick(x, i, hi);
end;

function Find(const x: TArr; v: Integer): Integer;
var lo, hi, mid: Integer;
begin
  Find := 0;
  lo := 1; hi := N;
  while lo <= hi do
  begin
    mid := (lo + hi) div 2;
    if x[mid] = v then begin Find := mid; exit; end;
    if x[mid] < v then lo := mid + 1 else hi := mid - 1;
  end;
end;

begin
  seed := 7;
  for i := 1 to N do
  begin
    seed := (seed * 31 + 11) mod 101;
    a[i] := seed - 50;
  end;
  b := a;
  Bubble(a);
  Quick(b, 1, N);
  for i := 1 to N do write(a[i], ' ');
  writeln;
  for i := 1 to N do
    if a[i] <> b[i] then writeln('mismatch at ', i);
  writeln(Find(a, a[13]), ' ', Find(a, 1000));
  for i := 2 to 100 do sieve[i] := True;
  for i := 2 to 10 do
    if sieve[i] then
    begin
      j := i * i;
      while j <= 100 do begin sieve[j] := False; j := j + i; end;
    end;
  count := 0;
  for i := 2 to 100 do
    if sieve[i] then begin Inc(count); if i > 80 then write(i, ' '); end;
  writeln('primes: ', count);
end.
