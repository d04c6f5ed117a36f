program ModConst;
{ mod by constants (multiplied, not divided) against the same mod by a
  variable, for dividends of both signs up to the ends of the range. }
const
  Ends: array[1..8] of LongInt = (2147483647, -2147483647, 2147483646, -2147483646,
                                   1000000007, -1000000007, 65536, -65535);
var
  i, k, d, x, bad: LongInt;
  divisors: array[1..9] of LongInt;
begin
  divisors[1] := 3; divisors[2] := 5; divisors[3] := 6; divisors[4] := 7;
  divisors[5] := 10; divisors[6] := 11; divisors[7] := 1000; divisors[8] := 641;
  divisors[9] := 2147483647;
  bad := 0;
  for i := -2000 to 2000 do
  begin
    x := i * 7919;
    for k := 1 to 9 do
    begin
      d := divisors[k];
      case k of
        1: if x mod 3 <> x mod d then bad := bad + 1;
        2: if x mod 5 <> x mod d then bad := bad + 1;
        3: if x mod 6 <> x mod d then bad := bad + 1;
        4: if x mod 7 <> x mod d then bad := bad + 1;
        5: if x mod 10 <> x mod d then bad := bad + 1;
        6: if x mod 11 <> x mod d then bad := bad + 1;
        7: if x mod 1000 <> x mod d then bad := bad + 1;
        8: if x mod 641 <> x mod d then bad := bad + 1;
        9: if x mod 2147483647 <> x mod d then bad := bad + 1;
      end;
    end;
  end;
  writeln('mismatches: ', bad);
  for i := 1 to 8 do
    writeln(Ends[i] mod 3, ' ', Ends[i] mod 7, ' ', Ends[i] mod 10, ' ', Ends[i] mod 1000, ' ',
            Ends[i] mod 2147483647, ' ', (Ends[i] mod 7) * 2 + Ends[i] mod 11);
  x := -17;
  writeln(x mod 5, ' ', (x + 1) mod 6, ' ', -x mod 6);
end.
