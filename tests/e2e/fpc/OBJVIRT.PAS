program ObjVirt;
{ objects on the heap: New with a constructor, virtual and static
  methods called through a pointer, a virtual method called from a
  static one, and Dispose with a destructor. }
type
  PCounter = ^TCounter;
  TCounter = object
    value, step: Integer;
    constructor Init(aStep: Integer);
    destructor Done;
    procedure Tick; virtual;
    function Current: Integer; virtual;
    procedure TickTimes(n: Integer);
  end;

constructor TCounter.Init(aStep: Integer);
begin
  value := 0;
  step := aStep;
end;

destructor TCounter.Done;
begin
  writeln('done at ', value);
end;

procedure TCounter.Tick;
begin
  value := value + step;
end;

function TCounter.Current: Integer;
begin
  Current := value;
end;

procedure TCounter.TickTimes(n: Integer);
var i: Integer;
begin
  for i := 1 to n do Tick;
end;

var
  p, q: PCounter;
begin
  New(p, Init(3));
  p^.Tick;
  p^.TickTimes(4);
  writeln(p^.Current, ' ', p^.step);
  q := New(PCounter, Init(10));
  q^.TickTimes(2);
  writeln(q^.Current + p^.Current);
  Dispose(q, Done);
  Dispose(p, Done);
end.
