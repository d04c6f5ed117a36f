program ProcNil;
type
  TProc = procedure(n: Integer);
  TFn = function: Integer;
var
  p, q: TProc;
  f: TFn;
procedure One(n: Integer);
begin
  writeln('one ', n);
end;
function Seven: Integer;
begin
  Seven := 7;
end;
begin
  p := nil;
  if p = nil then writeln('nil');
  p := @One;
  if p <> nil then writeln('not nil');
  q := p;
  if @q = @p then writeln('same');
  q(3);
  f := @Seven;
  writeln(f() + 1);
end.
