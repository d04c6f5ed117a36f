program HeapBig;
{ a binary search tree of 200,000 nodes (more than 6 MB), freed and built
  again, then forty blocks of 256 KB: the heap grows as far as needed. }
type
  PBlock = ^TBlock;
  TBlock = array[0..65535] of LongInt;
  PNode = ^TNode;
  TNode = record
    key: LongInt;
    pad: array[0..5] of LongInt;
    left, right: PNode;
  end;
var
  root: PNode;
  seed: LongInt;
  i, n: LongInt;
  total: LongInt;
  blocks: array[1..40] of PBlock;

function NextRand: LongInt;
begin
  seed := (seed * 1103515245 + 12345) and $7FFFFFFF;
  NextRand := seed;
end;

procedure Insert(var t: PNode; k: LongInt);
var p: ^PNode;
begin
  p := @t;
  while p^ <> nil do
    if k < p^^.key then p := @p^^.left else p := @p^^.right;
  New(p^);
  p^^.key := k;
  p^^.pad[0] := k xor 5;
  p^^.left := nil;
  p^^.right := nil;
end;

function Sum(t: PNode): LongInt;
begin
  if t = nil then Sum := 0
  else Sum := (t^.key mod 1000 + t^.pad[0] mod 7 + Sum(t^.left) + Sum(t^.right)) mod 1000000007;
end;

function Count(t: PNode): LongInt;
begin
  if t = nil then Count := 0 else Count := 1 + Count(t^.left) + Count(t^.right);
end;

procedure Free(t: PNode);
begin
  if t <> nil then begin Free(t^.left); Free(t^.right); Dispose(t); end;
end;

begin
  seed := 42;
  root := nil;
  n := 200000;
  for i := 1 to n do Insert(root, NextRand);
  writeln('nodes ', Count(root));
  total := Sum(root);
  writeln('checksum ', total);
  Free(root);
  root := nil;
  for i := 1 to n do Insert(root, NextRand);
  writeln('again ', Count(root), ' ', Sum(root));
  Free(root);
  for i := 1 to 40 do
  begin
    New(blocks[i]);
    blocks[i]^[0] := i;
    blocks[i]^[65535] := i * 3;
  end;
  total := 0;
  for i := 1 to 40 do
  begin
    total := total + blocks[i]^[0] + blocks[i]^[65535];
    Dispose(blocks[i]);
  end;
  writeln('blocks ', total);
end.
