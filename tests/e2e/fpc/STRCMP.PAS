program StrCmp;
{ comparisons of strings with strings and with chars, in conditions
  and as values: equal and unequal lengths, prefixes, the empty string,
  and chars above 127. }
var
  s, t: string;
  c: Char;
  b: Boolean;

procedure Cmp(const a: string; ch: Char);
begin
  writeln('[', a, '] ', ch, ': ', a = ch, ' ', a <> ch, ' ', a < ch, ' ', a > ch, ' ', a <= ch, ' ', a >= ch);
end;

begin
  s := 'x'; c := 'x';
  b := s = c;
  writeln(b, ' ', s = 'x', ' ', c = s, ' ', s <> 'y', ' ', 'x' = s);
  Cmp('x', 'x');
  Cmp('ab', 'a');
  Cmp('zb', 'x');
  Cmp('a', 'b');
  t := 'junk';
  t := '';
  Cmp(t, 'a');
  Cmp('', #0);
  s := 'abc'; t := 'abd';
  writeln(s < t, ' ', s > t, ' ', s = t, ' ', t >= s, ' ', s <= s);
  t := 'ab';
  writeln(s < t, ' ', s > t, ' ', t < s);
  t := '';
  writeln(t < s, ' ', s > t, ' ', t = '', ' ', t <> s);
  s := #200'a'; t := 'a'#200;
  writeln(s > t, ' ', s < t, ' ', #200 > 'a');
  if s = #200'a' then writeln('high char equal');
  c := #200;
  if c > 'z' then writeln('char above z');
end.
