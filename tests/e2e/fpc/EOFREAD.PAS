program EofRead;
{ reading past the end of standard input: Eof and Eoln are true, an
  integer read there gives 0 and a string read gives the empty
  string, without a run-time error. }
var
  n: Integer;
  s: string;
begin
  readln(s);
  writeln('[', s, '] ', Eof);
  writeln(Eof, ' ', Eoln);
  n := 5;
  read(n);
  writeln(n);
  s := 'old';
  readln(s);
  writeln('[', s, ']');
end.
