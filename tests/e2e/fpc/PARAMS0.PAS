program Params0;
{ ParamCount and ParamStr of a program started without arguments. }
var
  i: Integer;
  s: string;
begin
  writeln(ParamCount);
  s := ParamStr(1);
  writeln('[', s, '] ', Length(s));
  for i := 1 to ParamCount do writeln(ParamStr(i));
  s := ParamStr(0);
  writeln(Length(s) > 0);
end.
