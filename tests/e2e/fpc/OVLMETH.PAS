program OvlMeth;
{ Overloaded methods of one object: each body belongs to its own heading. }
type
  TShow = object
    count: Integer;
    procedure Put(i: Integer);
    procedure Put(const s: String);
    procedure Put(c: Char; n: Integer);
  end;

procedure TShow.Put(i: Integer);
begin
  count := count + 1;
  writeln('int ', i);
end;

procedure TShow.Put(const s: String);
begin
  count := count + 1;
  writeln('str ', s);
end;

procedure TShow.Put(c: Char; n: Integer);
begin
  count := count + 1;
  writeln('chars ', c, ' ', n);
end;

var
  t: TShow;
begin
  t.count := 0;
  t.Put(42);
  t.Put('hello');
  t.Put('x', 3);
  writeln('calls ', t.count);
end.
