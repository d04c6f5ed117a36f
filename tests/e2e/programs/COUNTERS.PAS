program Counters;
{ for loops whose counter is a var parameter or a local of the enclosing
  routine (reached through the static link); the counter's address is
  computed again for every test and step. (Free Pascal refuses such
  counters, so the expected output was checked by hand.) }
var
  i: Integer;

procedure CountTo(var i: Integer; n: Integer);
begin
  for i := 1 to n do write(i, ' ');
  writeln('| after: ', i);
end;

procedure Outer;
var
  k, total: Integer;

  procedure Inner;
  begin
    for k := 3 downto 1 do total := total + k;
  end;

begin
  total := 0;
  Inner;
  writeln('outer total ', total, ' k ', k);
end;

begin
  CountTo(i, 4);
  writeln('i = ', i);
  Outer;
end.
