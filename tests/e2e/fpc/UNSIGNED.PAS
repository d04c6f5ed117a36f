program Unsigned;
{ Cardinal and LongWord values above the largest Integer: writing them
  and results computed from them, unsigned comparisons, div, mod and
  shr. }
var u, v: Cardinal; w: LongWord;
begin
  u := 2000000000; u := u + 2000000000;
  writeln(u, ' ', u + 1, ' ', u div 2, ' ', u mod 1000, ' ', u - 1);
  v := 3;
  writeln(u > v, ' ', u < v, ' ', u >= 3000000, ' ', (u shr 1) + 1);
  w := u;
  writeln(w, ' ', w * 1);
  if u > 2147483647 then writeln('above maxint');
end.
