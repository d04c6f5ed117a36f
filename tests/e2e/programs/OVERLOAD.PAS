program Overload;
{ Overloaded routines chosen by the number and the types of the arguments:
  exact types first, then the same kinds, then assignment-compatible ones;
  overloads with results of different kinds. }
procedure Show;
begin
  writeln('no arguments');
end;

procedure Show(i: Integer);
begin
  writeln('integer ', i);
end;

procedure Show(s: string);
begin
  writeln('string ', s);
end;

procedure Show(i: Integer; s: string);
begin
  writeln('integer ', i, ' then string ', s);
end;

procedure Show(s: string; i: Integer);
begin
  writeln('string ', s, ' then integer ', i);
end;

procedure Size(b: Byte);
begin
  writeln('byte ', b);
end;

procedure Size(l: LongInt);
begin
  writeln('longint ', l);
end;

procedure Measure(r: Real);
begin
  writeln('real ', r:0:2);
end;

procedure Measure(c: Char);
begin
  writeln('char ', c);
end;

function Twice(x: Integer): Integer;
begin
  Twice := x * 2;
end;

function Twice(s: string): string;
begin
  Twice := s + s;
end;

function Twice(r: Real): Real;
begin
  Twice := r * 2;
end;

var
  b: Byte;
  l: LongInt;
  s: string;

begin
  Show;
  Show(7);
  Show('seven');
  Show(1, 'one');
  Show('two', 2);
  b := 200;
  l := 70000;
  Size(b);
  Size(l);
  Measure(3);
  Measure(2.5);
  Measure('m');
  writeln(Twice(21), ' ', Twice('ab'), ' ', Twice(1.25):0:2);
  s := Twice(Twice('x'));
  writeln(s, ' ', Twice(Twice(Twice(1))));
  Show(Twice(4), Twice('q'));
end.
