program OpenRec;
{ Open arrays of records, reals and pointers; in methods, nested routines
  and procedural values; value open arrays of records are copies. }
type
  TItem = record
    name: string[12];
    price: Real;
    qty: Integer;
  end;
  PNode = ^TNode;
  TNode = record
    value: Integer;
    next: PNode;
  end;
  TStats = object
    count: Integer;
    total: Real;
    procedure Add(const v: array of Real);
    function Average: Real;
  end;
  TReducer = function(const v: array of Integer): Integer;
var
  stock: array[1..3] of TItem;
  xs: array[0..4] of Real;
  nodes: array[1..4] of TNode;
  ptrs: array[1..4] of PNode;
  st: TStats;
  red: TReducer;
  i: Integer;

procedure TStats.Add(const v: array of Real);
var
  i: Integer;
begin
  for i := 0 to High(v) do
  begin
    total := total + v[i];
    Inc(count);
  end;
end;

function TStats.Average: Real;
begin
  if count = 0 then Average := 0 else Average := total / count;
end;

function Worth(const items: array of TItem): Real;
var
  i: Integer;
  s: Real;
begin
  s := 0;
  for i := 0 to High(items) do
    s := s + items[i].price * items[i].qty;
  Worth := s;
end;

function Cheapest(const items: array of TItem): string;
var
  i, best: Integer;
begin
  best := 0;
  for i := 1 to High(items) do
    if items[i].price < items[best].price then best := i;
  Cheapest := items[best].name;
end;

procedure Discount(items: array of TItem; percent: Integer);
var
  i: Integer;
begin
  { a copy: the caller's items keep their prices }
  for i := 0 to High(items) do
    items[i].price := items[i].price * (100 - percent) / 100;
  writeln('discounted worth ', Worth(items):0:2);
end;

procedure Restock(var items: array of TItem; extra: Integer);
var
  i: Integer;
begin
  for i := 0 to High(items) do
    items[i].qty := items[i].qty + extra;
end;

function ChainSum(const ps: array of PNode): Integer;
var
  i, s: Integer;
  p: PNode;
begin
  s := 0;
  for i := 0 to High(ps) do
  begin
    p := ps[i];
    while p <> nil do
    begin
      s := s + p^.value;
      p := p^.next;
    end;
  end;
  ChainSum := s;
end;

function Polynomial(const c: array of Real; x: Real): Real;
var
  i: Integer;
  r: Real;
  function Term(k: Integer): Real;
  var
    j: Integer;
    p: Real;
  begin
    p := c[k];
    for j := 1 to k do p := p * x;
    Term := p;
  end;
begin
  r := 0;
  for i := 0 to High(c) do r := r + Term(i);
  Polynomial := r;
end;

function Largest(const v: array of Integer): Integer;
var
  i, m: Integer;
begin
  m := v[0];
  for i := 1 to High(v) do
    if v[i] > m then m := v[i];
  Largest := m;
end;

function Count(const v: array of Integer): Integer;
begin
  Count := Length(v);
end;

begin
  stock[1].name := 'bolts'; stock[1].price := 0.25; stock[1].qty := 200;
  stock[2].name := 'nuts'; stock[2].price := 0.1; stock[2].qty := 350;
  stock[3].name := 'gears'; stock[3].price := 4.5; stock[3].qty := 12;
  writeln(Worth(stock):0:2, ' ', Cheapest(stock));
  Discount(stock, 20);
  writeln(Worth(stock):0:2);
  Restock(stock, 10);
  writeln(Worth(stock):0:2, ' ', stock[3].qty);
  for i := 0 to 4 do xs[i] := i * 1.5;
  st.count := 0;
  st.total := 0;
  st.Add(xs);
  st.Add([10, 20.5]);
  st.Add([]);
  writeln(st.count, ' ', st.Average:0:3);
  writeln(Polynomial([1, 2, 3], 2):0:1, ' ', Polynomial(xs, 0.5):0:4);
  for i := 1 to 4 do
  begin
    nodes[i].value := i * i;
    if i < 4 then nodes[i].next := @nodes[i + 1] else nodes[i].next := nil;
    ptrs[i] := @nodes[i];
  end;
  writeln(ChainSum(ptrs), ' ', ChainSum([@nodes[3], nil, @nodes[4]]));
  red := @Largest;
  writeln(red([3, 9, 2]));
  red := @Count;
  writeln(red([3, 9, 2]), ' ', red([]));
end.
