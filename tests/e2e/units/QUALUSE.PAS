{ Unit names qualify the identifiers of their interfaces, also where the
  program or a unit hides them, and for a unit that reaches the program
  only inside another unit's file (QualB, carried by QualA's). }
program QualUse;

uses QualA, QualB;

var
  Describe: integer;
  Total: integer;

procedure Show(Level: integer);
var
  Depth: integer;
begin
  Depth := -1;
  writeln(Level, ' ', Depth, ' ', QualA.Depth, ' ', QualB.Level, ' ', QualUse.Total);
end;

begin
  Describe := 5;
  QualUse.Total := 40;
  writeln(QualA.Depth, ' ', QualB.Level, ' ', Describe, ' ', Total);
  writeln(QualA.Tell, ' / ', QUALB.DESCRIBE);
  writeln(Copy('abcdef', 3), ' ', System.Copy('abcdef', 2, 2), ' ', SYSTEM.Length('xyz'));
  QualB.Level := QualA.Depth + 1;
  Show(QualB.Level * 2);
end.
