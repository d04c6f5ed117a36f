program ProcTypes;
type
  TCompare = function(a, b: Integer): Boolean;
  TAction = procedure(x: Integer);
  TNotify = procedure;
  TData = array[1..6] of Integer;
  TOp = record
    name: string[10];
    apply: function(a, b: Integer): Integer;
  end;
var
  cmp: TCompare;
  act: TAction;
  note: TNotify;
  ops: array[1..2] of TOp;
  data: array[1..6] of Integer;
  i: Integer;

function Less(a, b: Integer): Boolean;
begin
  Less := a < b;
end;

function Greater(a, b: Integer): Boolean;
begin
  Greater := a > b;
end;

procedure Show(x: Integer);
begin
  write(x, ' ');
end;

procedure Hello;
begin
  writeln('hello');
end;

function Add(a, b: Integer): Integer;
begin
  Add := a + b;
end;

function Mul(a, b: Integer): Integer;
begin
  Mul := a * b;
end;

procedure Sort(var d: TData; n: Integer; before: TCompare);
var
  i, j, t: Integer;
begin
  for i := 1 to n - 1 do
    for j := i + 1 to n do
      if before(d[j], d[i]) then
      begin
        t := d[i];
        d[i] := d[j];
        d[j] := t;
      end;
end;

procedure ForAll(a: TAction);
var
  k: Integer;
begin
  for k := 1 to 6 do
    a(data[k]);
  writeln;
end;

begin
  data[1] := 5; data[2] := 2; data[3] := 9; data[4] := 1; data[5] := 7; data[6] := 3;
  cmp := @Less;
  writeln(cmp(1, 2), ' ', cmp(3, 2));
  Sort(data, 6, cmp);
  ForAll(@Show);
  Sort(data, 6, @Greater);
  act := @Show;
  ForAll(act);
  note := nil;
  writeln(Assigned(note));
  note := @Hello;
  writeln(Assigned(note));
  note;
  note();
  ops[1].name := 'add';
  ops[1].apply := @Add;
  ops[2].name := 'mul';
  ops[2].apply := @Mul;
  for i := 1 to 2 do
    writeln(ops[i].name, ' ', ops[i].apply(6, 7));
  if @cmp <> nil then writeln('set');
end.
