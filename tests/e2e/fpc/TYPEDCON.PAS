program TypedCon;
{ typed constants of ordinal, char, boolean, real, string, array, nested
  array and record types; typed constants keep assignments (local ones
  across calls). }
type
  TPoint = record
    x, y: Integer;
  end;
const
  Count: Integer = 3;
  Initial: Char = 'Q';
  Flag: Boolean = True;
  Rate: Real = 0.75;
  Title: string[10] = 'typed';
  Primes: array[1..5] of Byte = (2, 3, 5, 7, 11);
  Grid: array[1..2, 1..3] of Integer = ((1, 2, 3), (4, 5, 6));
  Origin: TPoint = (x: 10; y: -20);
  Words: array[0..2] of string[5] = ('zero', 'one', 'two');

function Counter: Integer;
const calls: Integer = 0;
begin
  calls := calls + 1;
  Counter := calls;
end;

var
  i, sum: Integer;
begin
  writeln(Count, ' ', Initial, ' ', Flag, ' ', Rate:0:2, ' ', Title);
  sum := 0;
  for i := 1 to 5 do sum := sum + Primes[i];
  writeln('primes ', sum, ' ', Primes[5]);
  writeln(Grid[1, 3], ' ', Grid[2, 1], ' ', Grid[2, 3]);
  writeln(Origin.x, ' ', Origin.y);
  for i := 0 to 2 do write(Words[i], ' ');
  writeln;
  Count := Count + 1;
  Title := Title + '!';
  Origin.y := 0;
  writeln(Count, ' ', Title, ' ', Origin.y);
  Counter;
  Counter;
  writeln('calls ', Counter);
end.
