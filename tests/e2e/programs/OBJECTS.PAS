program Objects;
{ Objects: fields through Self, static and virtual methods, constructors on
  variables and through New, destructors through Dispose, methods calling
  methods of the same and of other objects. }
type
  PShape = ^TShape;
  TShape = object
    id: Integer;
    scale: Integer;
    constructor Init(anId: Integer);
    destructor Done;
    function Area: Integer; virtual;
    procedure Describe;
    procedure Grow(by: Integer);
    procedure Fill(k: Integer);
  end;

  TPair = record
    left, right: Integer;
  end;

  PCounter = ^TCounter;
  TCounter = object
    count: Integer;
    step: Integer;
    constructor Init(aStep: Integer);
    procedure Tick;
    procedure TickTwice;
    function Value: Integer;
  end;

constructor TShape.Init(anId: Integer);
begin
  id := anId;
  scale := 1;
end;

destructor TShape.Done;
begin
  writeln('shape ', id, ' done');
end;

function TShape.Area: Integer;
begin
  Area := id * scale * 10;
end;

procedure TShape.Describe;
var
  c: TCounter;
begin
  c.Init(5);
  c.TickTwice;
  writeln('shape ', id, ' area ', Area, ' counter ', c.Value, ' id again ', id);
end;

procedure TShape.Grow(by: Integer);
begin
  scale := scale + by;
end;

var
  pairs: array[1..3] of TPair;

{ A with on a computed address inside a method: Self's fields stay reachable. }
procedure TShape.Fill(k: Integer);
begin
  with pairs[k] do
  begin
    left := id * k;
    right := left + scale;
    Grow(1);
    right := right + scale;
  end;
  writeln('fill ', k, ': ', pairs[k].left, ' ', pairs[k].right, ' scale ', scale);
end;

constructor TCounter.Init(aStep: Integer);
begin
  count := 0;
  step := aStep;
end;

procedure TCounter.Tick;
begin
  count := count + step;
end;

procedure TCounter.TickTwice;
begin
  Tick;
  Tick;
end;

function TCounter.Value: Integer;
begin
  Value := count;
end;

var
  s: TShape;
  p: PShape;
  q: PCounter;
  c: TCounter;

begin
  s.Init(3);
  writeln(s.id, ' ', s.Area);
  s.Grow(2);
  writeln(s.scale, ' ', s.Area);
  s.Describe;

  New(p, Init(7));
  writeln(p^.id, ' ', p^.Area);
  p^.Grow(1);
  p^.Describe;
  Dispose(p, Done);

  New(q, Init(4));
  q^.TickTwice;
  q^.Tick;
  writeln('q = ', q^.Value);
  Dispose(q);

  s.Fill(2);
  s.Fill(3);

  c.Init(10);
  c.Tick;
  writeln('c = ', c.Value);
end.
