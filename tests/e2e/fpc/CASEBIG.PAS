program CaseBig;
{ case statements with many arms: dense labels over a range, sparse and
  large labels, negative labels, a selector that is an expression or a
  function result, and a case nested in another case. }
var
  i, hits, n: Integer;

function Pick(k: Integer): Integer;
begin
  Pick := k * k mod 17;
end;

begin
  hits := 0;
  for i := -3 to 40 do
    case i of
      0, 1, 2, 3: hits := hits + 1;
      4, 5, 6, 7, 8, 9: hits := hits + 10;
      10, 12, 14, 16, 18: hits := hits + 100;
      20: hits := hits + 1000;
      -1, -3: hits := hits + 10000;
      39: hits := hits + 100000;
    end;
  writeln(hits);
  n := 0;
  for i := 1 to 6 do
    case i * 1000000 of
      1000000: n := n + 1;
      3000000: n := n + 3;
      6000000: n := n + 6;
    else
      n := n + 100;
    end;
  writeln(n);
  for i := 1 to 8 do
    case Pick(i) of
      1: write('a');
      4: write('b');
      9: case i mod 2 of
           0: write('C');
           1: write('c');
         end;
      16: write('d');
    else
      write(Pick(i));
    end;
  writeln;
end.
