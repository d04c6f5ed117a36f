program Strings;
{ string assignment, concatenation with strings and chars, indexing,
  Length, truncation into shorter string types, comparisons, strings as
  value, var and const parameters, and string function results. }
var
  s, t: string;
  short: string[5];
  c: Char;
  i: Integer;

function Reverse(const x: string): string;
var k: Integer;
    r: string;
begin
  r := '';
  for k := Length(x) downto 1 do r := r + x[k];
  Reverse := r;
end;

procedure AddBang(var x: string);
begin
  x := x + '!';
end;

function Shout(x: string): string;
begin
  x := x + x;
  Shout := x;
end;

begin
  s := 'Hello';
  t := s + ', ' + 'world';
  writeln(t, ' ', Length(t));
  c := t[1];
  t[1] := 'J';
  writeln(c, ' ', t);
  short := t;
  writeln(short, ' ', Length(short));
  s := '';
  writeln('empty: [', s, '] ', Length(s));
  for i := 1 to 5 do s := s + Chr(Ord('a') + i - 1);
  writeln(s);
  s := c;
  writeln(s, ' ', Length(s));
  writeln(Reverse('stressed'));
  s := 'wow';
  AddBang(s);
  writeln(s, ' ', Shout(s), ' ', s);
  writeln('abc' < 'abd', ' ', 'abc' < 'ab', ' ', 'b' > 'abc', ' ', 'same' = 'same');
  s := 'apple'; t := 'apples';
  writeln(s < t, ' ', s = t, ' ', s <> t, ' ', t >= s);
  t := 'apple';
  writeln(s = t, ' ', s <= t);
  if s[1] = 'a' then writeln('first char a');
  if s = 'apple' then writeln('equal to constant');
  s := 'x';
  if s = 'x' then writeln('single-char string');
end.
