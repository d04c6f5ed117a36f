program PhoneBk;
{ records with string fields in an array: insertion sorted by name,
  lookup, deletion by shifting, records copied through value and var
  parameters and function results. }
type
  TEntry = record
    name: string[16];
    number: LongInt;
  end;
var
  book: array[1..10] of TEntry;
  count: Integer;

function Entry(const n: string; num: LongInt): TEntry;
var e: TEntry;
begin
  e.name := n;
  e.number := num;
  Entry := e;
end;

procedure Add(e: TEntry);
var i: Integer;
begin
  i := count;
  while (i > 0) and (book[i].name > e.name) do
  begin
    book[i + 1] := book[i];
    Dec(i);
  end;
  book[i + 1] := e;
  Inc(count);
end;

function Find(const n: string; var e: TEntry): Boolean;
var i: Integer;
begin
  Find := False;
  for i := 1 to count do
    if book[i].name = n then
    begin
      e := book[i];
      Find := True;
    end;
end;

procedure Remove(const n: string);
var i, j: Integer;
begin
  for i := 1 to count do
    if book[i].name = n then
    begin
      for j := i to count - 1 do book[j] := book[j + 1];
      Dec(count);
      exit;
    end;
end;

procedure List;
var i: Integer;
begin
  for i := 1 to count do write(book[i].name, '=', book[i].number, ' ');
  writeln;
end;

var
  e: TEntry;
begin
  count := 0;
  Add(Entry('mallory', 5550199));
  Add(Entry('alice', 5550100));
  Add(Entry('carol', 5550123));
  Add(Entry('bob', 5550111));
  Add(Entry('a very long name indeed', 1));
  List;
  if Find('carol', e) then writeln('carol: ', e.number);
  if not Find('dave', e) then writeln('no dave');
  Remove('alice');
  Remove('nobody');
  Remove('mallory');
  List;
  writeln(count, ' ', Length(book[1].name));
end.
