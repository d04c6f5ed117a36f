program Aliases;
{ one variable reached by several names: a global changed by a called
  routine between two reads, a var parameter that is the same variable
  as a global, a pointer to a local, an absolute overlay, and a with
  alias; every read must see the latest write. }
var
  g, h: Integer;
  ov: Integer;
  ovb: array[0..3] of Byte absolute ov;
  rec: record a, b: Integer; end;

procedure Bump;
begin
  g := g + 10;
end;

procedure Twice(var x: Integer);
begin
  x := x * 2;
  g := g + 1;
  x := x + g;
end;

procedure Local;
var n, k: Integer;
    p: ^Integer;
begin
  n := 1;
  p := @n;
  k := n;
  p^ := 5;
  k := k + n;
  p^ := p^ + n;
  writeln('local ', k, ' ', n);
end;

begin
  g := 1;
  h := g;
  Bump;
  h := h + g;
  writeln(g, ' ', h);
  g := 3;
  Twice(g);
  writeln(g);
  Local;
  ov := 0;
  h := ov;
  ovb[0] := 7;
  h := h + ov;
  ovb[1] := 1;
  writeln(h, ' ', ov);
  rec.a := 1;
  with rec do
  begin
    a := a + 1;
    rec.a := rec.a * 10;
    b := a + 1;
  end;
  writeln(rec.a, ' ', rec.b);
  h := 0;
  g := 1;
  while g <= 30 do
  begin
    h := h + g;
    if g = 3 then Bump;
    g := g + 1;
  end;
  writeln(h, ' ', g);
end.
