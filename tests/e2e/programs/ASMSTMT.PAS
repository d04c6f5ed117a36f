program AsmStmt;
{ asm statements, assembler routines, register-parameter and inline
  routines. (Free Pascal has other conventions for these, so the expected
  output was checked by hand.) }
var
  x, y: LongInt;

function AddAsm(a, b: LongInt): LongInt; assembler;
asm
  mov eax, [a]
  add eax, [b]
end;

{ The slot of a var parameter holds the variable's address. }
procedure Triple(var v: LongInt); assembler;
asm
  mov eax, [v]
  mov ecx, [eax]
  lea ecx, [ecx + ecx * 2]
  mov [eax], ecx
end;

{ The arguments arrive in eax and edx. }
function RegAdd(a, b: LongInt): LongInt; register;
asm
  add eax, edx
end;

{ Expanded in place; the address of v comes in eax. }
procedure IncInline(var v: LongInt); inline;
asm
  inc dword [eax]
end;

begin
  x := 5;
  asm
    mov eax, [x]
    shl eax, 1
    mov [y], eax
  end;
  writeln(x, ' ', y);
  writeln(AddAsm(3, 4));
  Triple(x);
  writeln(x);
  writeln(RegAdd(x, 27));
  IncInline(y);
  IncInline(y);
  writeln(y);
  y := RegAdd(AddAsm(1, 2), 3) * 2;
  writeln(y);
  writeln(AddAsm(x, y) + RegAdd(1, 1));
end.
