program NestRes;
{ Results of enclosing functions assigned from nested routines, one and
  two levels deep, for ordinal, string and real results. }
function F(n: Integer): Integer;
  procedure SetIt;
  begin
    F := n * 2;
  end;
begin
  F := 0;
  SetIt;
end;

function G(n: Integer): string;
  procedure Deeper;
    procedure Deepest;
    begin
      if n > 0 then G := 'deep' else G := 'shallow';
    end;
  begin
    Deepest;
  end;
begin
  Deeper;
end;

function H: Real;
  function Inner: Integer;
  begin
    H := 1.5;
    Inner := 3;
  end;
begin
  H := Inner * 2;
end;

function K(a: Integer): Real;
  function Inner: Integer;
  begin
    K := a / 4;
    Inner := 3;
  end;
begin
  if Inner > 0 then;
end;

begin
  writeln(F(21), ' ', G(1), ' ', G(0), ' ', H:0:1, ' ', K(6):0:2);
end.
