unit Shapes;
interface
type
  Color = (Red, Green, Blue);
  PShape = ^Shape;
  Shape = object
    x, y: Integer;
    constructor Init(ax, ay: Integer);
    procedure Move(dx, dy: Integer); virtual;
    procedure Report; virtual;
  end;
  Box = object
    x, y: Integer;
    w, h: Integer;
    constructor Init(ax, ay, aw, ah: Integer);
    procedure Report; virtual;
  end;
  Vec = array[1..3] of Integer;
const
  Primes: Vec = (2, 3, 5);
  Title = 'Shapes';
var
  Hue: Color;
function Twice(a: Integer): Integer;
function Twice(a: Integer; b: Integer): Integer;
implementation
constructor Shape.Init(ax, ay: Integer); begin x := ax; y := ay end;
procedure Shape.Move(dx, dy: Integer); begin x := x + dx; y := y + dy end;
procedure Shape.Report; begin writeln('shape ', x, ' ', y) end;
constructor Box.Init(ax, ay, aw, ah: Integer); begin x := ax; y := ay; w := aw; h := ah end;
procedure Box.Report; begin writeln('box ', x, ' ', y, ' ', w * h) end;
function Twice(a: Integer): Integer; begin Twice := a * 2 end;
function Twice(a: Integer; b: Integer): Integer; begin Twice := (a + b) * 2 end;
begin
  Hue := Green;
end.
