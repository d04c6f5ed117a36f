program SeekEofT;
{ SeekEof and SeekEoln: numbers read until the end of the input, line by
  line, with blanks, tabs and empty lines between them. }
var
  x, sum, lines, n: Integer;
begin
  lines := 0;
  while not SeekEof do
  begin
    Inc(lines);
    n := 0;
    sum := 0;
    while not SeekEoln do
    begin
      read(x);
      sum := sum + x;
      Inc(n);
    end;
    readln;
    writeln('line ', lines, ': ', n, ' numbers, sum ', sum);
  end;
  writeln(lines, ' lines ', SeekEof(Input), ' ', Eof);
end.
