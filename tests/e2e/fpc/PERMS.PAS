program Perms;
{ recursion with var parameters: all permutations of a string by
  swapping in place, subsets by a bit mask, and the partitions of a
  number counted by a recursive function with two parameters. }
var
  count: Integer;
  shown: string;

procedure Swap(var a, b: Char);
var t: Char;
begin
  t := a; a := b; b := t;
end;

procedure Permute(var s: string; k: Integer);
var i: Integer;
begin
  if k = Length(s) then
  begin
    Inc(count);
    if (count <= 4) or (count = 24) then shown := shown + s + ' ';
    exit;
  end;
  for i := k to Length(s) do
  begin
    Swap(s[k], s[i]);
    Permute(s, k + 1);
    Swap(s[k], s[i]);
  end;
end;

function Partitions(n, largest: Integer): Integer;
var k, total: Integer;
begin
  if n = 0 then
  begin
    Partitions := 1;
    exit;
  end;
  total := 0;
  for k := 1 to largest do
    if k <= n then total := total + Partitions(n - k, k);
  Partitions := total;
end;

var
  s, sub: string;
  mask, bit: Integer;
begin
  s := 'abcd';
  count := 0;
  shown := '';
  Permute(s, 1);
  writeln(count, ': ', shown, s);
  for mask := 0 to 7 do
  begin
    sub := '';
    for bit := 0 to 2 do
      if mask and (1 shl bit) <> 0 then sub := sub + s[bit + 1];
    write('{', sub, '}');
  end;
  writeln;
  writeln(Partitions(5, 5), ' ', Partitions(10, 10), ' ', Partitions(20, 20));
end.
