program Routines;
{ recursion, nested routines that use the enclosing routine's locals and
  parameters (two levels deep), functions of every result kind, and
  overloaded routines chosen by their parameter types. }
var
  total: Integer;

function Fact(n: Integer): LongInt;
begin
  if n <= 1 then Fact := 1 else Fact := n * Fact(n - 1);
end;

function Fib(n: Integer): Integer;
begin
  if n < 2 then Fib := n else Fib := Fib(n - 1) + Fib(n - 2);
end;

procedure Outer(base: Integer);
var acc: Integer;

  procedure AddOne(k: Integer);
    procedure Deeper;
    begin
      acc := acc + base * k;
    end;
  begin
    Deeper;
    acc := acc + 1;
  end;

  function Twice: Integer;
  begin
    Twice := acc * 2;
  end;

begin
  acc := 0;
  AddOne(1);
  AddOne(2);
  writeln('acc ', acc, ' twice ', Twice);
  total := total + acc;
end;

function Sign(x: Integer): Integer;
begin
  if x > 0 then Sign := 1 else if x < 0 then Sign := -1 else Sign := 0;
end;

function Name(k: Integer): string;
begin
  if k > 0 then Name := 'yes' else Name := 'no';
end;

function Half(x: Real): Real;
begin
  Half := x / 2;
end;

function Initial(const s: string): Char;
begin
  Initial := s[1];
end;

procedure Show(i: Integer); begin writeln('int ', i); end;
procedure Show(c: Char); begin writeln('char ', c); end;
procedure Show(const s: string); begin writeln('string ', s); end;
procedure Show(i, j: Integer); begin writeln('two ', i + j); end;

var
  n: Integer;
  ch: Char;
  st: string;
begin
  writeln(Fact(10), ' ', Fib(15));
  total := 0;
  Outer(10);
  Outer(3);
  writeln('total ', total);
  writeln(Sign(-5), Sign(0), Sign(8), ' ', Name(1), ' ', Name(-2));
  writeln(Half(5):0:2, ' ', Initial('Pascal'));
  n := 7; ch := 'q'; st := 'text';
  Show(n);
  Show(ch);
  Show(st);
  Show(n, n);
end.
