program WordStat;
{ a small text tool: reads lines from standard input, splits them into
  words, counts lines, words and letters, finds the longest word and the
  most frequent letter, and prints each line reversed word by word. }
var
  line, wrd, longest, rev: string;
  freq: array[0..255] of Integer;
  lines, words, letters, i, best: Integer;
  c: Char;

procedure EndWord(var w: string);
begin
  if Length(w) > 0 then
  begin
    Inc(words);
    if Length(w) > Length(longest) then longest := w;
    if rev = '' then rev := w else rev := w + ' ' + rev;
    w := '';
  end;
end;

begin
  for i := 0 to 255 do freq[i] := 0;
  lines := 0; words := 0; letters := 0; longest := '';
  while not Eof do
  begin
    readln(line);
    Inc(lines);
    wrd := ''; rev := '';
    for i := 1 to Length(line) do
    begin
      c := line[i];
      if ((c >= 'a') and (c <= 'z')) or ((c >= 'A') and (c <= 'Z')) then
      begin
        wrd := wrd + c;
        Inc(letters);
        c := UpCase(c);
        Inc(freq[Ord(c)]);
      end
      else
        EndWord(wrd);
    end;
    EndWord(wrd);
    writeln(lines:2, ': ', rev);
  end;
  best := Ord('A');
  for i := Ord('A') to Ord('Z') do
    if freq[i] > freq[best] then best := i;
  writeln('lines ', lines, ', words ', words, ', letters ', letters);
  writeln('longest "', longest, '" (', Length(longest), ')');
  writeln('most frequent ', Chr(best), ' x', freq[best]);
end.
