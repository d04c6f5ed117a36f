program Forward;
{ Mutual recursion through FORWARD headings, at program level, nested,
  with overloads and a function; the body repeats the parameter list. }

function IsOdd(n: Integer): Boolean; forward;

function IsEven(n: Integer): Boolean;
begin
  if n = 0 then IsEven := True else IsEven := IsOdd(n - 1);
end;

function IsOdd(n: Integer): Boolean;
begin
  if n = 0 then IsOdd := False else IsOdd := IsEven(n - 1);
end;

procedure Show(x: Integer); forward;
procedure Show(c: Char); forward;

procedure Both;
begin
  Show(7);
  Show('z');
end;

procedure Show(x: Integer);
begin
  writeln('int ', x);
end;

procedure Show(c: Char);
begin
  writeln('char ', c);
end;

procedure Outer(depth: Integer);
var count: Integer;

  procedure Down(k: Integer); forward;

  procedure Up(k: Integer);
  begin
    Inc(count);
    if k > 0 then Down(k - 1);
  end;

  procedure Down(k: Integer);
  begin
    Inc(count, 10);
    if k > 0 then Up(k - 1);
  end;

begin
  count := 0;
  Up(depth);
  writeln('count ', count);
end;

var i: Integer;
begin
  for i := 0 to 5 do
    writeln(i, ' ', IsEven(i), ' ', IsOdd(i));
  Both;
  Outer(5);
end.
