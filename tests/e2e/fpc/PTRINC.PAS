program PtrInc;
{ Inc and Dec of pointers move them by the size of what they point to. }
type
  TRec = record a, b: LongInt; c: Word; end;
  PRec = ^TRec;
var
  arr: array[0..9] of LongInt;
  recs: array[0..3] of TRec;
  p: ^LongInt;
  pc: PChar;
  pr: PRec;
  s: string;
  i, n: Integer;
  q: Pointer;
begin
  for i := 0 to 9 do arr[i] := i * 10;
  p := @arr[0];
  Inc(p); write(p^, ' ');
  Inc(p, 3); write(p^, ' ');
  n := 2; Inc(p, n); write(p^, ' ');
  Dec(p); write(p^, ' ');
  Dec(p, n); writeln(p^);
  s := 'hello';
  pc := @s[1];
  Inc(pc); write(pc^);
  Inc(pc, 2); writeln(pc^);
  for i := 0 to 3 do begin recs[i].a := i; recs[i].b := i * i; recs[i].c := 7; end;
  pr := @recs[0];
  Inc(pr, 3); write(pr^.b, ' ');
  Dec(pr); writeln(pr^.b);
  q := @arr[0];
  Inc(q, 8);
  writeln(PLongInt(q)^);
end.
