{ Declares names that QualB and the system unit declare too, and reaches
  theirs through the unit names. }
unit QualA;

interface

uses QualB;

var
  Depth: integer;

function Tell: string;
function Copy(const s: string; n: integer): string;

implementation

function Tell: string;
begin
  Tell := 'A over ' + QualB.Describe;
end;

function Copy(const s: string; n: integer): string;
begin
  Copy := System.Copy(s, 1, n) + '!';
end;

begin
  QualA.Depth := QualB.Level * 10;
end.
