program ParModes;
{ value, var and const parameters of ordinal, char, boolean, real, string,
  record, array and pointer types, untyped var parameters, and the effect
  (or absence of effect) on the caller's variables. }
type
  TPair = record
    a, b: Integer;
  end;
  TArr = array[1..3] of Byte;
  PInt = ^Integer;
var
  i: Integer;
  w: Word;
  c: Char;
  f: Boolean;
  r: Real;
  s: string[12];
  p: TPair;
  arr: TArr;
  ptr: PInt;

procedure Values(i: Integer; w: Word; c: Char; f: Boolean; r: Real; s: string; p: TPair; a: TArr);
begin
  writeln(i, ' ', w, ' ', c, ' ', f, ' ', r:0:1, ' ', s, ' ', p.a + p.b, ' ', a[1] + a[2] + a[3]);
  i := 0; w := 0; c := '-'; f := False; r := 0; s := ''; p.a := 0; a[1] := 0;
end;

procedure Vars(var i: Integer; var w: Word; var c: Char; var f: Boolean; var r: Real;
  var s: string; var p: TPair; var a: TArr);
begin
  Inc(i); Inc(w, 1000); c := UpCase(c); f := not f; r := r * 2;
  s := s + '+'; p.b := p.a * 10; a[3] := 99;
end;

function Consts(const i: Integer; const c: Char; const r: Real; const s: string;
  const p: TPair; const a: TArr): Integer;
begin
  Consts := i + Ord(c) + Trunc(r) + Length(s) + p.a + a[2];
end;

procedure Zero(var x; n: Integer);
begin
  FillChar(x, n, 0);
end;

procedure SetVia(q: PInt; v: Integer);
begin
  q^ := v;
end;

begin
  i := 5; w := 60000; c := 'k'; f := True; r := 1.5; s := 'param'; p.a := 3; p.b := 4;
  arr[1] := 1; arr[2] := 2; arr[3] := 3;
  Values(i, w, c, f, r, s, p, arr);
  Values(-1, 1, 'x', i > 2, 2.5, 'lit', p, arr);
  writeln(i, ' ', w, ' ', c, ' ', f, ' ', r:0:1, ' ', s, ' ', p.a, ' ', arr[1]);
  Vars(i, w, c, f, r, s, p, arr);
  writeln(i, ' ', w, ' ', c, ' ', f, ' ', r:0:1, ' ', s, ' ', p.b, ' ', arr[3]);
  writeln(Consts(i, c, r, s, p, arr));
  writeln(Consts(10, 'A', 9.9, 'abc', p, arr));
  Zero(p, SizeOf(p));
  writeln(p.a, ' ', p.b);
  New(ptr);
  SetVia(ptr, 123);
  SetVia(@i, 321);
  writeln(ptr^, ' ', i);
  Dispose(ptr);
end.
