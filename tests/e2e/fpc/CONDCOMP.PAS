program CondComp;
{ conditional compilation: a symbol defined in the source, IFDEF with
  and without ELSE, an IFDEF nested in a compiled part, an undefined
  symbol, and the target's own symbol LINUX. }
{$DEFINE FEATURE}
var
  n: Integer;
begin
  n := 0;
{$IFDEF FEATURE}
  writeln('feature on');
  n := n + 1;
{$ELSE}
  writeln('feature off');
{$ENDIF}
{$IFDEF MISSING}
  writeln('missing is defined');
{$ELSE}
  writeln('missing is not defined');
  {$IFDEF FEATURE}
  n := n + 10;
  {$ENDIF}
{$ENDIF}
{$IFDEF LINUX}
  writeln('linux target');
{$ENDIF}
  writeln(n);
end.
