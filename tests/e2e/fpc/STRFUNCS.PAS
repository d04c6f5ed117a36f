program StrFuncs;
{ the string routines of the system unit: Copy, Pos, Delete, Insert, Str,
  Val, UpCase, including the edge cases at the ends of the string. }
var
  s, t: string;
  n, code: Integer;
  r: Real;
  i: Integer;
begin
  s := 'The quick brown fox';
  writeln('[', Copy(s, 5, 5), '] [', Copy(s, 17, 10), '] [', Copy(s, 30, 2), '] [', Copy(s, 1, 0), ']');
  writeln(Pos('quick', s), ' ', Pos('fox', s), ' ', Pos('cat', s), ' ', Pos('T', s));
  t := s;
  Delete(t, 4, 6);
  writeln('[', t, ']');
  Delete(t, 10, 100);
  writeln('[', t, ']');
  Delete(t, 50, 1);
  writeln('[', t, ']');
  t := 'abcdef';
  Insert('XY', t, 3);
  writeln(t);
  Insert('<', t, 1);
  Insert('>', t, 100);
  writeln(t);
  Str(12345, t);
  writeln(t, ' ', Length(t));
  Str(-7, t);
  writeln(t);
  Str(0, t);
  writeln(t);
  Val('321', n, code);
  writeln(n, ' ', code);
  Val('-45', n, code);
  writeln(n, ' ', code);
  Val('12x4', n, code);
  writeln(code);
  Val('2.5', r, code);
  writeln(r:0:2, ' ', code);
  s := 'Mixed Case 123 xyz';
  t := '';
  for i := 1 to Length(s) do t := t + UpCase(s[i]);
  writeln(t);
  writeln(UpCase('a'), UpCase('Z'), UpCase('1'));
end.
