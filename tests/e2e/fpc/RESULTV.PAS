program ResultV;
{ The implicit Result of functions: read and written, with fields and
  elements, as a var argument, in recursion, with exit in the middle and
  exit with a value, from
  nested routines (a nested procedure reaches the function's result, a
  nested function has its own), in methods; a global named Result is
  hidden by it inside functions and seen elsewhere. }

type
  TPair = record
    lo, hi: LongInt;
  end;
  TRow = array[0..4] of Integer;
  PPair = ^TPair;
  TStack = object
    items: TRow;
    top: LongInt;
    function Peek: Integer;
    function Span: TPair;
  end;

var
  Result: LongInt;
  gp: TPair;
  st: TStack;
  i: LongInt;

function Fact(n: LongInt): LongInt;
begin
  if n <= 1 then
    Result := 1
  else
    Result := n * Fact(n - 1);
end;

function Caps(const s: string): string;
var k: LongInt;
begin
  Result := '';
  for k := 1 to Length(s) do
    if s[k] <> ' ' then Result := Result + s[k];
  if Length(Result) > 0 then Result[1] := UpCase(Result[1]);
  Result := Result + '!' + Chr(Ord('0') + Length(Result));
end;

function MinMax(const a: TRow): TPair;
var k: LongInt;
begin
  Result.lo := a[0];
  Result.hi := a[0];
  for k := 1 to 4 do
  begin
    if a[k] < Result.lo then Result.lo := a[k];
    if a[k] > Result.hi then Result.hi := a[k];
  end;
end;

procedure Swap(var a, b: LongInt);
var t: LongInt;
begin
  t := a;
  a := b;
  b := t;
end;

function Flipped(lo, hi: LongInt): TPair;
begin
  Result.lo := lo;
  Result.hi := hi;
  if lo > hi then Swap(Result.lo, Result.hi);
  with Result do hi := hi * 10;
end;

function Ramp(n: Integer): TRow;
var k: LongInt;
begin
  for k := 0 to 4 do Result[k] := n * k;
  Result[0] := Result[4] - Result[1];
end;

function FirstOver(const a: TRow; limit: Integer): LongInt;
var k: LongInt;
begin
  Result := -1;
  for k := 0 to 4 do
    if a[k] > limit then
    begin
      Result := k;
      exit;
    end;
  Result := Result * 100;
end;

function Clamp(x: LongInt): LongInt;
begin
  Result := x;
  if Result > 10 then
  begin
    Result := 10;
    exit;
  end;
  Inc(Result, 1000);
  Inc(Result);
end;

function Total(n: LongInt): LongInt;
  procedure Add(k: LongInt);
  begin
    Result := Result + k;
  end;
  function Twice(k: LongInt): LongInt;
  begin
    Result := 2 * k;
  end;
var k: LongInt;
begin
  Result := 0;
  for k := 1 to n do Add(Twice(k));
  Add(Twice(Result));
end;

function Point(k: LongInt): PPair;
begin
  Result := @gp;
  Result^.lo := k;
  Result^.hi := Result^.lo + 1;
end;

function Ratio(a, b: LongInt): Real;
begin
  Result := a / b;
  Result := Result * 2;
end;

function IsEven(n: LongInt): Boolean;
begin
  Result := n mod 2 = 0;
  if not Result then exit;
  Result := n <> 0;
end;

function Named(n: LongInt): LongInt;
begin
  Named := n;
  Result := Result + 1;
  Named := Named * 2;
  Result := Result + Named;
end;

function Sign(n: LongInt): LongInt;
begin
  if n < 0 then exit(-1);
  if n = 0 then exit(0) else Result := 1;
end;

function Pad(const s: string; n: LongInt): string;
begin
  if Length(s) >= n then exit(s);
  Result := Pad(s + '.', n);
end;

function Ordered(const p: TPair): TPair;
  function Big(k: LongInt): Boolean;
  begin
    exit(k > 1000);
  end;
begin
  if Big(p.hi) then exit(Flipped(0, 0));
  if p.lo <= p.hi then exit(p);
  exit(Flipped(p.lo, p.hi));
end;

function TStack.Peek: Integer;
begin
  if top < 0 then
  begin
    Result := -1;
    exit;
  end;
  Result := items[top];
end;

function TStack.Span: TPair;
begin
  Result.lo := 0;
  Result.hi := top;
end;

procedure UsesGlobal;
begin
  Result := Result + 1;
end;

procedure OwnLocal;
var Result: LongInt;
begin
  Result := 77;
  writeln('own local ', Result);
end;

var row: TRow;
begin
  Result := 5;
  for i := 0 to 7 do write(Fact(i), ' ');
  writeln;
  writeln(Caps('hello world'), ' ', Caps(''), ' ', Caps('  a b c'));
  row[0] := 4; row[1] := -3; row[2] := 9; row[3] := 0; row[4] := 2;
  writeln(MinMax(row).lo, ' ', MinMax(row).hi);
  gp := Flipped(8, 3);
  writeln(gp.lo, ' ', gp.hi, ' ', Flipped(1, 2).hi);
  for i := 0 to 4 do write(Ramp(3)[i], ' ');
  writeln;
  writeln(FirstOver(row, 5), ' ', FirstOver(row, 50), ' ', FirstOver(Ramp(2), 3));
  writeln(Clamp(3), ' ', Clamp(30));
  writeln(Total(3), ' ', Total(0));
  writeln(Point(7)^.hi, ' ', gp.lo);
  writeln(Ratio(1, 4):0:3, ' ', IsEven(4), ' ', IsEven(3), ' ', IsEven(0));
  writeln(Named(3));
  st.top := -1;
  writeln(st.Peek);
  st.items[0] := 42;
  st.top := 0;
  writeln(st.Peek, ' ', st.Span.hi);
  writeln(Sign(-5), ' ', Sign(0), ' ', Sign(8));
  writeln(Pad('ab', 5), ' ', Pad('abcdef', 3));
  gp.lo := 9; gp.hi := 4;
  writeln(Ordered(gp).lo, ' ', Ordered(gp).hi);
  gp.lo := 1; gp.hi := 2000;
  writeln(Ordered(gp).lo, ' ', Ordered(gp).hi);
  gp.hi := 7;
  writeln(Ordered(gp).lo, ' ', Ordered(gp).hi);
  UsesGlobal;
  OwnLocal;
  writeln('global ', Result);
end.
