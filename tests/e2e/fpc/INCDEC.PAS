program IncDec;
{ Inc and Dec with and without an amount on variables of each integer
  size, on chars, array elements, record fields and through pointers;
  Succ and Pred of integers. }
type
  TRec = record
    n: Integer;
    b: Byte;
  end;
var
  i: Integer;
  b: Byte;
  w: Word;
  si: ShortInt;
  c: Char;
  a: array[1..3] of Integer;
  r: TRec;
  p: ^Integer;
  k: Integer;
begin
  i := 10; b := 10; w := 10; si := 10; c := 'a';
  Inc(i); Inc(b); Inc(w); Inc(si); Inc(c);
  writeln(i, ' ', b, ' ', w, ' ', si, ' ', c);
  Inc(i, 100); Inc(b, 200); Inc(w, 1000); Dec(si, 30); Inc(c, 2);
  writeln(i, ' ', b, ' ', w, ' ', si, ' ', c);
  k := 5;
  Dec(i, k); Dec(b, k); Dec(w, k * 2);
  writeln(i, ' ', b, ' ', w);
  b := 255; Inc(b);
  w := 0; Dec(w);
  writeln(b, ' ', w);
  a[1] := 1; a[2] := 2; a[3] := 3;
  Inc(a[2], 40); Dec(a[3]);
  writeln(a[1], ' ', a[2], ' ', a[3]);
  r.n := 7; r.b := 1;
  Inc(r.n, r.b); Dec(r.b);
  writeln(r.n, ' ', r.b);
  New(p);
  p^ := 50;
  Inc(p^, 5); Dec(p^, 20);
  writeln(p^);
  Dispose(p);
  i := 0;
  for k := 1 to 10 do Inc(i, k);
  writeln(i, ' ', Succ(i), ' ', Pred(i), ' ', Succ(-1), ' ', Pred(0));
end.
