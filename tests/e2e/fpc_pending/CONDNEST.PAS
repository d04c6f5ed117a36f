program CondNest;
{ IFDEFs nested inside a part that is skipped: their text stays skipped
  whether their own symbol is defined or not, also with an ELSE. }
{$DEFINE FEATURE}
var
  n: Integer;
begin
  n := 0;
{$IFDEF MISSING}
  {$IFDEF FEATURE}
  writeln('not here');
  {$ELSE}
  writeln('nor here');
  {$ENDIF}
  n := n + 1000;
{$ENDIF}
{$IFDEF MISSING}
  {$IFDEF MISSING}
  n := n + 1;
  {$ELSE}
  n := n + 2;
  {$ENDIF}
{$ELSE}
  n := n + 5;
{$ENDIF}
  writeln(n);
end.
