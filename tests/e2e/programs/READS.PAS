program Reads;
{ read and readln of integers of several sizes and of strings; the input
  comes from READS.in. }
var
  n, i, total: Integer;
  b: Byte;
  w: Word;
  sm: SmallInt;
  name: string;
  short: string[4];
begin
  readln(n);
  total := 0;
  for i := 1 to n do
  begin
    read(b);
    total := total + b;
  end;
  readln;
  writeln('count ', n, ' total ', total);
  readln(w, sm);
  writeln('word ', w, ' smallint ', sm);
  readln(name);
  writeln('name [', name, '] length ', Length(name));
  readln(short);
  writeln('short [', short, ']');
  read(i);
  writeln('last ', i * 2);
end.
