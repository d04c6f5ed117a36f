program Params;
{ Every parameter mode with ordinal, real, string, array and record types,
  function results of each kind, and nested routines with static links. }
type
  TPoint = record
    x, y: Integer;
  end;
  TVec = array[1..3] of Integer;
  TSmall = record
    a, b: Byte;
  end;

var
  g: Integer;
  gb: Byte;
  gr: Real;
  gs: string;
  gp: TPoint;
  gv: TVec;

procedure ByValue(i: Integer; b: Byte; c: Char; r: Real; s: string; p: TPoint; v: TVec; sm: TSmall);
begin
  write(i, ' ', b, ' ', c, ' ', r:0:2, ' ', s, ' ', p.x, ',', p.y, ' ');
  writeln(v[1] + v[2] + v[3], ' ', sm.a, '/', sm.b);
  i := 0; b := 0; c := '?'; r := 0; s := 'changed'; p.x := 0; v[1] := 0; sm.a := 0;
end;

procedure ByVar(var i: Integer; var b: Byte; var r: Real; var s: string; var p: TPoint; var v: TVec);
begin
  i := i * 2;
  b := b + 1;
  r := r / 2;
  s := s + '!';
  p.x := p.x + 100;
  v[2] := v[2] * 10;
end;

function SumConst(const i: Integer; const r: Real; const s: string; const p: TPoint; const v: TVec): Real;
begin
  SumConst := i + r + Length(s) + p.x + p.y + v[1] + v[3];
end;

function ConstOrd(const a: Integer; const b: Byte; const c: Char): Integer;
begin
  ConstOrd := a * 1000 + b * 10 + Ord(c) - Ord('0');
end;

function Twice(i: Integer): Integer;
begin
  Twice := i * 2;
end;

function Half(r: Real): Real;
begin
  Half := r / 2;
end;

function IsEven(i: Integer): Boolean;
begin
  IsEven := i mod 2 = 0;
end;

function Greeting(const name: string): string;
begin
  Greeting := 'Hello, ' + name;
end;

function MakePoint(x, y: Integer): TPoint;
var
  p: TPoint;
begin
  p.x := x;
  p.y := y;
  MakePoint := p;
end;

function MakeVec(a: Integer): TVec;
var
  v: TVec;
begin
  v[1] := a; v[2] := a + 1; v[3] := a + 2;
  MakeVec := v;
end;

{ The result is assigned, then temporaries are taken, then assigned again;
  in Slot2 the temporaries come after the last assignment. }
function Slot(n: Integer): Integer;
var
  s: string;
begin
  Slot := n;
  s := Greeting('x') + Greeting('y');
  if Length(s) > 0 then Slot := n + Length(s);
end;

function Slot2(n: Integer): Integer;
var
  s: string;
begin
  Slot2 := n;
  s := Greeting('a') + Greeting('b');
end;

function Outer(n: Integer): Integer;
var
  total: Integer;

  procedure Add(k: Integer);
  begin
    total := total + k + n;
  end;

  function Deep(k: Integer): Integer;

    function Deeper: Integer;
    begin
      Deeper := total + k + n;
    end;

  begin
    Add(1);
    Deep := Deeper;
  end;

begin
  total := 0;
  Add(10);
  Outer := Deep(5);
end;

function Fact(n: Integer): Integer;
begin
  if n <= 1 then Fact := 1 else Fact := n * Fact(n - 1);
end;

function Fib(n: Integer): Integer;
begin
  if n < 2 then Fib := n else Fib := Fib(n - 1) + Fib(n - 2);
end;

var
  p2: TPoint;
  v2: TVec;
  sm: TSmall;
  x: Integer;

begin
  g := 5; gb := 7; gr := 3.5; gs := 'str';
  gp.x := 1; gp.y := 2;
  gv[1] := 10; gv[2] := 20; gv[3] := 30;
  sm.a := 8; sm.b := 9;
  ByValue(g, gb, 'z', gr, gs, gp, gv, sm);
  ByValue(42, 255, 'q', 1, 'lit', gp, gv, sm);
  writeln(g, ' ', gb, ' ', gr:0:2, ' ', gs, ' ', gp.x, ' ', gv[1], ' ', sm.a);
  ByVar(g, gb, gr, gs, gp, gv);
  writeln(g, ' ', gb, ' ', gr:0:2, ' ', gs, ' ', gp.x, ' ', gv[2]);
  writeln(SumConst(1, 0.5, 'abc', gp, gv):0:1);
  writeln(SumConst(g, gr, gs, gp, gv):0:2);
  writeln(ConstOrd(3, gb, '7'), ' ', ConstOrd(g + 1, 2, 'x'));
  writeln(Twice(21), ' ', Twice(Twice(3)) + 1, ' ', Half(5):0:2, ' ', Half(gr) * 4:0:3);
  writeln(IsEven(4), ' ', IsEven(7));
  if IsEven(10) and not IsEven(11) then writeln('even/odd ok');
  writeln(Greeting('world'), ' ', Length(Greeting('abc')));
  gs := Greeting(Greeting('nested'));
  writeln(gs);
  p2 := MakePoint(3, 4);
  writeln(p2.x, ',', p2.y);
  p2 := MakePoint(5, 6);
  writeln(p2.y);
  v2 := MakeVec(7);
  writeln(v2[1], ' ', v2[2], ' ', v2[3]);
  writeln(Slot(1), ' ', Slot2(9));
  writeln(Outer(100));
  writeln(Fact(10), ' ', Fib(15));
  x := Twice(2) + Twice(3) * Twice(4);
  writeln(x);
end.
