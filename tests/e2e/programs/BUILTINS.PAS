program Builtins;
{ The built-in procedures and functions, the write formats, and Halt with
  an exit code (an integer constant against the overloads Halt/Halt(n)). }
type
  PRec = ^TRec;
  TRec = record
    a: Integer;
    b: Byte;
  end;
  Color = (Red, Green, Blue);
var
  i: Integer;
  b: Byte;
  w: Word;
  si: ShortInt;
  sm: SmallInt;
  c: Char;
  s: string;
  s5: string[5];
  r: Real;
  sg: Single;
  ok: Boolean;
  p, q: PRec;
  col: Color;
begin
  i := 10; b := 250; w := 65000; si := -100; sm := -30000; c := 'm';
  inc(i); dec(b); inc(w, 500); dec(si, 28); inc(sm, -2768);
  writeln(i, ' ', b, ' ', w, ' ', si, ' ', sm);
  inc(b, i);
  writeln('byte wraps: ', b);
  inc(c);
  writeln(c, ' ', Succ(c), ' ', Pred(c), ' ', Succ(i), ' ', Pred(5));
  col := Green;
  inc(col);
  writeln(Ord(col), ' ', Ord(Succ(Red)));
  s := 'hello';
  s5 := 'truncated';
  writeln(Length(s), ' ', Length(s5), ' ', s5, ' ', Length(''), ' ', Length(s + s));
  writeln('[', i:5, '] [', -i:5, '] [', c:3, '] [', s:8, '] [', true:6, '] [', false, ']');
  writeln(b, ' ', w, ' ', si, ' ', sm, ' ', 'x', 'y', 'z');
  r := 3.14159;
  sg := 2.5;
  writeln(r:0:2, ' ', r:8:3, ' ', -r:0:4, ' ', sg:0:1, ' ', r * 2:0:0, ' ', i / 4:0:2);
  ok := i > 5;
  writeln(ok, ' ', not ok, ' ', i = 11);
  p := nil;
  writeln(Assigned(p));
  New(p);
  p^.a := 1234;
  p^.b := 56;
  writeln(Assigned(p), ' ', p^.a, ' ', p^.b);
  q := p;
  ok := Assigned(q);
  if ok then writeln('q assigned');
  Dispose(p);
  writeln(Ord('A'), ' ', Chr(66), ' ', SizeOf(Byte), ' ', SizeOf(Integer));
  writeln('halting');
  Halt(3);
  writeln('not reached');
end.
