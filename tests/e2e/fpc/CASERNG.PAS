program CaseRng;
{ case labels: ranges of numbers and characters, lists, named constants and
  constant expressions (Ord, Chr); empty then- and else-branches }
const K = 3; C = 'a';
var i: LongInt; ch: Char;
begin
  for i := 0 to 9 do
  begin
    if i > 4 then else write('s');
    if i > 6 then ; 
    if Odd(i) then else write('e');
    case i of
      0: write('zero');
      1..3: write('low');
      K + 1, 5: write('mid');
      Ord('A') - 59: write('six');
    else ;
    end;
    writeln;
  end;
  ch := 'q';
  case ch of
    'a'..'m': writeln('first');
    'n'..'z': writeln('second');
    Chr(65): writeln('A');
  end;
end.
