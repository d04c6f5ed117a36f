program ReadSize;
{ read into variables of every integer size and real type, into record
  fields, array elements and var parameters, and into short strings that
  cut the line. }
type
  TRec = record
    id: Word;
    tag: string[3];
  end;
var
  b: Byte;
  si: ShortInt;
  w: Word;
  sm: SmallInt;
  l: LongInt;
  s: Single;
  r: Real;
  e: Extended;
  rec: TRec;
  arr: array[1..3] of Integer;
  i: Integer;

procedure ReadPair(var a, b: Integer);
begin
  readln(a, b);
end;

begin
  readln(b, si, w, sm, l);
  writeln(b, ' ', si, ' ', w, ' ', sm, ' ', l);
  readln(s, r, e);
  writeln(s:0:2, ' ', r:0:3, ' ', e:0:4);
  readln(rec.id);
  readln(rec.tag);
  writeln(rec.id, ' [', rec.tag, ']');
  for i := 1 to 3 do read(arr[i]);
  readln;
  writeln(arr[1] + arr[2] + arr[3]);
  ReadPair(arr[1], arr[3]);
  writeln(arr[1], ' ', arr[3]);
end.
