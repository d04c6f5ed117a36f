program EnumWrit;
{ write and writeln of enumeration values print the member's name as it was
  declared: constants, variables, fields, elements, results, Succ, Pred,
  High and Low, loops over the type, subranges of members, Str; a width
  pads after the name }
type
  TColor = (Red, Green, Blue, DarkYellow);
  TSuit = (clubs, diamonds, HEARTS, Spades);
  TCard = record
    suit: TSuit;
    rank: Integer;
  end;
  PColor = ^TColor;
  TDay = (Mon, Tue, Wed, Thu, Fri, Sat, Sun);
  TWorkDay = Mon..Fri;
const
  Favourite = HEARTS;
  Last = High(TColor);
var
  c: TColor;
  suit: TSuit;
  card: TCard;
  hand: array[1..3] of TSuit;
  byColor: array[TColor] of TSuit;
  p: PColor;
  f: Text;
  line: String;
  i: Integer;
  done: Boolean;
  work: TWorkDay;
  day: TDay;
  hours: array[TWorkDay] of Integer;

function Next(x: TColor): TColor;
begin
  if x = High(TColor) then
    Next := Low(TColor)
  else
    Next := Succ(x);
end;

procedure Show(s: TSuit; const label_: String);
begin
  writeln(label_, ': ', s);
end;

begin
  writeln(Red, ' ', Green, ' ', Blue, ' ', DarkYellow);
  c := Blue;
  writeln(c, ' ', Succ(Red), ' ', Pred(c), ' ', High(TColor), ' ', Low(c), ' ', Next(c), ' ', Next(DarkYellow));
  writeln('[', c:8, '] [', Green:2, '] [', HEARTS:7, ']');
  writeln(Favourite, ' ', Last, ' ', Succ(Favourite), ' ', Ord(Last));
  for suit := Low(TSuit) to High(TSuit) do
    write(suit, ' ');
  writeln;
  for c := High(TColor) downto Low(TColor) do
    write(Ord(c), '=', c, ' ');
  writeln;
  card.suit := HEARTS;
  card.rank := 12;
  hand[1] := clubs; hand[2] := Spades; hand[3] := card.suit;
  writeln(card.suit, ' ', card.rank, ' ', hand[1], hand[2], hand[3]);
  for c := Red to DarkYellow do
    byColor[c] := TSuit(Ord(c));
  for c := Red to DarkYellow do
    write(c, '->', byColor[c], ' ');
  writeln;
  New(p);
  p^ := Green;
  writeln(p^, ' ', p^ = Green, ' ', p^ < Blue);
  Dispose(p);
  Show(diamonds, 'shown');
  Show(card.suit, 'field');
  i := 0;
  done := False;
  c := Red;
  repeat
    write(c);
    c := Next(c);
    i := i + 1;
    done := c = Red;
  until done;
  writeln(' ', i);
  case card.suit of
    clubs, Spades: writeln('black');
    diamonds, HEARTS: writeln('red ', card.suit);
  end;
  { to a text file and back }
  Assign(f, 'ENUMWRIT.TMP');
  Rewrite(f);
  writeln(f, DarkYellow, ' ', Spades:8, '|');
  Close(f);
  Reset(f);
  readln(f, line);
  Close(f);
  Erase(f);
  writeln(line, ' ', Length(line));
  { subranges of members }
  work := Wed;
  day := work;
  writeln(work, ' ', day, ' ', Low(TWorkDay), '..', High(TWorkDay), ' ', Succ(work), ' ', work:6, '|');
  for work := Low(hours) to High(hours) do
    hours[work] := 8 - Ord(work);
  for work := Mon to Fri do
    write(work, '=', hours[work], ' ');
  writeln(Length(hours));
  day := Sun;
  writeln(day, ' ', Pred(day), ' ', High(TDay));
  Str(DarkYellow, line);
  writeln(line, ' ', Length(line));
  Str(card.suit:8, line);
  writeln('[', line, ']');
  work := Thu;
  Str(work, line);
  writeln(line);
end.
