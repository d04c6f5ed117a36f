{ The $M directive limits the heap to n bytes: with 1 MB, the sixteenth block of
  64 KB (each block also has its header) no longer fits and New stops the
  program with run-time error 203. }
program HeapLim;
{$M 1048576}
type
  PBlock = ^TBlock;
  TBlock = array[0..16383] of LongInt;
var
  p: PBlock;
  i: LongInt;
begin
  for i := 1 to 20 do
  begin
    New(p);
    p^[0] := i;
    writeln('block ', i);
  end;
  writeln('not reached');
end.
