program CharCat;
{ joining chars with + gives a string: two char variables, two char
  constants, chars and string constants mixed, and a char joined to
  itself in a loop. }
var
  c, d: Char;
  s: string;
  i: Integer;
begin
  c := 'a'; d := 'b';
  s := c + d;
  writeln(s, ' ', Length(s));
  s := 'X' + 'Y';
  writeln(s, ' ', Length(s));
  s := c + 'Y' + d;
  writeln(s);
  writeln(c + d, d + c);
  s := '';
  for i := 1 to 3 do s := s + c + d;
  writeln(s);
end.
