program SetOps;
type
  TColor = (Red, Green, Blue, Yellow, Black);
  TColors = set of TColor;
  TChars = set of Char;
  TSmall = set of 0..31;
const
  Primary: TColors = [Red, Green, Blue];
  Vowels: TChars = ['a', 'e', 'i', 'o', 'u'];
var
  c: TColors;
  s, t: TChars;
  n: TSmall;
  ch: Char;
  i, k: Integer;
  col: TColor;
begin
  c := [Red, Blue];
  if Red in c then writeln('red in');
  if not (Green in c) then writeln('green out');
  c := c + [Green];
  if c = Primary then writeln('primary');
  c := c - [Red];
  if c <= Primary then writeln('subset');
  if not (Primary <= c) then writeln('not superset');
  if Primary >= c then writeln('superset');
  Include(c, Black);
  Exclude(c, Green);
  for col := Red to Black do
    if col in c then write(Ord(col), ' ');
  writeln;
  s := ['a'..'z', '_'];
  k := 0;
  for ch := #0 to #255 do
    if ch in s then k := k + 1;
  writeln('letters ', k);
  t := s * Vowels;
  for ch := 'a' to 'z' do
    if ch in t then write(ch);
  writeln;
  t := s - Vowels - ['x'..'z'];
  k := 0;
  for ch := 'a' to 'z' do
    if ch in t then k := k + 1;
  writeln('consonants ', k);
  if t <> s then writeln('differ');
  if Vowels <= s then writeln('vowels are letters');
  i := 5;
  k := 9;
  n := [1, i, k];
  n := n + [20..22];
  for i := 0 to 31 do
    if i in n then write(i, ' ');
  writeln;
  s := [];
  ch := 'q';
  s := [ch, 'A'..'C', Chr(Ord(ch) + 1)];
  for ch := #0 to #255 do
    if ch in s then write(ch);
  writeln;
  i := 3;
  k := 6;
  s := [Chr(i + 64)..Chr(k + 64)];
  for ch := 'A' to 'Z' do
    if ch in s then write(ch);
  writeln;
  for i := -2 to 300 do
    if i in [0..3, 7, 10..12, 250..255] then write(i, ' ');
  writeln;
  ch := 'e';
  writeln(ch in Vowels, ' ', 'b' in Vowels, ' ', ch in ['a'..'f']);
  Include(s, 'z');
  Exclude(s, 'C');
  writeln('z' in s, ' ', 'C' in s, ' ', 'D' in s);
  n := [];
  if n = [] then writeln('empty');
  Include(n, 31);
  writeln(31 in n, ' ', 30 in n);
end.
