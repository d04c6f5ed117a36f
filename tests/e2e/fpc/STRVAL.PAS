program StrVal;
{ Str and Val with every numeric type, widths and decimals, Val's error
  codes, reals written with a width of zero or less, Assigned(nil) and
  typecasts of constants. }
type
  TRec = record
    n: Word;
    x: Double;
  end;
  PItem = ^TItem;
  TItem = record
    name: string[20];
    n: Integer;
    x: Real;
  end;
  TObj = object
    v: LongInt;
    t: string;
    procedure Show;
  end;
var
  s: string;
  short: string[6];
  r: Real;
  d: Double;
  sg: Single;
  e: Extended;
  i: Integer;
  li: LongInt;
  b: Byte;
  w: Word;
  si: ShortInt;
  sm: SmallInt;
  c: Cardinal;
  lw: LongWord;
  code: Integer;
  wcode: Word;
  lcode: LongInt;
  p: Pointer;
  a: array[1..3] of SmallInt;
  rec: TRec;
  k: Integer;
  item: PItem;
  list: array[1..3] of string[10];
  obj: TObj;

{ Str and Val inside a method, through var parameters and pointers }
procedure TObj.Show;
begin
  Str(v:4, t);
  writeln('[', t, '] ', v);
  Val('12', v, k);
  writeln(v, ' ', k);
end;

procedure Fill(var s: string; var n: Integer; var c: Integer);
begin
  Str(n * 3:5, s);
  Val(s, n, c);
end;

procedure FillReal(var r: Real);
var
  c: Integer;
begin
  Val('6.25', r, c);
end;

procedure Show(const s: string);
begin
  writeln('[', s, ']');
end;

procedure Local;
var
  t: string;
  v: LongInt;
  x: Double;
  cd: Integer;
begin
  v := -77;
  Str(v:6, t); Show(t);
  x := 2.75;
  Str(x:0:1, t); Show(t);
  Val('31', v, cd); writeln(v, ' ', cd);
  Val('1.25', x, cd); writeln(x:0:3, ' ', cd);
end;

{ functions that use Str themselves, called in the arguments of Str }
function Idx(n: Integer): Integer;
var
  t: string;
begin
  Str(n * 100, t);
  Idx := Length(t) - 1;
end;

function Text(n: Integer): Integer;
var
  t: string;
begin
  Str(n:4, t);
  Text := Length(t) + n;
end;

function Twice(n: LongInt): LongInt;
begin
  Twice := 2 * n;
end;

