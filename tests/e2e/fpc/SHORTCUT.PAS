program ShortCut;
{ and / or stop as soon as the result is known, left to right: a nil
  pointer is never followed, a function is not called once the result is
  decided, in conditions and in values }
type
  PNode = ^TNode;
  TNode = record
    key: LongInt;
    odd: Boolean;
    next: PNode;
  end;
var
  head, p: PNode;
  i, calls, gap, j: LongInt;
  found, b: Boolean;
  a: array[0..9] of LongInt;

function Less(x, y: LongInt): Boolean;
begin
  calls := calls + 1;
  Less := x < y;
end;

function Find(k: LongInt): PNode;
var q: PNode;
begin
  q := head;
  while (q <> nil) and (q^.key <> k) do q := q^.next;
  Find := q;
end;

begin
  head := nil;
  for i := 1 to 5 do
  begin
    New(p); p^.key := i * 3; p^.odd := Odd(i); p^.next := head; head := p;
  end;
  for i := 0 to 16 do
    if Find(i) <> nil then write(i, ' ');
  writeln;
  { value context }
  p := nil;
  b := (p <> nil) and (p^.key > 0);
  writeln(b);
  b := (p = nil) or (p^.key > 0);
  writeln(b);
  b := (p <> nil) and p^.odd;
  writeln(b);
  if (p = nil) or p^.odd then writeln('nil or odd');
  p := head;
  while (p <> nil) and not p^.odd do p := p^.next;
  writeln(p^.key);
  p := nil;
  { a call on the right is not made when the left decides }
  calls := 0;
  for i := 0 to 9 do a[i] := (i * 7) mod 10;
  gap := 4;
  for j := 0 to 9 do
    if (j > gap) and Less(a[j], a[j - gap]) then write(j, ' ');
  writeln('calls ', calls);
  calls := 0;
  for j := 0 to 9 do
    if (j <= gap) or Less(a[j - gap], a[j]) then write(j, ' ');
  writeln('calls ', calls);
  calls := 0;
  found := Less(1, 2) or Less(2, 1);
  writeln(found, ' calls ', calls);
  calls := 0;
  found := Less(2, 1) and Less(1, 2);
  writeln(found, ' calls ', calls);
  calls := 0;
  found := not ((p <> nil) and (p^.key = 3)) and (Less(0, 1) or Less(1, 0));
  writeln(found, ' calls ', calls);
  { a truth constant on the left decides before the call }
  calls := 0;
  if True or Less(1, 2) then write('or ');
  if False and Less(1, 2) then write('and ');
  found := True and Less(1, 2);
  found := (False or Less(2, 1)) = found;
  writeln(found, ' calls ', calls);
  { a loop that stops on the first guard }
  i := 0;
  p := head;
  repeat
    i := i + 1;
    p := p^.next;
  until (p = nil) or (p^.key < 7);
  writeln(i);
  while head <> nil do
  begin
    p := head^.next; Dispose(head); head := p;
  end;
end.
