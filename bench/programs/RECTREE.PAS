program RecTree;
{ Records and pointers: a binary search tree built with New, searched,
  summed recursively and freed with Dispose. }
type
  PNode = ^TNode;
  TNode = record
    key, count: longint;
    left, right: PNode;
  end;
var
  root: PNode;
  seed: longint;

procedure Insert(var t: PNode; k: longint);
begin
  if t = nil then
  begin
    New(t);
    t^.key := k;
    t^.count := 1;
    t^.left := nil;
    t^.right := nil;
  end
  else if k < t^.key then Insert(t^.left, k)
  else if k > t^.key then Insert(t^.right, k)
  else t^.count := t^.count + 1;
end;

function Find(t: PNode; k: longint): boolean;
begin
  while (t <> nil) and (t^.key <> k) do
    if k < t^.key then t := t^.left else t := t^.right;
  Find := t <> nil;
end;

function Sum(t: PNode): longint;
begin
  if t = nil then Sum := 0
  else Sum := t^.key mod 1000 * t^.count + Sum(t^.left) + Sum(t^.right);
end;

function Depth(t: PNode): longint;
var
  l, r: longint;
begin
  if t = nil then Depth := 0
  else
  begin
    l := Depth(t^.left);
    r := Depth(t^.right);
    if l > r then Depth := l + 1 else Depth := r + 1;
  end;
end;

procedure Free(t: PNode);
begin
  if t <> nil then
  begin
    Free(t^.left);
    Free(t^.right);
    Dispose(t);
  end;
end;

var
  i, found, total, pass: longint;
begin
  total := 0;
  found := 0;
  seed := 7;
  for pass := 1 to 20 do
  begin
    root := nil;
    for i := 1 to 30000 do
    begin
      seed := (seed * 1103 + 12345) mod 1000003;
      Insert(root, seed mod 100000);
    end;
    for i := 1 to 30000 do
      if Find(root, i * 3) then found := found + 1;
    total := total + Sum(root) + Depth(root);
    Free(root);
  end;
  writeln(total, ' ', found);
end.
