program Queens;
{ backtracking: all solutions of the eight queens problem, towers of
  Hanoi with a move counter, and Ackermann's function (deep recursion). }
var
  col: array[1..8] of Integer;
  solutions, moves: Integer;

function Safe(row, c: Integer): Boolean;
var r: Integer;
begin
  Safe := True;
  for r := 1 to row - 1 do
    if (col[r] = c) or (Abs(col[r] - c) = row - r) then
    begin
      Safe := False;
      exit;
    end;
end;

procedure Place(row: Integer);
var c, k: Integer;
begin
  if row > 8 then
  begin
    Inc(solutions);
    if solutions = 1 then
    begin
      for k := 1 to 8 do write(col[k]);
      writeln;
    end;
    exit;
  end;
  for c := 1 to 8 do
    if Safe(row, c) then
    begin
      col[row] := c;
      Place(row + 1);
    end;
end;

procedure Hanoi(n: Integer; src, dst, via: Char);
begin
  if n = 0 then exit;
  Hanoi(n - 1, src, via, dst);
  Inc(moves);
  if n = 4 then writeln('move disk 4 from ', src, ' to ', dst);
  Hanoi(n - 1, via, dst, src);
end;

function Ack(m, n: Integer): Integer;
begin
  if m = 0 then Ack := n + 1
  else if n = 0 then Ack := Ack(m - 1, 1)
  else Ack := Ack(m - 1, Ack(m, n - 1));
end;

begin
  solutions := 0;
  Place(1);
  writeln('solutions: ', solutions);
  moves := 0;
  Hanoi(6, 'A', 'C', 'B');
  writeln('moves: ', moves);
  writeln(Ack(2, 3), ' ', Ack(3, 3));
end.
