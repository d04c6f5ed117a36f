program RealDeep;
{ real expressions nested deeper than the eight floating-point
  registers, right-nested sums, products and differences. }
var a, b, c, d, e, f, g, h, i, j, k: Real;
begin
  a := 1; b := 2; c := 3; d := 4; e := 5; f := 6; g := 7; h := 8; i := 9; j := 10; k := 11;
  writeln(a + (b * (c + (d * (e + (f * (g + (h * (i + (j * k))))))))):0:1);
  writeln((a + b) * (c + d) - (e + f) * (g + h) / (i + j) + k:0:4);
  writeln(a - (b - (c - (d - (e - (f - (g - (h - (i - (j - k))))))))):0:1);
end.
