unit InitB;

interface

uses InitC;

var
  Count: integer;

implementation

begin
  writeln('B sees ', Trail);
  Trail := Trail + 'B';
  Count := Length(Trail);
end.
