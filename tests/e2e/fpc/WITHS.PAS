program Withs;
{ with on record variables, nested with, with on an array element and on
  a dereferenced pointer; a field hides an outer name inside the body. }
type
  TInner = record
    a, b: Integer;
  end;
  TOuter = record
    name: string[8];
    inner: TInner;
    count: Integer;
  end;
  POuter = ^TOuter;
var
  o: TOuter;
  list: array[1..2] of TOuter;
  p: POuter;
  count: Integer;
begin
  count := 500;
  with o do
  begin
    name := 'outer';
    count := 7;
    with inner do
    begin
      a := 1;
      b := count + a;
    end;
  end;
  writeln(o.name, ' ', o.count, ' ', o.inner.a, ' ', o.inner.b, ' ', count);
  with list[2] do
  begin
    name := 'second';
    count := 2;
  end;
  with list[2].inner do a := 42;
  writeln(list[2].name, ' ', list[2].count, ' ', list[2].inner.a);
  New(p);
  with p^ do
  begin
    name := 'heap';
    count := count * 0 + 9;
    inner.a := 3;
    inner.b := inner.a * count;
  end;
  writeln(p^.name, ' ', p^.count, ' ', p^.inner.b);
  Dispose(p);
end.
