program Passing;
{ Arguments whose address must be computed (array elements, fields, pointer
  targets, outer parameters), parameters handed on to other routines, and
  values of one type passed to formals of another. }
type
  TRec = record
    n: Integer;
    tag: Char;
    arr: array[0..3] of Integer;
  end;
  PRec = ^TRec;

var
  a: array[1..5] of Integer;
  r: TRec;
  p: PRec;
  i: Integer;
  b: Byte;
  s: string;

procedure Bump(var v: Integer; by: Integer);
begin
  v := v + by;
end;

procedure BumpTwice(var v: Integer);
begin
  Bump(v, 1);
  Bump(v, 10);
end;

procedure SetTag(var c: Char; const t: string);
begin
  c := t[1];
end;

function Describe(const rec: TRec): string;
var
  t: string;
begin
  t := rec.tag;
  Describe := t + '/' + Chr(Ord('0') + rec.n mod 10);
end;

procedure Show(l: Integer; c: string; q: PRec);
begin
  write(l, ' [', c, '] ');
  if q = nil then writeln('nil') else writeln(q^.n);
end;

procedure Relay(const t: string; var acc: string);
begin
  acc := acc + t;
end;

procedure Outer(var total: Integer);

  procedure AddAll;
  var
    k: Integer;
  begin
    for k := 1 to 5 do Bump(total, a[k]);
  end;

begin
  AddAll;
end;

begin
  for i := 1 to 5 do a[i] := i;
  i := 3;
  Bump(a[i], 100);
  BumpTwice(a[i + 1]);
  writeln(a[1], ' ', a[2], ' ', a[3], ' ', a[4], ' ', a[5]);
  r.n := 7;
  r.arr[2] := 5;
  Bump(r.n, 2);
  BumpTwice(r.arr[2]);
  SetTag(r.tag, 'xyz');
  writeln(r.n, ' ', r.arr[2], ' ', r.tag, ' ', Describe(r));
  New(p);
  p^.n := 40;
  p^.tag := 'p';
  p^.arr[1] := 0;
  Bump(p^.n, 2);
  BumpTwice(p^.arr[1]);
  writeln(p^.n, ' ', p^.arr[1], ' ', Describe(p^));
  b := 200;
  Show(b, 'q', nil);
  Show(-b, s, p);
  s := '';
  Relay('ab', s);
  Relay(Describe(r), s);
  Relay('', s);
  writeln(s, ' ', Length(s));
  i := 0;
  Outer(i);
  writeln('outer total ', i);
  Dispose(p);
end.
