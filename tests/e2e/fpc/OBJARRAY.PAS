program ObjArray;
{ objects in arrays and records: methods called on array elements and
  on a record's object field, an object with an array field and a
  string field, and methods that loop over their own fields. }
type
  TStack = object
    items: array[1..8] of Integer;
    top: Integer;
    tag: string[6];
    procedure Init(const t: string);
    procedure Push(v: Integer);
    function Pop: Integer;
    function Sum: Integer;
  end;
  THolder = record
    id: Integer;
    stack: TStack;
  end;

procedure TStack.Init(const t: string);
begin
  top := 0;
  tag := t;
end;

procedure TStack.Push(v: Integer);
begin
  Inc(top);
  items[top] := v;
end;

function TStack.Pop: Integer;
begin
  Pop := items[top];
  Dec(top);
end;

function TStack.Sum: Integer;
var i, s: Integer;
begin
  s := 0;
  for i := 1 to top do s := s + items[i];
  Sum := s;
end;

var
  stacks: array[1..3] of TStack;
  h: THolder;
  i, j: Integer;
begin
  for i := 1 to 3 do
  begin
    stacks[i].Init('s');
    for j := 1 to i + 2 do stacks[i].Push(i * j);
  end;
  for i := 1 to 3 do write(stacks[i].tag, i, '=', stacks[i].Sum, ' ');
  writeln;
  writeln(stacks[3].Pop, ' ', stacks[3].Pop, ' ', stacks[3].top);
  h.id := 9;
  h.stack.Init('held');
  h.stack.Push(40);
  h.stack.Push(2);
  writeln(h.id, ' ', h.stack.tag, ' ', h.stack.Sum, ' ', h.stack.Pop * h.stack.Pop);
end.
