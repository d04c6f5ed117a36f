// The help window, its texts and the word help table.
#include "IDE_HelpWindow.h"

#include <algorithm>

#include "IDE_Desktop.h"

namespace zyk {

namespace {

// Collects help texts and shows them in a scrolling window. OpenHelp joins the fixed key list with
// lines read from the live menu tree, while OpenWordHelp looks a single word up in a keyword
// table. Both hand their lines to a new HelpWindowType, where Top is the index of the first line
// drawn. HandleEvent moves Top within limits taken from the window height, and Paint draws from
// there.
const char* const kEditorKeys[] = {
    "Editor keys",
    "  Arrows, Home, End, PgUp, PgDn    move the cursor",
    "  Ctrl+PgUp / Ctrl+PgDn            start / end of the text",
    "  Shift + a cursor key             mark the block",
    "  Ctrl+K B / Ctrl+K K              block begin / end",
    "  Ctrl+K C / V / Y / H             copy, move, delete, hide the block",
    "  Shift+Del / Ctrl+Ins / Shift+Ins cut, copy, paste",
    "  Ctrl+Y                           delete the line",
    "  Alt+Backspace or Ctrl+Z          undo (Shift+Alt+Backspace: redo)",
    "  Ctrl+Q F / Ctrl+Q A / Ctrl+L     find, replace, search again",
    "  Ins                              insert / overwrite",
    "  F2 save, F3 open, F9 make, Ctrl+F9 run, Alt+F9 compile",
    "  F5 zoom, F6 next window, Alt+1..9 window n, Alt+0 the list",
    "  F10 the menu bar, Ctrl+F1 help on the word at the cursor",
    "",
};

// Built-in routines and keywords with a line of help each.
const std::pair<const char*, const char*> kWords[] = {
    {"WRITE", "Write(v1, ...): writes the values to Output (or to a file given first)."},
    {"WRITELN", "WriteLn(v1, ...): as Write, then a line end."},
    {"READ", "Read(v1, ...): reads values from Input (or a file given first)."},
    {"READLN", "ReadLn(v1, ...): as Read, then skips to the next line."},
    {"LENGTH", "Length(s): the number of characters of string s."},
    {"COPY", "Copy(s, index, count): count characters of s from index on."},
    {"POS", "Pos(sub, s): where sub first stands in s, 0 when it does not."},
    {"INC", "Inc(x [, n]): adds 1 (or n) to the ordinal variable x."},
    {"DEC", "Dec(x [, n]): subtracts 1 (or n) from the ordinal variable x."},
    {"ORD", "Ord(x): the ordinal number of x."},
    {"CHR", "Chr(n): the character with code n."},
    {"HALT", "Halt [(code)]: ends the program with the exit code."},
    {"NEW", "New(p): a new dynamic variable for pointer p."},
    {"DISPOSE", "Dispose(p): frees the dynamic variable p points to."},
    {"ASSIGN", "Assign(f, name): binds file variable f to a file name."},
    {"RESET", "Reset(f): opens f for reading."},
    {"REWRITE", "Rewrite(f): creates f and opens it for writing."},
    {"CLOSE", "Close(f): closes the file f."},
    {"EOF", "Eof(f): true at the end of file f."},
    {"BEGIN", "begin statements end: a compound statement."},
    {"IF", "if condition then statement [else statement]"},
    {"WHILE", "while condition do statement"},
    {"REPEAT", "repeat statements until condition"},
    {"FOR", "for v := a to|downto b do statement"},
    {"CASE", "case expression of labels: statement; ... [else ...] end"},
    {"PROCEDURE", "procedure Name(parameters); declarations begin ... end;"},
    {"FUNCTION", "function Name(parameters): Type; ... the result is assigned to Name."},
    {"VAR", "var name: Type; declares variables (or a parameter passed by reference)."},
    {"CONST", "const name = value; declares constants."},
    {"TYPE", "type Name = definition; declares types."},
    {"USES", "uses Unit1, Unit2; makes the units' declarations known."},
};

// Changes ASCII letters only; other bytes stay as they are. The argument is a copy, so the
// caller's string is untouched.
std::string Upper(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  return s;
}

// The menu commands as the menu tree has them: name, shortcut and help.
void MenuLines(std::vector<std::string>& out) {
  out.push_back("Menu commands");
  // Menus and their items are both counted from 1. The caller must make sure that IDE_Desktop
  // exists.
  for (int m = 1; m <= tMenuMax; ++m) {
    const MenuType& mt = IDE_Desktop->MenuBar.tMenu[m];
    const int n = MenuItemCount(mt);
    if (n == 0) continue;
    // Works on a copy, since the tildes that mark the hot letter must stay in the menu itself.
    std::string title = mt.NameSt;
    title.erase(std::remove(title.begin(), title.end(), '~'), title.end());
    out.push_back("  " + title);
    for (int i = 1; i <= n; ++i) {
      const SubMenuType& it = mt.SubMenu[i];
      if (it.NameSt == "-") continue;
      std::string name = it.NameSt;
      // The separator between name and shortcut becomes a blank, so both read as one column.
      std::replace(name.begin(), name.end(), kShortcutSep, ' ');
      name.erase(std::remove(name.begin(), name.end(), '~'), name.end());
      // Pads to 30 characters but never cuts: a name of 12 gets 18 blanks, while one of 34 stays
      // whole and pushes its help text to the right.
      name.resize(std::max<size_t>(name.size(), 30), ' ');
      out.push_back("    " + name + " " + it.HelpSt);
    }
  }
}

}  // namespace

void HelpWindowType::Init(const std::string& title, std::vector<std::string> lines) {
  // Lines and Top are set before the base Init, so that any paint during it already finds them.
  Lines = std::move(lines);
  Top = 0;
  IDE_TextWindowType::Init(2, 1, 76, 20, title);
  CPX = CPY = kNoCursor;
}

void HelpWindowType::Paint() {
  PaintTextFrame();
  // The frame takes two rows, so a window of height 20 shows r = 0 to 17, which is 18 lines.
  for (int r = 0; r + 2 < Ys; ++r) {
    const int16_t y = static_cast<int16_t>(Yo + 1 + r);
    // Each row is blanked first; otherwise a shorter line, or a row past the end of the text,
    // would keep characters from before the scroll.
    IDE_FillXY(static_cast<int16_t>(Xo + 1), y, Xs - 2, ' ', 0x1F);
    const size_t i = static_cast<size_t>(Top + r);
    if (i < Lines.size())
      IDE_WriteXY(static_cast<int16_t>(Xo + 1), y, Lines[i].substr(0, static_cast<size_t>(Xs - 2)), 0x1F);
  }
}

void HelpWindowType::HandleEvent(IDE_EventType& e) {
  IDE_TextWindowType::HandleEvent(e);
  // The base class sees the event first and may close the window or use up the key, in which case
  // nothing is left to do here.
  if (Closed || e.What != IDE_EventType::ev_Key) return;
  const KeyType& k = e.Key;
  // last is the highest Top that still fills the window: 50 lines with a page of 18 give 32. A
  // text shorter than a page gives 0 and does not scroll. The page is at least 1, so the page keys
  // move even in a very low window.
  const int page = std::max(Ys - 2, 1), last = std::max(static_cast<int>(Lines.size()) - page, 0);
  if (!k.Ext && k.Ch == 27) {
    e.Clear();
    IDE_CloseWindow(this);
    // Leaves at once, so that nothing below scrolls or repaints after the close.
    return;
  }
  if (!k.Ext) return;
  if (k.Ch == kx_Up) Top = std::max(Top - 1, 0);
  if (k.Ch == kx_Down) Top = std::min(Top + 1, last);
  if (k.Ch == kx_PgUp) Top = std::max(Top - page, 0);
  if (k.Ch == kx_PgDn) Top = std::min(Top + page, last);
  // An extended key is used up here whether or not it scrolled; plain keys other than Escape are
  // passed on above.
  e.Clear();
  IDE_RepaintFront();
}

void OpenHelp() {
  std::vector<std::string> lines(std::begin(kEditorKeys), std::end(kEditorKeys));
  // Without a desktop there is no menu tree to read, and the help holds the editor keys alone.
  if (IDE_Desktop) MenuLines(lines);
  (new HelpWindowType)->Init("Help", std::move(lines));
}

std::string WordHelp(const std::string& word) {
  // The table is in capitals, so "WriteLn" is looked up as "WRITELN". Only whole words match.
  const std::string w = Upper(word);
  for (const auto& e : kWords)
    if (w == e.first) return e.second;
  return "";
}

void OpenWordHelp(const std::string& word) {
  std::string text = WordHelp(word);
  // WordHelp returns an empty text for an unknown word and for an empty one; the message tells the
  // two apart, as in "No help for Foo." against "No word at the cursor."
  if (text.empty()) text = word.empty() ? "No word at the cursor." : "No help for " + word + ".";
  (new HelpWindowType)->Init("Help: " + word, {text});
}

}  // namespace zyk
