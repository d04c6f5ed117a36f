program CtrlFlow;
{ Every control-flow statement, with the loop limits that must not wrap. }
label
  10, Done;
var
  i, n, count: Integer;
  b: Byte;
  c: Char;
  s: ShortInt;

procedure Classify(x: Integer);
begin
  case x of
    1, 2: write('one-or-two ');
    3: write('three ');
    10, 11, 12: write('ten-ish ');
  else
    write('other ');
  end;
end;

procedure EarlyExit(x: Integer);
begin
  if x < 0 then
  begin
    writeln('negative, leaving');
    exit;
  end;
  writeln('non-negative ', x);
end;

begin
  { if without and with else, nested }
  n := 7;
  if n > 5 then writeln('big');
  if n > 10 then writeln('huge') else writeln('not huge');
  if (n > 1) and (n < 10) then
    if n = 7 then writeln('seven') else writeln('not seven');
  if not (n = 7) or (n < 0) then writeln('wrong') else writeln('right');

  { for to and downto with constant and variable bounds }
  count := 0;
  for i := 1 to 10 do count := count + i;
  writeln('sum 1..10 = ', count);
  n := 0;
  count := 0;
  for i := 1 to n do count := count + 1;
  writeln('empty loop ran ', count, ' times');
  n := 4;
  for i := n downto 1 do write(i, ' ');
  writeln;
  count := 0;
  for i := 5 downto -5 do count := count + 1;
  writeln('5 downto -5 ran ', count, ' times');
  count := 0;
  for b := 200 downto 100 do count := count + 1;
  writeln('byte 200 downto 100 ran ', count, ' times');
  count := 0;
  for b := 1 to 255 do count := count + 1;
  writeln('byte 1 to 255 ran ', count, ' times, b = ', b);
  count := 0;
  for s := -128 to 127 do count := count + 1;
  writeln('shortint -128 to 127 ran ', count, ' times');
  for c := 'a' to 'e' do write(c);
  writeln;

  { while and repeat, break and continue }
  i := 0;
  while i < 100 do
  begin
    i := i + 1;
    if i mod 2 = 0 then continue;
    if i > 9 then break;
    write(i, ' ');
  end;
  writeln('| i = ', i);
  i := 0;
  repeat
    i := i + 1;
    if i = 3 then continue;
    if i = 6 then break;
    write(i, ' ');
  until i >= 10;
  writeln('| i = ', i);
  count := 0;
  for i := 1 to 10 do
  begin
    if i = 4 then continue;
    if i = 8 then break;
    count := count + i;
  end;
  writeln('for with continue/break: ', count);
  for i := 1 to 3 do
  begin
    n := 0;
    while true do
    begin
      n := n + 1;
      if n >= i then break;
    end;
    write(n, ' ');
  end;
  writeln;

  { case }
  for i := 0 to 12 do Classify(i);
  writeln;
  c := 'x';
  case c of
    'a', 'b', 'c': writeln('abc');
    'x': writeln('ex');
  end;

  { exit and goto }
  EarlyExit(-1);
  EarlyExit(3);
  i := 0;
10:
  i := i + 1;
  if i < 5 then goto 10;
  writeln('goto loop ended at ', i);
  goto Done;
  writeln('skipped');
Done:
  writeln('done');
end.
