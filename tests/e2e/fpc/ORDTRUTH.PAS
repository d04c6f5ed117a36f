program OrdTruth;
{ Ord and Byte of a truth value made by a comparison are 0 or 1 in all 32
  bits, whatever the register held before (a negative SmallInt loaded
  sign-extended); Odd of a constant is a constant, so not Ord of it is a
  bitwise not of an integer. }
var
  a: SmallInt;
  g, r: LongInt;
  w: Word;

procedure Show(v: LongInt);
begin
  write(v, ' ');
end;

procedure Inner(a: SmallInt);
begin
  Show(not Ord((85.0 < 4.0) or (a < g)));
  Show(Ord(a < g) + 1000);
  Show(Byte(a > g) * 3);
  writeln;
end;

begin
  a := -5;
  g := 2;
  Show(not Ord(a < g));
  Show(not Ord(a > g));
  Show(Ord(a < g) shl 4);
  Show(Byte(a = g) or 256);
  r := Ord(a <> g);
  Show(r);
  w := 65535;
  Show(w xor Ord(a < g));
  writeln;
  Inner(-30000);
  Inner(7);
  Show(not Ord(Odd(10)));
  Show(not Ord(Odd(255)));
  Show(LongInt(not Ord(Odd(a + 1))) shl 8);
  Show(Ord(Odd(-3)) + Ord(not Odd(4)));
  writeln;
end.
