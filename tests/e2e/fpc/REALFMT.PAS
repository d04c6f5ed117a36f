program RealFmt;
{ real output: rounding to the requested decimals, negative values and
  zero, large and small magnitudes in fixed and scientific form, widths
  narrower than the text, and single and extended variables. }
var
  x: Real;
  s: Single;
  e: Extended;
  i: Integer;
begin
  x := 0.125;   writeln(x:0:2, ' ', x:0:1, ' ', x:0:0, ' ', x:8:3);
  x := 2.675;   writeln(x:0:2, ' ', x:0:5);
  x := -0.5;    writeln(x:0:0, ' ', x:0:1, ' ', x:6:2);
  x := 999.9996; writeln(x:0:3, ' ', x:0:2);
  x := 1e15;    writeln(x:0:1);
  x := 123456789012.0; writeln(x:0:0);
  x := 1e-7;    writeln(x:0:9, ' ', x:0:3);
  x := 1e100;   writeln(x);
  x := -1e-100; writeln(x);
  x := 6.02e23; writeln(x:12);
  x := 1.5;     writeln(x:9, '|', x:8, '|', x:20, '|');
  x := -2.25;   writeln(x:1:1, '|', x:2, '|');
  x := 0;       writeln(x:5:1, ' ', -x:0:2);
  s := 1.25;    writeln(s:0:4, ' ', s * 4:0:1);
  e := 0.5;     writeln(e:0:3, ' ', e + x:0:3);
  x := 1;
  for i := 1 to 5 do
  begin
    x := x / 3;
    write(x:0:i, ' ');
  end;
  writeln;
  x := 10;
  for i := 1 to 4 do
  begin
    x := x * 10;
    write(x:0:0, ' ');
  end;
  writeln;
end.
