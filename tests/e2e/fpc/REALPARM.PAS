program RealParm;
{ Single, Extended and Real values as var, const and value parameters
  and as function results, with conversions between the three sizes on
  the way in and out. }
var s: Single; e: Extended; d: Real;
procedure Scale(var a: Single; var b: Extended; var c: Real; f: Real);
begin
  a := a * f; b := b * f; c := c * f;
end;
function Sum3(a: Single; b: Extended; const c: Real): Real;
begin
  Sum3 := a + b + c;
end;
function Half(x: Extended): Extended;
begin
  Half := x / 2;
end;
function Quarter(x: Single): Single;
begin
  Quarter := x / 4;
end;
begin
  s := 1.5; e := 2.5; d := 3.5;
  Scale(s, e, d, 2);
  writeln(s:0:3, ' ', e:0:3, ' ', d:0:3);
  writeln(Sum3(s, e, d):0:3, ' ', Sum3(1, 2, 3):0:1);
  writeln(Half(e):0:4, ' ', Quarter(s):0:4, ' ', Half(Quarter(8)):0:2);
  e := Half(7); s := Quarter(e);
  writeln(e:0:2, ' ', s:0:4);
end.
