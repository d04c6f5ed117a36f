program Branchls;
{ Counters stepped under a condition: equal to zero or not, unsigned
  comparisons, counting down, in registers and in memory, with flags used
  after the step. }
var
  b: array[1..1000] of boolean;
  w: array[1..1000] of byte;
  c: array[1..1000] of cardinal;
  i, n, m, z, d: longint;
  k: cardinal;
  g: longint;

function CountZero(lim: longint): longint;
var
  j, r: longint;
begin
  r := 0;
  for j := 1 to lim do
    if w[j] = 0 then r := r + 1;
  CountZero := r;
end;

begin
  for i := 1 to 1000 do
  begin
    b[i] := (i mod 3 = 0) or (i mod 7 = 0);
    w[i] := (i * 37) mod 5;
    c[i] := cardinal(i) * 2654435761;
  end;
  n := 0; m := 0; z := 0; d := 100000; g := 0;
  k := 1000000000;
  for i := 1 to 1000 do
  begin
    if not b[i] then n := n + 1;
    if b[i] then m := m + 1;
    if w[i] <> 0 then dec(d);
    if c[i] < k then inc(z);
    if c[i] >= k then g := g - 1;
  end;
  writeln(n, ' ', m, ' ', z, ' ', d, ' ', g, ' ', CountZero(1000), ' ', CountZero(0));
  n := 0;
  for i := 1 to 1000 do
  begin
    if w[i] = 0 then n := n + 1;
    if n = 50 then break;
  end;
  writeln(n, ' ', i);
end.
