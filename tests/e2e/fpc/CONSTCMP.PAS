program ConstCmp;
{ Comparisons of character and string constants are constants, so Ord of
  them is an integer (not Ord('z' >= 'B') is -2), compared byte by byte; a
  constant of 128..255 or 32768..65535 in and / or / xor with a Byte or Word
  is of that type, and so are Ord of a character or a truth variable and
  the length of a string, so not of the result keeps its width. }
var
  s: String;
  b: Byte;
  w: Word;
  sh: ShortInt;
  c: Char;
  t: Boolean;
  u: String[15];
begin
  s := 'x';
  b := 0;
  w := 0;
  sh := 0;
  c := #0;
  t := False;
  u := '';
  writeln(not Ord('z' >= 'B'), ' ', not Ord('b' < 'a'), ' ', not Ord('abc' < 'abd'), ' ', not Ord('ab' = 'ab'));
  writeln('a' < 'ab', ' ', 'ab' > 'a', ' ', '' < 'a', ' ', 'b' <= 'b', ' ', #200 > 'z', ' ', 'abc' <> 'abc');
  writeln(('Ydbd' > s) = ('c' = '#'), ' ', Ord(('c' = '#') = ('Ydbd' > s)));
  if 'q' > 'p' then writeln('yes') else writeln('no');
  writeln(not (255 and b), ' ', not (255 xor b), ' ', not (b or 200), ' ', not (128 and b), ' ', not (127 and b));
  writeln(not (65535 and w), ' ', not (40000 xor w), ' ', not (255 and w), ' ', not (40000 and b), ' ', not (300 and b));
  writeln(not (255 and sh), ' ', not 200, ' ', not (255 and 255), ' ', not (b and 255 and 255), ' ', not ((b + 0) and 255));
  writeln(not (b xor Ord('a')), ' ', not (b and Ord(c)), ' ', not (Ord(c) and 255), ' ', not (Ord(c) or Ord(t)));
  writeln(not (w xor Ord(c)), ' ', not (b xor Ord(#200)), ' ', not (Ord(t) xor 0), ' ', not Ord(c));
  writeln(not Length(s), ' ', not Length(u), ' ', not Length(s + 'de'), ' ', not Length('abc'), ' ', not (Length(s) and b));
  writeln(not (Length(s) xor 255), ' ', not Length(Copy(s, 1, 1)), ' ', not (Length(s) + 0), ' ', not Length(c));
end.
