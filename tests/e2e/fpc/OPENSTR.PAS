program OpenStr;
{ Open arrays of strings and characters: joining, searching, counting,
  string literals and constructors for an array of Char, an array of Char
  where a string is wanted (up to its first #0), and overloads that
  differ only in the element type. }
var
  names: array[1..5] of string;
  short: array[0..2] of string[10];
  letters: array[1..6] of Char;
  i: Integer;

function Join(const parts: array of string; const sep: string): string;
var
  i: Integer;
  r: string;
begin
  r := '';
  for i := 0 to High(parts) do
  begin
    if i > 0 then r := r + sep;
    r := r + parts[i];
  end;
  Join := r;
end;

function IndexOf(const parts: array of string; const key: string): Integer;
var
  i: Integer;
begin
  IndexOf := -1;
  for i := High(parts) downto 0 do
    if parts[i] = key then IndexOf := i;
end;

function Longest(const parts: array of string): string;
var
  i: Integer;
  best: string;
begin
  best := '';
  for i := 0 to High(parts) do
    if Length(parts[i]) > Length(best) then best := parts[i];
  Longest := best;
end;

function Vowels(const cs: array of Char): Integer;
var
  i, n: Integer;
begin
  n := 0;
  for i := 0 to High(cs) do
    if (cs[i] = 'a') or (cs[i] = 'e') or (cs[i] = 'i') or (cs[i] = 'o') or (cs[i] = 'u') then
      Inc(n);
  Vowels := n;
end;

function AsString(const cs: array of Char): string;
var
  i: Integer;
  s: string;
begin
  s := '';
  for i := 0 to High(cs) do
    s := s + cs[i];
  AsString := s;
end;

procedure Upper(var cs: array of Char);
var
  i: Integer;
begin
  for i := 0 to High(cs) do
    if (cs[i] >= 'a') and (cs[i] <= 'z') then
      cs[i] := Chr(Ord(cs[i]) - 32);
end;

function Shout(const cs: array of Char): string;
var
  i: Integer;
  s: string;
  function Again: string;
  begin
    Again := cs;
  end;
begin
  s := cs;
  for i := 1 to Length(s) do
    s[i] := UpCase(s[i]);
  if cs = 'hi' then s := s + '?';
  Shout := s + '/' + Again + '/' + cs;
end;

procedure Describe(const v: array of Integer);
begin
  writeln('integers: ', Length(v));
end;

procedure Describe(const v: array of Char);
begin
  writeln('chars: ', Length(v), ' ', AsString(v));
end;

procedure Describe(const v: array of string);
begin
  writeln('strings: ', Length(v), ' ', Join(v, '+'));
end;

begin
  names[1] := 'Ada'; names[2] := 'Niklaus'; names[3] := 'Edsger';
  names[4] := 'Grace'; names[5] := 'Ken';
  writeln(Join(names, ', '));
  writeln(Join(['one', 'two', 'three'], '/'));
  writeln(Join(['x', names[4], 'y' + 'z'], ''));
  writeln('[', Join([], '-'), ']');
  writeln(IndexOf(names, 'Grace'), ' ', IndexOf(names, 'Bob'), ' ', IndexOf(['a', 'b', 'a'], 'a'));
  writeln(Longest(names), ' ', Longest(['ab', 'abc', 'a']));
  for i := 1 to 6 do letters[i] := Chr(Ord('a') + i * 3 mod 7);
  writeln(AsString(letters), ' ', Vowels(letters));
  Upper(letters);
  writeln(AsString(letters));
  writeln(Vowels('education'), ' ', Vowels(''), ' ', Vowels('q'), ' ', Vowels(['o', 'k']));
  writeln(AsString('literal'), '|', AsString(['c', 'h', Chr(65)]), '|');
  Describe([1, 2, 3]);
  Describe(letters);
  Describe(names);
  Describe('text');
  short[0] := 'short'; short[1] := 'strings'; short[2] := 'too';
  for i := 0 to 2 do names[i + 1] := short[i];
  writeln(Join(names, ' '));
  writeln(Shout('hello'), ' ', Shout('hi'), ' ', Shout(['a', #0, 'b']), ' ', Shout(letters));
  writeln(Length(Shout('')), ' ', Pos('C', Shout(letters)));
end.
