program Nesting;
{ nested routines: recursion of a nested routine, siblings calling each
  other, var parameters that name the enclosing routine's locals, a
  local hiding a global of the same name, and three levels of nesting. }
var
  depth: Integer;
  name: string;

procedure Outer(n: Integer);
var
  name: string;
  count: Integer;

  procedure Bump(var c: Integer; by: Integer);
  begin
    c := c + by;
  end;

  function Down(k: Integer): Integer;
  begin
    Bump(count, 1);
    if k = 0 then Down := 0 else Down := k + Down(k - 1);
  end;

  procedure Report;
  begin
    writeln(name, ' n=', n, ' count=', count, ' down=', Down(n));
  end;

  procedure Level2;
    procedure Level3;
    begin
      Bump(count, 100);
      name := name + '3';
      depth := depth + 1;
    end;
  begin
    Level3;
    name := name + '2';
  end;

begin
  name := 'local';
  count := 0;
  Report;
  Level2;
  Report;
end;

begin
  name := 'global';
  depth := 0;
  Outer(3);
  Outer(1);
  writeln(name, ' ', depth);
end.
