unit InitA;

interface

procedure Note(const s: string);

implementation

uses InitB, InitC;

procedure Note(const s: string);
begin
  Trail := Trail + s;
end;

begin
  writeln('A sees ', Trail);
  Note('A');
end.
