program Perms;
{ Permutations of an array in lexicographic order, counted and checked. }
const
  N = 11;
var
  perm: array[1..N] of longint;
  i, j, k, t, count, check: longint;
  done: boolean;
begin
  for i := 1 to N do perm[i] := i;
  count := 0;
  check := 0;
  done := false;
  while not done do
  begin
    count := count + 1;
    check := (check + perm[1] * 7 + perm[N]) mod 1000007;
    i := N - 1;
    while (i >= 1) and (perm[i] >= perm[i + 1]) do i := i - 1;
    if i < 1 then done := true
    else
    begin
      j := N;
      while perm[j] <= perm[i] do j := j - 1;
      t := perm[i]; perm[i] := perm[j]; perm[j] := t;
      k := i + 1;
      j := N;
      while k < j do
      begin
        t := perm[k]; perm[k] := perm[j]; perm[j] := t;
        k := k + 1;
        j := j - 1;
      end;
    end;
  end;
  writeln(count, ' ', check);
end.
