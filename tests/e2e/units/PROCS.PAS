unit Procs;
{ Procedural types, a variable of one, a record field of one and routines
  that take and call them. }
interface
type
  TFunc = function(x: Integer): Integer;
  TShow = procedure(const s: string; n: Integer);
  THandler = record
    title: string[12];
    f: TFunc;
  end;
var
  Current: TFunc;
function Twice(x: Integer): Integer;
function Square(x: Integer): Integer;
procedure ApplyAll(const h: THandler; show: TShow);
implementation
function Twice(x: Integer): Integer;
begin
  Twice := 2 * x;
end;
function Square(x: Integer): Integer;
begin
  Square := x * x;
end;
procedure ApplyAll(const h: THandler; show: TShow);
var
  i: Integer;
begin
  for i := 1 to 3 do
    show(h.title, h.f(i));
end;
begin
  Current := @Twice;
end.
