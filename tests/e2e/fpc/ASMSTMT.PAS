program AsmStmt;
{ asm statements inside Pascal code: global and local variables as
  memory operands, arithmetic and shifts, a loop with a local label,
  Pascal code around the asm blocks, and assembler routines. }
{$asmmode intel}
var
  x, y, total: LongInt;

function SumTo(n: LongInt): LongInt;
var
  acc, limit: LongInt;
begin
  limit := n;
  acc := 0;
  asm
    mov ecx, [limit]
    xor eax, eax
  @again:
    add eax, ecx
    dec ecx
    jnz @again
    mov [acc], eax
  end;
  SumTo := acc;
end;

function Seven: LongInt; assembler;
asm
  mov eax, 7
end;

procedure Triple; assembler;
asm
  mov eax, [total]
  lea eax, [eax + eax * 2]
  mov [total], eax
end;

begin
  x := 5;
  asm
    mov eax, [x]
    add eax, eax
    inc eax
    mov [y], eax
  end;
  writeln(y);
  asm
    mov eax, [y]
    shl eax, 4
    sub eax, 6
    mov [total], eax
  end;
  writeln(total, ' ', SumTo(10), ' ', SumTo(100));
  x := 0;
  asm
    mov eax, 7
    mov edx, 6
    imul eax, edx
    mov [x], eax
  end;
  writeln(x);
  total := Seven;
  Triple;
  writeln(total, ' ', Seven * 2);
end.
