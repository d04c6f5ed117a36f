program Matrix;
{ real matrices: multiplication, transpose, Gaussian elimination to
  solve a linear system, a determinant, and Newton's method for a square
  root, printed with fixed decimals. }
const
  N = 3;
type
  TMat = array[1..N, 1..N] of Real;
  TVec = array[1..N] of Real;
var
  a, b, c: TMat;
  rhs, x: TVec;
  i, j: Integer;

procedure Mul(const p, q: TMat; var r: TMat);
var i, j, k: Integer;
    s: Real;
begin
  for i := 1 to N do
    for j := 1 to N do
    begin
      s := 0;
      for k := 1 to N do s := s + p[i, k] * q[k, j];
      r[i, j] := s;
    end;
end;

procedure Show(const m: TMat);
var i, j: Integer;
begin
  for i := 1 to N do
  begin
    for j := 1 to N do write(m[i, j]:8:2);
    writeln;
  end;
end;

function Solve(m: TMat; v: TVec; var res: TVec): Real;
var i, j, k: Integer;
    f, det: Real;
begin
  det := 1;
  for k := 1 to N do
  begin
    det := det * m[k, k];
    for i := k + 1 to N do
    begin
      f := m[i, k] / m[k, k];
      for j := k to N do m[i, j] := m[i, j] - f * m[k, j];
      v[i] := v[i] - f * v[k];
    end;
  end;
  for i := N downto 1 do
  begin
    f := v[i];
    for j := i + 1 to N do f := f - m[i, j] * res[j];
    res[i] := f / m[i, i];
  end;
  Solve := det;
end;

function NewtonSqrt(v: Real): Real;
var g: Real;
    k: Integer;
begin
  g := v;
  for k := 1 to 30 do g := (g + v / g) / 2;
  NewtonSqrt := g;
end;

begin
  for i := 1 to N do
    for j := 1 to N do
    begin
      a[i, j] := i + j * 0.5;
      if i = j then b[i, j] := 2 else b[i, j] := -0.25 * j;
    end;
  a[1, 1] := 4;
  Mul(a, b, c);
  Show(c);
  for i := 1 to N do
    for j := 1 to N do b[i, j] := a[j, i];
  Show(b);
  rhs[1] := 1; rhs[2] := 2; rhs[3] := 3;
  writeln('det ', Solve(a, rhs, x):0:4);
  for i := 1 to N do write(x[i]:0:5, ' ');
  writeln;
  writeln(NewtonSqrt(2):0:10, ' ', Sqrt(2):0:10, ' ', NewtonSqrt(1e6):0:3);
end.
