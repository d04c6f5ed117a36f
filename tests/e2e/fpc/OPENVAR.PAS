program OpenVar;
{ VAR open arrays write through to the caller's array; value open arrays
  are copies that the routine may change freely; CONST ones are read in
  place. Sorting in place, reversing, filling, and a copy that stays. }
var
  a: array[1..10] of Integer;
  w: array[0..4] of LongInt;
  s: array[5..8] of string;
  i: Integer;

procedure Fill(var v: array of Integer; start, step: Integer);
var
  i: Integer;
begin
  for i := Low(v) to High(v) do
    v[i] := start + i * step;
end;

procedure InsertionSort(var v: array of Integer);
var
  i, j, t: Integer;
begin
  for i := 1 to High(v) do
  begin
    t := v[i];
    j := i - 1;
    while (j >= 0) and (v[j] > t) do
    begin
      v[j + 1] := v[j];
      Dec(j);
    end;
    v[j + 1] := t;
  end;
end;

procedure Reverse(var v: array of Integer);
var
  i, t: Integer;
begin
  for i := 0 to Length(v) div 2 - 1 do
  begin
    t := v[i];
    v[i] := v[High(v) - i];
    v[High(v) - i] := t;
  end;
end;

procedure SortStrings(var v: array of string);
var
  i, j: Integer;
  t: string;
begin
  for i := 0 to High(v) - 1 do
    for j := i + 1 to High(v) do
      if v[j] < v[i] then
      begin
        t := v[i];
        v[i] := v[j];
        v[j] := t;
      end;
end;

function Scrambled(v: array of Integer): Integer;
var
  i, s: Integer;
begin
  { v is this routine's own copy }
  for i := 0 to High(v) do
    v[i] := v[i] * 100;
  InsertionSort(v);
  s := 0;
  for i := 0 to High(v) do
    s := s + v[i] div 100 * (i + 1);
  Scrambled := s;
end;

procedure ShowAll(const v: array of Integer);
var
  i: Integer;
begin
  for i := 0 to High(v) do
    write(v[i], ' ');
  writeln;
end;

procedure Twice(var v: array of Integer);
begin
  { a VAR open array passed on to another }
  Reverse(v);
  ShowAll(v);
  Reverse(v);
end;

begin
  Fill(a, 50, -7);
  ShowAll(a);
  a[3] := 99; a[7] := -20;
  writeln(Scrambled(a));
  ShowAll(a);
  InsertionSort(a);
  ShowAll(a);
  Twice(a);
  ShowAll(a);
  Reverse(a);
  ShowAll(a);
  for i := 0 to 4 do w[i] := (i * 37) mod 11;
  InsertionSort(w);
  ShowAll(w);
  writeln(Scrambled([5, 3, 8]), ' ', Scrambled(w));
  ShowAll(w);
  s[5] := 'pear'; s[6] := 'apple'; s[7] := 'fig'; s[8] := 'banana';
  SortStrings(s);
  for i := 5 to 8 do write(s[i], ' ');
  writeln;
end.
