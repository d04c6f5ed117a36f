{ Routines named without @ where a procedural value is wanted stand for
  their addresses: in an assignment, as an argument, in a record field. }
program ProcPlain;
type
  TFunc = function(a, b: Integer): Integer;
  TNotify = procedure;
  TEntry = record
    f: TFunc;
  end;
var
  f: TFunc;
  n: TNotify;
  e: TEntry;

function Add(a, b: Integer): Integer;
begin
  Add := a + b;
end;

function Sub(a, b: Integer): Integer;
begin
  Sub := a - b;
end;

procedure Hello;
begin
  writeln('hello');
end;

procedure Run(g: TFunc);
begin
  writeln(g(10, 3));
end;

begin
  f := Add;
  writeln(f(1, 2));
  Run(Sub);
  Run(f);
  n := Hello;
  n;
  e.f := Sub;
  writeln(e.f(5, 8));
end.
