program RealKind;
{ Single and Extended values print with the digits of their kind (10
  digits and a 2-digit exponent, 21 digits and a 4-digit exponent), by
  write and by Str, with and without widths; Double and Real keep 17 and 3. }
var
  sg: Single;
  e: Extended;
  d: Double;
  r: Real;
  s: string;
  i: Integer;
  singles: array[1..6] of Single;

procedure ShowSingle(x: Single);
begin
  writeln(x, ' ', x:0, ' ', x:12, ' ', x:0:4);
end;

begin
  singles[1] := 0.1;
  singles[2] := 1.5;
  singles[3] := -1.5e-20;
  singles[4] := 75024.703125;
  singles[5] := 3;
  singles[6] := 0;
  for i := 1 to 6 do
    ShowSingle(singles[i]);
  sg := 0.1;
  writeln(sg:20, '|', sg:30, '|', sg:-3, '|', sg:12:10);
  Str(sg, s); writeln('[', s, ']');
  Str(sg:10, s); writeln('[', s, ']');
  Str(sg:0:3, s); writeln('[', s, ']');
  e := 2.5;
  writeln(e);
  writeln(e:0, ' ', e:15, ' ', e:0:3);
  writeln(e:30, '|', e:40, '|');
  e := -1024.75; writeln(e);
  e := 0.125; Str(e, s); writeln('[', s, ']');
  e := 0; writeln(e);
  d := 2.5; r := 0.1;
  writeln(d, ' ', r, ' ', d:0, ' ', r:12);
  sg := 2.5; d := sg; writeln(d);
end.
