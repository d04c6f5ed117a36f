program OffsetOf;
{ The offset-of idiom: the address of a field reached through a nil pointer. }
type
  PRec = ^TRec;
  TRec = record
    a: LongInt;
    b: LongInt;
    d: array[0..3] of Word;
    c: Char;
  end;
var
  r: TRec;
begin
  writeln(LongInt(@PRec(nil)^.a));
  writeln(LongInt(@PRec(nil)^.b));
  writeln(LongInt(@PRec(nil)^.d));
  writeln(LongInt(@PRec(nil)^.d[2]));
  writeln(LongInt(@PRec(nil)^.c));
  writeln(LongInt(@r.c) - LongInt(@r) = LongInt(@PRec(nil)^.c));
end.
