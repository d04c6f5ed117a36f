program StrMix;
{ a long mixed sequence of string operations on three strings (one of
  them short): Copy, Insert and Delete with indexes and counts at and
  beyond the ends, Pos, joins that reach 255 characters, comparisons,
  Val and Str; each step prints the three strings. }
var s, t: string; u: string[7]; n, code: Integer;
begin
  s := 'abcdefghij'; t := 'QY'; u := 'short';
  t := t + 'q';
  writeln(0, ' [', s, '] [', t, '] [', u, ']');
  write(Length(s), ',', Length(t), ',', Length(u), ' ');
  writeln(1, ' [', s, '] [', t, '] [', u, ']');
  write(Length(s), ',', Length(t), ',', Length(u), ' ');
  writeln(2, ' [', s, '] [', t, '] [', u, ']');
  Delete(s, 30, 2);
  writeln(3, ' [', s, '] [', t, '] [', u, ']');
  write(Length(s), ',', Length(t), ',', Length(u), ' ');
  writeln(4, ' [', s, '] [', t, '] [', u, ']');
  Delete(s, 256, 2);
  writeln(5, ' [', s, '] [', t, '] [', u, ']');
  write(Length(s), ',', Length(t), ',', Length(u), ' ');
  writeln(6, ' [', s, '] [', t, '] [', u, ']');
  Delete(s, 1, 0);
  writeln(7, ' [', s, '] [', t, '] [', u, ']');
  if Length(s) > 0 then s[1] := UpCase(s[1]);
  writeln(8, ' [', s, '] [', t, '] [', u, ']');
  n := Pos(t, s); write(n, ' ');
  writeln(9, ' [', s, '] [', t, '] [', u, ']');
  s := s + t;
  writeln(10, ' [', s, '] [', t, '] [', u, ']');
  Val(Copy(s, 1, 3), n, code); write(n, ':', code, ' ');
  writeln(11, ' [', s, '] [', t, '] [', u, ']');
  Delete(s, 256, 30);
  writeln(12, ' [', s, '] [', t, '] [', u, ']');
  u := s;
  writeln(13, ' [', s, '] [', t, '] [', u, ']');
  s := t + s + t;
  writeln(14, ' [', s, '] [', t, '] [', u, ']');
  Insert(t, s, 256);
  writeln(15, ' [', s, '] [', t, '] [', u, ']');
  s := s + s;
  writeln(16, ' [', s, '] [', t, '] [', u, ']');
  Val(Copy(s, 1, 3), n, code); write(n, ':', code, ' ');
  writeln(17, ' [', s, '] [', t, '] [', u, ']');
  Delete(s, 255, 3);
  writeln(18, ' [', s, '] [', t, '] [', u, ']');
  write(s < t, s = t, ' ');
  writeln(19, ' [', s, '] [', t, '] [', u, ']');
  n := Pos(t, s); write(n, ' ');
  writeln(20, ' [', s, '] [', t, '] [', u, ']');
  Str(Length(s) * 46, t);
  writeln(21, ' [', s, '] [', t, '] [', u, ']');
  if Length(s) > 0 then s[1] := UpCase(s[1]);
  writeln(22, ' [', s, '] [', t, '] [', u, ']');
  Delete(u, 2, 2);
  writeln(23, ' [', s, '] [', t, '] [', u, ']');
  write(Length(s), ',', Length(t), ',', Length(u), ' ');
  writeln(24, ' [', s, '] [', t, '] [', u, ']');
end.
