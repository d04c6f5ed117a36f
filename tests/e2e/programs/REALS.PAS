program Reals;
{ Reals through parameters, results and conversions; written with widths
  and precisions, and once in the default form. }
var
  r, s: Real;
  sg: Single;
  i: Integer;

function Avg(a, b: Real): Real;
begin
  Avg := (a + b) / 2;
end;

function Scale(x: Single; k: Integer): Single;
begin
  Scale := x * k;
end;

procedure Accumulate(var acc: Real; x: Real);
begin
  acc := acc + x;
end;

function Poly(const x: Real): Real;
begin
  Poly := x * x * 2 + x * 3 + 1;
end;

begin
  r := 1.5;
  s := Avg(r, 4);
  writeln(s:0:3, ' ', Avg(1, 2):6:2, ' ', Avg(s, r) * 10:0:1);
  sg := Scale(2.25, 4);
  writeln(sg:0:2, ' ', Scale(sg, 3):8:4);
  r := 0;
  for i := 1 to 10 do Accumulate(r, i / 4);
  writeln(r:0:2);
  writeln(Poly(2):0:0, ' ', Poly(r):0:5, ' ', Poly(-1.5):0:2);
  writeln(-0.125:0:3, ' ', 1234.5678:10:2, ' ', 0.999:0:2);
  writeln(r);
end.
