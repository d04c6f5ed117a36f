program MixCmp;
{ comparisons between signed and unsigned operands of different sizes
  (Byte with ShortInt, Word with Integer, constants on either side), as
  values and in conditions. }
var b: Byte; s: ShortInt; w: Word; i: Integer;
begin
  b := 200; s := -5; w := 60000; i := -1;
  writeln(b < s, ' ', s < b, ' ', b > i, ' ', w > i, ' ', i < w, ' ', b = 200, ' ', w < 0);
  if b < s then writeln('wrong 1');
  if w > i then writeln('right 2');
  if i < b then writeln('right 3');
  if b > i then writeln('right 4');
  if 0 > i then writeln('right 5');
  if b + i > 0 then writeln('right 6');
end.
