program Commands;
{ a command interpreter over standard input: each line is a command
  word and an optional number, split with Pos and Copy and converted
  with Val; unknown commands and bad numbers are reported. }
var
  line, cmd, arg: string;
  balance, amount, code, p, lineNo: Integer;
  log: array[1..20] of Integer;
  logCount, i: Integer;
begin
  balance := 0; logCount := 0; lineNo := 0;
  while not Eof do
  begin
    readln(line);
    Inc(lineNo);
    while (Length(line) > 0) and (line[1] = ' ') do Delete(line, 1, 1);
    p := Pos(' ', line);
    if p = 0 then begin cmd := line; arg := ''; end
    else begin cmd := Copy(line, 1, p - 1); arg := Copy(line, p + 1, 255); end;
    for i := 1 to Length(cmd) do cmd[i] := UpCase(cmd[i]);
    amount := 0; code := 0;
    if arg <> '' then Val(arg, amount, code);
    if code <> 0 then
      writeln(lineNo, ': bad number "', arg, '" at ', code)
    else if cmd = 'DEPOSIT' then
    begin
      balance := balance + amount;
      Inc(logCount); log[logCount] := amount;
    end
    else if cmd = 'WITHDRAW' then
    begin
      if amount > balance then writeln(lineNo, ': refused ', amount)
      else begin balance := balance - amount; Inc(logCount); log[logCount] := -amount; end;
    end
    else if cmd = 'BALANCE' then writeln(lineNo, ': balance ', balance)
    else if cmd = '' then
    else writeln(lineNo, ': unknown command ', cmd);
  end;
  write('log:');
  for i := 1 to logCount do write(' ', log[i]);
  writeln;
end.
