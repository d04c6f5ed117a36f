{ Freeing a pointer the heap never handed out stops the program with
  run-time error 204, even when the bytes before it look like a block
  header: here they hold a plausible length and the mark of older heaps. }
program HeapFrg;
type
  PLongs = ^TLongs;
  TLongs = array[0..15] of LongInt;
var
  p, q: PLongs;
  i: LongInt;
begin
  GetMem(p, 64);
  for i := 0 to 15 do p^[i] := -2;
  p^[2] := 2;
  q := PLongs(LongInt(p) + 16);
  writeln('freeing a pointer into the block');
  FreeMem(q, 8);
  writeln('not reached');
end.
