program HeapOut;
{ the heap grows until the system refuses: with the address space limited
  to 100 MB, blocks of 1 MB are taken until New ends the program with
  run-time error 203. }
{$IFDEF FPC}
uses BaseUnix;
{$ENDIF}
type
  PBlock = ^TBlock;
  TBlock = array[0..262143] of LongInt;
var
  p: PBlock;
  i, taken: LongInt;
{$IFDEF FPC}
  limit: TRLimit;
{$ELSE}
  limit: array[0..1] of LongInt;
{$ENDIF}
begin
{$IFDEF FPC}
  limit.rlim_cur := 100 * 1048576;
  limit.rlim_max := 100 * 1048576;
  FpSetRLimit(RLIMIT_AS, @limit);
{$ELSE}
  limit[0] := 100 * 1048576;
  limit[1] := 100 * 1048576;
  SysCall(75, 9, AddrOf(limit), 0);
{$ENDIF}
  writeln('taking blocks');
  taken := 0;
  for i := 1 to 1000 do
  begin
    New(p);
    p^[0] := i;
    p^[262143] := i;
    taken := taken + 1;
  end;
  writeln('never reached ', taken);
end.
