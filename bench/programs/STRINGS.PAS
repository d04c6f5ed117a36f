program Strings;
{ Short strings: appending characters, concatenation, Copy, Pos, Length
  and comparisons. }
var
  s, t, u: string;
  i, j, n, hits: longint;
begin
  n := 0;
  hits := 0;
  for i := 1 to 300000 do
  begin
    s := '';
    for j := 1 to 60 do s := s + Chr(65 + (i + j) mod 26);
    t := Copy(s, 10, 20);
    u := t + '-' + Copy(s, 1, 5);
    if Pos('KLM', s) > 0 then hits := hits + 1;
    if u < s then n := n + Length(u) else n := n + Length(t);
  end;
  writeln(n, ' ', hits, ' ', s, ' ', u);
end.
