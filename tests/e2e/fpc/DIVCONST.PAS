program DivConst;
{ division and remainder by constant divisors (powers of two and
  others) of large, negative and boundary dividends, which an optimising
  compiler may replace by shifts and multiplications. }
const Vals: array[1..8] of LongInt = (2147483647, -2147483647, 1999999999, -1000000000, 178956979, -10, -1, 99);
var i, x: LongInt;
begin
  for i := 1 to 8 do
  begin
    x := Vals[i];
    writeln(x div 10, ' ', x div 7, ' ', x div 5, ' ', x div 3, ' ', x div 1000, ' ', x div 100000, ' ', x mod 10, ' ', x mod 7, ' ', x div 6, ' ', x div 2, ' ', x div 16, ' ', x mod 16);
  end;
end.
