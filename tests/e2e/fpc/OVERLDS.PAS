program Overlds;
{ overloaded procedures and functions chosen by the argument types:
  constants and variables of integer, byte, char, string and real type,
  overloads that differ in the number of parameters, and overloaded
  functions with different result types used in expressions. }
procedure Show(i: Integer); begin writeln('int ', i); end;
procedure Show(c: Char); begin writeln('char ', c); end;
procedure Show(const s: string); begin writeln('string ', s); end;
procedure Show(x: Real); begin writeln('real ', x:0:2); end;
procedure Show(i, j: Integer); begin writeln('pair ', i, ',', j); end;

function Twice(i: Integer): Integer; begin Twice := i * 2; end;
function Twice(x: Real): Real; begin Twice := x * 2; end;
function Twice(const s: string): string; begin Twice := s + s; end;

var
  b: Byte;
  l: LongInt;
  c: Char;
  r: Real;
  s: string;
begin
  Show(5);
  Show('c');
  Show('str');
  Show(2.5);
  b := 1; Show(b);
  l := 7; Show(l);
  Show(l + 1);
  c := 'z'; Show(c);
  r := 0.25; Show(r);
  s := 'var'; Show(s);
  Show(l, 9);
  writeln(Twice(21), ' ', Twice(1.25):0:2, ' ', Twice('ab'));
  writeln(Twice(l) + 1, ' ', Twice(r) + 1:0:2, ' ', Length(Twice(s)));
  r := Twice(r);
  l := Twice(l);
  s := Twice(s);
  writeln(r:0:2, ' ', l, ' ', s);
end.
