; asm_driver: calls the assembler routines of the system unit (translated to
; NASM by asm_stubs.py) the way compiled code does and checks what they do:
; system calls, the string routines and their flags, the floating-point
; functions, block fills and moves, and that the labelled entry points keep
; the registers, hand their arguments on in order and remove them.
; Prints "asm checks passed" and exits 0, or prints the number of the first
; failed check and exits 1.  With the argument "int" or "float" it instead
; installs a signal handler the way the unit's start-up does and divides by
; zero; the handler checks the signal, its code and the alternate stack and
; prints "signal checks passed".
BITS 32
STUB_RESULT equ 0x5eed5eed

extern writechar, writereal, writeline, readchar, createobject, destroyobject, getmem
extern strcopy, strcmp, strcat
extern P_SysCall, P_SysCall4, P_AddrOf, P_Round, P_Trunc, P_Int, P_Frac
extern P_Exp, P_Ln, P_Sqrt, P_Sin, P_Cos, P_ArcTan, P_Abs, P_Sqr, P_Pi
extern P_FillChar, P_Move, P_SysCaptureArgs, P_SysHandlerAddr
extern P_SysSignalEntry, P_SysExitNow, P_SysInitFPU
extern stub_calls, stub_args, ArgBase

section .data
hello      db "syscall write ok", 10
hello_len  equ $ - hello
passed     db "asm checks passed", 10
passed_len equ $ - passed
failmsg    db "asm check failed: "
failnum    db "000", 10
s_abc      db 3, "abc"
s_abd      db 3, "abd"
s_ab       db 2, "ab"
s_empty    db 0
s_hi       db 2, 0ffh, 1
s_lo       db 2, 1, 0ffh
d_2_5      dq 2.5
d_3_5      dq 3.5
d_m2_5     dq -2.5
d_2_7      dq 2.7
d_m2_7     dq -2.7
d_2_75     dq 2.75
d_m2_75    dq -2.75
d_one      dq 1.0
d_two      dq 2.0
d_zero     dq 0.0
d_m1_5     dq -1.5
d_three    dq 3.0
d_e        dq 2.718281828459045
d_sqrt2    dq 1.4142135623730951
d_pi4      dq 0.7853981633974483
d_pi       dq 3.141592653589793
d_1e_12    dq 1.0e-12
d_0_75     dq 0.75
d_m0_75    dq -0.75
d_m2       dq -2.0
d_nine     dq 9.0
d_1_5      dq 1.5

sigact     dd sig_handler, 0x08000004, 0, 0, 0
altstack   dd sigstack, 0, 16384
sigok      db "signal checks passed", 10
sigok_len  equ $ - sigok

section .bss
sigstack   resb 16384
want_code  resd 1
buf        resb 300
dest       resb 300
got        resq 1
ptrvar     resd 1
argc_addr  resd 1

section .text
global _start

; fail n: report check n and exit 1
%macro FAILIF 2
  %1 %%bad
  jmp %%ok
%%bad:
  mov eax, %2
  jmp fail
%%ok:
%endmacro

; call a double -> double routine and compare st0 with an expected value
; within 1e-12 (relative to 1)
%macro CHECK_REAL 4
  push dword [%2 + 4]
  push dword [%2]
  call %1
  fsub qword [%3]
  fabs
  fcomp qword [d_1e_12]
  fnstsw ax
  sahf
  FAILIF ja, %4
%endmacro

; call a double -> integer routine and compare eax
%macro CHECK_INT 4
  push dword [%2 + 4]
  push dword [%2]
  call %1
  cmp eax, %3
  FAILIF jne, %4
%endmacro

; string compare left right, then the jump that must be taken
%macro CHECK_CMP 4
  push dword %2
  push dword %1
  call strcmp
  %3 %%ok
  mov eax, %4
  jmp fail
%%ok:
%endmacro

