program Sieve;
{ The sieve of Eratosthenes over a boolean array, run several times. }
const
  N = 2000000;
var
  composite: array[2..N] of boolean;
  i, j, count, pass: longint;
begin
  for pass := 1 to 60 do
  begin
    for i := 2 to N do composite[i] := false;
    count := 0;
    i := 2;
    while i * i <= N do
    begin
      if not composite[i] then
      begin
        j := i * i;
        while j <= N do
        begin
          composite[j] := true;
          j := j + i;
        end;
      end;
      i := i + 1;
    end;
    for i := 2 to N do if not composite[i] then count := count + 1;
  end;
  writeln(count);
end.
