program Misc;
{ case on characters, enumerations and call results, New as a function,
  const pointer parameters, and calls in the middle of expressions. }
type
  Color = (Red, Green, Blue, White);
  PNode = ^TNode;
  TNode = object
    value: Integer;
    next: PNode;
    constructor Init(v: Integer; n: PNode);
    function Sum: Integer;
  end;

constructor TNode.Init(v: Integer; n: PNode);
begin
  value := v;
  next := n;
end;

function TNode.Sum: Integer;
begin
  if next = nil then Sum := value else Sum := value + next^.Sum;
end;

function Letter(n: Integer): Char;
begin
  Letter := Chr(Ord('a') + n);
end;

function Kind(c: Char): string;
begin
  case c of
    'a', 'e', 'i', 'o', 'u': Kind := 'vowel';
    'y': Kind := 'sometimes';
  else
    Kind := 'consonant';
  end;
end;

function NameOf(c: Color): string;
begin
  case c of
    Red: NameOf := 'red';
    Green: NameOf := 'green';
    Blue: NameOf := 'blue';
  else
    NameOf := '?';
  end;
end;

function Deref(const p: PNode): Integer;
begin
  Deref := p^.value;
end;

function Lim: Byte;
begin
  Lim := 3;
end;

function Square(x: Integer): Integer;
begin
  Square := x * x;
end;

var
  i, a, b: Integer;
  c: Color;
  ch: Char;
  list: PNode;

begin
  for i := 0 to 5 do write(Kind(Letter(i)), ' ');
  writeln;
  case Letter(24) of
    'y': writeln('y from a call');
  end;
  for c := Red to White do write(NameOf(c), ' ');
  writeln;
  for ch := 'x' downto 'v' do write(ch);
  writeln;
  list := New(PNode, Init(3, nil));
  list := New(PNode, Init(2, list));
  list := New(PNode, Init(1, list));
  writeln('sum ', list^.Sum, ' first ', Deref(list), ' second ', Deref(list^.next));
  a := 3; b := 4;
  writeln(a * b + Square(a + b) - Square(b) * (a - Square(1)));
  i := Square(Square(2)) + Square(a) * Square(b);
  writeln(i);
  { end values of other sizes, computed once }
  b := 2;
  for i := 1 to Lim do write(i, ' ');
  for i := 1 to b + 1 do write(i, ' ');
  a := -1;
  for i := 0 downto a do write(i, ' ');
  writeln;
end.
