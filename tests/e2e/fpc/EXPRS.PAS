program Exprs;
{ larger expressions: operator precedence and parentheses, values held
  across function calls inside an expression, nested calls as
  arguments, array elements and fields as operands, mixed real and
  integer terms, and string expressions of several parts. }
type
  TRec = record
    a, b: Integer;
  end;
var
  i, j, k, m: Integer;
  v: array[1..5] of Integer;
  r: TRec;
  x, y: Real;
  s, t: string;

function Sq(n: Integer): Integer;
begin
  Sq := n * n;
end;

function Add3(a, b, c: Integer): Integer;
begin
  Add3 := a + b + c;
end;

begin
  i := 2; j := 3; k := 4; m := 5;
  writeln(i + j * k - m, ' ', (i + j) * (k - m), ' ', i * j + k * m, ' ', -i * -j);
  writeln(i + j * k div m mod 3, ' ', (i + j * (k + m * (i + 1))) div 2);
  writeln(i * j + Sq(k) + k * m, ' ', Sq(i) * Sq(j) - Sq(k + m));
  writeln(Add3(Sq(i), Add3(i, j, k), Sq(Add3(1, 1, 1))), ' ', Add3(i * j, j * k, k * m));
  for i := 1 to 5 do v[i] := i * 10;
  r.a := 7; r.b := -2;
  writeln(v[1] + v[2] * v[3] - v[v[1] div 10 + 1], ' ', v[r.a - 5] * r.b + r.a);
  writeln((v[1] + v[2]) * (v[3] + v[4]) - (v[5] - v[1]) * (r.a + r.b));
  i := 2;
  writeln(i * j + k * m + (i + j) * (k + m) + Sq(i + j) * (k - m));
  x := 1.5; y := 2;
  writeln(x * y + i / 4 - j * 0.5:0:3, ' ', (x + i) * (y - j) / (k + 0.5):0:4);
  writeln(Sq(i) * x + Sq(j) / y:0:2);
  s := 'ab'; t := 'cd';
  s := s + t + s + '-' + t + t;
  writeln(s, ' ', Length(s + s), ' ', Copy(s + t, 9, 4));
  writeln(Length(s) * 2 + Pos('-', s) * 10);
  writeln((i > 1) and (j > 1) or (k < 0), ' ', (i + j > k) = (m > k));
end.
