program EnumBad;
{ writing an enumeration value that names no member is run-time error 107
  (the output written before it is kept) }
type
  TColor = (Red, Green, Blue);
var
  c: TColor;
  n: Integer;
begin
  n := 1;
  c := TColor(n);
  writeln(c);
  n := 5;
  c := TColor(n);
  writeln('before');
  writeln(c);
  writeln('not reached');
end.
