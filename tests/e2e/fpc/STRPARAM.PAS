program StrParam;
{ strings of declared lengths across parameters and results: a long
  string passed by value to a short string parameter is cut, a short
  string result, a string[n] var parameter, and assignment between
  string types of different lengths. }
type
  TName = string[5];
var
  long: string;
  nm: TName;
  mid: string[8];

procedure ShowName(n: TName);
begin
  writeln('[', n, '] ', Length(n));
end;

function Cut(const s: string): TName;
begin
  Cut := s;
end;

procedure Fill(var n: TName; c: Char);
var i: Integer;
begin
  n := '';
  for i := 1 to 5 do n := n + c;
end;

begin
  long := 'abcdefghijklmnop';
  ShowName(long);
  ShowName('xy');
  nm := Cut(long);
  writeln(nm, ' ', Length(Cut('ab')));
  Fill(nm, 'z');
  writeln(nm);
  mid := long;
  nm := mid;
  long := nm + mid;
  writeln(mid, ' ', nm, ' ', long, ' ', Length(long));
end.
