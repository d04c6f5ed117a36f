{ Disposing a block twice (through a copy of its pointer) stops the
  program with run-time error 204 instead of corrupting the heap. }
program HeapDbl;
type
  PRec = ^TRec;
  TRec = record a, b: LongInt end;
var
  p, q, r: PRec;
begin
  New(p);
  New(r);
  q := p;
  Dispose(p);
  writeln('first dispose done');
  Dispose(q);
  writeln('not reached');
end.
