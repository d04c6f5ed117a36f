program Jumps;
{ break and continue in for, while and repeat loops, exit from procedures
  and functions, and goto to labels at program level and in a routine. }
label 10, Done;
var
  i, n: Integer;

function FirstMultiple(k, limit: Integer): Integer;
var j: Integer;
begin
  FirstMultiple := -1;
  for j := 1 to limit do
    if j mod k = 0 then
    begin
      FirstMultiple := j;
      exit;
    end;
end;

procedure Count(n: Integer);
label again;
var k: Integer;
begin
  k := 0;
again:
  k := k + 1;
  write(k, ' ');
  if k < n then goto again;
  writeln;
  if n > 2 then exit;
  writeln('short count');
end;

begin
  for i := 1 to 10 do
  begin
    if i = 3 then continue;
    if i = 7 then break;
    write(i, ' ');
  end;
  writeln('after for: ', i);
  i := 0;
  while True do
  begin
    i := i + 1;
    if i mod 2 = 1 then continue;
    if i > 8 then break;
    write(i, ' ');
  end;
  writeln;
  i := 0;
  repeat
    i := i + 1;
    if i = 2 then continue;
    write(i, ' ');
    if i = 5 then break;
  until i > 100;
  writeln;
  writeln(FirstMultiple(7, 30), ' ', FirstMultiple(50, 30));
  Count(4);
  Count(2);
  n := 0;
10:
  n := n + 1;
  if n < 3 then goto 10;
  writeln('n = ', n);
  goto Done;
  writeln('skipped');
Done:
  writeln('end');
end.
