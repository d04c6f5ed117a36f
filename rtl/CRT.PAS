{ CRT.PAS - the Crt unit of the LINUX target: the terminal as a screen of
  character cells with colours, a text window, the cursor and a keyboard
  that gives PC key codes.  It draws with ANSI escape sequences, takes over
  what is written to Output (through the system unit's OutputHook), keeps
  the terminal in raw mode while the program runs and restores it through
  ExitProc however the program ends. }
unit Crt;

interface

const
  Black = 0;
  Blue = 1;
  Green = 2;
  Cyan = 3;
  Red = 4;
  Magenta = 5;
  Brown = 6;
  LightGray = 7;
  DarkGray = 8;
  LightBlue = 9;
  LightGreen = 10;
  LightCyan = 11;
  LightRed = 12;
  LightMagenta = 13;
  Yellow = 14;
  White = 15;
  Blink = 128;

var
  { Colours of what is written next: foreground + 16 * background (+ Blink). }
  TextAttr: Byte;
  { The window's corners, 0-based: low byte column, high byte row. }
  WindMin, WindMax: Word;
  ScreenWidth, ScreenHeight: LongInt;

procedure ClrScr;
procedure ClrEol;
procedure GotoXY(x, y: LongInt);
function WhereX: LongInt;
function WhereY: LongInt;
procedure TextColor(color: LongInt);
procedure TextBackground(color: LongInt);
procedure NormVideo;
procedure HighVideo;
procedure LowVideo;
function KeyPressed: Boolean;
function ReadKey: Char;
procedure Delay(ms: LongInt);
procedure Sound(hz: LongInt);
procedure NoSound;
procedure Window(x1, y1, x2, y2: LongInt);

implementation

type
  TCrtBuf = array[0..1073741822] of Char;
  PCrtBuf = ^TCrtBuf;
  TTermios = array[0..8] of LongInt;

const
  { The screen the unit keeps a copy of; a larger terminal is used up to this. }
  MaxCols = 250;
  MaxRows = 100;
  OutSize = 1024;
  NrRead = 3;
  NrWrite = 4;
  NrIoctl = 54;
  NrNanosleep = 162;
  NrPoll = 168;
  NrSignal = 48;
  TCGETS = 21505;
  TCSETS = 21506;
  TIOCGWINSZ = 21523;
  { Input flags off in raw mode: IXON, INLCR, IGNCR (ICRNL stays, so that a
    line read with ReadLn still ends with Enter); local flags off: ICANON,
    ECHO, IEXTEN. }
  RawIFlags = 1216;
  RawLFlags = 32778;
  { PC colour number to ANSI colour number. }
  AnsiColor: array[0..7] of LongInt = (0, 4, 2, 6, 1, 5, 3, 7);
  Esc = #27;

var
  { Cursor, absolute and 1-based; the window, absolute and 1-based. }
  CurX, CurY: LongInt;
  WinX1, WinY1, WinX2, WinY2: LongInt;
  { What the terminal shows: cursor (0 = not known) and attribute. }
  TermX, TermY: LongInt;
  ShownAttr: LongInt;
  ShadowCh: array[1..MaxRows, 1..MaxCols] of Char;
  ShadowAt: array[1..MaxRows, 1..MaxCols] of Byte;
  OutBuf: array[0..OutSize] of Char;
  OutLen: LongInt;
  SavedTermios: TTermios;
  RawMode: Boolean;
  { Keys read ahead: the second byte of an extended code, a pushed-back byte. }
  PendingCode: LongInt;
  PushedByte: LongInt;
  OldExitProc: Pointer;

{ ---- the output buffer ---- }

procedure CrtFlushOut;
var
  r: LongInt;
begin
  if OutLen > 0 then
    r := SysCall(NrWrite, 1, AddrOf(OutBuf), OutLen);
  OutLen := 0;
end;

procedure CrtPut(c: Char);
begin
  if OutLen >= OutSize then
    CrtFlushOut;
  OutBuf[OutLen] := c;
  OutLen := OutLen + 1;
end;

procedure CrtPutStr(const s: String);
var
  i: LongInt;
begin
  for i := 1 to Length(s) do
    CrtPut(s[i]);
end;

procedure CrtPutNum(n: LongInt);
var
  s: String;
begin
  Str(n, s);
  CrtPutStr(s);
end;

{ A control sequence: Esc, "[" and s. }
procedure CrtPutCsi(const s: String);
begin
  CrtPut(Esc);
  CrtPut('[');
  CrtPutStr(s);
end;

{ ---- the terminal's cursor and colours ---- }

procedure CrtMoveTo(x, y: LongInt);
begin
  if (x = TermX) and (y = TermY) then
    exit;
  CrtPutCsi('');
  CrtPutNum(y);
  CrtPut(';');
  CrtPutNum(x);
  CrtPut('H');
  TermX := x;
  TermY := y;
end;

procedure CrtSetAttr(a: LongInt);
var
  fg: LongInt;
begin
  if a = ShownAttr then
    exit;
  ShownAttr := a;
  CrtPutCsi('0');
  if a <> LightGray then
  begin
    fg := AnsiColor[a and 7];
    if (a and 8) <> 0 then
      fg := fg + 90
    else
      fg := fg + 30;
    CrtPut(';');
    CrtPutNum(fg);
    CrtPut(';');
    CrtPutNum(40 + AnsiColor[(a shr 4) and 7]);
    if (a and Blink) <> 0 then
      CrtPutStr(';5');
  end;
  CrtPut('m');
end;

{ The terminal's cursor where the program's is, and everything sent. }
procedure CrtSync;
begin
  if CurX <= ScreenWidth then
    CrtMoveTo(CurX, CurY);
  CrtFlushOut;
end;

{ One cell drawn and remembered. }
procedure CrtCell(x, y: LongInt; c: Char; a: LongInt);
begin
  ShadowCh[y, x] := c;
  ShadowAt[y, x] := a;
  CrtMoveTo(x, y);
  CrtSetAttr(a);
  CrtPut(c);
  TermX := x + 1;
  if TermX > ScreenWidth then
    TermX := 0;
end;

{ ---- the window ---- }

function CrtFullWidth: Boolean;
begin
  CrtFullWidth := (WinX1 = 1) and (WinX2 = ScreenWidth);
end;

procedure CrtClearCells(x1, x2, y: LongInt);
var
  x: LongInt;
begin
  for x := x1 to x2 do
  begin
    ShadowCh[y, x] := ' ';
    ShadowAt[y, x] := TextAttr;
  end;
end;

{ Row y of the window from column x on drawn blank in the current colours. }
procedure CrtBlankRow(x, y: LongInt);
var
  i: LongInt;
begin
  CrtClearCells(x, WinX2, y);
  CrtMoveTo(x, y);
  CrtSetAttr(TextAttr);
  if WinX2 = ScreenWidth then
    CrtPutCsi('K')
  else
  begin
    for i := x to WinX2 do
      CrtPut(' ');
    TermX := 0;
  end;
end;

{ The window moved up one row: the terminal scrolls a region of full rows;
  a narrower window is drawn again from the copy. }
procedure CrtScrollUp;
var
  x, y: LongInt;
begin
  for y := WinY1 to WinY2 - 1 do
    for x := WinX1 to WinX2 do
    begin
      ShadowCh[y, x] := ShadowCh[y + 1, x];
      ShadowAt[y, x] := ShadowAt[y + 1, x];
    end;
  if CrtFullWidth then
  begin
    CrtClearCells(WinX1, WinX2, WinY2);
    CrtSetAttr(TextAttr);
    CrtPutCsi('');
    CrtPutNum(WinY1);
    CrtPut(';');
    CrtPutNum(WinY2);
    CrtPut('r');
    TermX := 0;
    CrtMoveTo(1, WinY2);
    CrtPut(#10);
    CrtPutCsi('r');
    TermX := 0;
    exit;
  end;
  for y := WinY1 to WinY2 - 1 do
    for x := WinX1 to WinX2 do
      CrtCell(x, y, ShadowCh[y, x], ShadowAt[y, x]);
  CrtBlankRow(WinX1, WinY2);
end;

procedure CrtNewLine;
begin
  CurX := WinX1;
  if CurY < WinY2 then
    CurY := CurY + 1
  else
    CrtScrollUp;
end;

procedure CrtWriteChar(c: Char);
begin
  if c = #7 then
    CrtPut(c)
  else if c = #8 then
  begin
    if CurX > WinX1 then
      CurX := CurX - 1;
  end
  else if c = #10 then
    CrtNewLine
  else if c = #13 then
    CurX := WinX1
  else
  begin
    CrtCell(CurX, CurY, c, TextAttr);
    CurX := CurX + 1;
    if CurX > WinX2 then
      CrtNewLine;
  end;
end;

{ The system unit's OutputHook: what the program wrote to Output. }
procedure CrtWrite(p: PCrtBuf; n: LongInt);
var
  i: LongInt;
begin
  for i := 0 to n - 1 do
    CrtWriteChar(p^[i]);
  CrtSync;
end;

{ Before the unit draws: what the program wrote so far is on the screen. }
procedure CrtBegin;
begin
  Flush(Output);
end;

procedure CrtSetWindowVars;
begin
  WindMin := (WinY1 - 1) * 256 + WinX1 - 1;
  WindMax := (WinY2 - 1) * 256 + WinX2 - 1;
end;

procedure Window(x1, y1, x2, y2: LongInt);
begin
  if (x1 < 1) or (y1 < 1) or (x1 > x2) or (y1 > y2) then
    exit;
  if (x2 > ScreenWidth) or (y2 > ScreenHeight) then
    exit;
  CrtBegin;
  WinX1 := x1;
  WinY1 := y1;
  WinX2 := x2;
  WinY2 := y2;
  CrtSetWindowVars;
  CurX := x1;
  CurY := y1;
  CrtSync;
end;

procedure ClrScr;
var
  y: LongInt;
begin
  CrtBegin;
  for y := WinY1 to WinY2 do
    CrtBlankRow(WinX1, y);
  CurX := WinX1;
  CurY := WinY1;
  CrtSync;
end;

procedure ClrEol;
begin
  CrtBegin;
  if CurX <= WinX2 then
    CrtBlankRow(CurX, CurY);
  CrtSync;
end;

procedure GotoXY(x, y: LongInt);
var
  ax, ay: LongInt;
begin
  ax := WinX1 + x - 1;
  ay := WinY1 + y - 1;
  if (x < 1) or (y < 1) or (ax > WinX2) or (ay > WinY2) then
    exit;
  CrtBegin;
  CurX := ax;
  CurY := ay;
  CrtSync;
end;

function WhereX: LongInt;
begin
  CrtBegin;
  WhereX := CurX - WinX1 + 1;
end;

function WhereY: LongInt;
begin
  CrtBegin;
  WhereY := CurY - WinY1 + 1;
end;

procedure TextColor(color: LongInt);
begin
  TextAttr := (TextAttr and 112) or (color and 143);
end;

procedure TextBackground(color: LongInt);
begin
  TextAttr := (TextAttr and 143) or ((color and 7) shl 4);
end;

procedure NormVideo;
begin
  TextAttr := LightGray;
end;

procedure HighVideo;
begin
  TextAttr := TextAttr or 8;
end;

procedure LowVideo;
begin
  TextAttr := TextAttr and 247;
end;

{ ---- the keyboard ---- }

{ True when a byte can be read from the standard input within ms
  milliseconds (-1: wait as long as it takes). }
function CrtWaitInput(ms: LongInt): Boolean;
var
  fds: array[0..1] of LongInt;
begin
  fds[0] := 0;
  fds[1] := 1;
  CrtWaitInput := SysCall(NrPoll, AddrOf(fds), 1, ms) > 0;
end;

{ The next byte of the standard input, or -1 when none came within ms
  milliseconds or the input has ended. }
function CrtGetByte(ms: LongInt): LongInt;
var
  b: array[0..3] of Char;
begin
  CrtGetByte := -1;
  if PushedByte >= 0 then
  begin
    CrtGetByte := PushedByte;
    PushedByte := -1;
    exit;
  end;
  if ms >= 0 then
    if not CrtWaitInput(ms) then
      exit;
  if SysCall(NrRead, 0, AddrOf(b), 1) = 1 then
    CrtGetByte := Ord(b[0]);
end;

{ The PC code of the key whose escape sequence ended in final, with first
  number n ("ESC [ n ~"), or 0 for a sequence this unit does not know. }
function CrtKeyCode(final: Char; n: LongInt): LongInt;
begin
  CrtKeyCode := 0;
  case final of
    'A': CrtKeyCode := 72;
    'B': CrtKeyCode := 80;
    'C': CrtKeyCode := 77;
    'D': CrtKeyCode := 75;
    'H': CrtKeyCode := 71;
    'F': CrtKeyCode := 79;
    'P': CrtKeyCode := 59;
    'Q': CrtKeyCode := 60;
    'R': CrtKeyCode := 61;
    'S': CrtKeyCode := 62;
    '~':
      case n of
        1, 7: CrtKeyCode := 71;
        2: CrtKeyCode := 82;
        3: CrtKeyCode := 83;
        4, 8: CrtKeyCode := 79;
        5: CrtKeyCode := 73;
        6: CrtKeyCode := 81;
        11, 12, 13, 14, 15: CrtKeyCode := n + 48;
        17, 18, 19, 20, 21: CrtKeyCode := n + 47;
        23, 24: CrtKeyCode := n + 110;
      end;
  end;
end;

{ After an Esc byte: the code of the key whose sequence follows, or 0 for
  the Esc key itself. }
function CrtEscape: LongInt;
var
  c, n: LongInt;
  more: Boolean;
begin
  CrtEscape := 0;
  c := CrtGetByte(30);
  if c < 0 then
    exit;
  if (c <> 91) and (c <> 79) then
  begin
    PushedByte := c;
    exit;
  end;
  { the first number counts; modifiers after ";" are passed over }
  n := 0;
  more := True;
  repeat
    c := CrtGetByte(30);
    if c = 59 then
      more := False
    else if more and (c >= 48) and (c <= 57) then
      n := n * 10 + c - 48;
  until (c < 48) or (c > 59);
  if c >= 64 then
    CrtEscape := CrtKeyCode(Chr(c), n);
end;

function KeyPressed: Boolean;
begin
  CrtBegin;
  KeyPressed := (PendingCode >= 0) or (PushedByte >= 0) or CrtWaitInput(0);
end;

function ReadKey: Char;
var
  c: LongInt;
begin
  CrtBegin;
  if PendingCode >= 0 then
  begin
    ReadKey := Chr(PendingCode);
    PendingCode := -1;
    exit;
  end;
  c := CrtGetByte(-1);
  if c = 27 then
  begin
    PendingCode := CrtEscape;
    if PendingCode > 0 then
      c := 0
    else
      PendingCode := -1;
  end
  else if c = 127 then
    c := 8
  else if c = 10 then
    c := 13
  else if c < 0 then
    c := 26;
  ReadKey := Chr(c);
end;

{ ---- time and sound ---- }

procedure Delay(ms: LongInt);
var
  ts: array[0..1] of LongInt;
  r: LongInt;
begin
  CrtBegin;
  if ms <= 0 then
    exit;
  ts[0] := ms div 1000;
  ts[1] := (ms mod 1000) * 1000000;
  r := SysCall(NrNanosleep, AddrOf(ts), 0, 0);
end;

{ The terminal has no tone of a given pitch: the bell stands for it. }
procedure Sound(hz: LongInt);
begin
  CrtBegin;
  CrtPut(#7);
  CrtFlushOut;
end;

procedure NoSound;
begin
end;

{ ---- start and end ---- }

{ The terminal as it was, however the program ends. }
procedure CrtExit;
var
  r: LongInt;
begin
  OutputHook := nil;
  ExitProc := OldExitProc;
  CrtSetAttr(LightGray);
  CrtSync;
  if RawMode then
    r := SysCall(NrIoctl, 0, TCSETS, AddrOf(SavedTermios));
end;

{ Ctrl-C and the signals that end a program from outside end it through
  Halt, so that the terminal is restored; the exit code is 128 + the
  signal number, as the shell reports a program killed by it. }
procedure CrtBreak(sig: LongInt);
begin
  Halt(128 + sig);
end;

{ Entered by the kernel with the signal number at [esp+4]. }
procedure CrtSignalEntry; assembler;
asm
  push dword [esp+4]
  call CrtBreak
end;

function CrtSignalAddr: LongInt; assembler;
asm
  mov eax, CrtSignalEntry
end;

procedure CrtCatchSignals;
var
  r: LongInt;
begin
  r := SysCall(NrSignal, 1, CrtSignalAddr, 0);
  r := SysCall(NrSignal, 2, CrtSignalAddr, 0);
  r := SysCall(NrSignal, 3, CrtSignalAddr, 0);
  r := SysCall(NrSignal, 15, CrtSignalAddr, 0);
end;

function CrtExitAddr: Pointer; assembler;
asm
  mov eax, CrtExit
end;

function CrtWriteAddr: Pointer; assembler;
asm
  mov eax, CrtWrite
end;

procedure CrtScreenSize;
var
  ws: array[0..1] of LongInt;
begin
  ScreenWidth := 80;
  ScreenHeight := 25;
  if SysCall(NrIoctl, 1, TIOCGWINSZ, AddrOf(ws)) < 0 then
    exit;
  if (ws[0] and 65535) > 0 then
    ScreenHeight := ws[0] and 65535;
  if (ws[0] shr 16) > 0 then
    ScreenWidth := ws[0] shr 16;
  if ScreenHeight > MaxRows then
    ScreenHeight := MaxRows;
  if ScreenWidth > MaxCols then
    ScreenWidth := MaxCols;
end;

procedure CrtEnterRaw;
var
  t: TTermios;
  r: LongInt;
begin
  RawMode := SysCall(NrIoctl, 0, TCGETS, AddrOf(SavedTermios)) >= 0;
  if not RawMode then
    exit;
  t := SavedTermios;
  t[0] := t[0] and not RawIFlags;
  t[3] := t[3] and not RawLFlags;
  { VTIME 0, VMIN 1 }
  t[5] := (t[5] and 65535) or 16777216;
  r := SysCall(NrIoctl, 0, TCSETS, AddrOf(t));
end;

{ Where the terminal's cursor stands, asked with a cursor position report
  ("ESC [ row ; col R"); the top left corner when nobody answers. }
procedure CrtAskCursor;
var
  c, row, col: LongInt;
  ws: TTermios;
begin
  CurX := 1;
  CurY := 1;
  if not RawMode then
    exit;
  if SysCall(NrIoctl, 1, TCGETS, AddrOf(ws)) < 0 then
    exit;
  CrtPutCsi('6n');
  CrtFlushOut;
  if CrtGetByte(500) <> 27 then
    exit;
  if CrtGetByte(100) <> 91 then
    exit;
  row := 0;
  col := 0;
  repeat
    c := CrtGetByte(100);
    if (c >= 48) and (c <= 57) then
      row := row * 10 + c - 48;
  until (c < 48) or (c > 57);
  if c <> 59 then
    exit;
  repeat
    c := CrtGetByte(100);
    if (c >= 48) and (c <= 57) then
      col := col * 10 + c - 48;
  until (c < 48) or (c > 57);
  if (c <> 82) or (row < 1) or (col < 1) then
    exit;
  if (row <= ScreenHeight) and (col <= ScreenWidth) then
  begin
    CurX := col;
    CurY := row;
    TermX := col;
    TermY := row;
  end;
end;

procedure CrtInit;
var
  x, y: LongInt;
begin
  CrtScreenSize;
  for y := 1 to MaxRows do
    for x := 1 to MaxCols do
    begin
      ShadowCh[y, x] := ' ';
      ShadowAt[y, x] := LightGray;
    end;
  TextAttr := LightGray;
  ShownAttr := LightGray;
  WinX1 := 1;
  WinY1 := 1;
  WinX2 := ScreenWidth;
  WinY2 := ScreenHeight;
  CrtSetWindowVars;
  PendingCode := -1;
  PushedByte := -1;
  OutLen := 0;
  TermX := 0;
  TermY := 0;
  CrtEnterRaw;
  if RawMode then
    CrtCatchSignals;
  CrtAskCursor;
  OldExitProc := ExitProc;
  ExitProc := CrtExitAddr;
  OutputHook := CrtWriteAddr;
end;

begin
  CrtInit;
end.
