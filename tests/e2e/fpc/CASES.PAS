program Cases;
{ case statements on integers, chars and enumerations, with label lists,
  an else part, a compound arm and no matching arm. }
type
  TDay = (Mon, Tue, Wed, Thu, Fri, Sat, Sun);
var
  i: Integer;
  c: Char;
  d: TDay;
  b: Byte;
begin
  for i := -1 to 7 do
  begin
    write(i, ': ');
    case i of
      0: writeln('zero');
      1, 3, 5: writeln('odd');
      2, 4: begin write('even'); writeln('!'); end;
      -1: writeln('minus one');
    else
      writeln('other');
    end;
  end;
  for c := 'a' to 'f' do
    case c of
      'a', 'e': write('V');
      'b': write('B');
    else
      write('.');
    end;
  writeln;
  for d := Mon to Sun do
    case d of
      Sat, Sun: write('W');
      Wed: write('M');
    else
      write('d');
    end;
  writeln;
  b := 200;
  case b of
    100: writeln('hundred');
    200: writeln('two hundred');
  end;
  case b + 1 of
    1: writeln('never');
  end;
  writeln('done');
end.
