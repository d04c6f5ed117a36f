program Records;
{ nested records, record assignment and comparison of fields, variant
  records whose variants overlay one another, and records as parameters. }
type
  TPoint = record
    x, y: Integer;
  end;
  TRect = record
    topLeft, bottomRight: TPoint;
    title: string[20];
  end;
  TShape = record
    kind: Byte;
    case Byte of
      0: (radius: Integer);
      1: (w, h: Integer);
      2: (bytes: array[0..3] of Byte);
  end;
var
  r, q: TRect;
  p: TPoint;
  sh: TShape;

function Area(const r: TRect): Integer;
begin
  Area := (r.bottomRight.x - r.topLeft.x) * (r.bottomRight.y - r.topLeft.y);
end;

procedure Shift(var r: TRect; dx, dy: Integer);
begin
  r.topLeft.x := r.topLeft.x + dx;
  r.bottomRight.x := r.bottomRight.x + dx;
  r.topLeft.y := r.topLeft.y + dy;
  r.bottomRight.y := r.bottomRight.y + dy;
end;

function Mid(a, b: TPoint): Integer;
begin
  Mid := (a.x + b.x) div 2 + (a.y + b.y) div 2;
end;

begin
  r.topLeft.x := 1; r.topLeft.y := 2;
  r.bottomRight.x := 11; r.bottomRight.y := 7;
  r.title := 'box';
  q := r;
  Shift(q, 5, -2);
  writeln(r.topLeft.x, ' ', q.topLeft.x, ' ', q.topLeft.y, ' ', q.title);
  writeln('area ', Area(r), ' ', Area(q));
  p := q.bottomRight;
  writeln(p.x, ',', p.y, ' mid ', Mid(r.topLeft, r.bottomRight));
  writeln(SizeOf(TPoint), ' ', SizeOf(sh.bytes));
  sh.kind := 1;
  sh.w := 3; sh.h := 4;
  writeln('w*h=', sh.w * sh.h);
  sh.radius := 258;
  writeln('radius overlays w: ', sh.w, ' bytes ', sh.bytes[0], ' ', sh.bytes[1]);
  sh.bytes[0] := 1; sh.bytes[1] := 0; sh.bytes[2] := 0; sh.bytes[3] := 0;
  writeln('radius ', sh.radius);
  if r.topLeft.x = q.topLeft.x - 5 then writeln('fields compare');
end.
