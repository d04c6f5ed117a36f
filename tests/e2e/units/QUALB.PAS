unit QualB;

interface

var
  Level: integer;

function Describe: string;

implementation

function Describe: string;
begin
  Describe := 'B';
end;

begin
  Level := 2;
end.
