program AsmAlias;
{ variables changed by asm statements inside loops, a global and a
  local: the Pascal code around each block must see the new values
  (no stale copies kept in registers). }
{$asmmode intel}
var g, i, total: LongInt;
procedure Work;
var n, k: LongInt;
begin
  n := 0;
  for k := 1 to 5 do
  begin
    n := n + k;
    asm
      mov eax, [n]
      add eax, 100
      mov [n], eax
    end;
    n := n + 1;
  end;
  writeln(n);
end;
begin
  total := 0;
  for i := 1 to 3 do
  begin
    g := i;
    asm
      mov eax, [g]
      shl eax, 1
      mov [g], eax
    end;
    total := total + g;
  end;
  writeln(total, ' ', g);
  Work;
end.