_start:
  mov [argc_addr], esp
  call P_SysInitFPU
  cmp dword [esp], 2
  jb checks
  mov eax, [esp + 8]
  cmp byte [eax], 'i'
  je signal_int
  cmp byte [eax], 'f'
  je signal_float
checks:

  ; 1: write(2) through SysCall
  push dword hello_len
  push dword hello
  push dword 1
  push dword 4
  call P_SysCall
  cmp eax, hello_len
  FAILIF jne, 1

  ; 2: getpid through the four-argument form
  push dword 0
  push dword 0
  push dword 0
  push dword 0
  push dword 20
  call P_SysCall4
  cmp eax, 0
  FAILIF jle, 2

  ; 3: AddrOf gives the address of its variable
  push dword buf
  call P_AddrOf
  cmp eax, buf
  FAILIF jne, 3

  ; 4..9: string comparison leaves unsigned flags of left - right
  CHECK_CMP s_abc, s_abd, jb, 4
  CHECK_CMP s_abd, s_abc, ja, 5
  CHECK_CMP s_abc, s_abc, je, 6
  CHECK_CMP s_ab, s_abc, jb, 7
  CHECK_CMP s_empty, s_empty, je, 8
  CHECK_CMP s_hi, s_lo, ja, 9

  ; 10: strcopy cuts at the maximum length and keeps registers
  mov ebx, 0x11111111
  mov esi, 0x22222222
  mov edi, 0x33333333
  mov ecx, 0x44444444
  push dword 2
  push dword s_abc
  push dword dest
  call strcopy
  cmp ebx, 0x11111111
  FAILIF jne, 10
  cmp esi, 0x22222222
  FAILIF jne, 10
  cmp edi, 0x33333333
  FAILIF jne, 10
  cmp ecx, 0x44444444
  FAILIF jne, 10
  cmp dword [dest], 0x00626102
  FAILIF jne, 11

  ; 12: strcat appends
  push dword s_abd
  push dword dest
  call strcat
  cmp byte [dest], 5
  FAILIF jne, 12
  cmp dword [dest + 2], 0x64626162
  FAILIF jne, 12

  ; 13: strcat stops at 255 characters
  mov byte [dest], 254
  push dword s_abc
  push dword dest
  call strcat
  cmp byte [dest], 255
  FAILIF jne, 13
  cmp byte [dest + 255], 'a'
  FAILIF jne, 13

  ; 14..: rounding and the floating-point functions
  CHECK_INT P_Round, d_2_5, 2, 14
  CHECK_INT P_Round, d_3_5, 4, 15
  CHECK_INT P_Round, d_m2_5, -2, 16
  CHECK_INT P_Trunc, d_2_7, 2, 17
  CHECK_INT P_Trunc, d_m2_7, -2, 18
  CHECK_INT P_Round, d_2_7, 3, 19
  CHECK_REAL P_Int, d_m2_75, d_m2, 20
  CHECK_REAL P_Frac, d_2_75, d_0_75, 21
  CHECK_REAL P_Frac, d_m2_75, d_m0_75, 22
  CHECK_REAL P_Exp, d_one, d_e, 23
  CHECK_REAL P_Ln, d_e, d_one, 24
  CHECK_REAL P_Sqrt, d_two, d_sqrt2, 25
  CHECK_REAL P_Sin, d_zero, d_zero, 26
  CHECK_REAL P_Cos, d_zero, d_one, 27
  CHECK_REAL P_ArcTan, d_one, d_pi4, 28
  CHECK_REAL P_Abs, d_m1_5, d_1_5, 29
  CHECK_REAL P_Sqr, d_three, d_nine, 30
  CHECK_REAL P_Exp, d_zero, d_one, 31
  call P_Pi
  fsub qword [d_pi]
  fabs
  fcomp qword [d_1e_12]
  fnstsw ax
  sahf
  FAILIF ja, 32
  ; Trunc and Int must leave the rounding mode as they found it
  CHECK_INT P_Round, d_2_5, 2, 33

  ; 34: FillChar fills count bytes, nothing for count <= 0
  mov byte [buf + 10], 7
  push dword 'x'
  push dword 10
  push dword buf
  call P_FillChar
  cmp byte [buf + 9], 'x'
  FAILIF jne, 34
  cmp byte [buf + 10], 7
  FAILIF jne, 34
  push dword 'y'
  push dword -5
  push dword buf
  call P_FillChar
  cmp byte [buf], 'x'
  FAILIF jne, 35

  ; 36: Move with overlapping blocks, upwards and downwards
  mov dword [buf], 0x04030201
  mov dword [buf + 4], 0x08070605
  push dword 6
  push dword buf + 2
  push dword buf
  call P_Move
  cmp dword [buf], 0x02010201
  FAILIF jne, 36
  cmp dword [buf + 4], 0x06050403
  FAILIF jne, 36
  push dword 6
  push dword buf
  push dword buf + 2
  call P_Move
  cmp dword [buf], 0x04030201
  FAILIF jne, 37
  cld

  ; 38: writechar hands (file, char, width) on, keeps registers, pops 12
  mov dword [stub_calls], 0
  mov ebx, 0x11111111
  mov esi, 0x22222222
  mov edi, 0x33333333
  mov ebp, 0x55555555
  mov eax, esp
  push dword 7
  push dword 'A'
  push dword buf
  call writechar
  cmp eax, esp
  FAILIF jne, 38
  cmp ebx, 0x11111111
  FAILIF jne, 39
  cmp esi, 0x22222222
  FAILIF jne, 39
  cmp edi, 0x33333333
  FAILIF jne, 39
  cmp ebp, 0x55555555
  FAILIF jne, 39
  cmp dword [stub_calls], 1
  FAILIF jne, 40
  cmp dword [stub_args], buf
  FAILIF jne, 41
  cmp dword [stub_args + 4], 'A'
  FAILIF jne, 41
  cmp dword [stub_args + 8], 7
  FAILIF jne, 41

  ; 42: writereal hands (file, low, high, width, precision) on, pops 20
  mov eax, esp
  push dword -1
  push dword 24
  push dword [d_pi + 4]
  push dword [d_pi]
  push dword buf
  call writereal
  cmp eax, esp
  FAILIF jne, 42
  mov eax, [d_pi]
  cmp [stub_args + 4], eax
  FAILIF jne, 43
  mov eax, [d_pi + 4]
  cmp [stub_args + 8], eax
  FAILIF jne, 43
  cmp dword [stub_args + 12], 24
  FAILIF jne, 43
  cmp dword [stub_args + 16], -1
  FAILIF jne, 43

  ; 52: readchar hands (file, address) on, keeps registers, pops 8
  mov dword [stub_calls], 0
  mov ebx, 0x11111111
  mov esi, 0x22222222
  mov edi, 0x33333333
  mov eax, esp
  push dword buf + 16
  push dword buf
  call readchar
  cmp eax, esp
  FAILIF jne, 52
  cmp ebx, 0x11111111
  FAILIF jne, 53
  cmp esi, 0x22222222
  FAILIF jne, 53
  cmp edi, 0x33333333
  FAILIF jne, 53
  cmp dword [stub_calls], 1
  FAILIF jne, 54
  cmp dword [stub_args], buf
  FAILIF jne, 55
  cmp dword [stub_args + 4], buf + 16
  FAILIF jne, 55

  ; 44: createobject: table in esi, object in edi and esi, others kept
  mov ebx, 0x11111111
  mov ecx, 0x44444444
  mov edx, 0x66666666
  mov eax, 0x77777777
  mov esi, buf
  call createobject
  cmp edi, STUB_RESULT
  FAILIF jne, 44
  cmp esi, STUB_RESULT
  FAILIF jne, 44
  cmp dword [stub_args], buf
  FAILIF jne, 45
  cmp ebx, 0x11111111
  FAILIF jne, 46
  cmp ecx, 0x44444444
  FAILIF jne, 46
  cmp edx, 0x66666666
  FAILIF jne, 46
  cmp eax, 0x77777777
  FAILIF jne, 46

  ; 47: destroyobject hands the pointer variable's address on
  mov esi, ptrvar
  mov edi, 0x33333333
  call destroyobject
  cmp dword [stub_args], ptrvar
  FAILIF jne, 47
  cmp esi, ptrvar
  FAILIF jne, 47
  cmp edi, 0x33333333
  FAILIF jne, 47

  ; 48: getmem hands (pointer variable, size) on and pops 8
  mov eax, esp
  push dword 40
  push dword ptrvar
  call getmem
  cmp eax, esp
  FAILIF jne, 48
  cmp dword [stub_args], ptrvar
  FAILIF jne, 48
  cmp dword [stub_args + 4], 40
  FAILIF jne, 48

  ; 49: the start-up code finds argc where the kernel left it, without a
  ; frame (ebp 0) and with the frame of a unit initialisation
  xor ebp, ebp
  mov esp, [argc_addr]
  call fake_unit_main
  mov eax, [ArgBase]
  cmp eax, [argc_addr]
  FAILIF jne, 49
  mov dword [ArgBase], 0
  call fake_unit_main_frame
  mov eax, [ArgBase]
  cmp eax, [argc_addr]
  FAILIF jne, 50

  ; 51: the signal handler address is the entry routine
  call P_SysHandlerAddr
  cmp eax, P_SysSignalEntry
  FAILIF jne, 51

  push dword passed_len
  push dword passed
  push dword 1
  push dword 4
  call P_SysCall
  push dword 0
  call P_SysExitNow

