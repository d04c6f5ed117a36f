program Pointers;
{ New and Dispose, a linked list, the address operator, nil, Assigned,
  pointer comparison and pointers passed by value and by var. }
type
  PNode = ^TNode;
  TNode = record
    value: Integer;
    next: PNode;
  end;
  PInt = ^Integer;
var
  head, n, q: PNode;
  i, x: Integer;
  ip, jp: PInt;

procedure Push(var list: PNode; v: Integer);
var node: PNode;
begin
  New(node);
  node^.value := v;
  node^.next := list;
  list := node;
end;

function SumList(list: PNode): Integer;
var t: Integer;
begin
  t := 0;
  while list <> nil do
  begin
    t := t + list^.value;
    list := list^.next;
  end;
  SumList := t;
end;

begin
  head := nil;
  writeln(Assigned(head));
  for i := 1 to 5 do Push(head, i * i);
  writeln(Assigned(head), ' ', SumList(head));
  n := head;
  while n <> nil do
  begin
    write(n^.value, ' ');
    n := n^.next;
  end;
  writeln;
  writeln(head^.next^.next^.value);
  while head <> nil do
  begin
    q := head;
    head := head^.next;
    Dispose(q);
  end;
  writeln(head = nil);
  x := 10;
  ip := @x;
  ip^ := ip^ + 5;
  writeln(x);
  jp := ip;
  writeln(ip = jp, ' ', ip <> nil);
  New(jp);
  jp^ := 77;
  writeln(ip = jp, ' ', jp^, ' ', ip^);
  Dispose(jp);
  if (head = nil) or (head^.value = 0) then writeln('short-circuit or');
  if (head <> nil) and (head^.value = 0) then writeln('wrong') else writeln('short-circuit and');
end.
