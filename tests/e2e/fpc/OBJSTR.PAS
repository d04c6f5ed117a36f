program ObjStr;
{ objects on the heap in an array of pointers: virtual functions with
  string and real results used inside writeln and in expressions, a
  static method building a string from a virtual one, both forms of New
  with a constructor, and a field that cuts a long string. }
type
  PItem = ^TItem;
  TItem = object
    title: string[12];
    qty: Integer;
    price: Real;
    constructor Init(const t: string; q: Integer; p: Real);
    function Name: string; virtual;
    function Total: Real; virtual;
    function Line: string;
  end;
constructor TItem.Init(const t: string; q: Integer; p: Real);
begin title := t; qty := q; price := p; end;
function TItem.Name: string; begin Name := '<' + title + '>'; end;
function TItem.Total: Real; begin Total := qty * price; end;
function TItem.Line: string;
var s: string;
begin
  Str(qty, s);
  Line := Name + ' x' + s;
end;
var items: array[1..3] of PItem; i: Integer; sum: Real;
begin
  items[1] := New(PItem, Init('apple', 3, 0.5));
  items[2] := New(PItem, Init('bread', 1, 2.25));
  New(items[3], Init('a very long title', 2, 10));
  sum := 0;
  for i := 1 to 3 do
  begin
    writeln(items[i]^.Line, ' = ', items[i]^.Total:0:2, ' ', Length(items[i]^.Name));
    sum := sum + items[i]^.Total;
  end;
  writeln('sum ', sum:0:2);
  for i := 3 downto 1 do Dispose(items[i]);
end.
