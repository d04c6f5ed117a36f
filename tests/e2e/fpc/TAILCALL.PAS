program TailCall;
{ Routines that call themselves right before they return: the arguments
  taken from the routine's own, from expressions and from calls, var
  parameters, functions and procedures, deep recursion. }
type
  PNode = ^TNode;
  TNode = record
    key: longint;
    left, right: PNode;
  end;
var
  root: PNode;
  i, n: longint;

function Gcd(a, b: longint): longint;
begin
  if b = 0 then Gcd := a else Gcd := Gcd(b, a mod b);
end;

function SumTo(n, acc: longint): longint;
begin
  if n = 0 then SumTo := acc
  else SumTo := SumTo(n - 1, acc + n);
end;

function Ack(m, n: longint): longint;
begin
  if m = 0 then Ack := n + 1
  else if n = 0 then Ack := Ack(m - 1, 1)
  else Ack := Ack(m - 1, Ack(m, n - 1));
end;

procedure Insert(var t: PNode; k: longint);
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

function Depth(t: PNode; d: longint): longint;
begin
  if t = nil then Depth := d
  else if Depth(t^.left, d + 1) > Depth(t^.right, d + 1) then Depth := Depth(t^.left, d + 1)
  else Depth := Depth(t^.right, d + 1);
end;

procedure CountDown(n: longint; var total: longint);
begin
  if n > 0 then
  begin
    total := total + n;
    CountDown(n - 1, total);
  end;
end;

function Find(lo, hi, x: longint): longint;
var
  mid: longint;
begin
  if lo > hi then
  begin
    Find := -1;
    exit;
  end;
  mid := (lo + hi) div 2;
  if mid * 3 = x then Find := mid
  else if mid * 3 < x then Find := Find(mid + 1, hi, x)
  else Find := Find(lo, mid - 1, x);
end;

begin
  writeln(Gcd(1071, 462), ' ', Gcd(17, 5), ' ', SumTo(100000, 0));
  writeln(Ack(2, 3), ' ', Ack(3, 5));
  root := nil;
  n := 7;
  for i := 1 to 2000 do
  begin
    n := (n * 1103 + 12345) mod 65536;
    Insert(root, n mod 1000);
  end;
  writeln(Depth(root, 0));
  n := 0;
  CountDown(50000, n);
  writeln(n, ' ', Find(0, 1000, 300), ' ', Find(0, 1000, 301));
end.
