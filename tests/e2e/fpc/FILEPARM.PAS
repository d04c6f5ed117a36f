program FileParm;
{ text files as var parameters and as local variables: a routine that
  writes a table to whatever file it is given (a file or Output), a
  function that counts the lines of an open file, and a local file
  opened and closed inside a routine. }
var
  f: Text;

procedure Table(var t: Text; n: Integer);
var i: Integer;
begin
  for i := 1 to n do writeln(t, i:3, i * i:5);
end;

function CountLines(var t: Text): Integer;
var s: string;
    n: Integer;
begin
  n := 0;
  while not Eof(t) do
  begin
    readln(t, s);
    Inc(n);
  end;
  CountLines := n;
end;

function FirstWord(const name: string): string;
var g: Text;
    s: string;
begin
  Assign(g, name);
  Reset(g);
  readln(g, s);
  Close(g);
  FirstWord := Copy(s, 1, Pos(' ', s + ' ') - 1);
end;

begin
  Assign(f, 'table.txt');
  Rewrite(f);
  writeln(f, 'squares of numbers');
  Table(f, 4);
  Close(f);
  Table(Output, 2);
  Reset(f);
  writeln('lines: ', CountLines(f));
  Close(f);
  writeln('first word: ', FirstWord('table.txt'));
end.
