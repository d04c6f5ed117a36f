program ArrUse;
uses ArrUtil;
var
  v: array[1..5] of Integer;
  p: array[0..2] of TPair;
  i: Integer;
begin
  for i := 1 to 5 do v[i] := i * i;
  writeln(Total(v), ' ', Total([7, 8, 9]), ' ', Total([]));
  Reverse(v);
  for i := 1 to 5 do write(v[i], ' ');
  writeln;
  p[0].key := 'ant'; p[0].value := 3;
  p[1].key := 'bee'; p[1].value := 12;
  p[2].key := 'cat'; p[2].value := 7;
  writeln(Biggest(p));
  writeln(Spell('abc'), ' ', Spell(['x', 'y']));
end.
