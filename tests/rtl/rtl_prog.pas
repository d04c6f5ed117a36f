program RtlProg;
{ Exercises the system unit through a compiled program: formatted output,
  strings, numbers read from standard input, a text file, the heap and the
  exit code.  run_zyk_checks.sh compares what it prints with the output of
  the same program built by the reference compiler. }
type
  PNode = ^TNode;
  TNode = record
    value: LongInt;
    next: PNode;
  end;
var
  i, n, code, sum: LongInt;
  b: Boolean;
  c: Char;
  s, t: String;
  x, y: Double;
  f: Text;
  head, p: PNode;
begin
  { integers, characters, booleans and strings with and without widths }
  for i := -2 to 2 do
    writeln(i, '|', i:4, '|', i * 1000000:12, '|');
  writeln(2147483647, ' ', -2147483647 - 1);
  b := True;
  writeln(b, ' ', not b, ' ', b:6, '|', False:2, '|');
  c := 'z';
  writeln(c, c:3, '|', 'abc':5, '|', 'abc':1, '|');
  { reals: the default form, a width, fixed notation }
  x := 3.14159265358979;
  writeln(x);
  writeln(-x:12, '|', x:0:3, '|', x:10:2, '|', x:1:0, '|');
  y := 1.0;
  y := y / 3.0;
  writeln(y:0:10, ' ', y * 3:0:1, ' ', Sqrt(2.0):0:6);
  writeln(Trunc(-2.7), ' ', Round(2.5), ' ', Round(3.5), ' ', Frac(2.25):0:2);
  { strings }
  s := 'Hello, world';
  writeln(Length(s), ' ', Pos('world', s), ' ', Copy(s, 1, 5), '|');
  t := s;
  Delete(t, 6, 7);
  Insert(' there', t, 6);
  writeln(t);
  Str(-1234, t);
  writeln(t, ' ', UpCase('q'));
  Val('  42', n, code);
  writeln(n, ' ', code);
  Val('4x2', n, code);
  writeln(n, ' ', code);
  Val('2.5e3', x, code);
  writeln(x:0:1, ' ', code);
  { standard input: numbers and a line }
  sum := 0;
  read(n);
  for i := 1 to n do
  begin
    read(code);
    sum := sum + code;
  end;
  readln;
  readln(s);
  read(x);
  writeln('sum=', sum, ' line=[', s, '] real=', x:0:4);
  { a text file written and read back }
  Assign(f, 'rtl_prog.tmp');
  Rewrite(f);
  writeln(f, 'first line');
  writeln(f, 12345:8);
  Close(f);
  Reset(f);
  readln(f, s);
  read(f, n);
  writeln('file: [', s, '] ', n, ' ', Eof(f));
  Close(f);
  { the heap: a list built and taken apart }
  head := nil;
  for i := 1 to 100 do
  begin
    New(p);
    p^.value := i;
    p^.next := head;
    head := p;
  end;
  sum := 0;
  while head <> nil do
  begin
    p := head;
    sum := sum + p^.value;
    head := p^.next;
    Dispose(p);
  end;
  writeln('heap sum=', sum);
  Halt(3);
end.
