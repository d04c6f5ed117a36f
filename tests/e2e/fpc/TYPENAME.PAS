program TypeName;
{ The system unit's other names for its types, and its pointer types. }
var
  s: ShortString;
  p: PInteger;
  i: Integer;
  q: PPointer;
  pp: Pointer;
  b: PByte;
  w: PWord;
  l: PLongInt;
  c: PCardinal;
  f: PBoolean;
  ok: Boolean;
  n: SizeInt;
  k: PtrInt;
  u: NativeUInt;
begin
  s := 'abc';
  i := 5;
  p := @i;
  p^ := p^ + 1;
  pp := @i;
  q := @pp;
  b := PByte(q^);
  n := b^;
  w := PWord(p);
  l := PLongInt(p);
  c := PCardinal(p);
  ok := True;
  f := @ok;
  k := -7;
  u := 4000000000;
  writeln(s, ' ', i, ' ', n, ' ', w^, ' ', l^, ' ', c^, ' ', f^, ' ', k, ' ', u);
end.
