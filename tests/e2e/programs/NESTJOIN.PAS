program NestJoin;
{ Nested routines whose names joined to the outer ones' agree (A.B_C and
  A_B.C), each with a typed constant and a label. }
procedure A;
  procedure B_C;
  const K: LongInt = 1;
  label 1;
  begin
    goto 1;
    writeln('skipped');
  1:
    writeln('A.B_C ', K);
  end;
begin
  B_C;
end;

procedure A_B;
  procedure C;
  const K: LongInt = 2;
  label 1;
  begin
    goto 1;
    writeln('skipped');
  1:
    writeln('A_B.C ', K);
  end;
begin
  C;
end;

begin
  A;
  A_B;
end.
