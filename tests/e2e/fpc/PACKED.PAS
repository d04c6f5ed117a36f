program PackedT;
{ PACKED before records, arrays, sets and files; a packed record has the
  same size everywhere. }
type
  TRec = packed record
    name: string[20];
    count: LongInt;
    flag: Boolean;
  end;
  TBits = packed array[0..7] of Boolean;
  TDigits = packed set of 0..9;
var
  r: TRec;
  b: TBits;
  d: TDigits;
  f: packed file of Byte;
  i: Integer;
  x: Byte;
begin
  r.name := 'packed'; r.count := 42; r.flag := True;
  writeln(SizeOf(TRec), ' ', r.name, ' ', r.count, ' ', r.flag);
  for i := 0 to 7 do b[i] := Odd(i);
  for i := 0 to 7 do write(Ord(b[i]));
  writeln;
  d := [1, 3, 5];
  writeln(3 in d, ' ', 4 in d);
  Assign(f, 'PACKED.DAT'); Rewrite(f);
  x := 7; Write(f, x);
  Close(f); Reset(f); Read(f, x); Close(f); Erase(f);
  writeln(x);
end.
