program Inherit;
type
  PShape = ^TShape;
  TShape = object
    x, y: Integer;
    constructor Init(ax, ay: Integer);
    procedure MoveBy(dx, dy: Integer);
    function Area: Integer; virtual;
    function Name: string; virtual;
    procedure Report;
  end;
  PRect = ^TRect;
  TRect = object(TShape)
    w, h: Integer;
    constructor Init(ax, ay, aw, ah: Integer);
    function Area: Integer; virtual;
    function Name: string; virtual;
  end;
  PSquare = ^TSquare;
  TSquare = object(TRect)
    constructor Init(ax, ay, side: Integer);
    function Name: string; virtual;
  end;

constructor TShape.Init(ax, ay: Integer);
begin
  x := ax;
  y := ay;
end;

procedure TShape.MoveBy(dx, dy: Integer);
begin
  x := x + dx;
  y := y + dy;
end;

function TShape.Area: Integer;
begin
  Area := 0;
end;

function TShape.Name: string;
begin
  Name := 'shape';
end;

procedure TShape.Report;
begin
  writeln(Name, ' at ', x, ',', y, ' area ', Area);
end;

constructor TRect.Init(ax, ay, aw, ah: Integer);
begin
  inherited Init(ax, ay);
  w := aw;
  h := ah;
end;

function TRect.Area: Integer;
begin
  Area := w * h;
end;

function TRect.Name: string;
begin
  Name := 'rect';
end;

constructor TSquare.Init(ax, ay, side: Integer);
begin
  inherited Init(ax, ay, side, side);
end;

function TSquare.Name: string;
begin
  Name := 'square of ' + inherited Name;
end;

var
  s: TShape;
  r: TRect;
  q: TSquare;
  p: PShape;
  list: array[1..3] of PShape;
  i: Integer;
begin
  s.Init(1, 2);
  r.Init(3, 4, 5, 6);
  q.Init(7, 8, 3);
  s.Report;
  r.Report;
  q.Report;
  r.MoveBy(10, 10);
  writeln(r.x, ' ', r.y, ' ', r.w);
  p := @q;
  p^.Report;
  writeln(p^.Area);
  list[1] := New(PShape, Init(0, 0));
  list[2] := New(PRect, Init(1, 1, 2, 2));
  list[3] := New(PSquare, Init(2, 2, 4));
  for i := 1 to 3 do
  begin
    list[i]^.MoveBy(i, i);
    list[i]^.Report;
  end;
  for i := 1 to 3 do
    Dispose(list[i]);
end.
