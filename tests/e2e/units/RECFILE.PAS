unit RecFile;
{ A file of records kept by a unit: its type, and routines that take it. }
interface
type
  TEntry = record
    key: Integer;
    text: string[20];
  end;
  TEntryFile = file of TEntry;
procedure AddEntry(var f: TEntryFile; k: Integer; const s: string);
function CountEntries(var f: TEntryFile): Integer;
implementation
procedure AddEntry(var f: TEntryFile; k: Integer; const s: string);
var
  e: TEntry;
begin
  e.key := k;
  e.text := s;
  Seek(f, FileSize(f));
  Write(f, e);
end;
function CountEntries(var f: TEntryFile): Integer;
begin
  CountEntries := FileSize(f);
end;
end.
