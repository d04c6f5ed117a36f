program MulConst;
{ multiplication by constants that a compiler may build from shifts,
  adds and lea (2, 3, 5, 7, 9, 11, 13 and their products, powers of two,
  negative factors), also inside larger expressions where other values
  are held in registers at the same time. }
const
  Vals: array[1..5] of LongInt = (1, -7, 12345, -99999, 65536);
var
  i, x, y: LongInt;
  b: Byte;
begin
  for i := 1 to 5 do
  begin
    x := Vals[i];
    write(x * 2, ' ', x * 3, ' ', x * 5, ' ', x * 7, ' ', x * 9, ' ', x * 11, ' ', x * 13, ' ');
    write(x * 6, ' ', x * 15, ' ', x * 21, ' ', x * 26, ' ', x * 39, ' ', x * 63, ' ', x * 99, ' ');
    writeln(x * 1024, ' ', x * 1000, ' ', x * 19, ' ', x * -3, ' ', x * 143);
  end;
  x := 3; y := 4;
  writeln(x * 13 + y * 11 + (x * 7) * (y * 9), ' ', (x + y) * 13 * 11);
  b := 17;
  writeln(b * 13, ' ', b * 15 + b * 3);
end.
