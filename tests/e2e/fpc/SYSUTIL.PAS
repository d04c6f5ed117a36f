program SysUtil;
{ The SysUtils unit: number and string conversions, trimming, case, a file
  test; a conversion that fails ends the program with exit code 217. }
uses SysUtils;
var
  i: Integer;
  s: String;
begin
  writeln(IntToStr(-42), ' ', IntToStr(0), ' ', IntToStr(2147483647), ' ', IntToStr(-2147483647 - 1));
  writeln(IntToHex(255, 4), ' ', IntToHex(-1, 2), ' ', IntToHex(0, 0), ' ', IntToHex($ABC, 1));
  writeln('[', Trim('  a b  '), '] [', TrimLeft(#9' x '), '] [', TrimRight(' x '#13#10), '] [', Trim('   '), ']');
  writeln(UpperCase('abc xyz 09'), ' ', LowerCase('XyZ ABC'));
  writeln(StrToIntDef('12x', 7), ' ', StrToIntDef('', -1), ' ', StrToInt(' 12'), ' ', StrToInt('$1F'), ' ', StrToInt('-300'));
  writeln(FileExists('SYSUTIL.PAS'), ' ', FileExists('no such file.txt'));
  s := 'abc';
  i := StrToInt(s);
  writeln('not reached ', i);
end.
