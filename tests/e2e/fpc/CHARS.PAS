program Chars;
{ characters: Ord and Chr, comparisons, character constants written as
  #n, Succ/Pred on chars, and chars as parameters and results. }
const
  Tab = #9;
  Star = '*';
var
  c, d: Char;
  i: Integer;

function NextLetter(c: Char): Char;
begin
  if c = 'z' then NextLetter := 'a' else NextLetter := Succ(c);
end;

procedure Swap(var a, b: Char);
var t: Char;
begin
  t := a; a := b; b := t;
end;

begin
  c := 'A';
  writeln(c, ' ', Ord(c), ' ', Chr(66), ' ', Chr(Ord(c) + 2));
  d := Star;
  writeln(Ord(Tab), ' ', d, ' ', #65#66, ' ', Ord(#255), ' ', Ord(Star));
  d := Pred(c);
  writeln(d, ' ', c > d, ' ', c = 'A', ' ', 'a' < 'b');
  writeln(NextLetter('y'), NextLetter('z'));
  d := 'q';
  Swap(c, d);
  writeln(c, d);
  for i := 0 to 25 do
    if i mod 5 = 0 then write(Chr(Ord('a') + i));
  writeln;
  c := 'm';
  if (c >= 'a') and (c <= 'z') then writeln('lower case');
  writeln(Ord('0') + 7, ' ', Chr(Ord('0') + 7));
  i := Ord(c) - Ord('a');
  writeln(i);
end.
