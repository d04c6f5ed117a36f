program CaseElse;
{ The ELSE part of a CASE holds a statement sequence up to END. }
var
  i, n: Integer;
  c: Char;
begin
  n := 0;
  for i := 0 to 6 do
  begin
    case i of
      1: writeln('one');
      2, 3: begin writeln('two or three'); Inc(n) end;
    else
      write('other ');
      Inc(n, 10);
      case i mod 2 of
        0: writeln('even')
      else
        writeln('odd');
        Inc(n, 100)
      end;
    end;
  end;
  writeln(n);
  for c := 'a' to 'c' do
    case c of
      'a': ;
    else
      ;
      write(c);
      ;
    end;
  writeln;
  case n of
    0: writeln('zero');
  else
  end;
  writeln('done');
end.