begin
  { Str of reals: default form, widths, decimals, expressions }
  r := 3.14159;
  Str(r, s); Show(s);
  Str(r:8:2, s); Show(s);
  Str(r:0:3, s); Show(s);
  Str(r:0, s); Show(s);
  Str(r:12, s); Show(s);
  Str(-r * 2:10:4, s); Show(s);
  d := -2.5; Str(d, s); Show(s);
  sg := 1.5; Str(sg:6:1, s); Show(s);
  e := 12345.678; Str(e:10:2, s); Show(s);
  { Str of every integer type }
  i := 42; Str(i:5, s); Show(s);
  li := -123456; Str(li, s); Show(s);
  b := 200; Str(b, s); Show(s);
  w := 65000; Str(w:7, s); Show(s);
  si := -5; Str(si, s); Show(s);
  sm := -30000; Str(sm:8, s); Show(s);
  c := 4000000000; Str(c, s); Show(s);
  lw := 3000000001; Str(lw:12, s); Show(s);
  Str(Twice(21):4, s); Show(s);
  Str(7, s); Show(s);
  Str(k > 2, s); Show(s);
  Str(False:7, s); Show(s);
  k := 3;
  Str(i:k, s); Show(s);
  Str(r:k + 7:k, s); Show(s);
  { into a short string: cut at its length }
  Str(1234567890, short); Show(short);
  { Val into every ordinal type, with codes of every integer type }
  Val('123', i, code); writeln(i, ' ', code);
  Val('12x', i, code); writeln(i, ' ', code);
  Val('200', b, code); writeln(b, ' ', code);
  Val('300', b, code); writeln(b, ' ', code);
  Val('-1', b, code); writeln(b, ' ', code);
  Val('-7', si, code); writeln(si, ' ', code);
  Val('128', si, code); writeln(si, ' ', code);
  Val('65535', w, wcode); writeln(w, ' ', wcode);
  Val('-32768', sm, lcode); writeln(sm, ' ', lcode);
  Val('4000000000', c, code); writeln(c, ' ', code);
  Val(' -1', c, code); writeln(c, ' ', code);
  Val('$FFFFFFFF', li, code); writeln(li, ' ', code);
  Val('-2147483648', li, code); writeln(li, ' ', code);
  Val('0x1F', li, code); writeln(li, ' ', code);
  Val('%101', li, code); writeln(li, ' ', code);
  Val('&17', li, code); writeln(li, ' ', code);
  Val('', li, code); writeln(li, ' ', code);
  Val('  ', li, code); writeln(li, ' ', code);
  Val('12 ', li, code); writeln(li, ' ', code);
  Val('99999999999999999999', li, code); writeln(li, ' ', code);
  Val('7', li, code); writeln(li, ' ', code);
  Val('21', a[2], code); writeln(a[2], ' ', code);
  Val('9', rec.n, code); writeln(rec.n, ' ', code);
  s := '4711';
  Val(s, li, code); writeln(li, ' ', code);
  Val(Copy(s, 2, 2), li, code); writeln(li, ' ', code);
  { Val into every real type }
  Val('3.5', r, code); writeln(r:0:2, ' ', code);
  Val('1e3', d, code); writeln(d:0:1, ' ', code);
  Val('2.25', sg, code); writeln(sg:0:2, ' ', code);
  Val('-3.75', e, code); writeln(e:0:3, ' ', code);
  Val('-.5', rec.x, code); writeln(rec.x:0:2, ' ', code);
  Val('12', r, code); writeln(r:0:1, ' ', code);
  Val('1.5e', r, code); writeln(r:0:1, ' ', code);
  Val('x', r, code); writeln(r:0:1, ' ', code);
  Val('2.5 ', r, code); writeln(r:0:1, ' ', code);
  Local;
  New(item);
  item^.n := 14;
  Str(item^.n, item^.name);
  writeln(item^.name);
  Val('77', item^.n, code); writeln(item^.n, code);
  FillReal(item^.x); writeln(item^.x:0:2);
  Dispose(item);
  for k := 1 to 3 do Str(k * k:3, list[k]);
  for k := 1 to 3 do write(list[k], '|');
  writeln;
  k := 5;
  Fill(list[2], k, code);
  writeln(list[2], ' ', k, ' ', code);
  obj.v := 9;
  obj.Show;
  Str(7, list[Idx(5)]);
  writeln('[', list[2], ']');
  Str(Text(3):Text(1), s);
  writeln('[', s, ']');
  for k := 1 to 3 do Str(k * Text(k):Idx(k), list[Idx(k * 10)]);
  writeln(list[1], '|', list[2], '|', list[3]);
  { reals written with a width of zero or less, negative decimals }
  r := 3.14159;
  writeln(r);
  writeln(r:0);
  writeln(r:0:2);
  writeln(r:1);
  writeln(r:-1);
  writeln(r:12);
  writeln(r:-12);
  writeln(r:5:0);
  writeln(r:0:0);
  writeln(-r:0);
  writeln(r:3:-1);
  writeln(r:k);
  d := 0; writeln(d:0);
  d := -0.0; writeln(d);
  writeln(d:0:1);
  { Assigned(nil), Boolean constants, typecasts of constants }
  p := nil;
  writeln(Assigned(nil), ' ', Assigned(p));
  p := @r;
  writeln(Assigned(p));
  writeln(ShortInt(200), ' ', Byte(-1), ' ', Word(-1), ' ', SmallInt(40000), ' ',
    LongInt(4294967295), ' ', Cardinal(-1), ' ', Byte(256 + 7), ' ', ShortInt(-129));
  writeln(True, ' ', False, ' ', not True);
end.
