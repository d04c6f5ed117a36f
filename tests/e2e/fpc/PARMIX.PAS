program ParMix;
{ a mixed run of calls: routines with value, var and const parameters of
  integer, byte, char, real, string, boolean and record types, nested
  routines reading the first parameter, actuals that are variables,
  array elements, constants and expressions; each call prints what it
  received, the globals are printed at the end. }
type TRec = record a: Integer; s: string[6]; end;
var
  g0: Real;
  g1: Boolean;
  g2: Boolean;
  g3: TRec;
  g4: Boolean;
  g5: Integer;
  ga: array[1..3] of Integer;
procedure P0(var a0: Char);
begin
  write('0:', a0);
  a0 := UpCase(a0);
  writeln;
end;
procedure P1(a0: Integer; var a1: Integer; var a2: Real);
  procedure Inner;
  begin
    write('inner ', a0, ' ');
  end;
begin
  write('1:', a0, ' ', a1, ' ', a2:0:2);
  Inner;
  a0 := a0 * 2 - 1;
  a1 := a1 * 2 - 1;
  a2 := a2 / 4;
  writeln;
end;
procedure P2(var a0: Char; const a1: TRec);
begin
  write('2:', a0, ' ', a1.a, ',', a1.s);
  a0 := UpCase(a0);
  writeln;
end;
procedure P3(var a0: TRec);
  procedure Inner;
  begin
    write('inner ', a0.a, ',', a0.s, ' ');
  end;
begin
  write('3:', a0.a, ',', a0.s);
  Inner;
  a0.a := a0.a + 1; a0.s := a0.s + 'r';
  writeln;
end;
begin
  g0 := 13.3;
  g1 := True;
  g2 := False;
  g3.a := 3; g3.s := 'rec';
  g4 := False;
  g5 := -802;
  ga[1] := 10; ga[2] := 20; ga[3] := 30;
  P3(g3);
  P3(g3);
  P1(ga[1], ga[2], g0);
  P3(g3);
  P1(150, g5, g0);
  P1(-833, g5, g0);
  P3(g3);
  P3(g3);
  writeln(g0:0:2, ' ', g1, ' ', g2, ' ', g3.a, ',', g3.s, ' ', g4, ' ', g5, ' ', ga[1], ' ', ga[2]);
end.
