program StrEdge;
{ edge cases of the string routines: zero and negative counts and
  indexes, empty strings, results cut at 255 characters, Val with signs,
  spaces and bad characters, and Str of the extreme integers. }
var
  s, t: string;
  n, code, i: Integer;
begin
  s := 'abcdef';
  writeln('[', Copy(s, 0, 3), '][', Copy(s, 3, -1), '][', Copy(s, 6, 1), '][', Copy(s, 7, 1), '][', Copy('', 1, 5), ']');
  writeln(Pos('', s), ' ', Pos('abcdefg', s), ' ', Pos('f', s), ' ', Pos('cd', 'cdcd'), ' ', Pos('x', ''));
  t := s; Delete(t, 0, 2); writeln('[', t, ']');
  t := s; Delete(t, 2, 0); writeln('[', t, ']');
  t := s; Delete(t, 1, 6); writeln('[', t, '] ', Length(t));
  t := s; Delete(t, 6, 5); writeln('[', t, ']');
  t := ''; Insert('xy', t, 1); writeln('[', t, ']');
  t := s; Insert('', t, 3); writeln('[', t, ']');
  t := s; Insert('Z', t, 0); writeln('[', t, ']');
  s := '';
  for i := 1 to 250 do s := s + 'a';
  t := s;
  Insert('0123456789', t, 5);
  writeln(Length(t), ' ', t[5], t[14], t[15], ' ', t[255]);
  t := s + '0123456789';
  writeln(Length(t), ' ', t[255]);
  Val('  42', n, code); writeln(n, ' ', code);
  Val('+17', n, code); writeln(n, ' ', code);
  Val('-0', n, code); writeln(n, ' ', code);
  Val('', n, code); writeln(code);
  Val('12 ', n, code); writeln(code);
  Val('9z9', n, code); writeln(code);
  Val('2147483647', n, code); writeln(n, ' ', code);
  Val('-2147483648', n, code); writeln(n, ' ', code);
  Str(2147483647, t); writeln(t);
  Str(-2147483647 - 1, t); writeln(t);
end.
