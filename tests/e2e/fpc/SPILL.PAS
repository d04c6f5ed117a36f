program Spill;
{ expressions that need more work registers than the processor has: nested
  indexing through var and const parameters, pointer fields with nested
  indices, and up-level access from nested routines }
type
  TMat = array[0..3, 0..3] of LongInt;
  PNode = ^TNode;
  TNode = record
    b, e: LongInt;
    d: array[0..3] of LongInt;
  end;
var
  x, z: TMat;
  i, j: LongInt;
  p: PNode;
  v: LongInt;

procedure Transpose(const x: TMat; var z: TMat);
var k, r: LongInt;
begin
  for k := 0 to 3 do
    for r := 0 to 3 do
      z[k][r] := x[r][k];
end;

procedure Mix(var a: TMat; const b: TMat; var c: TMat);
var k: LongInt;
  procedure Inner(n: LongInt);
  begin
    a[b[n][c[n][n] and 3] and 3][c[b[n][0] and 3][n] and 3] :=
      a[n][n] + b[c[n][0] and 3][a[n][1] and 3] * (c[n][2] - b[n][3]);
  end;
begin
  for k := 0 to 3 do Inner(k);
end;

{ a call inside a nested index while every work register is taken }
function Outer(q: PNode): LongInt;
var m: TMat; acc, k: LongInt;
  procedure Inner;
  begin
    acc := acc * 7 + m[(m[1000 and 3][0]) and 3, (q^.b - Pos('bd', 'abd')) and 3];
  end;
begin
  for k := 0 to 15 do m[k div 4][k mod 4] := k * k;
  acc := 1;
  for k := 1 to 3 do Inner;
  Outer := acc;
end;

begin
  for i := 0 to 3 do
    for j := 0 to 3 do
      x[i][j] := i * 10 + j;
  Transpose(x, z);
  for i := 0 to 3 do
  begin
    for j := 0 to 3 do write(z[i][j]:4);
    writeln;
  end;
  Mix(x, z, x);
  for i := 0 to 3 do
  begin
    for j := 0 to 3 do write(x[i][j]:6);
    writeln;
  end;
  New(p);
  p^.b := 3; p^.e := 20;
  for i := 0 to 3 do p^.d[i] := i * 5 + 1;
  for v := 0 to 5 do
    if p^.b <= p^.e - p^.d[p^.d[v and 3] and 3] then
      writeln(v, ' yes ', p^.e - p^.d[p^.d[v and 3] and 3])
    else
      writeln(v, ' no');
  writeln(x[z[1][2] and 3][x[z[2][1] and 3][z[3][3] and 3] and 3] +
          z[x[0][1] and 3][z[x[1][0] and 3][3] and 3] * x[z[0][0] and 3][1]);
  writeln(Outer(p));
  Dispose(p);
end.
