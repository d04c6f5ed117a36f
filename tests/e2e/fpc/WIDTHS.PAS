program Widths;
{ write widths at the edges: negative and zero widths print without
  padding, widths above 255 pad every kind of value, and a real with a
  negative width and a precision. }
var w: Integer; s: string; x: Real;
begin
  w := -5;
  writeln('[', 42:w, '][', 'ab':w, '][', True:w, '][', 'c':w, ']');
  w := 0;
  writeln('[', 42:w, '][', 'ab':w, ']');
  w := 300;
  s := 'x';
  write('[', s:w, ']');
  writeln;
  write('[', 7:w, ']');
  writeln;
  x := 1.5;
  writeln('[', x:w:1, ']');
  writeln('[', x:-3:2, ']');
end.
