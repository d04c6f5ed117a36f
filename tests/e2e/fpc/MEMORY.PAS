program Memory;
{ GetMem and FreeMem of untyped blocks, FillChar and Move on arrays,
  records and strings, and many allocations and releases. }
type
  TBuf = array[0..15] of Byte;
  PBuf = ^TBuf;
  TRec = record
    a: Integer;
    s: string[7];
  end;
var
  p: Pointer;
  b: PBuf;
  src, dst: TBuf;
  r1, r2: TRec;
  s, t: string;
  i, sum: Integer;
  list: array[1..50] of PBuf;
begin
  GetMem(p, SizeOf(TBuf));
  b := p;
  FillChar(b^, SizeOf(TBuf), 7);
  sum := 0;
  for i := 0 to 15 do sum := sum + b^[i];
  writeln('filled sum ', sum);
  FreeMem(p, SizeOf(TBuf));
  for i := 0 to 15 do src[i] := i * 3;
  FillChar(dst, SizeOf(dst), 0);
  Move(src[4], dst[0], 5);
  for i := 0 to 7 do write(dst[i], ' ');
  writeln;
  Move(src, dst, SizeOf(src));
  writeln(dst[15], ' ', dst[0]);
  r1.a := 99; r1.s := 'record';
  Move(r1, r2, SizeOf(TRec));
  writeln(r2.a, ' ', r2.s);
  s := 'abcdef';
  t := '';
  Move(s, t, 4);
  writeln(t, ' ', Length(t));
  FillChar(s[2], 3, Ord('*'));
  writeln(s);
  for i := 1 to 50 do
  begin
    New(list[i]);
    FillChar(list[i]^, SizeOf(TBuf), i);
  end;
  sum := 0;
  for i := 1 to 50 do sum := sum + list[i]^[i mod 16];
  for i := 50 downto 1 do Dispose(list[i]);
  writeln('heap sum ', sum);
  for i := 1 to 1000 do
  begin
    GetMem(p, 1000);
    FreeMem(p, 1000);
  end;
  GetMem(p, 64);
  FillChar(p^, 64, 1);
  FreeMem(p);
  writeln('done');
end.
