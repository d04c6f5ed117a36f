program ProcUse;
uses Procs;
var
  h: THandler;
  g: TFunc;
procedure Print(const s: string; n: Integer);
begin
  writeln(s, ': ', n);
end;
begin
  writeln(Current(21));
  h.title := 'squares';
  h.f := @Square;
  ApplyAll(h, @Print);
  g := Current;
  Current := @Square;
  writeln(g(5), ' ', Current(5), ' ', Assigned(g));
end.