; SIGFPE for an integer division by zero: si_code FPE_INTDIV (1)
signal_int:
  mov dword [want_code], 1
  call install
  xor ecx, ecx
  mov eax, 1
  cdq
  idiv ecx
  mov eax, 60
  jmp fail

; SIGFPE for a floating-point division by zero with the unit's control
; word: si_code FPE_FLTDIV (3)
signal_float:
  mov dword [want_code], 3
  call install
  fld1
  fldz
  fdivp st1, st0
  fld1
  fwait
  mov eax, 61
  jmp fail

install:
  push dword 0
  push dword 0
  push dword altstack
  push dword 186
  call P_SysCall
  test eax, eax
  jnz .bad
  push dword 8
  push dword 0
  push dword sigact
  push dword 8
  push dword 174
  call P_SysCall4
  test eax, eax
  jnz .bad
  ret
.bad:
  mov eax, 62
  jmp fail

; entered by the kernel as the unit's handler is: [esp+4] the signal,
; [esp+8] the siginfo record (code at +8), on the alternate stack
sig_handler:
  cmp dword [esp + 4], 8
  jne .bad
  mov eax, [esp + 8]
  mov eax, [eax + 8]
  cmp eax, [want_code]
  jne .bad
  cmp esp, sigstack
  jb .bad
  cmp esp, sigstack + 16384
  jae .bad
  push dword sigok_len
  push dword sigok
  push dword 1
  push dword 4
  call P_SysCall
  push dword 0
  call P_SysExitNow
.bad:
  mov eax, 63
  jmp fail

; what a unit's initialisation looks like, called from the entry point
fake_unit_main:
  call P_SysCaptureArgs
  ret
fake_unit_main_frame:
  push ebp
  mov ebp, esp
  sub esp, 256
  call P_SysCaptureArgs
  mov esp, ebp
  pop ebp
  ret

fail:
  mov ebx, 10
  xor edx, edx
  div ebx
  add dl, '0'
  mov [failnum + 2], dl
  xor edx, edx
  div ebx
  add dl, '0'
  mov [failnum + 1], dl
  add al, '0'
  mov [failnum], al
  mov eax, 4
  mov ebx, 2
  mov ecx, failmsg
  mov edx, failnum + 4 - failmsg
  int 80h
  mov eax, 1
  mov ebx, 1
  int 80h
