program StrAppnd;
{ s := s + x appends in place when nothing in x can see s; every other
  form still builds the sum first. The results must be the same either way,
  also at the 255-character limit. }
var
  s, t: string;
  short: string[10];
  i: LongInt;
  c: Char;

procedure Local;
var
  u: string;
  k: LongInt;
begin
  u := '';
  for k := 1 to 300 do u := u + Chr(48 + k mod 10);
  writeln(Length(u), ' ', Copy(u, 250, 6));
end;

procedure ByRef(var r: string);
begin
  s := s + r;
end;

begin
  s := '';
  for i := 1 to 260 do s := s + Chr(65 + i mod 26);
  writeln(Length(s), ' ', Copy(s, 1, 5), ' ', Copy(s, 251, 5));
  s := 'ab';
  s := s + s;
  writeln(s);
  s := 'xy';
  t := 'uvw';
  s := s + t + t;
  writeln(s);
  s := 'me';
  ByRef(s);
  writeln(s);
  short := '123456789';
  for i := 1 to 3 do short := short + 'Z';
  writeln(short, ' ', Length(short));
  t := '';
  for i := 1 to 200 do t := t + 'q';
  s := 'abc';
  for i := 1 to 2 do s := s + t;
  writeln(Length(s), ' ', Copy(s, 1, 4));
  c := 'k';
  s := '';
  for i := 1 to 5 do s := s + c;
  s := s + '';
  writeln(s);
  Local;
end.
