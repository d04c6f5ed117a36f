program NestName;
{ nested routines of the same name inside two overloads and inside two
  methods of one object (and of two objects), each with its own typed
  constant, goto label and asm label; typed constants of outer routines
  used from nested ones; exit from nested routines and from the routine
  around them. }
{$asmmode intel}

type
  TCounter = object
    n: LongInt;
    procedure Up(k: LongInt);
    procedure Down(k: LongInt);
  end;
  TOther = object
    n: LongInt;
    procedure Up(k: LongInt);
    function Get(k: LongInt): LongInt;
    function Name: string;
  end;

procedure TCounter.Up(k: LongInt);
  procedure Step;
  const Inc1: LongInt = 1;
  label Again;
  begin
  Again:
    n := n + Inc1 * k;
    Inc1 := Inc1 + 1;
    if Inc1 = 3 then goto Again;
  end;
begin
  Step;
  Step;
end;

procedure TCounter.Down(k: LongInt);
  procedure Step;
  const Inc1: LongInt = 10;
  label Again;
  var t: LongInt;
  begin
    t := 0;
  Again:
    n := n - Inc1 * k;
    Inc1 := Inc1 + 10;
    t := t + 1;
    if t < 2 then goto Again;
    if n < -100 then exit;
    n := n - 1;
  end;
begin
  Step;
  Step;
end;

procedure TOther.Up(k: LongInt);
  function Step(m: LongInt): LongInt;
  var r: LongInt;
  begin
    asm
      mov eax, [m]
      xor ecx, ecx
    @loop:
      add ecx, eax
      dec eax
      jnz @loop
      mov [r], ecx
    end;
    Step := r;
  end;
begin
  n := n + Step(k);
end;

{ nested routines that set the result of the method or overload around them }
function TOther.Get(k: LongInt): LongInt;
  procedure SetIt;
  begin
    Get := n * k;
    if k > 2 then exit;
    Get := -k;
  end;
begin
  SetIt;
end;

function TOther.Name: string;
  procedure SetIt;
  begin
    Name := 'big';
    if n > 20 then exit;
    Name := 'small';
  end;
begin
  SetIt;
end;

function Pick(a: LongInt): LongInt;
  procedure SetIt;
  begin
    Pick := a * 2;
  end;
begin
  SetIt;
end;

function Pick(a: string): LongInt;
var pad: array[1..5] of LongInt;
  procedure SetIt;
  begin
    pad[1] := 1;
    Pick := Length(a) + pad[1];
  end;
begin
  SetIt;
end;

function Show(x: LongInt): LongInt;
  function Twice: LongInt;
  const Base: LongInt = 100;
  begin
    Twice := Base + 2 * x;
    Base := Base + 1;
    if x > 5 then exit;
    Twice := -1;
  end;
begin
  Show := Twice;
end;

function Show(s: string): LongInt;
  function Twice: LongInt;
  const Base: LongInt = 200;
    function Deeper: LongInt;
    const Base: LongInt = 1000;
    begin
      Base := Base + 5;
      Deeper := Base;
    end;
  begin
    Twice := Base + 2 * Length(s) + Deeper;
    Base := Base + 1;
    exit;
    Twice := 0;
  end;
var t: LongInt;
begin
  t := Twice;
  Show := t;
  if s = 'stop' then exit;
  Show := t + 1;
end;

procedure Outer;
const Tc: LongInt = 7;
  procedure Inner;
  const Tc2: LongInt = 3;
  begin
    Tc := Tc + Tc2;
    writeln('inner ', Tc, ' ', Tc2);
    if Tc > 12 then exit;
    writeln('not exited');
  end;
begin
  Inner;
  Inner;
  writeln('outer ', Tc);
end;

procedure Other;
const Tc: LongInt = 50;
  procedure Inner;
  begin
    Tc := Tc * 2;
    if Tc > 150 then exit;
    writeln('other inner ', Tc);
  end;
begin
  Inner;
  Inner;
  writeln('other ', Tc);
end;

var
  c: TCounter;
  o: TOther;
begin
  c.n := 0;
  c.Up(3);
  writeln(c.n);
  c.Down(2);
  writeln(c.n);
  c.Up(1);
  writeln(c.n);
  c.Down(5);
  writeln(c.n);
  o.n := 1;
  o.Up(4);
  o.Up(10);
  writeln(o.n);
  writeln(o.Get(3), ' ', o.Get(1), ' ', o.Name);
  o.n := 2;
  writeln(o.Name);
  writeln(Pick(4), ' ', Pick('hello'));
  writeln(Show(7), ' ', Show(3), ' ', Show(7));
  writeln(Show('abc'), ' ', Show('hello'), ' ', Show('stop'));
  Outer;
  Outer;
  Other;
end.
