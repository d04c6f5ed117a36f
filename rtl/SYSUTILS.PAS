{ SYSUTILS.PAS - everyday conversions of numbers and strings and a test for
  files.  A conversion that cannot be done ends the program as an unhandled
  EConvertError would: the message on standard error, exit code 217. }
unit SysUtils;

interface

function IntToStr(v: LongInt): String;
function IntToHex(v: LongInt; digits: LongInt): String;
function StrToInt(const s: String): LongInt;
function StrToIntDef(const s: String; default: LongInt): LongInt;
function UpperCase(const s: String): String;
{ LowerCase of a string or a character is the system unit's. }
function Trim(const s: String): String;
function TrimLeft(const s: String): String;
function TrimRight(const s: String): String;
function FileExists(const name: String): Boolean;

implementation

function IntToStr(v: LongInt): String;
var s: String;
begin
  Str(v, s);
  IntToStr := s;
end;

function IntToHex(v: LongInt; digits: LongInt): String;
const hex: String[16] = '0123456789ABCDEF';
var s: String; u: Cardinal;
begin
  s := '';
  u := Cardinal(v);
  repeat
    s := hex[(u and 15) + 1] + s;
    u := u shr 4;
  until u = 0;
  while Length(s) < digits do s := '0' + s;
  IntToHex := s;
end;

procedure ConvertError(const s: String);
begin
  writeln(ErrOutput, 'EConvertError: "', s, '" is an invalid integer');
  Halt(217);
end;

function StrToInt(const s: String): LongInt;
var v, code: LongInt;
begin
  Val(s, v, code);
  if code <> 0 then ConvertError(s);
  StrToInt := v;
end;

function StrToIntDef(const s: String; default: LongInt): LongInt;
var v, code: LongInt;
begin
  Val(s, v, code);
  if code <> 0 then v := default;
  StrToIntDef := v;
end;

function UpperCase(const s: String): String;
var r: String; i: LongInt;
begin
  r := s;
  for i := 1 to Length(r) do
    if (r[i] >= 'a') and (r[i] <= 'z') then r[i] := Chr(Ord(r[i]) - 32);
  UpperCase := r;
end;

{ Blanks and control characters are trimmed: every character up to ' '. }
function TrimLeft(const s: String): String;
var i: LongInt;
begin
  i := 1;
  while (i <= Length(s)) and (s[i] <= ' ') do Inc(i);
  TrimLeft := Copy(s, i, Length(s) - i + 1);
end;

function TrimRight(const s: String): String;
var n: LongInt;
begin
  n := Length(s);
  while (n > 0) and (s[n] <= ' ') do Dec(n);
  TrimRight := Copy(s, 1, n);
end;

function Trim(const s: String): String;
begin
  Trim := TrimLeft(TrimRight(s));
end;

function FileExists(const name: String): Boolean;
var f: File;
begin
  Assign(f, name);
  {$I-}
  Reset(f, 1);
  {$I+}
  if IOResult = 0 then
  begin
    Close(f);
    FileExists := True;
  end
  else
    FileExists := False;
end;

end.
