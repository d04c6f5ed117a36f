program MatMul;
{ Integer matrix multiplication over two-dimensional arrays. }
const
  N = 400;
type
  Matrix = array[1..N, 1..N] of longint;
var
  a, b, c: Matrix;
  i, j, k, s, rep: longint;
begin
  for i := 1 to N do
    for j := 1 to N do
    begin
      a[i, j] := (i * 7 + j * 3) mod 11 - 5;
      b[i, j] := (i * 5 + j * 13) mod 17 - 8;
    end;
  for rep := 1 to 4 do
    for i := 1 to N do
      for j := 1 to N do
      begin
        s := 0;
        for k := 1 to N do s := s + a[i, k] * b[k, j];
        c[i, j] := s + rep;
      end;
  s := 0;
  for i := 1 to N do
    for j := 1 to N do s := s + c[i, j] * ((i + j) mod 3);
  writeln(s, ' ', c[1, 1], ' ', c[N, N]);
end.
