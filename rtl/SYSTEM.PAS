{ SYSTEM.PAS - the system unit of the LINUX target (i386, Linux system calls
  through int 80h).  It owns the standard types, constants, port arrays and
  text files that programs see, and the run-time routines that compiled code
  calls by label: output and input, the heap, objects, string copy and
  comparison, program exit, run-time errors.

  Calling conventions of the labelled routines.  Arguments are pushed from
  the first named to the last named, so the last pushed lies nearest the
  return address; every 32-bit slot is a full dword; the routine removes its
  arguments (ret n).  All of them keep every general register except where a
  result is named, so they may be called from method bodies (esi) and from
  the middle of expressions.
    writechar     push width; push char code; push file
    writesint     push width; push value (sign-extended); push file
    writeuint     push width; push value (zero-extended); push file
    writeboolean  push width; push value (0 = FALSE, low byte non-zero = TRUE); push file
    writestring   push width; push address of the string; push file
    writepointer  push width; push pointer; push file    (prints $ and 8 hex digits)
    writeenum     push width; push value; push address of the name table;
                  push file   (the table: a dword count, then the members'
                  names as short strings one after the other)
    writereal     push precision; push width; push high dword of the double;
                  push low dword; push file            (ret 20)
                  precision is the ":d" value, -1 when there is a width
                  but no precision, -2147483648 when there is neither.
                  precision >= 0: fixed notation with that many decimals
                  (at most 216; a text longer than 255 characters falls back
                  to scientific notation in the width); precision < 0:
                  scientific notation with width - 7 significant digits
                  (2 to 17, so x:0 is the shortest form " d.dE+ddd");
                  neither width nor precision gives the default form
                  " d.ddddddddddddddddE+ddd" (24 characters).  Single and
                  extended values arrive as doubles (see writerealkind).
    writerealkind push kind (1 Single, 2 Extended); then as writereal
                  (ret 24): printed with the digits of that kind, 10 and 2
                  exponent digits or 21 and 4 (" d.dddddddddE+dd" and
                  " d.ddddddddddddddddddddE+dddd" by default)
    writeline     push file                      (end of line: one LF)
    flushoutput   no arguments                   (Output is flushed when it is a terminal)
    readint       push address of a 32-bit variable; push file   (stores 4 bytes)
    readstring    push maximum length; push address of the string; push file
    readreal      push address of a double; push file
    readchar      push address of a 1-byte variable; push file   (the next
                  character, the line end included; #26 at the end of the file)
    readline      push file
    strtake       push maximum length; push address of the string (moves
                  what was written to StrFile into the string: Str)
    chararraystr  push 1 for an array indexed from 0, else 0; push number of
                  characters; push address of the array; push address of
                  the string (an array of characters where a string is
                  wanted: all its characters, or from 0 those up to the
                  first #0; at most 255)
    strchararray  push 1 to pad, else 0; push number of characters; push
                  address of the string; push address of the array (a
                  string stored into an array of characters: cut, or
                  followed by #0 up to the end when padded, by one #0 when
                  not, as read does)
    valint        push 1 for an unsigned variable, else 0; push address of
                  the string; push address of 8 bytes that receive the value
                  (the low 32 bits) and the code (Val of an ordinal)
    valreal       push address of the string; push address of 12 bytes that
                  receive the double and the code (Val of a real)
    getmem        push size; push address of the pointer variable (receives the block)
    freemem       push size; push address of the pointer variable (set to nil)
    createobject  esi = address of the virtual method table (dword 0 = object
                  size); returns the zero-filled object in edi and in esi, with
                  the table address stored in its first dword
    destroyobject esi = address of the pointer variable holding the object
                  (frees it and sets the variable to nil)
    strcopy       push maximum length; push address of source; push address of destination
    strcmp        push address of the right string; push address of the left
                  string; leaves the flags of an unsigned compare left - right
    strcat        push address of the appended string; push address of the destination
                  (the result is cut at 255 characters)
    setcombine    push operation (0 union, 1 intersection, 2 difference a - b);
                  push address of b; push address of a; push address of the result
    setrelation   push relation (0 a = b, 1 a <= b); push address of b; push
                  address of a; leaves ZF set when the relation holds
    setrange      push hi; push lo; push address of the set (adds the members
                  lo..hi that lie in 0..255)
    readrecord    push address of the variable; push file   (a typed file,
    writerecord   whose record size the compiler stored in it)
    iochecks      push 0 or 1: input and output errors only set IOResult (0)
                  or end the program (1); called around routines under $I-
    programexit   no arguments; flushes the text files and ends the process with ExitCode
  "file" is the address of a Text variable (512 bytes, laid out as TTextRec
  below).  Run-time errors print "Runtime error N at $XXXXXXXX" on standard
  error (the code address in the program: the faulting instruction, or the
  call into this unit; without " at ..." when none is found) and end
  the process with exit code N: 2/3/5 file open failures, 100 read error,
  101 write error, 103 file not open, 104 file not open for input, 105 file
  not open for output, 106 invalid number read, 200 division by zero, 203
  heap exhausted, 204 invalid pointer given to the heap, 205 floating point
  overflow, 206 floating point underflow, 207 invalid floating point
  operation, 215 arithmetic overflow, 216 access violation, 107 an
  enumeration value written that has no member. }
unit System;

interface

type
  Integer = -2147483647-1..2147483647;
  LongInt = -2147483647-1..2147483647;
  ShortInt = -128..127;
  SmallInt = -32768..32767;
  Byte = 0..255;
  Word = 0..65535;
  Cardinal = DWORD;
  LongWord = DWORD;
  Char = #0..#255;
  Real = DOUBLE;
  Single = 1.5E-45..3.4E38;
  Extended = -1.0..1.0;
  PChar = ^Char;
  { Names programs use for the types above. }
  ShortString = String;
  SizeInt = LongInt;
  PtrInt = LongInt;
  PtrUInt = Cardinal;
  NativeInt = LongInt;
  NativeUInt = Cardinal;
  PByte = ^Byte;
  PWord = ^Word;
  PInteger = ^Integer;
  PLongInt = ^LongInt;
  PCardinal = ^Cardinal;
  PBoolean = ^Boolean;
  PPointer = ^Pointer;
  { The formals of the routines for typed and untyped files.  Any typed file
    is passed where a TypedFile is asked for; the compiler stores the size
    of its component in the variable first (dword 2 of the layout TFileRec
    below). }
  TypedFile = file of Byte;
  UntypedFile = file;

const
  True = Boolean(1);
  False = Boolean(0);
  MaxInt = 2147483647;
  MaxLongInt = 2147483647;

var
  { I/O ports: the index is the port number (byte, word, dword wide). }
  Port: array[0..0] of Byte;
  PortW: array[0..0] of Word;
  PortL: array[0..0] of LongInt;
  Input, Output, ErrOutput: Text;
  { Str(x, s) writes x here as write would, then takes the text into s. }
  StrFile: Text;
  { Another name of the standard error. }
  StdErr: Text absolute ErrOutput;
  ExitCode: LongInt;
  RandSeed: LongInt;

var
  { Hooks of units that take over the terminal (Crt).  ExitProc: a
    procedure without parameters, run when the program ends in any way
    (its end, Halt, a run-time error); it is cleared before the call and may
    be set again to chain to the one it replaced.  OutputHook: while set, the
    bytes flushed from Output on the standard output go to this procedure
    (address, count) instead of the terminal. }
  ExitProc: Pointer;
  OutputHook: Pointer;

var
  { Defined by the main program: the largest number of heap bytes ($M n),
    or 0 when the heap may grow as long as the system gives memory. }
  HeapSize: LongInt; external;

{ Called by compiled code through their labels (see the table above). }
procedure WriteChar(var f: Text; c: LongInt; w: LongInt);
procedure WriteSInt(var f: Text; v: LongInt; w: LongInt);
procedure WriteUInt(var f: Text; v: LongInt; w: LongInt);
procedure WriteBoolean(var f: Text; v: LongInt; w: LongInt);
procedure WriteString(var f: Text; s: Pointer; w: LongInt);
procedure WritePointer(var f: Text; p: Pointer; w: LongInt);
procedure WriteEnum(var f: Text; names: Pointer; v: LongInt; w: LongInt);
procedure WriteReal(var f: Text; x: Double; w: LongInt; prec: LongInt);
procedure WriteRealKind(var f: Text; x: Double; w, prec, kind: LongInt);
procedure WriteLine(var f: Text);
procedure FlushOutput;
procedure ReadInt(var f: Text; v: Pointer);
procedure ReadString(var f: Text; s: Pointer; maxlen: LongInt);
procedure ReadReal(var f: Text; v: Pointer);
procedure ReadChar(var f: Text; v: Pointer);
procedure ReadLine(var f: Text);
procedure StrTake(s: Pointer; maxlen: LongInt);
procedure CharArrayStr(dest, src: Pointer; count, zerobased: LongInt);
procedure StrCharArray(dest, src: Pointer; count, pad: LongInt);
procedure ValOrdinal(res: Pointer; s: Pointer; unsigned: LongInt);
procedure ValFloat(res: Pointer; s: Pointer);
procedure GetMem(var p: Pointer; size: LongInt);
procedure FreeMem(var p: Pointer; size: LongInt);
procedure FreeMem(var p: Pointer);
procedure CreateObject;
procedure DestroyObject;
procedure SYS_STRCOPY(dest, src: Pointer; maxlen: LongInt);
procedure SYS_STRCMP(left, right: Pointer);
procedure SYS_STRCAT(dest, src: Pointer);
procedure ProgramExit;
{ Sets of more than 32 members: 32-byte bitmaps, member k in bit k. }
procedure SetCombine(dest, a, b: Pointer; op: LongInt);
procedure SetRelation(a, b: Pointer; op: LongInt);
procedure SetRange(s: Pointer; lo, hi: LongInt);

{ Linux system call with up to three arguments; the result is eax
  (negative error numbers on failure). }
function SysCall(nr, a, b, c: LongInt): LongInt;
{ The address of a variable, as a number for system calls. }
function AddrOf(var x): LongInt;

procedure Halt;
procedure Halt(code: LongInt);
procedure RunError(code: LongInt);
function ParamCount: LongInt;
function ParamStr(i: LongInt): String;

function Abs(x: LongInt): LongInt;
function Abs(x: Double): Double;
function Sqr(x: LongInt): LongInt;
function Sqr(x: Double): Double;
function Sqrt(x: Double): Double;
function Sin(x: Double): Double;
function Cos(x: Double): Double;
function ArcTan(x: Double): Double;
function Exp(x: Double): Double;
function Ln(x: Double): Double;
function Trunc(x: Double): LongInt;
function Round(x: Double): LongInt;
function Frac(x: Double): Double;
function Int(x: Double): Double;
function Pi: Double;
function Odd(x: LongInt): Boolean;
function Random(n: LongInt): LongInt;
function Random: Double;
procedure Randomize;

function UpCase(const s: String): String;
function UpCase(c: Char): Char;
function LowerCase(const s: String): String;
function LowerCase(c: Char): Char;
function Copy(const s: String; index, count: LongInt): String;
function Copy(const s: String; index: LongInt): String;
function StringOfChar(c: Char; n: LongInt): String;
function Pos(const sub, s: String): LongInt;
function Pos(c: Char; const s: String): LongInt;
procedure Delete(var s: String; index, count: LongInt);
procedure Insert(const src: String; var s: String; index: LongInt);
procedure FillChar(var x; count: LongInt; value: LongInt);
procedure Move(var src; var dst; count: LongInt);

procedure Assign(var f: Text; const name: String);
procedure Reset(var f: Text);
procedure Rewrite(var f: Text);
procedure Append(var f: Text);
procedure Close(var f: Text);
procedure Flush(var f: Text);
function Eof(var f: Text): Boolean;
function Eof: Boolean;
function Eoln(var f: Text): Boolean;
function Eoln: Boolean;
{ Eof and Eoln after skipping blanks, tabs and (SeekEof) line ends. }
function SeekEof(var f: Text): Boolean;
function SeekEof: Boolean;
function SeekEoln(var f: Text): Boolean;
function SeekEoln: Boolean;

procedure Assign(var f: UntypedFile; const name: String);
procedure Assign(var f: TypedFile; const name: String);
procedure Reset(var f: UntypedFile);
procedure Reset(var f: UntypedFile; recsize: LongInt);
procedure Reset(var f: TypedFile);
procedure Rewrite(var f: UntypedFile);
procedure Rewrite(var f: UntypedFile; recsize: LongInt);
procedure Rewrite(var f: TypedFile);
procedure Close(var f: UntypedFile);
procedure Close(var f: TypedFile);
procedure Seek(var f: UntypedFile; n: LongInt);
procedure Seek(var f: TypedFile; n: LongInt);
function FilePos(var f: UntypedFile): LongInt;
function FilePos(var f: TypedFile): LongInt;
function FileSize(var f: UntypedFile): LongInt;
function FileSize(var f: TypedFile): LongInt;
function Eof(var f: UntypedFile): Boolean;
function Eof(var f: TypedFile): Boolean;
procedure Truncate(var f: UntypedFile);
procedure Truncate(var f: TypedFile);
procedure BlockRead(var f: UntypedFile; var buf; count: LongInt);
procedure BlockRead(var f: UntypedFile; var buf; count: LongInt; var done: LongInt);
procedure BlockWrite(var f: UntypedFile; var buf; count: LongInt);
procedure BlockWrite(var f: UntypedFile; var buf; count: LongInt; var done: LongInt);
procedure Erase(var f: Text);
procedure Erase(var f: UntypedFile);
procedure Erase(var f: TypedFile);
procedure Rename(var f: Text; const name: String);
procedure Rename(var f: UntypedFile; const name: String);
procedure Rename(var f: TypedFile; const name: String);
{ The code of the first input or output error since the last call (0: none),
  which is then forgotten.  Under $I- an error sets it instead of ending the
  program, and the input and output routines do nothing while it is set. }
function IOResult: LongInt;

{ Called by compiled code around an input or output routine called under
  $I- (push 0 before, push 1 after); keeps every register. }
procedure IOChecks(on: LongInt);
{ Read and Write of a typed file: push address of the variable; push file. }
procedure ReadRecord(var f: TypedFile; v: Pointer);
procedure WriteRecord(var f: TypedFile; v: Pointer);

implementation

type
  TCharBuf = array[0..1073741822] of Char;
  PCharBuf = ^TCharBuf;
  PLong = ^LongInt;
  PDouble = ^Double;
  TValResult = record
    Value: Double;
    Code: LongInt;
  end;
  PValResult = ^TValResult;
  TStr = String;
  PStr = ^TStr;
  { The layout of a Text variable (512 bytes). }
  TTextRec = record
    Handle: LongInt;
    Mode: LongInt;
    BufPos: LongInt;
    BufEnd: LongInt;
    BufSize: LongInt;
    BufPtr: PCharBuf;
    IsTty: LongInt;
    Flags: LongInt;
    Name: String;
    Buf: array[0..223] of Char;
  end;
  { The layout of a typed or untyped file variable (256 bytes). }
  TFileRec = record
    Handle: LongInt;
    Mode: LongInt;
    RecSize: LongInt;
    Name: String[243];
  end;
  { Kernel records. }
  TSigAction = record
    Handler: LongInt;
    SaFlags: LongInt;
    Restorer: LongInt;
    Mask0, Mask1: LongInt;
  end;
  TStackInfo = record
    SsSp: LongInt;
    SsFlags: LongInt;
    SsSize: LongInt;
  end;

const
  fmClosed = 0;
  fmInput = 1;
  fmOutput = 2;
  fmInOut = 3;
  StdBufSize = 4096;
  NrRead = 3;
  NrWrite = 4;
  NrOpen = 5;
  NrClose = 6;
  NrTime = 13;
  NrBrk = 45;
  NrIoctl = 54;
  NrSigaltstack = 186;
  NrRtSigaction = 174;
  NrExit = 1;
  NrUnlink = 10;
  NrLseek = 19;
  NrRename = 38;
  NrFtruncate = 93;

var
  OutBuf, InBuf, ErrBuf: array[0..4095] of Char;
  SinkBuf: array[0..1023] of Char;
  PathBuf: array[0..259] of Char;
  SigStack: array[0..16383] of Char;
  SysReady: LongInt;
  InFatal: LongInt;
  { Where a run-time error happened: the code address (the faulting
    instruction, or a call into this unit from the program) and the frame
    (ebp) it ran in. }
  FaultAddr: LongInt;
  FaultFrame: LongInt;
  { The code of this unit's routines lies from RtlStart up to RtlEnd. }
  RtlStart: LongInt;
  RtlEnd: LongInt;
  ArgBase: LongInt;
  ArgCnt: LongInt;
  HeapBase: LongInt;
  HeapStarted: LongInt;
  { The pending input or output error (IOResult) and whether errors end
    the program ($I+, 1) or only set it ($I-, 0). }
  InOutRes: LongInt;
  IOCheckOn: LongInt;

{ ---- machine level ---- }

{ The first routine of this unit (SysCodeEnd is the last). }
procedure SysCodeStart; assembler;
asm
  nop
end;

function SysCall(nr, a, b, c: LongInt): LongInt; assembler;
asm
  push ebx
  mov eax, [nr]
  mov ebx, [a]
  mov ecx, [b]
  mov edx, [c]
  int 80h
  pop ebx
end;

function SysCall4(nr, a, b, c, d: LongInt): LongInt; assembler;
asm
  push ebx
  push esi
  mov eax, [nr]
  mov ebx, [a]
  mov ecx, [b]
  mov edx, [c]
  mov esi, [d]
  int 80h
  pop esi
  pop ebx
end;

function AddrOf(var x): LongInt; assembler;
asm
  mov eax, [x]
end;

function PtrToInt(p: Pointer): LongInt; assembler;
asm
  mov eax, [p]
end;

function IntToPtr(n: LongInt): Pointer; assembler;
asm
  mov eax, [n]
end;

procedure SysExitNow(code: LongInt); assembler;
asm
  mov eax, 1
  mov ebx, [code]
  int 80h
end;

{ Calls the procedure at address p, keeping every register. }
procedure SysCallProc(p: LongInt); assembler;
asm
  pushad
  call dword [p]
  popad
end;

{ Calls the procedure at address p with two arguments, keeping every register. }
procedure SysCallProc2(p, a, b: LongInt); assembler;
asm
  pushad
  push dword [b]
  push dword [a]
  call dword [p]
  popad
end;

{ The one way out of the process: the exit procedures first. }
procedure SysExit(code: LongInt);
var
  p: LongInt;
begin
  while ExitProc <> nil do
  begin
    p := PtrToInt(ExitProc);
    ExitProc := nil;
    SysCallProc(p);
  end;
  SysExitNow(code);
end;

{ Zero-divide, overflow and invalid operations raise a signal instead of
  giving infinities, as the other Pascal systems do; arithmetic rounds to
  double precision, so a value computed at run time equals the same value
  folded by the compiler. }
procedure SysInitFPU; assembler;
asm
  push 4658
  fldcw word [esp]
  pop eax
end;

{ Remembers where argc lies: in the initialisation of this unit, called
  straight from the program's entry point (ebp is still 0 there unless this
  unit's initialisation made a frame). }
procedure SysCaptureArgs; assembler;
asm
  mov eax, ebp
  test eax, eax
  jz @noframe
  lea eax, [ebp+8]
  jmp @store
@noframe:
  lea eax, [esp+8]
@store:
  mov [ArgBase], eax
end;


{ Moves the program break so that the heap holds cells 8-byte cells: as far
  as the system gives memory, or within the size the program asked for with
  a positive $M.  The end stays below 4 GB (addresses past 2 GB are negative
  LongInts, so only the new break equal to the one asked for is success). }
function SysHeapGrow(cells: LongInt): Boolean;
var
  want, got: LongInt;
begin
  SysHeapGrow := False;
  if HeapSize > 0 then
    if cells > HeapSize div 8 then
      exit;
  if cells >= 536870912 - HeapBase div 8 - 512 then
    exit;
  want := HeapBase + cells * 8;
  got := SysCall(NrBrk, want, 0, 0);
  SysHeapGrow := got = want;
end;

{ PORTABLE-BEGIN }
{ Everything from here to the end marker is plain Pascal that uses no system
  calls: number formatting and parsing, the string routines and the heap
  manager.  It is written in the common subset of this dialect and of other
  Pascal compilers so that the same text can be checked on its own.  Rules
  kept here: DIV and MOD by named constants only (never by a literal), no sets,
  no function calls inside larger expressions, simple boolean conditions,
  two characters that are not constants compared through Ord. }

type
  TDoubleRec = record
    case Byte of
      0: (d: Double);
      1: (lo, hi: LongInt);
  end;
  TLongArray = array[0..268435454] of LongInt;
  PLongArray = ^TLongArray;

const
  K2: LongInt = 2;
  K5: LongInt = 5;
  K8: LongInt = 8;
  K10: LongInt = 10;
  K16: LongInt = 16;
  K100: LongInt = 100;
  K1000: LongInt = 1000;
  K10000: LongInt = 10000;
  { Decimal places beyond this are not printed in fixed notation. }
  MaxFixedDecimals = 216;
  RealDefaultForm = -2147483647 - 1;  { write(x) of a real: no width, no precision }
  { The kinds of real that print differently. }
  RealDouble = 0;
  RealSingle = 1;
  RealExtended = 2;
  { Room for the digits of the longest exact double (767) and then some. }
  MaxDigits = 820;
  { Heap cell layout: two longs per 8-byte cell; a used block is marked. }
  HeapUsedKey = 1514968801;
  HeapNil = -1;
  HeapFreeMark = -2;                { next of a free block while the heap is swept }
  HeapFewBlocks = 32;               { more blocks to flush than this: one sweep }
  HeapBins = 16;

var
  { Exact decimal expansion of the double being formatted. }
  DecL: array[0..219] of LongInt;   { base 10000 limbs, least significant first }
  DecN: LongInt;
  Dg: array[0..MaxDigits] of LongInt;  { Dg[1..DgN]: significant digits }
  DgN: LongInt;
  DgX: LongInt;                     { value = Dg[1].Dg[2]... * 10^DgX }
  SaveDg: array[0..21] of LongInt;
  SaveN, SaveX: LongInt;
  RNeg: Boolean;
  RKind: LongInt;                   { 0 finite, 1 infinite, 2 not a number }
  { Binary big numbers for reading reals: base 65536 limbs. }
  BgD: array[0..2, 0..269] of LongInt;
  BgN: array[0..2] of LongInt;
  QW: array[0..5] of LongInt;       { quotient bits, 16 per word }
  MW: array[0..4] of LongInt;       { mantissa bits, 16 per word }
  { The heap: cells of 8 bytes seen as pairs of longs. }
  HeapMem: PLongArray;
  HeapCells: LongInt;               { cells available so far }
  HeapFree: LongInt;                { first free block, or HeapNil }
  { Free blocks of 2..HeapBins cells, one list per size (HeapNil: empty). }
  HeapBin: array[2..HeapBins] of LongInt;

{ ---- characters ---- }

function SysUpCase(c: Char): Char;
begin
  if c >= 'a' then
    if c <= 'z' then
    begin
      SysUpCase := Chr(Ord(c) - 32);
      exit;
    end;
  SysUpCase := c;
end;

function SysLowerCase(c: Char): Char;
begin
  if c >= 'A' then
    if c <= 'Z' then
    begin
      SysLowerCase := Chr(Ord(c) + 32);
      exit;
    end;
  SysLowerCase := c;
end;

{ ---- integers ---- }

function FmtInt(v: LongInt): String;
var
  s: String;
  buf: array[0..15] of Char;
  n, q, k: LongInt;
  neg: Boolean;
begin
  n := 0;
  neg := v < 0;
  if v = 0 then
  begin
    buf[0] := '0';
    n := 1;
  end;
  while v <> 0 do
  begin
    q := v div K10;
    k := v - q * K10;
    if k < 0 then
      k := -k;
    buf[n] := Chr(48 + k);
    n := n + 1;
    v := q;
  end;
  s := '';
  if neg then
    s := '-';
  while n > 0 do
  begin
    n := n - 1;
    s := s + buf[n];
  end;
  FmtInt := s;
end;

function FmtUInt(v: LongInt): String;
var
  s: String;
  q, r: LongInt;
begin
  if v >= 0 then
    s := FmtInt(v)
  else
  begin
    { Halve first so that the quotient fits a signed long. }
    q := (v shr 1) and $7FFFFFFF;
    q := q div K5;
    r := v - q * K10;
    s := FmtInt(q);
    s := s + Chr(48 + r);
  end;
  FmtUInt := s;
end;

function FmtBool(v: LongInt): String;
begin
  if (v and 255) <> 0 then
    FmtBool := 'TRUE'
  else
    FmtBool := 'FALSE';
end;

function FmtHex(v: LongInt; digits: LongInt): String;
var
  s: String;
  i, k: LongInt;
begin
  s := '';
  for i := 1 to digits do
  begin
    k := v and 15;
    if k < 10 then
      s := Chr(48 + k) + s
    else
      s := Chr(55 + k) + s;
    v := (v shr 4) and $0FFFFFFF;
  end;
  FmtHex := s;
end;

{ ---- exact decimal expansion of a double ---- }

{ DecL := DecL * m + a, with m * 9999 + a below 2^31. }
procedure DecMulAdd(m, a: LongInt);
var
  i, t, c: LongInt;
begin
  c := a;
  for i := 0 to DecN - 1 do
  begin
    t := DecL[i];
    t := t * m + c;
    c := t div K10000;
    DecL[i] := t - c * K10000;
  end;
  while c > 0 do
  begin
    t := c div K10000;
    DecL[DecN] := c - t * K10000;
    DecN := DecN + 1;
    c := t;
  end;
end;

procedure DgPut(d: LongInt);
begin
  DgN := DgN + 1;
  Dg[DgN] := d;
end;

{ Fills Dg, DgN, DgX, RNeg and RKind with the exact value of x. }
procedure RealToDigits(x: Double);
var
  r: TDoubleRec;
  hi, lo, e, mhi, be, k, t, frac, i, v, q: LongInt;
  started: Boolean;
begin
  r.d := x;
  hi := r.hi;
  lo := r.lo;
  RNeg := hi < 0;
  hi := hi and $7FFFFFFF;
  e := hi shr 20;
  mhi := hi and $FFFFF;
  RKind := 0;
  DgN := 0;
  DgX := 0;
  if e = 2047 then
  begin
    if (mhi = 0) and (lo = 0) then
      RKind := 1
    else
      RKind := 2;
    exit;
  end;
  if e = 0 then
    e := 1
  else
    mhi := mhi or $100000;
  if mhi = 0 then
    if lo = 0 then
      exit;
  DecN := 0;
  DecMulAdd(1, mhi);
  DecMulAdd(65536, (lo shr 16) and 65535);
  DecMulAdd(65536, lo and 65535);
  be := e - 1075;
  frac := 0;
  if be >= 0 then
  begin
    k := be;
    while k >= 16 do
    begin
      DecMulAdd(65536, 0);
      k := k - 16;
    end;
    if k > 0 then
      DecMulAdd(1 shl k, 0);
  end
  else
  begin
    k := -be;
    frac := k;
    while k >= 6 do
    begin
      DecMulAdd(15625, 0);
      k := k - 6;
    end;
    t := 1;
    while k > 0 do
    begin
      t := t * 5;
      k := k - 1;
    end;
    if t > 1 then
      DecMulAdd(t, 0);
  end;
  { Digits, most significant limb first, leading zeros dropped. }
  started := False;
  for i := DecN - 1 downto 0 do
  begin
    v := DecL[i];
    q := v div K1000;
    if q <> 0 then
      started := True;
    if started then
      DgPut(q);
    v := v - q * K1000;
    q := v div K100;
    if q <> 0 then
      started := True;
    if started then
      DgPut(q);
    v := v - q * K100;
    q := v div K10;
    if q <> 0 then
      started := True;
    if started then
      DgPut(q);
    v := v - q * K10;
    if v <> 0 then
      started := True;
    if started then
      DgPut(v);
  end;
  DgX := DgN - frac - 1;
  while (DgN > 0) and (Dg[DgN] = 0) do
    DgN := DgN - 1;
end;

{ Keeps n significant digits; half-even on the exact value when even is
  set, otherwise half-up on the digits. }
procedure DgRound(n: LongInt; even: Boolean);
var
  up: Boolean;
  i: LongInt;
begin
  if DgN <= n then
    exit;
  if n < 0 then
  begin
    DgN := 0;
    exit;
  end;
  up := False;
  if Dg[n + 1] > 5 then
    up := True
  else if Dg[n + 1] = 5 then
  begin
    if not even then
      up := True
    else if DgN > n + 1 then
      up := True
    else if n > 0 then
      up := Odd(Dg[n]);
  end;
  DgN := n;
  if up then
  begin
    i := n;
    while (i > 0) and (Dg[i] = 9) do
      i := i - 1;
    if i = 0 then
    begin
      Dg[1] := 1;
      DgN := 1;
      DgX := DgX + 1;
    end
    else
    begin
      Dg[i] := Dg[i] + 1;
      DgN := i;
    end;
  end;
  while (DgN > 0) and (Dg[DgN] = 0) do
    DgN := DgN - 1;
end;

{ Rounds a 17-digit value once more for a shorter output: first to at
  most four more digits than wanted, then to the wanted count. }
procedure DgRoundShort(n: LongInt);
var
  q: LongInt;
begin
  if n >= 17 then
  begin
    DgRound(n, False);
    exit;
  end;
  q := n + 4;
  if q > 17 then
    q := 17;
  if q >= 1 then
    DgRound(q, False);
  DgRound(n, False);
end;

function DgDigit(i: LongInt): Char;
begin
  if i < 1 then
    DgDigit := '0'
  else if i > DgN then
    DgDigit := '0'
  else
    DgDigit := Chr(48 + Dg[i]);
end;

procedure DgSave;
var
  i: LongInt;
begin
  for i := 1 to 21 do
    SaveDg[i] := Dg[i];
  SaveN := DgN;
  SaveX := DgX;
end;

procedure DgRestore;
var
  i: LongInt;
begin
  for i := 1 to 21 do
    Dg[i] := SaveDg[i];
  DgN := SaveN;
  DgX := SaveX;
end;

{ Scientific notation with p significant digits, from the 17-digit value. }
function FmtExp(p, edigits: LongInt): String;
var
  s: String;
  i, e, q: LongInt;
begin
  DgRoundShort(p);
  if RNeg then
    s := '-'
  else
    s := ' ';
  s := s + DgDigit(1);
  s := s + '.';
  for i := 2 to p do
    s := s + DgDigit(i);
  e := DgX;
  if DgN = 0 then
    e := 0;
  if e < 0 then
  begin
    s := s + 'E-';
    e := -e;
  end
  else
    s := s + 'E+';
  { edigits digits, the last one first }
  i := Length(s) + edigits;
  s[0] := Chr(i);
  for q := 1 to edigits do
  begin
    s[i] := Chr(48 + e mod K10);
    e := e div K10;
    i := i - 1;
  end;
  FmtExp := s;
end;

{ Fixed notation with dd decimals; ok is cleared when the text would be
  longer than a string holds. }
function FmtFixed(dd: LongInt; var ok: Boolean): String;
var
  s: String;
  n, len, i, k, ip: LongInt;
begin
  s := '';
  n := DgX + 1 + dd;
  if n < 17 then
  begin
    n := n + 4;
    if n > 17 then
      n := 17;
    if n >= 1 then
      DgRound(n, False);
    n := DgX + 1 + dd;
    DgRound(n, False);
  end;
  if DgN = 0 then
    ip := 1
  else if DgX < 0 then
    ip := 1
  else
    ip := DgX + 1;
  len := ip;
  if dd > 0 then
    len := len + dd + 1;
  if RNeg then
    len := len + 1;
  ok := len <= 255;
  if not ok then
  begin
    FmtFixed := '';
    exit;
  end;
  k := 0;
  if RNeg then
  begin
    k := k + 1;
    s[k] := '-';
  end;
  if DgN = 0 then
  begin
    k := k + 1;
    s[k] := '0';
  end
  else if DgX < 0 then
  begin
    k := k + 1;
    s[k] := '0';
  end
  else
    for i := 1 to ip do
    begin
      k := k + 1;
      s[k] := DgDigit(i);
    end;
  if dd > 0 then
  begin
    k := k + 1;
    s[k] := '.';
    for i := 1 to dd do
    begin
      k := k + 1;
      if DgN = 0 then
        s[k] := '0'
      else
        s[k] := DgDigit(DgX + 1 + i);
    end;
  end;
  s[0] := Chr(k);
  FmtFixed := s;
end;

{ The text of write(x:w:prec) before padding for a real of the given kind
  (RealDouble, RealSingle, RealExtended: the scientific form has at most 17,
  10 or 21 digits and 3, 2 or 4 exponent digits); prec < 0 means none, and
  RealDefaultForm neither a width nor a precision.  w becomes the width to
  pad to. }
function FmtRealAs(x: Double; var w: LongInt; prec, kind: LongInt): String;
var
  s: String;
  ok: Boolean;
  p, most, edigits: LongInt;
begin
  most := 17;
  edigits := 3;
  if kind = RealSingle then
  begin
    most := 10;
    edigits := 2;
  end
  else if kind = RealExtended then
  begin
    most := 21;
    edigits := 4;
  end;
  if prec = RealDefaultForm then
  begin
    prec := -1;
    w := most + edigits + 4;
  end;
  RealToDigits(x);
  if RKind = 2 then
  begin
    FmtRealAs := 'Nan';
    exit;
  end;
  if RKind = 1 then
  begin
    if RNeg then
      FmtRealAs := '-Inf'
    else
      FmtRealAs := '+Inf';
    exit;
  end;
  { the significant digits of the kind: 17 (a double), 10, 21 }
  if kind = RealExtended then
    DgRound(21, True)
  else if kind = RealSingle then
    DgRound(10, True)
  else
    DgRound(17, True);
  ok := False;
  if prec >= 0 then
  begin
    if prec > MaxFixedDecimals then
      prec := MaxFixedDecimals;
    DgSave;
    s := FmtFixed(prec, ok);
    DgRestore;
  end;
  if not ok then
  begin
    { sign, point, E, exponent sign and digits around p digits }
    p := w - edigits - 4;
    if p < 2 then
      p := 2;
    if p > most then
      p := most;
    s := FmtExp(p, edigits);
  end;
  FmtRealAs := s;
end;

function FmtReal(x: Double; var w: LongInt; prec: LongInt): String;
begin
  FmtReal := FmtRealAs(x, w, prec, RealDouble);
end;

{ ---- reading numbers ---- }

function DigitValue(c: Char): LongInt;
var
  k: LongInt;
begin
  k := Ord(c);
  if k >= 97 then
    k := k - 32;
  if k < 48 then
    DigitValue := 99
  else if k <= 57 then
    DigitValue := k - 48
  else if k < 65 then
    DigitValue := 99
  else if k <= 70 then
    DigitValue := k - 55
  else
    DigitValue := 99;
end;

function IsBlank(c: Char): Boolean;
begin
  if c = ' ' then
    IsBlank := True
  else
    IsBlank := c = #9;
end;

{ Moves i past leading blanks and an optional sign of s; neg tells whether
  the sign was a minus. }
procedure SkipBlanksAndSign(const s: String; var i: LongInt; var neg: Boolean);
begin
  while i <= Length(s) do
  begin
    if not IsBlank(s[i]) then
      break;
    i := i + 1;
  end;
  neg := False;
  if i <= Length(s) then
  begin
    if s[i] = '-' then
    begin
      neg := True;
      i := i + 1;
    end
    else if s[i] = '+' then
      i := i + 1;
  end;
end;

{ Integer text as Val reads it: blanks, a sign, $ % & or 0x, digits.  code
  is 0 or the position of the first character that does not fit.  The
  number is read in 64 bits (as four 16-bit limbs) and must fit them:
  signed decimals into -2^63..2^63-1, other bases and unsigned numbers into
  0..2^64-1; an unsigned number takes no minus.  The result is the low 32
  bits, so a narrower variable keeps the low bytes of what it is given. }
function ValInt(const s: String; unsigned: Boolean; var code: LongInt): LongInt;
var
  i, n, base, d, k, t, top: LongInt;
  q: array[0..3] of LongInt;
  neg: Boolean;
begin
  ValInt := 0;
  n := Length(s);
  i := 1;
  SkipBlanksAndSign(s, i, neg);
  code := i;
  if neg then
    if unsigned then
      exit;
  base := 10;
  if i <= n then
  begin
    if s[i] = '$' then
    begin
      base := 16;
      i := i + 1;
    end
    else if s[i] = '%' then
    begin
      base := 2;
      i := i + 1;
    end
    else if s[i] = '&' then
    begin
      base := 8;
      i := i + 1;
    end
    else if s[i] = '0' then
    begin
      if i < n then
        if SysUpCase(s[i + 1]) = 'X' then
        begin
          base := 16;
          i := i + 2;
        end;
    end;
  end;
  code := i;
  if i > n then
    exit;
  { the largest top limb a signed decimal may reach: 2^63 only when negative }
  top := 65535;
  if not unsigned then
    if base = 10 then
      top := 32767;
  for k := 0 to 3 do
    q[k] := 0;
  while i <= n do
  begin
    code := i;
    d := DigitValue(s[i]);
    if d >= base then
      exit;
    for k := 0 to 3 do
    begin
      t := q[k] * base + d;
      q[k] := t and 65535;
      d := t shr 16;
    end;
    if d <> 0 then
      exit;
    if q[3] > top then
      if not (neg and (q[3] = 32768) and (q[2] = 0) and (q[1] = 0) and (q[0] = 0)) then
        exit;
    i := i + 1;
  end;
  t := q[1] shl 16 or q[0];
  if neg then
    t := -t;
  code := 0;
  ValInt := t;
end;

{ Big numbers in base 65536 for exact reading of reals. }
procedure BgSet(k, v: LongInt);
begin
  BgD[k, 0] := v;
  BgN[k] := 1;
  if v = 0 then
    BgN[k] := 0;
end;

{ Drops leading zero limbs. }
procedure BgTrim(k: LongInt);
var
  n, t: LongInt;
begin
  n := BgN[k];
  while n > 0 do
  begin
    t := BgD[k, n - 1];
    if t <> 0 then
      break;
    n := n - 1;
  end;
  BgN[k] := n;
end;

procedure BgMulAdd(k, m, a: LongInt);
var
  i, t, c: LongInt;
begin
  c := a;
  for i := 0 to BgN[k] - 1 do
  begin
    t := BgD[k, i];
    t := t * m + c;
    c := t shr 16;
    BgD[k, i] := t and 65535;
  end;
  while c > 0 do
  begin
    i := BgN[k];
    BgD[k, i] := c and 65535;
    BgN[k] := i + 1;
    c := c shr 16;
  end;
end;

function BgBits(k: LongInt): LongInt;
var
  n, t, b: LongInt;
begin
  n := BgN[k];
  if n = 0 then
  begin
    BgBits := 0;
    exit;
  end;
  t := BgD[k, n - 1];
  b := (n - 1) * 16;
  while t > 0 do
  begin
    b := b + 1;
    t := t shr 1;
  end;
  BgBits := b;
end;

procedure BgShl(k, bits: LongInt);
var
  w, i, t, c: LongInt;
begin
  if BgN[k] = 0 then
    exit;
  w := bits shr 4;
  bits := bits and 15;
  if w > 0 then
  begin
    for i := BgN[k] - 1 downto 0 do
    begin
      t := BgD[k, i];
      BgD[k, i + w] := t;
    end;
    for i := 0 to w - 1 do
      BgD[k, i] := 0;
    BgN[k] := BgN[k] + w;
  end;
  if bits > 0 then
  begin
    c := 0;
    for i := 0 to BgN[k] - 1 do
    begin
      t := BgD[k, i];
      t := (t shl bits) or c;
      c := t shr 16;
      BgD[k, i] := t and 65535;
    end;
    if c > 0 then
    begin
      i := BgN[k];
      BgD[k, i] := c;
      BgN[k] := i + 1;
    end;
  end;
end;

procedure BgShr1(k: LongInt);
var
  i, t, c: LongInt;
begin
  c := 0;
  for i := BgN[k] - 1 downto 0 do
  begin
    t := BgD[k, i];
    BgD[k, i] := (t shr 1) or c;
    c := (t and 1) shl 15;
  end;
  BgTrim(k);
end;

{ -1, 0 or 1 as big number a is below, equal to or above big number b. }
function BgCmp(a, b: LongInt): LongInt;
var
  i, x, y: LongInt;
begin
  BgCmp := 0;
  if BgN[a] <> BgN[b] then
  begin
    if BgN[a] < BgN[b] then
      BgCmp := -1
    else
      BgCmp := 1;
    exit;
  end;
  for i := BgN[a] - 1 downto 0 do
  begin
    x := BgD[a, i];
    y := BgD[b, i];
    if x <> y then
    begin
      if x < y then
        BgCmp := -1
      else
        BgCmp := 1;
      exit;
    end;
  end;
end;

{ a := a - b, with a not below b. }
procedure BgSub(a, b: LongInt);
var
  i, t, c: LongInt;
begin
  c := 0;
  for i := 0 to BgN[a] - 1 do
  begin
    t := BgD[a, i];
    if i < BgN[b] then
      t := t - BgD[b, i];
    t := t - c;
    c := 0;
    if t < 0 then
    begin
      t := t + 65536;
      c := 1;
    end;
    BgD[a, i] := t;
  end;
  BgTrim(a);
end;

function QBit(b: LongInt): Boolean;
var
  w: LongInt;
begin
  QBit := False;
  if b >= 0 then
    if b <= 79 then
    begin
      w := QW[b shr 4];
      w := w shr (b and 15);
      QBit := (w and 1) <> 0;
    end;
end;

{ The double nearest to digits[1..nd] * 10^e10, rounded to even. }
function DigitsToReal(nd, e10: LongInt): Double;
var
  r: TDoubleRec;
  i, s, la, lb, bit, tq, lowbit, j0, biased, c, t, w, m: LongInt;
  sticky, rnd: Boolean;
begin
  r.lo := 0;
  r.hi := 0;
  DigitsToReal := r.d;
  if nd = 0 then
    exit;
  if nd + e10 > 310 then
  begin
    r.hi := $7FF00000;
    DigitsToReal := r.d;
    exit;
  end;
  if nd + e10 < -326 then
    exit;
  { A = digits * 10^max(e10, 0), B = 10^max(-e10, 0) }
  BgSet(0, 0);
  for i := 1 to nd do
    BgMulAdd(0, 10, Dg[i]);
  BgSet(1, 1);
  t := e10;
  if t < 0 then
    t := -t;
  while t >= 4 do
  begin
    if e10 > 0 then
      BgMulAdd(0, 10000, 0)
    else
      BgMulAdd(1, 10000, 0);
    t := t - 4;
  end;
  while t > 0 do
  begin
    if e10 > 0 then
      BgMulAdd(0, 10, 0)
    else
      BgMulAdd(1, 10, 0);
    t := t - 1;
  end;
  la := BgBits(0);
  lb := BgBits(1);
  s := 64 - (la - lb);
  if s >= 0 then
    BgShl(0, s)
  else
    BgShl(1, -s);
  { Long division: 66 quotient bits of A / B into QW. }
  for i := 0 to 5 do
    QW[i] := 0;
  BgN[2] := 0;
  for i := 0 to BgN[1] - 1 do
  begin
    t := BgD[1, i];
    BgD[2, i] := t;
  end;
  BgN[2] := BgN[1];
  BgShl(2, 65);
  for bit := 65 downto 0 do
  begin
    c := BgCmp(0, 2);
    if c >= 0 then
    begin
      BgSub(0, 2);
      w := bit shr 4;
      m := 1 shl (bit and 15);
      t := QW[w];
      QW[w] := t or m;
    end;
    BgShr1(2);
  end;
  sticky := BgN[0] > 0;
  tq := 65;
  while not QBit(tq) do
    tq := tq - 1;
  { Q bit j stands for 2^(j - s). }
  lowbit := tq - 52;
  j0 := s - 1074;
  if lowbit < j0 then
    lowbit := j0;
  rnd := QBit(lowbit - 1);
  i := lowbit - 2;
  while i >= 0 do
  begin
    if QBit(i) then
      sticky := True;
    i := i - 1;
  end;
  for i := 0 to 4 do
    MW[i] := 0;
  for bit := lowbit to tq do
    if QBit(bit) then
    begin
      i := bit - lowbit;
      w := i shr 4;
      m := 1 shl (i and 15);
      t := MW[w];
      MW[w] := t or m;
    end;
  if rnd then
  begin
    if not sticky then
      rnd := (MW[0] and 1) <> 0;
  end;
  if rnd then
  begin
    i := 0;
    c := 1;
    while c > 0 do
    begin
      t := MW[i] + 1;
      MW[i] := t and 65535;
      c := t shr 16;
      i := i + 1;
    end;
  end;
  if MW[3] >= 32 then
  begin
    { Carried into bit 53: one bit less, one step up. }
    MW[0] := (MW[0] shr 1) or ((MW[1] and 1) shl 15);
    MW[1] := (MW[1] shr 1) or ((MW[2] and 1) shl 15);
    MW[2] := (MW[2] shr 1) or ((MW[3] and 1) shl 15);
    MW[3] := MW[3] shr 1;
    lowbit := lowbit + 1;
  end;
  if MW[3] >= 16 then
  begin
    biased := lowbit - s + 52 + 1023;
    if biased >= 2047 then
    begin
      r.hi := $7FF00000;
      DigitsToReal := r.d;
      exit;
    end;
    MW[3] := MW[3] - 16;
  end
  else
    biased := 0;
  t := MW[1] shl 16;
  r.lo := MW[0] or t;
  t := MW[3] shl 16;
  t := t or MW[2];
  r.hi := t or (biased shl 20);
  DigitsToReal := r.d;
end;

{ Real text as Val reads it.  code is 0 or the position of the first
  character that does not fit. }
function ValReal(const s: String; var code: LongInt): Double;
var
  i, n, nd, e10, ev, d: LongInt;
  neg, eneg, dropped: Boolean;
  x: Double;
begin
  ValReal := 0.0;
  n := Length(s);
  i := 1;
  SkipBlanksAndSign(s, i, neg);
  { Only an empty number is refused: digits, point and exponent may each be
    missing ('.', 'e1' and '-.' read as zero). }
  if i > n then
  begin
    code := i;
    exit;
  end;
  nd := 0;
  e10 := 0;
  dropped := False;
  while i <= n do
  begin
    d := DigitValue(s[i]);
    if d > 9 then
      break;
    if nd < 780 then
    begin
      if nd > 0 then
      begin
        nd := nd + 1;
        Dg[nd] := d;
      end
      else if d > 0 then
      begin
        nd := 1;
        Dg[1] := d;
      end;
    end
    else
    begin
      e10 := e10 + 1;
      if d > 0 then
        dropped := True;
    end;
    i := i + 1;
  end;
  if i <= n then
    if s[i] = '.' then
    begin
      i := i + 1;
      while i <= n do
      begin
        d := DigitValue(s[i]);
        if d > 9 then
          break;
            if nd < 780 then
        begin
          e10 := e10 - 1;
          if nd > 0 then
          begin
            nd := nd + 1;
            Dg[nd] := d;
          end
          else if d > 0 then
          begin
            nd := 1;
            Dg[1] := d;
          end;
        end
        else if d > 0 then
          dropped := True;
        i := i + 1;
      end;
    end;
  if i <= n then
    if SysUpCase(s[i]) = 'E' then
    begin
      i := i + 1;
      eneg := False;
      if i <= n then
      begin
        if s[i] = '-' then
        begin
          eneg := True;
          i := i + 1;
        end
        else if s[i] = '+' then
          i := i + 1;
      end;
      if i > n then
      begin
        code := i;
        exit;
      end;
      ev := 0;
      while i <= n do
      begin
        d := DigitValue(s[i]);
        if d > 9 then
          break;
        if ev < 100000 then
          ev := ev * 10 + d;
        i := i + 1;
      end;
      if eneg then
        ev := -ev;
      e10 := e10 + ev;
    end;
  if i <= n then
  begin
    code := i;
    exit;
  end;
  { A digit cut off beyond the kept ones only has to break ties. }
  if dropped then
  begin
    nd := nd + 1;
    Dg[nd] := 1;
    e10 := e10 - 1;
  end;
  while (nd > 0) and (Dg[nd] = 0) do
  begin
    nd := nd - 1;
    e10 := e10 + 1;
  end;
  x := DigitsToReal(nd, e10);
  if neg then
    x := -x;
  code := 0;
  ValReal := x;
end;

{ ---- strings ---- }

function Copy(const s: String; index, count: LongInt): String;
var
  r: String;
  n, i, k: LongInt;
begin
  n := Length(s);
  if index < 1 then
    index := 1;
  if count > n - index + 1 then
    count := n - index + 1;
  k := 0;
  if index <= n then
    for i := index to index + count - 1 do
    begin
      k := k + 1;
      r[k] := s[i];
    end;
  r[0] := Chr(k);
  Copy := r;
end;

{ The rest of s from index on. }
function Copy(const s: String; index: LongInt): String;
begin
  Copy := Copy(s, index, 255);
end;

{ n times c (at most 255). }
function StringOfChar(c: Char; n: LongInt): String;
var
  r: String;
  i: LongInt;
begin
  if n > 255 then
    n := 255;
  if n < 0 then
    n := 0;
  for i := 1 to n do
    r[i] := c;
  r[0] := Chr(n);
  StringOfChar := r;
end;

function Pos(const sub, s: String): LongInt;
var
  n, m, i, j: LongInt;
  same: Boolean;
begin
  Pos := 0;
  n := Length(s);
  m := Length(sub);
  if m = 0 then
    exit;
  for i := 1 to n - m + 1 do
  begin
    same := True;
    j := 1;
    while same and (j <= m) do
    begin
      if Ord(s[i + j - 1]) <> Ord(sub[j]) then
        same := False;
      j := j + 1;
    end;
    if same then
    begin
      Pos := i;
      exit;
    end;
  end;
end;

function Pos(c: Char; const s: String): LongInt;
var
  i: LongInt;
begin
  Pos := 0;
  for i := 1 to Length(s) do
    if Ord(s[i]) = Ord(c) then
    begin
      Pos := i;
      exit;
    end;
end;

procedure Delete(var s: String; index, count: LongInt);
var
  n, i: LongInt;
begin
  n := Length(s);
  if index < 1 then
    exit;
  if index > n then
    exit;
  if count <= 0 then
    exit;
  if count > n - index + 1 then
    count := n - index + 1;
  for i := index to n - count do
    s[i] := s[i + count];
  s[0] := Chr(n - count);
end;

procedure Insert(const src: String; var s: String; index: LongInt);
var
  t: String;
  n, m, i, k: LongInt;
begin
  n := Length(s);
  m := Length(src);
  if m = 0 then
    exit;
  if index < 1 then
    index := 1;
  if index > n + 1 then
    index := n + 1;
  k := 0;
  for i := 1 to index - 1 do
  begin
    k := k + 1;
    t[k] := s[i];
  end;
  for i := 1 to m do
    if k < 255 then
    begin
      k := k + 1;
      t[k] := src[i];
    end;
  for i := index to n do
    if k < 255 then
    begin
      k := k + 1;
      t[k] := s[i];
    end;
  t[0] := Chr(k);
  s := t;
end;


{ ---- heap ---- }
{ Blocks are runs of 8-byte cells.  The first cell of a block holds its
  length in cells and either the index of the next free block (free
  blocks, kept in address order) or the used mark.  A block handed out
  starts one cell after its header. }

{ The used mark of a block of size cells: the length mixed with a key, so
  that a pointer never handed out (or already given back) is refused unless
  both header longs agree, not whenever one long of data happens to match. }
function HeapUsedMark(size: LongInt): LongInt;
begin
  HeapUsedMark := size xor HeapUsedKey;
end;

function HeapSizeOf(b: LongInt): LongInt;
begin
  HeapSizeOf := HeapMem^[b * 2];
end;

function HeapNextOf(b: LongInt): LongInt;
begin
  HeapNextOf := HeapMem^[b * 2 + 1];
end;

procedure HeapSetBlock(b, size, next: LongInt);
begin
  HeapMem^[b * 2] := size;
  HeapMem^[b * 2 + 1] := next;
end;

{ Puts the free block b into the list, joining it with its neighbours. }
procedure HeapRelease(b: LongInt);
var
  prev, cur, sz, nsz: LongInt;
begin
  prev := HeapNil;
  cur := HeapFree;
  while (cur <> HeapNil) and (cur < b) do
  begin
    prev := cur;
    cur := HeapNextOf(cur);
  end;
  sz := HeapSizeOf(b);
  if cur <> HeapNil then
    if b + sz = cur then
    begin
      nsz := HeapSizeOf(cur);
      sz := sz + nsz;
      cur := HeapNextOf(cur);
    end;
  HeapSetBlock(b, sz, cur);
  if prev = HeapNil then
    HeapFree := b
  else
  begin
    nsz := HeapSizeOf(prev);
    if prev + nsz = b then
      HeapSetBlock(prev, nsz + sz, cur)
    else
      HeapSetBlock(prev, nsz, b);
  end;
end;

{ An empty heap of no cells. }
procedure HeapReset;
var
  i: LongInt;
begin
  HeapCells := 0;
  HeapFree := HeapNil;
  for i := 2 to HeapBins do
    HeapBin[i] := HeapNil;
end;

{ Marks the blocks of the list starting at b as free for HeapSweep. }
procedure HeapMarkFree(b: LongInt);
var
  next: LongInt;
begin
  while b <> HeapNil do
  begin
    next := HeapNextOf(b);
    HeapSetBlock(b, HeapSizeOf(b), HeapFreeMark);
    b := next;
  end;
end;

{ Builds the free list again, in address order with neighbours joined, from
  one walk over every block of the heap; a header that cannot be a block
  (the program wrote over it) ends the walk. }
procedure HeapSweep;
var
  b, sz, last: LongInt;
begin
  HeapFree := HeapNil;
  last := HeapNil;
  b := 0;
  while b < HeapCells do
  begin
    sz := HeapSizeOf(b);
    if (sz < 2) or (sz > HeapCells - b) then
      exit;
    if HeapNextOf(b) = HeapFreeMark then
      if last <> HeapNil then
        if last + HeapSizeOf(last) = b then
          HeapSetBlock(last, HeapSizeOf(last) + sz, HeapNil)
        else
        begin
          HeapSetBlock(last, HeapSizeOf(last), b);
          HeapSetBlock(b, sz, HeapNil);
          last := b;
        end
      else
      begin
        HeapSetBlock(b, sz, HeapNil);
        HeapFree := b;
        last := b;
      end;
    b := b + sz;
  end;
end;

{ Moves every block of the size lists into the joined free list; false when
  they were all empty. Small blocks given back wait in their size list
  (taken again in constant time) until a request finds no room; then a few
  are put into the list one by one, and many are joined by one walk over
  the heap, however many there are. }
function HeapFlushBins: Boolean;
var
  i, b, n: LongInt;
begin
  n := 0;
  for i := 2 to HeapBins do
  begin
    b := HeapBin[i];
    while (b <> HeapNil) and (n <= HeapFewBlocks) do
    begin
      n := n + 1;
      b := HeapNextOf(b);
    end;
  end;
  HeapFlushBins := n > 0;
  if n > HeapFewBlocks then
    HeapMarkFree(HeapFree);
  for i := 2 to HeapBins do
    if n > HeapFewBlocks then
      HeapMarkFree(HeapBin[i])
    else
      while HeapBin[i] <> HeapNil do
      begin
        b := HeapBin[i];
        HeapBin[i] := HeapNextOf(b);
        HeapRelease(b);
      end;
  for i := 2 to HeapBins do
    HeapBin[i] := HeapNil;
  if n > HeapFewBlocks then
    HeapSweep;
end;

{ Cell index of a new block of at least bytes bytes, or HeapNil. }
function HeapAlloc(bytes: LongInt): LongInt;
var
  need, prev, cur, sz, next, grow, old: LongInt;
begin
  HeapAlloc := HeapNil;
  if bytes <= 0 then
    exit;
  if bytes > 2147483000 then
    exit;
  need := ((bytes + 7) shr 3) + 1;
  if need <= HeapBins then
    if HeapBin[need] <> HeapNil then
    begin
      cur := HeapBin[need];
      HeapBin[need] := HeapNextOf(cur);
      HeapSetBlock(cur, need, HeapUsedMark(need));
      HeapAlloc := cur + 1;
      exit;
    end;
  while True do
  begin
    prev := HeapNil;
    cur := HeapFree;
    while cur <> HeapNil do
    begin
      sz := HeapSizeOf(cur);
      next := HeapNextOf(cur);
      if sz >= need then
      begin
        if sz - need >= 2 then
        begin
          HeapSetBlock(cur + need, sz - need, next);
          next := cur + need;
          sz := need;
        end;
        if prev = HeapNil then
          HeapFree := next
        else
          HeapSetBlock(prev, HeapSizeOf(prev), next);
        HeapSetBlock(cur, sz, HeapUsedMark(sz));
        HeapAlloc := cur + 1;
        exit;
      end;
      prev := cur;
      cur := next;
    end;
    { Nothing fits: give the small free blocks back to the joined list
      first, so that the heap grows only when they cannot make room. }
    if HeapFlushBins then
      continue;
    { Still nothing fits: take more cells at the end and try again. }
    grow := need;
    if grow < 8192 then
      grow := 8192;
    old := HeapCells;
    if not SysHeapGrow(old + grow) then
    begin
      grow := need;
      if not SysHeapGrow(old + grow) then
        exit;
    end;
    HeapCells := old + grow;
    HeapSetBlock(old, grow, HeapUsedMark(grow));
    HeapRelease(old);
  end;
end;

{ Gives back the block whose first data cell is cell; false when cell is
  not the start of a block in use. }
function HeapDispose(cell: LongInt): Boolean;
var
  b, sz: LongInt;
begin
  HeapDispose := False;
  b := cell - 1;
  if b < 0 then
    exit;
  if b >= HeapCells then
    exit;
  sz := HeapSizeOf(b);
  if (sz < 2) or (sz > HeapCells - b) then
    exit;
  if HeapNextOf(b) <> HeapUsedMark(sz) then
    exit;
  if sz <= HeapBins then
  begin
    HeapSetBlock(b, sz, HeapBin[sz]);
    HeapBin[sz] := b;
  end
  else
    HeapRelease(b);
  HeapDispose := True;
end;
{ PORTABLE-END }

{ UpCase and LowerCase of a string and of a character (the character
  forms are those of the portable part). }
function SysCaseOf(const s: String; upper: Boolean): String;
var
  r: String;
  i: LongInt;
begin
  r := s;
  for i := 1 to Length(r) do
    if upper then
      r[i] := SysUpCase(r[i])
    else
      r[i] := SysLowerCase(r[i]);
  SysCaseOf := r;
end;

function UpCase(const s: String): String;
begin
  UpCase := SysCaseOf(s, True);
end;

function UpCase(c: Char): Char;
begin
  UpCase := SysUpCase(c);
end;

function LowerCase(const s: String): String;
begin
  LowerCase := SysCaseOf(s, False);
end;

function LowerCase(c: Char): Char;
begin
  LowerCase := SysLowerCase(c);
end;

{ ---- small routines of the interface ---- }

function Odd(x: LongInt): Boolean;
begin
  Odd := (x and 1) <> 0;
end;

function Abs(x: LongInt): LongInt;
begin
  if x < 0 then
    Abs := -x
  else
    Abs := x;
end;

function Sqr(x: LongInt): LongInt;
begin
  Sqr := x * x;
end;

function Abs(x: Double): Double; assembler;
asm
  fld qword [x]
  fabs
end;

function Sqr(x: Double): Double; assembler;
asm
  fld qword [x]
  fmul st0, st0
end;

function Sqrt(x: Double): Double; assembler;
asm
  fld qword [x]
  fsqrt
end;

function Sin(x: Double): Double; assembler;
asm
  fld qword [x]
  fsin
end;

function Cos(x: Double): Double; assembler;
asm
  fld qword [x]
  fcos
end;

function ArcTan(x: Double): Double; assembler;
asm
  fld qword [x]
  fld1
  fpatan
end;

function Ln(x: Double): Double; assembler;
asm
  fldln2
  fld qword [x]
  fyl2x
end;

{ e^x = 2^(x * log2 e), split into an integer and a fraction part. }
function Exp(x: Double): Double; assembler;
asm
  fld qword [x]
  fldl2e
  fmulp st1, st0
  fld st0
  frndint
  fsub st1, st0
  fxch st1
  f2xm1
  fld1
  faddp st1, st0
  fscale
  fstp st1
end;

function Pi: Double; assembler;
asm
  fldpi
end;

{ Rounds to nearest, ties to even (the processor's default mode). }
function Round(x: Double): LongInt; assembler;
asm
  fld qword [x]
  sub esp, 4
  fistp dword [esp]
  pop eax
end;

{ Rounds towards zero by switching the rounding mode for one store. }
function Trunc(x: Double): LongInt; assembler;
asm
  fld qword [x]
  sub esp, 8
  fnstcw word [esp]
  mov ax, word [esp]
  or ax, 3072
  mov word [esp+2], ax
  fldcw word [esp+2]
  fistp dword [esp+4]
  fldcw word [esp]
  mov eax, [esp+4]
  add esp, 8
end;

function Int(x: Double): Double; assembler;
asm
  fld qword [x]
  sub esp, 4
  fnstcw word [esp]
  mov ax, word [esp]
  or ax, 3072
  mov word [esp+2], ax
  fldcw word [esp+2]
  frndint
  fldcw word [esp]
  add esp, 4
end;

function Frac(x: Double): Double; assembler;
asm
  fld qword [x]
  fld st0
  sub esp, 4
  fnstcw word [esp]
  mov ax, word [esp]
  or ax, 3072
  mov word [esp+2], ax
  fldcw word [esp+2]
  frndint
  fldcw word [esp]
  add esp, 4
  fsubp st1, st0
end;

procedure FillChar(var x; count: LongInt; value: LongInt); assembler;
asm
  push edi
  mov edi, [x]
  mov ecx, [count]
  mov eax, [value]
  test ecx, ecx
  jle @done
  cld
  rep stosb
@done:
  pop edi
end;

{ Copies count bytes; overlapping blocks are copied from the far end when
  the destination lies above the source. }
procedure Move(var src; var dst; count: LongInt); assembler;
asm
  push esi
  push edi
  mov esi, [src]
  mov edi, [dst]
  mov ecx, [count]
  test ecx, ecx
  jle @done
  cmp edi, esi
  jbe @forward
  lea esi, [esi+ecx-1]
  lea edi, [edi+ecx-1]
  std
  rep movsb
  cld
  jmp @done
@forward:
  cld
  rep movsb
@done:
  pop edi
  pop esi
end;

{ xorshift: enough for games and tests, the same sequence for one seed. }
function RandomNext: LongInt;
var
  x: LongInt;
begin
  x := RandSeed;
  if x = 0 then
    x := 314159265;
  x := x xor (x shl 13);
  x := x xor ((x shr 17) and 32767);
  x := x xor (x shl 5);
  RandSeed := x;
  RandomNext := (x shr 1) and $7FFFFFFF;
end;

function Random(n: LongInt): LongInt;
var
  x: LongInt;
begin
  x := RandomNext;
  if n <= 0 then
    Random := 0
  else
    Random := x mod n;
end;

function Random: Double;
var
  x: LongInt;
  d: Double;
begin
  x := RandomNext;
  d := x;
  Random := d / 2147483648.0;
end;

procedure Randomize;
begin
  RandSeed := SysCall(NrTime, 0, 0, 0);
end;

{ ---- run-time errors and the end of the program ---- }

procedure SysRawWrite(fd: LongInt; const s: String);
var
  r: LongInt;
begin
  r := SysCall(NrWrite, fd, AddrOf(s) + 1, Length(s));
end;

procedure SysTakeFrame; assembler;
asm
  mov [FaultFrame], ebp
end;

{ The first return address into code outside this unit along the chain of
  frames from bp (minus one, so that it lies in the call); 0 when the chain
  leaves the stack first. }
function SysCallerOutside(bp: LongInt): LongInt;
var
  n, ret, next: LongInt;
  frame: PLongArray;
begin
  SysCallerOutside := 0;
  n := 0;
  while n < 64 do
  begin
    if (bp = 0) or ((bp and 3) <> 0) or (bp >= ArgBase) then
      exit;
    frame := PLongArray(IntToPtr(bp));
    ret := frame^[1];
    if (ret < RtlStart) or (ret >= RtlEnd) then
    begin
      SysCallerOutside := ret - 1;
      exit;
    end;
    next := frame^[0];
    if next <= bp then
      exit;
    bp := next;
    n := n + 1;
  end;
end;

{ The message of a run-time error and the end, without touching buffers. }
procedure SysDie(code: LongInt);
var
  s: String;
begin
  { An error raised in this unit, or a fault in it, is where the program
    called it. }
  if FaultAddr = 0 then
    SysTakeFrame;
  if (FaultAddr = 0) or ((FaultAddr >= RtlStart) and (FaultAddr < RtlEnd)) then
    FaultAddr := SysCallerOutside(FaultFrame);
  s := FmtInt(code);
  s := 'Runtime error ' + s;
  if FaultAddr <> 0 then
    s := s + ' at $' + FmtHex(FaultAddr, 8);
  s := s + #10;
  SysRawWrite(2, s);
  SysExit(code);
end;

procedure SysFlush(var t: TTextRec);
var
  p, n, r: LongInt;
begin
  if t.Mode <> fmOutput then
    exit;
  p := 0;
  n := t.BufPos;
  t.BufPos := 0;
  if OutputHook <> nil then
    if t.Handle = 1 then
      if AddrOf(t) = AddrOf(Output) then
      begin
        SysCallProc2(PtrToInt(OutputHook), PtrToInt(t.BufPtr), n);
        exit;
      end;
  while n > 0 do
  begin
    r := SysCall(NrWrite, t.Handle, PtrToInt(t.BufPtr) + p, n);
    if r < 0 then
    begin
      InFatal := 1;
      SysDie(101);
    end;
    if r = 0 then
      exit;
    p := p + r;
    n := n - r;
  end;
end;

{ Text variables are passed straight to the TTextRec workers: an argument
  for a var parameter is taken by address whatever its declared type. }
procedure SysTerminate(code: LongInt);
begin
  SysFlush(Output);
  SysFlush(ErrOutput);
  SysExit(code);
end;

procedure SysFatal(code: LongInt);
begin
  if InFatal = 0 then
  begin
    InFatal := 1;
    SysFlush(Output);
    SysFlush(ErrOutput);
  end;
  SysDie(code);
end;

{ An input or output error: the end of the program under $I+; under $I-
  it is kept for IOResult (the first one counts). }
procedure SysIOError(code: LongInt);
begin
  if IOCheckOn <> 0 then
    SysFatal(code);
  if InOutRes = 0 then
    InOutRes := code;
end;

{ True when no input or output error is pending.  One left pending by code
  under $I- ends the program at the next routine called under $I+. }
function SysIOReady: Boolean;
begin
  SysIOReady := True;
  if InOutRes = 0 then
    exit;
  if IOCheckOn <> 0 then
    SysFatal(InOutRes);
  SysIOReady := False;
end;

procedure RunError(code: LongInt);
begin
  SysFatal(code);
end;

procedure SysSignal(sig: LongInt; info: PLongArray);
var
  code, c: LongInt;
begin
  code := 216;
  if sig = 8 then
  begin
    c := info^[2];
    code := 207;
    if c = 1 then
      code := 200
    else if c = 2 then
      code := 215
    else if c = 3 then
      code := 200
    else if c = 4 then
      code := 205
    else if c = 5 then
      code := 206;
  end;
  SysFatal(code);
end;

{ Entered by the kernel: [esp+4] signal number, [esp+8] siginfo, [esp+12]
  the context, whose saved ebp lies at offset 44 and eip at 76. }
procedure SysSignalEntry; assembler;
asm
  mov eax, [esp+12]
  mov ecx, [eax+44]
  mov [FaultFrame], ecx
  mov eax, [eax+76]
  mov [FaultAddr], eax
  mov eax, [esp+8]
  push eax
  push dword [esp+8]
  call SysSignal
end;

function SysHandlerAddr: LongInt; assembler;
asm
  mov eax, SysSignalEntry
end;


{ ---- text files ---- }

procedure SysSetupStd(var t: TTextRec; fd, mode: LongInt; var buf);
var
  r: LongInt;
  termios: array[0..15] of LongInt;
begin
  t.Handle := fd;
  t.Mode := mode;
  t.BufPos := 0;
  t.BufEnd := 0;
  t.BufSize := StdBufSize;
  t.BufPtr := IntToPtr(AddrOf(buf));
  t.Flags := 0;
  t.Name := '';
  r := SysCall(NrIoctl, fd, 21505, AddrOf(termios));
  t.IsTty := 0;
  if r >= 0 then
    t.IsTty := 1;
end;

{ StrFile: an output file without a handle whose buffer is never flushed;
  what does not fit is dropped. }
procedure SysSetupSink(var t: TTextRec);
begin
  t.Handle := -1;
  t.Mode := fmOutput;
  t.BufPos := 0;
  t.BufEnd := 0;
  t.BufSize := SizeOf(SinkBuf);
  t.BufPtr := IntToPtr(AddrOf(SinkBuf));
  t.IsTty := 0;
  t.Flags := 0;
  t.Name := '';
end;

procedure SysInitStd;
begin
  SysReady := 1;
  SysSetupStd(Input, 0, fmInput, InBuf);
  SysSetupStd(Output, 1, fmOutput, OutBuf);
  SysSetupStd(ErrOutput, 2, fmOutput, ErrBuf);
  SysSetupSink(StrFile);
end;

function SysIsSink(var t: TTextRec): Boolean;
begin
  SysIsSink := AddrOf(t) = AddrOf(StrFile);
end;

{ The text Str wrote, at most maxlen characters, into s; the file is empty
  again. }
procedure SysSinkTake(var t: TTextRec; s: PStr; maxlen: LongInt);
var
  n, i: LongInt;
  p: PCharBuf;
begin
  if SysReady = 0 then
    SysInitStd;
  n := t.BufPos;
  if n > maxlen then
    n := maxlen;
  if n > 255 then
    n := 255;
  p := t.BufPtr;
  for i := 1 to n do
    s^[i] := p^[i - 1];
  s^[0] := Chr(n);
  t.BufPos := 0;
end;

procedure SysStrTake(s: PStr; maxlen: LongInt);
begin
  SysSinkTake(StrFile, s, maxlen);
end;

procedure SysCharArrayStr(dest: PStr; src: PCharBuf; count, zerobased: LongInt);
var
  n, i: LongInt;
begin
  if count > 255 then
    count := 255;
  n := 0;
  while n < count do
  begin
    if zerobased <> 0 then
      if src^[n] = #0 then
        break;
    n := n + 1;
  end;
  for i := 1 to n do
    dest^[i] := src^[i - 1];
  dest^[0] := Chr(n);
end;

procedure SysStrCharArray(dest: PCharBuf; src: PStr; count, pad: LongInt);
var
  n, i, last: LongInt;
begin
  n := Length(src^);
  if n > count then
    n := count;
  last := count - 1;
  if pad = 0 then
    if n < count then
      last := n;
  for i := 0 to last do
    if i < n then
      dest^[i] := src^[i + 1]
    else
      dest^[i] := #0;
end;

procedure SysValInt(res: PLongArray; s: PStr; unsigned: LongInt);
var
  code: LongInt;
begin
  res^[0] := ValInt(s^, unsigned <> 0, code);
  res^[1] := code;
end;

procedure SysValReal(res: PValResult; s: PStr);
var
  code: LongInt;
begin
  res^.Value := ValReal(s^, code);
  res^.Code := code;
end;

{ True when t can be written: open for output and no error pending. }
function SysCheckOut(var t: TTextRec): Boolean;
begin
  if SysReady = 0 then
    SysInitStd;
  { Str works whatever input or output error is pending. }
  SysCheckOut := True;
  if SysIsSink(t) then
    exit;
  SysCheckOut := False;
  if not SysIOReady then
    exit;
  if t.Mode <> fmOutput then
  begin
    if t.Mode = fmClosed then
      SysIOError(103)
    else
      SysIOError(105);
    exit;
  end;
  SysCheckOut := True;
end;

{ True when t can be read: open for input and no error pending. }
function SysCheckIn(var t: TTextRec): Boolean;
begin
  if SysReady = 0 then
    SysInitStd;
  SysCheckIn := False;
  if not SysIOReady then
    exit;
  if t.Mode <> fmInput then
  begin
    if t.Mode = fmClosed then
      SysIOError(103)
    else
      SysIOError(104);
    exit;
  end;
  SysCheckIn := True;
end;

procedure SysPutChar(var t: TTextRec; c: Char);
var
  p: PCharBuf;
  k: LongInt;
begin
  k := t.BufPos;
  if k >= t.BufSize then
  begin
    if t.Handle < 0 then
      exit;
    SysFlush(t);
    k := 0;
  end;
  p := t.BufPtr;
  p^[k] := c;
  t.BufPos := k + 1;
end;

procedure SysPutStr(var t: TTextRec; const s: String);
var
  i: LongInt;
begin
  for i := 1 to Length(s) do
    SysPutChar(t, s[i]);
end;

{ width - length blanks, then the text: widths beyond a string's length
  work because the blanks are written one by one. }
procedure SysPutPadded(var t: TTextRec; const s: String; w: LongInt);
var
  n: LongInt;
begin
  if not SysCheckOut(t) then
    exit;
  n := w - Length(s);
  while n > 0 do
  begin
    SysPutChar(t, ' ');
    n := n - 1;
  end;
  SysPutStr(t, s);
end;

procedure SysWriteChar(var t: TTextRec; c, w: LongInt);
var
  s: String;
begin
  s := Chr(c and 255);
  SysPutPadded(t, s, w);
end;

procedure SysWriteSInt(var t: TTextRec; v, w: LongInt);
var
  s: String;
begin
  s := FmtInt(v);
  SysPutPadded(t, s, w);
end;

procedure SysWriteUInt(var t: TTextRec; v, w: LongInt);
var
  s: String;
begin
  s := FmtUInt(v);
  SysPutPadded(t, s, w);
end;

procedure SysWriteBoolean(var t: TTextRec; v, w: LongInt);
var
  s: String;
begin
  s := FmtBool(v);
  SysPutPadded(t, s, w);
end;

procedure SysWriteString(var t: TTextRec; s: PStr; w: LongInt);
begin
  SysPutPadded(t, s^, w);
end;

procedure SysWriteEnum(var t: TTextRec; names: PCharBuf; v, w: LongInt);
var
  s: String;
  at, i, n: LongInt;
begin
  if (v < 0) or (v >= PLong(names)^) then
    SysFatal(107);
  at := 4;
  for i := 1 to v do
    at := at + Ord(names^[at]) + 1;
  n := Ord(names^[at]);
  for i := 1 to n do
    s[i] := names^[at + i];
  { A name is padded after it, as the other Pascal systems do. }
  if w > 255 then
    w := 255;
  for i := n + 1 to w do
    s[i] := ' ';
  if w > n then
    n := w;
  s[0] := Chr(n);
  SysPutPadded(t, s, 0);
end;

procedure SysWritePointer(var t: TTextRec; p, w: LongInt);
var
  s: String;
begin
  s := FmtHex(p, 8);
  s := '$' + s;
  SysPutPadded(t, s, w);
end;

procedure SysWriteReal(var t: TTextRec; x: Double; w, prec, kind: LongInt);
var
  s: String;
begin
  s := FmtRealAs(x, w, prec, kind);
  SysPutPadded(t, s, w);
end;

{ Lines to a terminal and to the error output go out at once. }
procedure SysWriteLine(var t: TTextRec);
begin
  if not SysCheckOut(t) then
    exit;
  SysPutChar(t, #10);
  if t.IsTty <> 0 then
    SysFlush(t)
  else if t.Handle = 2 then
    SysFlush(t);
end;

function SysIsTty(var t: TTextRec): Boolean;
begin
  SysIsTty := t.IsTty <> 0;
end;

{ Standard output goes out at once only when a person is watching. }
procedure SysFlushStd;
begin
  if SysReady = 0 then
    SysInitStd;
  if SysIsTty(Output) then
    SysFlush(Output);
end;

{ Next character without taking it, or -1 at the end of the file. }
function SysPeek(var t: TTextRec): LongInt;
var
  r: LongInt;
  p: PCharBuf;
begin
  if t.BufPos >= t.BufEnd then
  begin
    if t.Flags <> 0 then
    begin
      SysPeek := -1;
      exit;
    end;
    if t.Handle = 0 then
      SysFlush(Output);
    r := SysCall(NrRead, t.Handle, PtrToInt(t.BufPtr), t.BufSize);
    t.BufPos := 0;
    t.BufEnd := 0;
    if r < 0 then
    begin
      SysIOError(100);
      SysPeek := -1;
      exit;
    end;
    if r = 0 then
    begin
      { a terminal may deliver more after an end of file; a file not }
      if t.IsTty = 0 then
        t.Flags := 1;
      SysPeek := -1;
      exit;
    end;
    t.BufEnd := r;
  end;
  p := t.BufPtr;
  r := t.BufPos;
  SysPeek := Ord(p^[r]);
end;

procedure SysSkip(var t: TTextRec);
begin
  t.BufPos := t.BufPos + 1;
end;

{ The next word: blanks and line ends skipped, then everything up to the
  next blank, control character or end of file. }
procedure SysReadToken(var t: TTextRec; var s: String);
var
  c, k: LongInt;
begin
  s := '';
  if not SysCheckIn(t) then
    exit;
  c := SysPeek(t);
  while (c >= 0) and (c <= 32) do
  begin
    SysSkip(t);
    c := SysPeek(t);
  end;
  k := 0;
  while c > 32 do
  begin
    if k < 255 then
    begin
      k := k + 1;
      s[k] := Chr(c);
    end;
    SysSkip(t);
    c := SysPeek(t);
  end;
  s[0] := Chr(k);
end;

procedure SysReadInt(var t: TTextRec; v: PLong);
var
  s: String;
  code, x: LongInt;
begin
  SysReadToken(t, s);
  x := 0;
  if Length(s) > 0 then
  begin
    x := ValInt(s, False, code);
    if code <> 0 then
      SysIOError(106);
  end;
  v^ := x;
end;

procedure SysReadReal(var t: TTextRec; v: PDouble);
var
  s: String;
  code: LongInt;
  x: Double;
begin
  SysReadToken(t, s);
  x := 0.0;
  if Length(s) > 0 then
  begin
    x := ValReal(s, code);
    if code <> 0 then
      SysIOError(106);
  end;
  v^ := x;
end;

{ The rest of the line, without its end, at most maxlen characters. }
procedure SysReadString(var t: TTextRec; s: PStr; maxlen: LongInt);
var
  c, k: LongInt;
begin
  s^[0] := #0;
  if not SysCheckIn(t) then
    exit;
  k := 0;
  c := SysPeek(t);
  while (c >= 0) and (c <> 10) do
  begin
    if k >= maxlen then
      break;
    k := k + 1;
    s^[k] := Chr(c);
    SysSkip(t);
    c := SysPeek(t);
  end;
  s^[0] := Chr(k);
end;

{ One character, the line end included; #26 (end-of-file mark) when
  nothing is left. }
procedure SysReadChar(var t: TTextRec; v: PCharBuf);
var
  c: LongInt;
begin
  c := -1;
  if SysCheckIn(t) then
    c := SysPeek(t);
  if c < 0 then
    v^[0] := #26
  else
  begin
    v^[0] := Chr(c);
    SysSkip(t);
  end;
end;

procedure SysReadLine(var t: TTextRec);
var
  c: LongInt;
begin
  if not SysCheckIn(t) then
    exit;
  c := SysPeek(t);
  while c >= 0 do
  begin
    SysSkip(t);
    if c = 10 then
      exit;
    c := SysPeek(t);
  end;
end;

function SysEof(var t: TTextRec): Boolean;
var
  c: LongInt;
begin
  { a closed file is run-time error 103, one open for output 104 }
  SysEof := True;
  if not SysCheckIn(t) then
    exit;
  c := SysPeek(t);
  SysEof := c < 0;
end;

function SysEoln(var t: TTextRec): Boolean;
var
  c: LongInt;
begin
  SysEoln := True;
  if not SysCheckIn(t) then
    exit;
  c := SysPeek(t);
  if c >= 0 then
    SysEoln := c = 10;
end;

{ Takes blanks and tabs, and line ends too when lines is true; then as
  SysEof or SysEoln. }
function SysSeekText(var t: TTextRec; lines: Boolean): Boolean;
var
  c: LongInt;
begin
  SysSeekText := True;
  if not SysCheckIn(t) then
    exit;
  c := SysPeek(t);
  while (c = 32) or (c = 9) or (lines and ((c = 10) or (c = 13))) do
  begin
    SysSkip(t);
    c := SysPeek(t);
  end;
  if lines then
    SysSeekText := c < 0
  else
    SysSeekText := (c < 0) or (c = 10);
end;

{ A name as a C string at p; its address. }
function SysCString(const name: String; p: PCharBuf): LongInt;
var
  i, n: LongInt;
begin
  n := Length(name);
  for i := 1 to n do
    p^[i - 1] := name[i];
  p^[n] := #0;
  SysCString := PtrToInt(p);
end;

{ A file's name as a C string in PathBuf. }
function SysPath(const name: String): LongInt;
begin
  SysPath := SysCString(name, IntToPtr(AddrOf(PathBuf)));
end;

{ The error of a failed open, erase or rename (a negative error number). }
procedure SysOpenError(r: LongInt);
begin
  if r = -2 then
    SysIOError(2)
  else if r = -20 then
    SysIOError(3)
  else
    SysIOError(5);
end;

procedure SysClose(var t: TTextRec);
var
  r: LongInt;
begin
  if SysReady = 0 then
    SysInitStd;
  if t.Mode = fmClosed then
    exit;
  SysFlush(t);
  if t.Handle > 2 then
    r := SysCall(NrClose, t.Handle, 0, 0);
  t.Mode := fmClosed;
end;

{ Opens the named file (an empty name is the standard input or output). }
procedure SysOpen(var t: TTextRec; mode, flags: LongInt);
var
  r: LongInt;
begin
  SysClose(t);
  if not SysIOReady then
    exit;
  if Length(t.Name) = 0 then
  begin
    if mode = fmInput then
      r := 0
    else
      r := 1;
  end
  else
  begin
    r := SysCall(NrOpen, SysPath(t.Name), flags, 438);
    if r < 0 then
    begin
      SysOpenError(r);
      exit;
    end;
  end;
  t.Handle := r;
  t.Mode := mode;
  t.BufPos := 0;
  t.BufEnd := 0;
  t.Flags := 0;
  t.IsTty := 0;
  t.BufSize := 224;
  t.BufPtr := IntToPtr(AddrOf(t.Buf));
end;

procedure SysAssign(var t: TTextRec; const name: String);
begin
  t.Mode := fmClosed;
  t.Handle := -1;
  t.Name := name;
end;

procedure Assign(var f: Text; const name: String);
begin
  SysAssign(f, name);
end;

procedure Reset(var f: Text);
begin
  SysOpen(f, fmInput, 0);
end;

procedure Rewrite(var f: Text);
begin
  SysOpen(f, fmOutput, 577);
end;

{ The file must exist (write only, at the end; no O_CREAT). }
procedure Append(var f: Text);
begin
  SysOpen(f, fmOutput, 1025);
end;

{ Closing a file that is not open is run-time error 103. }
procedure SysCloseOpen(var t: TTextRec);
begin
  if SysReady = 0 then
    SysInitStd;
  if not SysIOReady then
    exit;
  if t.Mode = fmClosed then
  begin
    SysIOError(103);
    exit;
  end;
  SysClose(t);
end;

procedure Close(var f: Text);
begin
  SysCloseOpen(f);
end;

procedure Flush(var f: Text);
begin
  if SysCheckOut(f) then
    SysFlush(f);
end;

function Eof(var f: Text): Boolean;
begin
  Eof := SysEof(f);
end;

function Eof: Boolean;
begin
  Eof := SysEof(Input);
end;

function Eoln(var f: Text): Boolean;
begin
  Eoln := SysEoln(f);
end;

function Eoln: Boolean;
begin
  Eoln := SysEoln(Input);
end;

function SeekEof(var f: Text): Boolean;
begin
  SeekEof := SysSeekText(f, True);
end;

function SeekEof: Boolean;
begin
  SeekEof := SysSeekText(Input, True);
end;

function SeekEoln(var f: Text): Boolean;
begin
  SeekEoln := SysSeekText(f, False);
end;

function SeekEoln: Boolean;
begin
  SeekEoln := SysSeekText(Input, False);
end;

{ ---- typed and untyped files ---- }
{ A TFileRec is open (fmInOut) or closed; every transfer is a system call
  of whole records, so nothing is buffered. }

function SysFileReady(var f: TFileRec): Boolean;
begin
  SysFileReady := False;
  if not SysIOReady then
    exit;
  if f.Mode <> fmInOut then
  begin
    SysIOError(103);
    exit;
  end;
  SysFileReady := True;
end;

procedure SysFileAssign(var f: TFileRec; const name: String);
begin
  f.Mode := fmClosed;
  f.Handle := -1;
  f.Name := name;
end;

{ Opens the file for reading and writing (flags add creation), closing it
  first when it is open; recsize 0 keeps the record size that is there. }
procedure SysFileOpen(var f: TFileRec; flags, recsize: LongInt);
var
  r: LongInt;
begin
  if not SysIOReady then
    exit;
  if f.Mode = fmInOut then
    r := SysCall(NrClose, f.Handle, 0, 0);
  f.Mode := fmClosed;
  if recsize > 0 then
    f.RecSize := recsize;
  if f.RecSize < 1 then
    f.RecSize := 1;
  r := SysCall(NrOpen, SysPath(f.Name), flags, 438);
  if r < 0 then
  begin
    SysOpenError(r);
    exit;
  end;
  f.Handle := r;
  f.Mode := fmInOut;
end;

procedure SysFileClose(var f: TFileRec);
var
  r: LongInt;
begin
  if not SysFileReady(f) then
    exit;
  r := SysCall(NrClose, f.Handle, 0, 0);
  f.Mode := fmClosed;
end;

{ The file position moved (whence 0: from the start, 1: from here, 2: from
  the end); the new position in bytes, 0 after an error. }
function SysFileSeek(var f: TFileRec; offset, whence: LongInt): LongInt;
var
  r: LongInt;
begin
  SysFileSeek := 0;
  if not SysFileReady(f) then
    exit;
  r := SysCall(NrLseek, f.Handle, offset, whence);
  if r < 0 then
    SysIOError(100)
  else
    SysFileSeek := r;
end;

function SysFilePos(var f: TFileRec): LongInt;
begin
  SysFilePos := SysFileSeek(f, 0, 1) div f.RecSize;
end;

function SysFileSize(var f: TFileRec): LongInt;
var
  here, size, r: LongInt;
begin
  here := SysFileSeek(f, 0, 1);
  size := SysFileSeek(f, 0, 2);
  r := SysFileSeek(f, here, 0);
  SysFileSize := size div f.RecSize;
end;

procedure SysSeek(var f: TFileRec; n: LongInt);
var
  r: LongInt;
begin
  r := SysFileSeek(f, n * f.RecSize, 0);
end;

function SysFileEof(var f: TFileRec): Boolean;
var
  here, size: LongInt;
begin
  here := SysFilePos(f);
  size := SysFileSize(f);
  SysFileEof := here >= size;
end;

procedure SysTruncate(var f: TFileRec);
var
  here, r: LongInt;
begin
  here := SysFileSeek(f, 0, 1);
  if InOutRes <> 0 then
    exit;
  r := SysCall(NrFtruncate, f.Handle, here, 0);
  if r < 0 then
    SysIOError(101);
end;

{ Reads (nr = NrRead) or writes bytes bytes at addr: the number moved,
  short at the end of the file, or -1 when the system call fails. }
function SysTransfer(var f: TFileRec; nr, addr, bytes: LongInt): LongInt;
var
  done, r: LongInt;
begin
  done := 0;
  while done < bytes do
  begin
    r := SysCall(nr, f.Handle, addr + done, bytes - done);
    if r < 0 then
    begin
      SysTransfer := -1;
      exit;
    end;
    if r = 0 then
      break;
    done := done + r;
  end;
  SysTransfer := done;
end;

{ count records moved: their number in done; with done = nil a short
  transfer is an error (100 reading, 101 writing). }
procedure SysBlock(var f: TFileRec; nr, addr, count: LongInt; done: PLong);
var
  n, bytes: LongInt;
begin
  if done <> nil then
    done^ := 0;
  if not SysFileReady(f) then
    exit;
  bytes := count * f.RecSize;
  n := SysTransfer(f, nr, addr, bytes);
  if done <> nil then
    if n >= 0 then
    begin
      done^ := n div f.RecSize;
      exit;
    end;
  if n <> bytes then
    if nr = NrRead then
      SysIOError(100)
    else
      SysIOError(101);
end;

procedure SysReadRecord(var f: TFileRec; v: LongInt);
begin
  SysBlock(f, NrRead, v, 1, nil);
end;

procedure SysWriteRecord(var f: TFileRec; v: LongInt);
begin
  SysBlock(f, NrWrite, v, 1, nil);
end;

{ Erase and Rename work on the name, open or not. }
procedure SysErase(const name: String);
var
  r: LongInt;
begin
  if not SysIOReady then
    exit;
  r := SysCall(NrUnlink, SysPath(name), 0, 0);
  if r < 0 then
    SysOpenError(r);
end;

function SysRename(const name, newname: String): Boolean;
var
  r: LongInt;
  buf: array[0..259] of Char;
begin
  SysRename := False;
  if not SysIOReady then
    exit;
  r := SysCall(NrRename, SysPath(name), SysCString(newname, IntToPtr(AddrOf(buf))), 0);
  if r < 0 then
    SysOpenError(r)
  else
    SysRename := True;
end;

procedure SysEraseText(var t: TTextRec);
begin
  SysErase(t.Name);
end;

procedure SysEraseFile(var f: TFileRec);
begin
  SysErase(f.Name);
end;

procedure SysRenameText(var t: TTextRec; const name: String);
begin
  if SysRename(t.Name, name) then
    t.Name := name;
end;

procedure SysRenameFile(var f: TFileRec; const name: String);
begin
  if SysRename(f.Name, name) then
    f.Name := name;
end;

procedure Assign(var f: UntypedFile; const name: String);
begin
  SysFileAssign(f, name);
end;

procedure Assign(var f: TypedFile; const name: String);
begin
  SysFileAssign(f, name);
end;

{ Reset opens for reading and writing; Rewrite also creates or empties. }
procedure Reset(var f: UntypedFile);
begin
  SysFileOpen(f, 2, 128);
end;

procedure Reset(var f: UntypedFile; recsize: LongInt);
begin
  SysFileOpen(f, 2, recsize);
end;

procedure Reset(var f: TypedFile);
begin
  SysFileOpen(f, 2, 0);
end;

procedure Rewrite(var f: UntypedFile);
begin
  SysFileOpen(f, 578, 128);
end;

procedure Rewrite(var f: UntypedFile; recsize: LongInt);
begin
  SysFileOpen(f, 578, recsize);
end;

procedure Rewrite(var f: TypedFile);
begin
  SysFileOpen(f, 578, 0);
end;

procedure Close(var f: UntypedFile);
begin
  SysFileClose(f);
end;

procedure Close(var f: TypedFile);
begin
  SysFileClose(f);
end;

procedure Seek(var f: UntypedFile; n: LongInt);
begin
  SysSeek(f, n);
end;

procedure Seek(var f: TypedFile; n: LongInt);
begin
  SysSeek(f, n);
end;

function FilePos(var f: UntypedFile): LongInt;
begin
  FilePos := SysFilePos(f);
end;

function FilePos(var f: TypedFile): LongInt;
begin
  FilePos := SysFilePos(f);
end;

function FileSize(var f: UntypedFile): LongInt;
begin
  FileSize := SysFileSize(f);
end;

function FileSize(var f: TypedFile): LongInt;
begin
  FileSize := SysFileSize(f);
end;

function Eof(var f: UntypedFile): Boolean;
begin
  Eof := SysFileEof(f);
end;

function Eof(var f: TypedFile): Boolean;
begin
  Eof := SysFileEof(f);
end;

procedure Truncate(var f: UntypedFile);
begin
  SysTruncate(f);
end;

procedure Truncate(var f: TypedFile);
begin
  SysTruncate(f);
end;

procedure BlockRead(var f: UntypedFile; var buf; count: LongInt);
begin
  SysBlock(f, NrRead, AddrOf(buf), count, nil);
end;

procedure BlockRead(var f: UntypedFile; var buf; count: LongInt; var done: LongInt);
begin
  SysBlock(f, NrRead, AddrOf(buf), count, IntToPtr(AddrOf(done)));
end;

procedure BlockWrite(var f: UntypedFile; var buf; count: LongInt);
begin
  SysBlock(f, NrWrite, AddrOf(buf), count, nil);
end;

procedure BlockWrite(var f: UntypedFile; var buf; count: LongInt; var done: LongInt);
begin
  SysBlock(f, NrWrite, AddrOf(buf), count, IntToPtr(AddrOf(done)));
end;

procedure Erase(var f: Text);
begin
  SysEraseText(f);
end;

procedure Erase(var f: UntypedFile);
begin
  SysEraseFile(f);
end;

procedure Erase(var f: TypedFile);
begin
  SysEraseFile(f);
end;

procedure Rename(var f: Text; const name: String);
begin
  SysRenameText(f, name);
end;

procedure Rename(var f: UntypedFile; const name: String);
begin
  SysRenameFile(f, name);
end;

procedure Rename(var f: TypedFile; const name: String);
begin
  SysRenameFile(f, name);
end;

function IOResult: LongInt;
begin
  IOResult := InOutRes;
  InOutRes := 0;
end;

procedure IOChecks(on: LongInt); assembler; 'iochecks';
asm
  push eax
  mov eax, [on]
  mov [IOCheckOn], eax
  pop eax
end;

procedure ReadRecord(var f: TypedFile; v: Pointer); assembler; 'readrecord';
asm
  pushad
  push dword [v]
  push dword [f]
  call SysReadRecord
  popad
end;

procedure WriteRecord(var f: TypedFile; v: Pointer); assembler; 'writerecord';
asm
  pushad
  push dword [v]
  push dword [f]
  call SysWriteRecord
  popad
end;

{ ---- the labelled entry points of write, writeln, read and readln ---- }
{ Each keeps all registers and hands its arguments on unchanged. }

procedure WriteChar(var f: Text; c: LongInt; w: LongInt); assembler; 'writechar';
asm
  pushad
  push dword [w]
  push dword [c]
  push dword [f]
  call SysWriteChar
  popad
end;

procedure WriteSInt(var f: Text; v: LongInt; w: LongInt); assembler; 'writesint';
asm
  pushad
  push dword [w]
  push dword [v]
  push dword [f]
  call SysWriteSInt
  popad
end;

procedure WriteUInt(var f: Text; v: LongInt; w: LongInt); assembler; 'writeuint';
asm
  pushad
  push dword [w]
  push dword [v]
  push dword [f]
  call SysWriteUInt
  popad
end;

procedure WriteBoolean(var f: Text; v: LongInt; w: LongInt); assembler; 'writeboolean';
asm
  pushad
  push dword [w]
  push dword [v]
  push dword [f]
  call SysWriteBoolean
  popad
end;

procedure WriteString(var f: Text; s: Pointer; w: LongInt); assembler; 'writestring';
asm
  pushad
  push dword [w]
  push dword [s]
  push dword [f]
  call SysWriteString
  popad
end;

procedure WriteEnum(var f: Text; names: Pointer; v: LongInt; w: LongInt); assembler; 'writeenum';
asm
  pushad
  push dword [w]
  push dword [v]
  push dword [names]
  push dword [f]
  call SysWriteEnum
  popad
end;

procedure WritePointer(var f: Text; p: Pointer; w: LongInt); assembler; 'writepointer';
asm
  pushad
  push dword [w]
  push dword [p]
  push dword [f]
  call SysWritePointer
  popad
end;

procedure WriteReal(var f: Text; x: Double; w: LongInt; prec: LongInt); assembler; 'writereal';
asm
  pushad
  push dword 0
  push dword [prec]
  push dword [w]
  push dword [x+4]
  push dword [x]
  push dword [f]
  call SysWriteReal
  popad
end;

procedure WriteRealKind(var f: Text; x: Double; w, prec, kind: LongInt); assembler; 'writerealkind';
asm
  pushad
  push dword [kind]
  push dword [prec]
  push dword [w]
  push dword [x+4]
  push dword [x]
  push dword [f]
  call SysWriteReal
  popad
end;

procedure WriteLine(var f: Text); assembler; 'writeline';
asm
  pushad
  push dword [f]
  call SysWriteLine
  popad
end;

procedure FlushOutput; assembler; 'flushoutput';
asm
  pushad
  call SysFlushStd
  popad
end;

procedure ReadInt(var f: Text; v: Pointer); assembler; 'readint';
asm
  pushad
  push dword [v]
  push dword [f]
  call SysReadInt
  popad
end;

procedure ReadString(var f: Text; s: Pointer; maxlen: LongInt); assembler; 'readstring';
asm
  pushad
  push dword [maxlen]
  push dword [s]
  push dword [f]
  call SysReadString
  popad
end;

procedure ReadReal(var f: Text; v: Pointer); assembler; 'readreal';
asm
  pushad
  push dword [v]
  push dword [f]
  call SysReadReal
  popad
end;

procedure StrTake(s: Pointer; maxlen: LongInt); assembler; 'strtake';
asm
  pushad
  push dword [maxlen]
  push dword [s]
  call SysStrTake
  popad
end;

procedure CharArrayStr(dest, src: Pointer; count, zerobased: LongInt); assembler; 'chararraystr';
asm
  pushad
  push dword [zerobased]
  push dword [count]
  push dword [src]
  push dword [dest]
  call SysCharArrayStr
  popad
end;

procedure StrCharArray(dest, src: Pointer; count, pad: LongInt); assembler; 'strchararray';
asm
  pushad
  push dword [pad]
  push dword [count]
  push dword [src]
  push dword [dest]
  call SysStrCharArray
  popad
end;

procedure ValOrdinal(res: Pointer; s: Pointer; unsigned: LongInt); assembler; 'valint';
asm
  pushad
  push dword [unsigned]
  push dword [s]
  push dword [res]
  call SysValInt
  popad
end;

procedure ValFloat(res: Pointer; s: Pointer); assembler; 'valreal';
asm
  pushad
  push dword [s]
  push dword [res]
  call SysValReal
  popad
end;

procedure ReadChar(var f: Text; v: Pointer); assembler; 'readchar';
asm
  pushad
  push dword [v]
  push dword [f]
  call SysReadChar
  popad
end;

procedure ReadLine(var f: Text); assembler; 'readline';
asm
  pushad
  push dword [f]
  call SysReadLine
  popad
end;

{ ---- heap ---- }

procedure SysHeapStart;
var
  b: LongInt;
begin
  HeapStarted := 1;
  b := SysCall(NrBrk, 0, 0, 0);
  HeapBase := (b + 7) and (-8);
  HeapMem := IntToPtr(HeapBase);
  HeapReset;
end;

{ Address of a new block of size bytes; runtime error 203 when the heap is
  exhausted. }
function SysAlloc(size: LongInt): LongInt;
var
  c: LongInt;
begin
  if HeapStarted = 0 then
    SysHeapStart;
  c := HeapAlloc(size);
  if c = HeapNil then
    SysFatal(203);
  SysAlloc := HeapBase + c * 8;
end;

procedure SysRelease(p: LongInt);
var
  ok: Boolean;
  d: LongInt;
begin
  if p = 0 then
    exit;
  ok := False;
  { The offset, not the address, is compared: blocks may lie past 2 GB. }
  d := p - HeapBase;
  if HeapStarted <> 0 then
    if d > 0 then
      if (d and 7) = 0 then
        ok := HeapDispose(d div 8);
  if not ok then
    SysFatal(204);
end;

procedure SysGetMem(var p: LongInt; size: LongInt);
begin
  if size <= 0 then
    p := 0
  else
    p := SysAlloc(size);
end;

procedure SysFreeMem(var p: LongInt);
begin
  SysRelease(p);
  p := 0;
end;

procedure GetMem(var p: Pointer; size: LongInt); assembler; 'getmem';
asm
  pushad
  push dword [size]
  push dword [p]
  call SysGetMem
  popad
end;

procedure FreeMem(var p: Pointer; size: LongInt); assembler; 'freemem';
asm
  pushad
  push dword [p]
  call SysFreeMem
  popad
end;

procedure FreeMem(var p: Pointer);
begin
  SysFreeMem(LongInt(p));
end;

{ A zero-filled object whose first dword points at its method table. }
function SysNewObject(vmt: PLongArray): LongInt;
var
  size, a: LongInt;
  obj: PLongArray;
begin
  size := vmt^[0];
  if size < 4 then
    size := 4;
  a := SysAlloc(size);
  obj := IntToPtr(a);
  FillChar(obj^, size, 0);
  obj^[0] := PtrToInt(vmt);
  SysNewObject := a;
end;

procedure SysDisposeObject(pp: PLongArray);
begin
  SysRelease(pp^[0]);
  pp^[0] := 0;
end;

procedure CreateObject; assembler; 'createobject';
asm
  push eax
  push ecx
  push edx
  push ebx
  push esi
  call SysNewObject
  mov edi, eax
  mov esi, eax
  pop ebx
  pop edx
  pop ecx
  pop eax
end;

procedure DestroyObject; assembler; 'destroyobject';
asm
  pushad
  push esi
  call SysDisposeObject
  popad
end;

{ ---- strings for compiled code ---- }

procedure SYS_STRCOPY(dest, src: Pointer; maxlen: LongInt); assembler; 'strcopy';
asm
  push esi
  push edi
  push ecx
  push eax
  mov esi, [src]
  mov edi, [dest]
  movzx ecx, byte [esi]
  mov eax, [maxlen]
  cmp ecx, eax
  jbe @fits
  mov ecx, eax
@fits:
  mov byte [edi], cl
  inc esi
  inc edi
  cld
  rep movsb
  pop eax
  pop ecx
  pop edi
  pop esi
end;

procedure SYS_STRCMP(left, right: Pointer); assembler; 'strcmp';
asm
  push esi
  push edi
  push ecx
  push eax
  push edx
  mov esi, [left]
  mov edi, [right]
  movzx eax, byte [esi]
  movzx edx, byte [edi]
  mov ecx, eax
  cmp ecx, edx
  jbe @short
  mov ecx, edx
@short:
  inc esi
  inc edi
  test ecx, ecx
  jz @lengths
  cld
  repe cmpsb
  jnz @done
@lengths:
  cmp eax, edx
@done:
  pop edx
  pop eax
  pop ecx
  pop edi
  pop esi
end;

procedure SYS_STRCAT(dest, src: Pointer); assembler; 'strcat';
asm
  push esi
  push edi
  push ecx
  push eax
  push edx
  mov edi, [dest]
  mov esi, [src]
  movzx eax, byte [edi]
  movzx ecx, byte [esi]
  mov edx, 255
  sub edx, eax
  cmp ecx, edx
  jbe @room
  mov ecx, edx
@room:
  mov edx, eax
  add edx, ecx
  mov byte [edi], dl
  lea edi, [edi+eax+1]
  inc esi
  cld
  rep movsb
  pop edx
  pop eax
  pop ecx
  pop edi
  pop esi
end;

{ ---- sets for compiled code ---- }

procedure SysSetCombine(dest, a, b: PLongArray; op: LongInt);
var
  i: LongInt;
begin
  for i := 0 to 7 do
    if op = 0 then
      dest^[i] := a^[i] or b^[i]
    else if op = 1 then
      dest^[i] := a^[i] and b^[i]
    else
      dest^[i] := a^[i] and not b^[i];
end;

function SysSetRelation(a, b: PLongArray; op: LongInt): Boolean;
var
  i, x: LongInt;
begin
  SysSetRelation := False;
  for i := 0 to 7 do
  begin
    if op = 0 then
      x := a^[i] xor b^[i]
    else
      x := a^[i] and not b^[i];
    if x <> 0 then
      exit;
  end;
  SysSetRelation := True;
end;

procedure SysSetRange(s: PLongArray; lo, hi: LongInt);
var
  v: LongInt;
begin
  if lo < 0 then
    lo := 0;
  if hi > 255 then
    hi := 255;
  for v := lo to hi do
    s^[v shr 5] := s^[v shr 5] or (1 shl (v and 31));
end;

procedure SetCombine(dest, a, b: Pointer; op: LongInt); assembler; 'setcombine';
asm
  pushad
  push dword [op]
  push dword [b]
  push dword [a]
  push dword [dest]
  call SysSetCombine
  popad
end;

procedure SetRelation(a, b: Pointer; op: LongInt); assembler; 'setrelation';
asm
  pushad
  push dword [op]
  push dword [b]
  push dword [a]
  call SysSetRelation
  cmp al, 1
  popad
end;

procedure SetRange(s: Pointer; lo, hi: LongInt); assembler; 'setrange';
asm
  pushad
  push dword [hi]
  push dword [lo]
  push dword [s]
  call SysSetRange
  popad
end;

{ ---- program parameters, halt ---- }

{ argc as found at start-up, checked against the null after argv. }
procedure SysCheckArgs;
var
  a: PLongArray;
  n: LongInt;
begin
  ArgCnt := 0;
  if ArgBase = 0 then
    exit;
  a := IntToPtr(ArgBase);
  n := a^[0];
  if n < 1 then
    exit;
  if n > 65536 then
    exit;
  if a^[n + 1] <> 0 then
    exit;
  ArgCnt := n;
end;

function ParamCount: LongInt;
begin
  if ArgCnt > 0 then
    ParamCount := ArgCnt - 1
  else
    ParamCount := 0;
end;

function ParamStr(i: LongInt): String;
var
  a: PLongArray;
  p: PCharBuf;
  s: String;
  k: LongInt;
begin
  s := '';
  if i >= 0 then
    if i < ArgCnt then
    begin
      a := IntToPtr(ArgBase);
      p := IntToPtr(a^[i + 1]);
      k := 0;
      while p^[k] <> #0 do
      begin
        if k >= 255 then
          break;
        s[k + 1] := p^[k];
        k := k + 1;
      end;
      s[0] := Chr(k);
    end;
  ParamStr := s;
end;

procedure Halt;
begin
  ExitCode := 0;
  SysTerminate(0);
end;

procedure Halt(code: LongInt);
begin
  ExitCode := code;
  SysTerminate(code);
end;

procedure ProgramExit; 'programexit';
begin
  SysTerminate(ExitCode);
end;

{ ---- start-up ---- }

procedure SysInitSignals;
var
  act: TSigAction;
  st: TStackInfo;
  r: LongInt;
begin
  st.SsSp := AddrOf(SigStack);
  st.SsFlags := 0;
  st.SsSize := 16384;
  r := SysCall(NrSigaltstack, AddrOf(st), 0, 0);
  act.Handler := SysHandlerAddr;
  { SA_SIGINFO and SA_ONSTACK }
  act.SaFlags := $08000004;
  act.Restorer := 0;
  act.Mask0 := 0;
  act.Mask1 := 0;
  r := SysCall4(NrRtSigaction, 8, AddrOf(act), 0, 8);
  r := SysCall4(NrRtSigaction, 11, AddrOf(act), 0, 8);
  r := SysCall4(NrRtSigaction, 7, AddrOf(act), 0, 8);
  r := SysCall4(NrRtSigaction, 4, AddrOf(act), 0, 8);
end;

procedure SysCodeEnd; assembler;
asm
  nop
end;

procedure SysTakeBounds; assembler;
asm
  mov eax, SysCodeStart
  mov [RtlStart], eax
  mov eax, SysCodeEnd
  mov [RtlEnd], eax
end;

begin
  SysCaptureArgs;
  SysTakeBounds;
  SysCheckArgs;
  SysInitFPU;
  if SysReady = 0 then
    SysInitStd;
  SysInitSignals;
  ExitCode := 0;
  IOCheckOn := 1;
end.
