program AsmSizes;
{ asm blocks on byte, word and char variables (movzx, movsx, 8- and
  16-bit registers), a counted loop with two local labels and a
  conditional jump, and results handed back to Pascal. }
{$asmmode intel}
var b: Byte; w: Word; l, r: LongInt; c: Char; s: ShortInt;
begin
  b := 200; w := 40000; s := -3; c := 'a';
  asm
    movzx eax, byte [b]
    movzx edx, word [w]
    add eax, edx
    mov [l], eax
    movsx eax, byte [s]
    mov [r], eax
    mov al, [c]
    sub al, 32
    mov [c], al
    mov ax, [w]
    shr ax, 1
    mov [w], ax
    mov al, [b]
    not al
    mov [b], al
  end;
  writeln(l, ' ', r, ' ', c, ' ', w, ' ', b);
  asm
    mov ecx, 10
    xor eax, eax
    xor edx, edx
  @top:
    inc edx
    test edx, 1
    jz @skip
    add eax, edx
  @skip:
    cmp edx, ecx
    jl @top
    mov [l], eax
    mov edx, eax
    imul edx, edx
    mov [r], edx
  end;
  writeln(l, ' ', r);
end.
