program ForBool;
{ FOR over truth values and characters. }
var b: Boolean; n: Integer; c: Char;
begin
  n := 0;
  for b := False to True do begin write(b, ' '); Inc(n); end;
  for b := True downto False do write(Ord(b));
  for b := True to False do Inc(n, 100);
  writeln(' ', n);
  for c := 'x' to 'z' do write(c);
  writeln;
end.
