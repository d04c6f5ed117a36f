program HeapUse;
{ heap use under load: ten thousand list nodes, every other one freed and
  the holes reused by blocks of other sizes, a large block, and the
  contents checked after every phase. }
type
  PNode = ^TNode;
  TNode = record
    value: Integer;
    next: PNode;
  end;
  PBig = ^TBig;
  TBig = array[1..100000] of Integer;
var
  head, p, q: PNode;
  blocks: array[1..100] of Pointer;
  big: PBig;
  i, count: Integer;
  sum: LongInt;
begin
  head := nil;
  for i := 1 to 10000 do
  begin
    New(p);
    p^.value := i;
    p^.next := head;
    head := p;
  end;
  p := head;
  while (p <> nil) and (p^.next <> nil) do
  begin
    q := p^.next;
    p^.next := q^.next;
    Dispose(q);
    p := p^.next;
  end;
  for i := 1 to 100 do GetMem(blocks[i], 4 + i mod 7 * 4);
  sum := 0; count := 0;
  p := head;
  while p <> nil do
  begin
    sum := sum + p^.value;
    Inc(count);
    p := p^.next;
  end;
  writeln(count, ' ', sum);
  for i := 100 downto 1 do FreeMem(blocks[i], 4 + i mod 7 * 4);
  New(big);
  for i := 1 to 100000 do big^[i] := i mod 1000;
  sum := 0;
  for i := 1 to 100000 do sum := sum + big^[i];
  writeln(sum);
  Dispose(big);
  while head <> nil do
  begin
    p := head;
    head := head^.next;
    Dispose(p);
  end;
  New(big);
  big^[100000] := 5;
  writeln(big^[100000]);
  Dispose(big);
end.
