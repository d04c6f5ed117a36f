program Enums;
{ enumerated types: Ord, Succ, Pred, comparisons, assignment, enumeration
  parameters and results, and loops over an enumeration. }
type
  TSuit = (Clubs, Diamonds, Hearts, Spades);
var
  s, t: TSuit;
  n: Integer;

function Next(x: TSuit): TSuit;
begin
  if x = Spades then Next := Clubs else Next := Succ(x);
end;

function IsRed(x: TSuit): Boolean;
begin
  IsRed := (x = Diamonds) or (x = Hearts);
end;

begin
  s := Hearts;
  writeln(Ord(s), ' ', Ord(Succ(s)), ' ', Ord(Pred(s)), ' ', Ord(Spades));
  t := Next(Next(s));
  writeln(Ord(t), ' ', t < s, ' ', t = Diamonds, ' ', s >= Hearts);
  n := 0;
  for s := Clubs to Spades do
    if IsRed(s) then n := n + 1;
  writeln('red suits: ', n);
  n := 0;
  for s := Spades downto Diamonds do n := n * 10 + Ord(s);
  writeln(n);
  s := Clubs;
  Inc(s);
  writeln(Ord(s));
  Dec(s);
  writeln(Ord(s), ' ', s = Clubs);
  writeln(SizeOf(TSuit));
end.
