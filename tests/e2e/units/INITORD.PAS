{ Units initialise after every unit they use, each once: InitA uses InitB
  and InitC only in its implementation, InitB uses InitC in its interface. }
program InitOrd;

uses InitA, InitB, InitC;

begin
  writeln('main: ', Trail, ' ', Count);
end.
