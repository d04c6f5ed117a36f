program Seed;
type R = record a: LongInt; s: string[10] end;
var r: R; i: Integer;
begin
  for i := 1 to 3 do r.a := r.a + i * 2;
  r.s := 'abc';
  writeln(r.a, r.s)
end.
