program HeapStr;
{ pointers to strings: ^string as a type, strings on the heap, indexing
  and Length through the pointer, and a string pointer parameter. }
type
  PStr = ^string;
var
  p, q: PStr;

procedure AddTo(p: PStr; const s: string);
begin
  p^ := p^ + s;
end;

begin
  New(p);
  p^ := 'heap string';
  writeln(p^, ' ', Length(p^), ' ', p^[6]);
  New(q);
  q^ := p^;
  AddTo(q, '!');
  writeln(q^, ' ', p^);
  Dispose(q);
  Dispose(p);
end.
