unit InitC;

interface

var
  Trail: string;

implementation

begin
  writeln('C sees ', Trail, '.');
  Trail := 'C';
end.
