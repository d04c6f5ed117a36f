program NestRes;
{ a nested routine sets the result of the function that encloses it
  (one and two levels up), and reads the enclosing routine's var
  parameter and locals. }
function F(n: Integer): Integer;
  procedure SetIt;
  begin
    F := n * 2;
  end;
begin
  F := 0;
  if n > 0 then SetIt;
end;

function Label3(k: Integer): string;
  procedure Level1;
    procedure Level2;
    begin
      if k > 9 then Label3 := 'big' else Label3 := 'small';
    end;
  begin
    Level2;
  end;
begin
  Label3 := '?';
  Level1;
end;

function Outer(var v: Integer): Integer;
var local: Integer;
  procedure Inner;
  begin
    v := v + 1;
    local := local + v;
  end;
begin
  local := 0;
  Inner;
  Inner;
  Outer := v * 100 + local;
end;

var
  k: Integer;
begin
  writeln(F(21), ' ', F(-1));
  writeln(Label3(5), ' ', Label3(50));
  k := 5;
  writeln(Outer(k), ' ', k);
end.
