program Seed;
type R = record a: LongInt; s: string[10] end;
var rec: R; i: Integer;
begin
  for i := 1 to 3 do rec.a := rec.a + i * 2;
  rec.s := 'abc';
  writeln(rec.a, rec.s)
end.
