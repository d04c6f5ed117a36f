unit ArrUtil;
{ Routines of open array parameters, called from another module: the
  elements' address and the last index cross the unit file. }
interface
type
  TPair = record key: string[8]; value: Integer; end;
function Total(const a: array of Integer): Integer;
procedure Reverse(var a: array of Integer);
function Biggest(const a: array of TPair): string;
function Spell(const a: array of Char): string;
implementation
function Total(const a: array of Integer): Integer;
var
  i, s: Integer;
begin
  s := 0;
  for i := 0 to Length(a) - 1 do
    s := s + a[i];
  Total := s;
end;
procedure Reverse(var a: array of Integer);
var
  i, t: Integer;
begin
  for i := 0 to Length(a) div 2 - 1 do
  begin
    t := a[i];
    a[i] := a[Length(a) - 1 - i];
    a[Length(a) - 1 - i] := t;
  end;
end;
function Biggest(const a: array of TPair): string;
var
  i, best: Integer;
begin
  best := 0;
  for i := 1 to Length(a) - 1 do
    if a[i].value > a[best].value then best := i;
  Biggest := a[best].key;
end;
function Spell(const a: array of Char): string;
var
  i: Integer;
  s: string;
begin
  s := '';
  for i := 0 to Length(a) - 1 do
    s := s + a[i] + '.';
  Spell := s;
end;
end.
