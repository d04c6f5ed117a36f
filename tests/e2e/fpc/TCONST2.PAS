program TConst2;
{ typed constants of structured and other types: an array of records,
  a record holding an array and a string, an enumeration, a nil
  pointer, a char array, negative numbers and expressions as values. }
type
  TColor = (Red, Green, Blue);
  TPoint = record
    x, y: Integer;
  end;
  TShape = record
    name: string[8];
    corners: array[1..3] of ShortInt;
    color: TColor;
  end;
const
  Pts: array[1..3] of TPoint = ((x: 1; y: 2), (x: -3; y: 4), (x: 5; y: 6));
  Tri: TShape = (name: 'tri'; corners: (-1, 0, 1); color: Blue);
  Favourite: TColor = Green;
  Nothing: ^Integer = nil;
  Vowels: array[0..4] of Char = ('a', 'e', 'i', 'o', 'u');
  Offsets: array[1..3] of Integer = (-100, 2 * 21, 1 shl 10);
  Scale: Real = -1.5;
var
  i, sum: Integer;
begin
  sum := 0;
  for i := 1 to 3 do sum := sum + Pts[i].x * Pts[i].y;
  writeln(sum, ' ', Pts[2].x, ' ', Pts[3].y);
  writeln(Tri.name, ' ', Tri.corners[1], ' ', Tri.corners[3], ' ', Ord(Tri.color));
  writeln(Ord(Favourite), ' ', Nothing = nil, ' ', Assigned(Nothing));
  for i := 0 to 4 do write(Vowels[i]);
  writeln;
  writeln(Offsets[1], ' ', Offsets[2], ' ', Offsets[3], ' ', Scale:0:2);
  Pts[1].x := 10;
  Tri.corners[2] := 99;
  writeln(Pts[1].x * Pts[1].y, ' ', Tri.corners[2]);
end.
