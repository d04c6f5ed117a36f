program NestUse;
{ A unit's overloads and methods with same-named nested routines, and
  selectors on the results of its functions and methods; the program has
  nested routines of the same names. }
uses NestU;

function Combined(x, y: LongInt): LongInt;
  function Part(k: LongInt): LongInt;
  const Scale: LongInt = 1000;
  begin
    Result := k * Scale;
  end;
begin
  Result := Part(x) + y;
end;

var
  t: TTally;
begin
  writeln(Total(4), ' ', Total('abc'), ' ', Combined(2, 3));
  writeln(Bounds(9, 2).lo, ' ', Bounds(9, 2).hi, ' ', Bounds(1, 5).hi);
  t.sum := 0;
  t.Add(3);
  t.Add(3);
  writeln(t.sum, ' ', t.Span(1).lo, ' ', t.Span(1).hi);
end.
