program Strength;
{ Loops whose counter is scaled into an address: row and column walks of
  two-dimensional arrays, downto loops, steps of three, arrays of records
  of 12 and 20 bytes, break and continue, and counters changed inside. }
const
  N = 23;
type
  Grid = array[1..N, 1..N] of longint;
  Rec12 = record a, b, c: longint; end;
  Rec20 = record x: longint; y: array[1..3] of longint; z: longint; end;
var
  g, h: Grid;
  r12: array[0..40] of Rec12;
  r20: array[-5..30] of Rec20;
  i, j, k, s, t: longint;
  v: array[1..50] of longint;

procedure ColumnSums;
var
  i, j, s: longint;
begin
  for j := 1 to N do
  begin
    s := 0;
    for i := 1 to N do s := s + g[i, j] * (i + 1);
    write(s mod 1000, ' ');
  end;
  writeln;
end;

begin
  for i := 1 to N do
    for j := 1 to N do
    begin
      g[i, j] := (i * 7 + j * 3) mod 13 - 6;
      h[i, j] := (i * 5 + j * 11) mod 17 - 8;
    end;
  { Column walk with the column fixed outside: a product of matrices. }
  t := 0;
  for i := 1 to N do
    for j := 1 to N do
    begin
      s := 0;
      for k := 1 to N do s := s + g[i, k] * h[k, j];
      t := t + s * (i mod 5 + 1);
    end;
  writeln('product ', t);
  ColumnSums;
  { downto over a column }
  s := 0;
  for j := N downto 1 do
    for i := N downto 1 do s := s * 3 + h[i, j] + g[j, i];
  writeln('downto ', s);
  { while with a step of three }
  s := 0;
  for j := 1 to N do
  begin
    k := 1;
    while k <= N do
    begin
      s := s + h[k, j] * k;
      inc(k, 3);
    end;
  end;
  writeln('step3 ', s);
  { a step of three downwards }
  s := 0;
  for j := 1 to N do
  begin
    k := N;
    while k >= 1 do
    begin
      s := s - g[k, j] * j;
      dec(k, 3);
    end;
  end;
  writeln('down3 ', s);
  { arrays of records }
  for i := 0 to 40 do
  begin
    r12[i].a := i;
    r12[i].b := i * i;
    r12[i].c := 100 - i;
  end;
  for i := -5 to 30 do
  begin
    r20[i].x := i * 3;
    r20[i].y[1] := i;
    r20[i].y[2] := -i;
    r20[i].y[3] := i * 2;
    r20[i].z := 7 - i;
  end;
  s := 0;
  for i := 0 to 40 do s := s + r12[i].b - r12[i].c * 2 + r12[i].a;
  writeln('rec12 ', s);
  s := 0;
  for i := 30 downto -5 do s := s + r20[i].x * 2 + r20[i].y[3] - r20[i].z;
  writeln('rec20 ', s);
  s := 0;
  for j := 1 to 3 do
    for i := -5 to 30 do s := s + r20[i].y[j] * j;
  writeln('rec20y ', s);
  { break and continue }
  s := 0;
  for j := 1 to N do
    for k := 1 to N do
    begin
      if h[k, j] = 0 then continue;
      if g[k, j] > 5 then break;
      s := s + h[k, j] * g[k, j];
    end;
  writeln('breaks ', s, ' ', k);
  { a counter that also moves inside the body }
  s := 0;
  for j := 1 to N do
  begin
    k := 1;
    while k < N do
    begin
      s := s + g[k, j];
      if g[k, j] < 0 then k := k + 1;
      k := k + 1;
    end;
  end;
  writeln('moved ', s);
  { the scaled counter read after the loop }
  s := 0;
  k := 0;
  while k < N do
  begin
    inc(k);
    s := s + h[k, 2] + r12[k].b;
  end;
  writeln('after ', s, ' ', k, ' ', h[k, 1], ' ', r12[k].c);
  { neighbours: v[i + 1], v[j - 2] next to v[i] }
  for i := 1 to 50 do v[i] := (i * 37) mod 23;
  for i := 2 to 50 do
  begin
    t := v[i];
    j := i - 1;
    while (j >= 1) and (v[j] > t) do
    begin
      v[j + 1] := v[j];
      j := j - 1;
    end;
    v[j + 1] := t;
  end;
  s := 0;
  for i := 1 to 49 do
    if v[i] <= v[i + 1] then s := s + v[i + 1] - v[i] else s := s - 1000;
  i := 49;
  while (i >= 1) and (v[i] <= v[i + 1]) do i := i - 1;
  writeln('sorted ', s, ' ', i, ' ', v[1], ' ', v[50]);
  s := 0;
  for i := 3 to 50 do s := s + v[i - 2] * 3 - v[i];
  for i := 50 downto 3 do s := s * 2 + v[i - 1] - v[i - 2];
  writeln('near ', s);
end.
