program SetConst;
{ sets of char: size, assignment of set constants with single members
  and ranges, the empty set, and copying one set variable to another;
  the bits are inspected through a byte array laid over the set. }
type
  TChars = set of Char;
var
  s, t: TChars;
  bytes: array[0..31] of Byte absolute s;
  i: Integer;

procedure Dump;
var k: Integer;
begin
  for k := 0 to 31 do
    if bytes[k] <> 0 then write(k, ':', bytes[k], ' ');
  writeln;
end;

begin
  writeln(SizeOf(TChars));
  s := ['A', 'a'..'c', '0'];
  Dump;
  s := [];
  Dump;
  t := ['x'..'z', #0, #255];
  s := t;
  Dump;
  s := ['a'..'z'];
  Dump;
  i := 0;
  while i < 32 do begin bytes[i] := 0; Inc(i); end;
  Dump;
end.
