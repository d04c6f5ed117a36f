program CharArr;
{ Characters and arrays of characters: character constants, Length of
  constants in constant expressions and bounds, arrays of characters
  initialised from strings, written, compared, joined, copied, assigned
  and read as strings (indexed from 0: up to the first #0). }
const
  C = 'a';
  Greeting = 'hello';
  LC = Length(C);
  LG = Length(Greeting) * 2 + LC;
  A: array[1..5] of Char = 'hello';
  Z: array[0..4] of Char = 'world';
  Short: array[1..6] of Char = 'ab';
  One: array[1..1] of Char = 'q';
  Grid: array[1..2, 1..3] of Char = ('abc', 'def');
  Named: array[0..5] of Char = Greeting;
type
  TBuf = array[1..Length(Greeting)] of Integer;
  TName = array[0..9] of Char;
  TPerson = record
    name: TName;
    age: Integer;
  end;
  PName = ^TName;
const
  Boss: TPerson = (name: 'Ada'; age: 36);
var
  b: TBuf;
  s: string;
  z0: array[0..9] of Char;
  o: array[1..6] of Char;
  i: Integer;
  x, y: array[1..3] of Char;
  ch: Char;
  pn: PName;
  person: TPerson;

procedure ShowValue(t: string);
begin
  writeln('value [', t, '] ', Length(t));
end;

procedure ShowConst(const t: string);
begin
  writeln('const [', t, '] ', Length(t));
end;

procedure Local;
var
  l: array[0..7] of Char;
  k: Integer;
  t: string;
begin
  for k := 0 to 7 do l[k] := Chr(Ord('A') + k);
  l[5] := #0;
  writeln('[', l, ']');
  t := l;
  writeln(t, ' ', Length(t));
  writeln(Copy(l, 2, 3));
  if l = 'ABCDE' then writeln('local equal');
end;

begin
  writeln(C, ' ', LC, ' ', LG, ' ', SizeOf(b), ' ', Ord(C));
  writeln(A[1], A[5], ' ', A, ' ', Z, ' ', Named, '|');
  for i := 1 to 6 do write(Ord(Short[i]), ' ');
  writeln;
  writeln(One, ' ', Grid[1], ' ', Grid[2], ' ', Grid[2, 2]);
  writeln('[', A:8, '] [', Z:3, ']');
  { assignment }
  s := A; writeln(s, ' ', Length(s));
  s := Z; writeln(s, ' ', Length(s));
  for i := 0 to 9 do z0[i] := Chr(Ord('a') + i);
  z0[3] := #0;
  s := z0; writeln(s, ' ', Length(s));
  for i := 1 to 6 do o[i] := Chr(Ord('a') + i);
  o[3] := #0;
  s := o; writeln(Length(s), ' ', Ord(s[3]));
  { comparisons }
  writeln(A = 'hello', ' ', 'world' = Z, ' ', Z <> 'world', ' ', A < 'help', ' ', z0 = 'abc', ' ', o = 'bc');
  { joining, Copy, Pos, parameters }
  s := '<' + A + '>' + Z;
  writeln(s);
  writeln(Copy(A, 2, 3), ' ', Copy(Z, 4, 10), ' ', Copy(z0, 1, 9));
  writeln(Pos('l', A), ' ', Pos('rl', Z), ' ', Pos('d', z0));
  ShowValue(A);
  ShowConst(Z);
  ShowValue(z0);
  { fields and pointers }
  writeln(Boss.name, ' ', Boss.age);
  person := Boss;
  person.name[3] := 'm';
  person.name[4] := #0;
  writeln(person.name, ' ', person.name = 'Adam');
  New(pn);
  pn^ := person.name;
  writeln(pn^, ' ', Copy(pn^, 2, 2));
  Dispose(pn);
  Local;
  { strings and characters stored into arrays of characters }
  x := 'abc';
  y := x;
  writeln(x, ' ', y);
  z0 := 'de';
  for i := 0 to 4 do write(Ord(z0[i]), ' ');
  writeln;
  s := 'hello';
  x := s;
  writeln(x);
  x := 'q';
  for i := 1 to 3 do write(Ord(x[i]), ' ');
  writeln;
  s := 'ab';
  x := s + 'c';
  ch := 'b';
  writeln(x, ' ', x = ch, ' ', ch + x, ' ', x > s);
  y := 'abd';
  writeln(x = y, ' ', x < y, ' ', x <> y, ' ', x + y, ' ', Z + A);
  y := x;
  writeln(x = y);
  person.name := 'Grace';
  writeln(person.name, ' ', Length(person.name));
  { read into arrays of characters: at most their length (from 0, one less) }
  readln(x);
  for i := 1 to 3 do write(Ord(x[i]), ' ');
  writeln;
  readln(z0);
  for i := 0 to 9 do write(Ord(z0[i]), ' ');
  writeln;
  readln(person.name);
  writeln(person.name, '|');
  read(x);
  readln(y);
  writeln(x, '|', y);
end.
