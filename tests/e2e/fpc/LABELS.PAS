program Labels;
{ labels: numeric and named, long label names that share a long prefix,
  the same label names in two routines and at program level, jumps
  forwards and backwards, and a goto out of a nested block. }
label 1, 2, Finished;

procedure CountDown(n: Integer);
label Loop_Number_One, Loop_Number_Two, 1;
begin
Loop_Number_One:
  write(n, ' ');
  n := n - 1;
  if n > 3 then goto Loop_Number_One;
  goto Loop_Number_Two;
  writeln('skipped');
Loop_Number_Two:
  write('| ');
  if n > 0 then
  begin
    n := n - 1;
    goto Loop_Number_Two;
  end;
  goto 1;
  writeln('skipped too');
1:
  writeln('done');
end;

procedure Search(target: Integer);
label Found, 2;
var i, j: Integer;
begin
  for i := 1 to 5 do
    for j := 1 to 5 do
      if i * j = target then goto Found;
  writeln(target, ' not found');
  goto 2;
Found:
  writeln(target, ' = ', i, ' * ', j);
2:
end;

var
  k: Integer;
begin
  CountDown(6);
  Search(12);
  Search(7);
  k := 0;
1:
  k := k + 1;
  if k < 3 then goto 1;
  goto 2;
  k := 100;
2:
  writeln('k = ', k);
  begin
    if k = 3 then goto Finished;
    writeln('not here');
  end;
Finished:
  writeln('finished');
end.
