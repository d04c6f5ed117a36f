program NasmFld;
var x: Double;
procedure Q(y: Double); begin end;
begin
  Q('abc');
  x := Ln('abc');
  writeln(Ln('ab'))
end.
