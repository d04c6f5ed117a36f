program Withs;
{ with on plain, indexed and pointed-to records; nested with statements whose
  records both need a computed address; break and continue inside with. }
type
  TInner = record
    u, v: Integer;
  end;
  TOuter = record
    a: Integer;
    inner: array[1..3] of TInner;
    b: Integer;
  end;
  PInner = ^TInner;
var
  o: TOuter;
  arr: array[1..4] of TOuter;
  i, j, k: Integer;
  p: PInner;

procedure Show(var x: TOuter);
begin
  with x do
    writeln(a, ' ', b, ' ', inner[1].u, ' ', inner[2].v);
end;

begin
  with o do
  begin
    a := 1;
    b := 2;
    inner[1].u := 3;
    inner[2].v := 4;
  end;
  Show(o);
  for i := 1 to 4 do
    with arr[i] do
    begin
      a := i * 10;
      b := i * 100;
      for j := 1 to 3 do
        with inner[j] do
        begin
          u := a + j;
          v := b + j;
        end;
      { after the inner with the outer record must still be addressed }
      a := a + 1;
    end;
  for i := 1 to 4 do
    writeln(arr[i].a, ' ', arr[i].b, ' ', arr[i].inner[1].u, ' ', arr[i].inner[3].v);
  k := 0;
  for i := 1 to 4 do
    with arr[i] do
    begin
      if i = 2 then continue;
      if a > 35 then break;
      k := k + a;
    end;
  writeln('k = ', k);
  New(p);
  with p^ do
  begin
    u := 7;
    v := u * 6;
  end;
  writeln(p^.u, ' ', p^.v);
  Dispose(p);
  i := 3;
  with arr[i] do with inner[2] do
    writeln(a, ' ', u, ' ', v);
end.
