program Variants;
{ variant records with a tag field, an enumeration selector, variants of
  different sizes laid over one another, fields before the variant part,
  and an array of such records dispatched on the tag. }
type
  TKind = (kCircle, kRect, kLabel);
  TShape = record
    id: Byte;
    case kind: TKind of
      kCircle: (r: Integer);
      kRect: (w, h: Integer);
      kLabel: (text: string[7]);
  end;
  TWord = record
    case Boolean of
      True: (value: Word);
      False: (lo, hi: Byte);
  end;
var
  shapes: array[1..3] of TShape;
  i, total: Integer;
  wd: TWord;
begin
  writeln(SizeOf(TWord));
  shapes[1].kind := kCircle; shapes[1].r := 5;
  shapes[2].kind := kRect; shapes[2].w := 3; shapes[2].h := 4;
  shapes[3].kind := kLabel; shapes[3].text := 'hello';
  total := 0;
  for i := 1 to 3 do
  begin
    shapes[i].id := i;
    case shapes[i].kind of
      kCircle: begin writeln(shapes[i].id, ' circle ', shapes[i].r); total := total + 3 * shapes[i].r * shapes[i].r; end;
      kRect: begin writeln(shapes[i].id, ' rect ', shapes[i].w, 'x', shapes[i].h); total := total + shapes[i].w * shapes[i].h; end;
      kLabel: writeln(shapes[i].id, ' label ', shapes[i].text, ' ', Length(shapes[i].text));
    end;
  end;
  writeln('area ', total);
  wd.value := 513;
  writeln(wd.lo, ' ', wd.hi);
  wd.hi := 255;
  writeln(wd.value);
end.
