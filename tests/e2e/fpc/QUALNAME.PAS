{ The program's name qualifies its globals, also inside a routine whose
  local hides one; a unit's name its identifiers, also where the program
  hides them; a local record named like a unit is a record. }
program QualName;

type
  TPair = record
    Length, Copy: integer;
  end;

var
  x: integer;
  Copy: integer;

procedure Shadow;
var
  x: integer;
  System: TPair;
begin
  x := 7;
  QualName.x := x * 6;
  writeln('local ', x, ' global ', QualName.x);
  System.Length := 11;
  System.Copy := x + 1;
  writeln(System.Length, ' ', System.Copy);
end;

function Twice(n: integer): integer;
begin
  Twice := 2 * n;
end;

begin
  QualName.x := 3;
  writeln(x, ' ', QUALNAME.X + 1);
  Shadow;
  writeln(x);
  Copy := 5;
  writeln(QualName.Twice(21), ' ', QualName.Copy, ' ', System.Copy('abcdef', 2, Copy), ' ', SYSTEM.Length('abc'));
end.
