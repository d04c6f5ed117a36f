program BinTree;
{ a binary search tree on the heap: insertion through a var parameter,
  in-order traversal, height, search, deletion of nodes with zero, one
  and two children, and freeing the whole tree. }
type
  PNode = ^TNode;
  TNode = record
    key: Integer;
    left, right: PNode;
  end;
var
  root: PNode;
  i, freed: Integer;

procedure Insert(var t: PNode; k: Integer);
begin
  if t = nil then
  begin
    New(t);
    t^.key := k;
    t^.left := nil;
    t^.right := nil;
  end
  else if k < t^.key then Insert(t^.left, k)
  else if k > t^.key then Insert(t^.right, k);
end;

procedure Walk(t: PNode);
begin
  if t = nil then exit;
  Walk(t^.left);
  write(t^.key, ' ');
  Walk(t^.right);
end;

function Height(t: PNode): Integer;
var l, r: Integer;
begin
  if t = nil then Height := 0
  else
  begin
    l := Height(t^.left);
    r := Height(t^.right);
    if l > r then Height := l + 1 else Height := r + 1;
  end;
end;

function Contains(t: PNode; k: Integer): Boolean;
begin
  while (t <> nil) and (t^.key <> k) do
    if k < t^.key then t := t^.left else t := t^.right;
  Contains := t <> nil;
end;

procedure Delete(var t: PNode; k: Integer);
var q: PNode;
begin
  if t = nil then exit;
  if k < t^.key then Delete(t^.left, k)
  else if k > t^.key then Delete(t^.right, k)
  else if t^.left = nil then begin q := t; t := t^.right; Dispose(q); end
  else if t^.right = nil then begin q := t; t := t^.left; Dispose(q); end
  else
  begin
    q := t^.right;
    while q^.left <> nil do q := q^.left;
    t^.key := q^.key;
    Delete(t^.right, q^.key);
  end;
end;

procedure Free(var t: PNode);
begin
  if t = nil then exit;
  Free(t^.left);
  Free(t^.right);
  Dispose(t);
  t := nil;
  Inc(freed);
end;

begin
  root := nil;
  for i := 1 to 15 do Insert(root, (i * 7) mod 16);
  Insert(root, 5);
  Walk(root); writeln;
  writeln('height ', Height(root), ' ', Contains(root, 9), ' ', Contains(root, 0), ' ', Contains(root, 16));
  Delete(root, 7);
  Delete(root, 1);
  Delete(root, 15);
  Delete(root, 100);
  Walk(root); writeln;
  writeln('height ', Height(root), ' ', Contains(root, 7));
  freed := 0;
  Free(root);
  writeln('freed ', freed, ' ', root = nil);
end.
