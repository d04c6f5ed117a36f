program RealType;
{ Single, Real and Extended: sizes, the rounding of a value stored in a
  Single, sums that drift from the exact result, and conversion of an
  integer too large for a Single's precision. }
var s, t: Single; d: Real; e: Extended; i: Integer;
begin
  s := 0.1;
  writeln(s:0:10);
  d := s;
  writeln(d:0:12);
  t := 1 / 3;
  writeln(t:0:9, ' ', SizeOf(s), ' ', SizeOf(d), ' ', SizeOf(e));
  e := 1 / 3;
  writeln(e:0:15);
  s := 0;
  for i := 1 to 10 do s := s + 0.1;
  writeln(s:0:7, ' ', s = 1);
  d := 0;
  for i := 1 to 10 do d := d + 0.1;
  writeln(d:0:17, ' ', d = 1);
  e := 16777217;
  s := e;
  writeln(s:0:1);
end.
