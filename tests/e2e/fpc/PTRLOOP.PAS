program PtrLoop;
{ Loops that walk pointers while their counters and parameters may live in
  registers, and loops where a pointer reaches a local or a global that the
  loop also names. }
type
  PNode = ^TNode;
  TNode = record
    key: longint;
    next: PNode;
  end;
var
  head: PNode;
  g: longint;
  pg: ^longint;

function CountKey(p: PNode; k: longint): longint;
var
  n: longint;
begin
  n := 0;
  while p <> nil do
  begin
    if p^.key = k then n := n + 1;
    p := p^.next;
  end;
  CountKey := n;
end;

function Last(p: PNode): longint;
begin
  while p^.next <> nil do p := p^.next;
  Last := p^.key;
end;

{ The address of x is taken: the writes through q reach it. }
function Aliased: longint;
var
  x, i: longint;
  q: ^longint;
begin
  x := 0;
  q := @x;
  for i := 1 to 10 do
  begin
    x := x + 1;
    q^ := q^ + 2;
  end;
  Aliased := x;
end;

{ A var parameter's target written through its address in the loop. }
procedure Bump(var v: longint; n: longint);
var
  i: longint;
begin
  for i := 1 to n do v := v + i;
end;

procedure Build(n: longint);
var
  i: longint;
  p: PNode;
begin
  head := nil;
  for i := 1 to n do
  begin
    New(p);
    p^.key := i mod 7;
    p^.next := head;
    head := p;
  end;
end;

var
  i, t: longint;
begin
  Build(1000);
  t := 0;
  for i := 0 to 7 do t := t + CountKey(head, i) * (i + 1);
  writeln(t, ' ', Last(head), ' ', Aliased);
  t := 5;
  Bump(t, 10);
  writeln(t);
  { A global reached through a pointer inside the loop. }
  g := 0;
  pg := @g;
  for i := 1 to 100 do
  begin
    g := g + 1;
    pg^ := pg^ * 2 mod 1000;
  end;
  writeln(g);
end.
