program RpnCalc;
{ a reverse Polish calculator over integers: tokens are split from each
  input line, numbers are converted with Val, operators work on an array
  stack, and errors (bad token, stack underflow, division by zero) are
  reported per line. }
const
  MaxStack = 32;
var
  stack: array[1..MaxStack] of LongInt;
  sp: Integer;
  line, tok: string;
  i, code: Integer;
  v: LongInt;
  ok: Boolean;
  msg: string;

procedure Push(x: LongInt);
begin
  Inc(sp);
  stack[sp] := x;
end;

function Pop: LongInt;
begin
  if sp = 0 then
  begin
    ok := False;
    msg := 'underflow';
    Pop := 0;
  end
  else
  begin
    Pop := stack[sp];
    Dec(sp);
  end;
end;

procedure Apply(const op: string);
var a, b: LongInt;
begin
  b := Pop;
  a := Pop;
  if not ok then exit;
  if op = '+' then Push(a + b)
  else if op = '-' then Push(a - b)
  else if op = '*' then Push(a * b)
  else if op = '/' then
  begin
    if b = 0 then begin ok := False; msg := 'division by zero'; end
    else Push(a div b);
  end
  else if op = '%' then Push(a mod b)
  else begin ok := False; msg := 'bad operator ' + op; end;
end;

procedure Token(const t: string);
begin
  if not ok or (t = '') then exit;
  Val(t, v, code);
  if code = 0 then Push(v)
  else if Length(t) = 1 then Apply(t)
  else begin ok := False; msg := 'bad token ' + t; end;
end;

begin
  while not Eof do
  begin
    readln(line);
    sp := 0; ok := True; tok := '';
    for i := 1 to Length(line) do
      if line[i] = ' ' then begin Token(tok); tok := ''; end
      else tok := tok + line[i];
    Token(tok);
    if ok and (sp = 1) then writeln(line, ' = ', stack[1])
    else if ok then writeln(line, ' : ', sp, ' values left')
    else writeln(line, ' : error: ', msg);
  end;
end.
