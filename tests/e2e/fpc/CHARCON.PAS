program CharCon;
{ a character constant stays a character: written, concatenated, compared,
  used as a case label and given to Ord and Succ }
const Star = '*'; A = 'a';
var c: Char; s: String;
begin
  c := Star; writeln(c, Star, A, Ord(A), ' ', Succ(A));
  s := Star + A + 'x'; writeln(s, ' ', Length(s));
  if c = Star then writeln('eq');
  case c of Star: writeln('star'); A: writeln('a'); end;
end.
