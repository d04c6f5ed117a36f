unit NestU;
{ Nested routines of the same name in two overloads and in two methods,
  each with a typed constant; results set through Result, the function's
  name and exit with a value, some from nested routines. }
interface
type
  TRange = record
    lo, hi: LongInt;
  end;
  TTally = object
    sum: LongInt;
    procedure Add(k: LongInt);
    function Span(k: LongInt): TRange;
  end;
function Total(n: LongInt): LongInt;
function Total(const s: string): LongInt;
function Bounds(a, b: LongInt): TRange;

implementation

procedure TTally.Add(k: LongInt);
  procedure Step;
  const Calls: LongInt = 0;
  begin
    Calls := Calls + 1;
    sum := sum + k * Calls;
  end;
begin
  Step;
end;

function TTally.Span(k: LongInt): TRange;
  procedure Step;
  const Calls: LongInt = 100;
  begin
    Calls := Calls + 1;
    Result.lo := sum - k;
    Span.hi := sum + Calls;
  end;
begin
  Step;
end;

function Total(n: LongInt): LongInt;
  function Part(k: LongInt): LongInt;
  const Scale: LongInt = 2;
  begin
    exit(k * Scale);
  end;
var i: LongInt;
begin
  Result := 0;
  for i := 1 to n do Result := Result + Part(i);
end;

function Total(const s: string): LongInt;
  function Part(k: LongInt): LongInt;
  const Scale: LongInt = 10;
  begin
    Part := Ord(s[k]) mod Scale;
  end;
var i: LongInt;
begin
  Total := 0;
  for i := 1 to Length(s) do Total := Total + Part(i);
end;

function Bounds(a, b: LongInt): TRange;
begin
  if a > b then exit(Bounds(b, a));
  Result.lo := a;
  Result.hi := b;
end;

end.
