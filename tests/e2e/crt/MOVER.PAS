{ A character moved by the arrow keys, Esc ends; z ends with a run-time
  error (division by zero).  The status line shows the last extended key
  code.  Keys are waited for with KeyPressed and Delay.  At the end four
  lines go into a small window, which scrolls. }
program Mover;
uses Crt;
var
  x, y, i, code: Integer;
  c: Char;
  done: Boolean;
begin
  ClrScr;
  TextColor(Yellow);
  TextBackground(Blue);
  GotoXY(1, 1);
  Write('Arrows move, Esc quits');
  NormVideo;
  x := 10;
  y := 5;
  done := False;
  code := 0;
  repeat
    GotoXY(x, y);
    Write('@');
    GotoXY(1, 3);
    Write('at ', x, ',', y, ' key ', code);
    ClrEol;
    while not KeyPressed do
      Delay(10);
    c := ReadKey;
    GotoXY(x, y);
    Write(' ');
    if c = #0 then
    begin
      c := ReadKey;
      code := Ord(c);
      case code of
        72: if y > 4 then y := y - 1;
        80: if y < 20 then y := y + 1;
        75: if x > 1 then x := x - 1;
        77: if x < 70 then x := x + 1;
      end;
    end
    else if c = #27 then
      done := True
    else if c = 'z' then
      x := x div (y - y);
  until done;
  Window(41, 21, 60, 23);
  for i := 1 to 4 do
    Writeln('line ', i);
  Window(1, 1, ScreenWidth, ScreenHeight);
  GotoXY(1, 22);
  Writeln('bye from ', WhereX, ' ', WhereY);
end.
