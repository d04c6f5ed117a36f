program Params3;
{ ParamCount and ParamStr of a program started with four arguments;
  an index beyond the last gives the empty string. }
var
  i, sum, v, code: Integer;
begin
  writeln(ParamCount);
  for i := 1 to ParamCount do writeln(i, ': [', ParamStr(i), '] ', Length(ParamStr(i)));
  writeln('[', ParamStr(ParamCount + 1), ']');
  sum := 0;
  for i := 1 to ParamCount do
  begin
    Val(ParamStr(i), v, code);
    if code = 0 then sum := sum + v;
  end;
  writeln('sum of numbers ', sum);
end.
