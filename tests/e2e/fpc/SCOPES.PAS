program Scopes;
{ The program's own declarations hide the system unit's names, and a
  routine whose name contains an underscore sees the outer names that
  equal a part of its own. }

var
  word: Integer;
  int: LongInt;
  str: string;
  Phi: Integer;

type
  text = record
    a, b: Integer;
  end;

function Copy(const s: string; n: Integer): string;
var
  i: Integer;
  t: string;
begin
  t := '';
  for i := 1 to n do t := t + s;
  Copy := t;
end;

procedure Append(var s: string; c: Char);
begin
  s := s + c + c;
end;

function Calc_Phi(x: Integer): Integer;
begin
  Calc_Phi := x * Phi + 1;
end;

function Outer_Calc(x: Integer): Integer;
var
  Calc: Integer;

  function Inner_Calc(y: Integer): Integer;
  begin
    Inner_Calc := y + Calc;
  end;

  function Twice_Inner(y: Integer): Integer;
  begin
    Twice_Inner := Inner_Calc(Inner_Calc(y));
  end;

begin
  Calc := 10;
  Outer_Calc := Twice_Inner(x) + Calc_Phi(x);
end;

var
  r: text;
begin
  word := 42;
  int := 100000;
  str := 'hidden';
  Phi := 3;
  r.a := 4;
  r.b := 5;
  WriteLn('word = ', word, ' int = ', int, ' str = ', str);
  WriteLn('text = ', r.a + r.b);
  WriteLn('copy = ', Copy('ab', 3));
  str := 'x';
  Append(str, 'y');
  WriteLn('append = ', str);
  WriteLn('calc_phi = ', Calc_Phi(5));
  WriteLn('outer_calc = ', Outer_Calc(2));
end.
