// The menu bar: the menu tree as data, drawing of the bar, drop-downs and
// status line, the keyboard and mouse interaction, and the global shortcut
// table.
#include "IDE_Menu.h"

#include <algorithm>
#include <vector>

namespace zyk {

namespace {

// Turns a constant menu table into a 1-based working tree, draws bar, drop-down and status line
// from it, and runs a small state machine that ends with a command number. FillMenus must have
// filled the tree before anything is drawn, which the constructor sees to. Run then passes a
// MenuRun between the steps: SelectTitle sets Menu_cItem, the desktop repaints, and MenuKey or
// MenuMouse moves cItem or picks the command. Drawing and hit testing share MenuTitleX and
// DropDownGeometry, so a change of layout there reaches both. FindShortcut stands apart and uses
// its own table.
struct ItemDef {
  const char* name;  // "-" separator; "\x08" starts the shortcut text
  // Upper-case letter that picks the item in the open menu; 0 gives the item no key.
  char hot;
  uint16_t id;
  const char* help;
};
struct TitleDef {
  const char* name;
  char letter;  // Alt + this letter opens the menu
  const char* help;
  std::vector<ItemDef> items;
};

// The name "-" is what IsSeparator tests. With cm_None as its command, pressing Enter or releasing
// the mouse on a separator issues nothing.
const ItemDef kSep{"-", 0, cm_None, ""};

// The order here is the order on the bar, and entry m - 1 becomes tMenu[m]. All tMenuMax entries
// must be present, since a missing one would hand FillMenus null names. The literals are split
// after \x08 because a hex escape takes in each hex digit that follows: "\x08F3" would be read as
// one oversized character.
const TitleDef kMenuTree[tMenuMax] = {
    {"~F~ile", 'F', "File management commands (Open, New, Save, etc.)",
     {{"~N~ew", 'N', cm_NewEdit, "Create a new Edit window"},
      {"~O~pen...\x08" "F3", 'O', cm_OpenEdit, "Open a file in an Edit window"},
      {"~S~ave\x08" "F2", 'S', cm_SaveEdit, "Save the file in the Edit window"},
      {"Save ~a~s...", 'A', cm_SaveAsEdit, "Save the current Edit window under a different name"},
      kSep,
      {"~D~OS Shell\x08" "Alt-Z", 'D', cm_DOSShell, "Shell to DOS"},
      {"E~x~it\x08" "Alt-X", 'X', cm_Exit, "Exit ZYKIDE"}}},
    {"~E~dit", 'E', "Cut-and-paste editing commands",
     {{"~U~ndo\x08" "Alt+BkSp", 'U', cm_Undo, "Undo the last change"},
      {"~R~edo\x08" "Shift+Alt+BkSp", 'R', cm_Redo, "Redo the last change undone"},
      kSep,
      {"Cu~t~\x08" "Shift+Del", 'T', cm_Cut, "Remove the block and put it in the clipboard"},
      {"~C~opy\x08" "Ctrl+Ins", 'C', cm_Copy, "Copy the block to the clipboard"},
      {"~P~aste\x08" "Shift+Ins", 'P', cm_Paste, "Insert the clipboard at the cursor"},
      {"C~l~ear\x08" "Ctrl+Del", 'L', cm_Clear, "Delete the block"}}},
    {"~S~earch", 'S', "Text searching commands",
     {{"~F~ind...\x08" "Ctrl+Q F", 'F', cm_Find, "Find a text"},
      {"~R~eplace...\x08" "Ctrl+Q A", 'R', cm_Replace, "Find a text and replace it"},
      {"~S~earch again\x08" "Ctrl+L", 'S', cm_SearchAgain, "Repeat the last Find or Replace"},
      kSep,
      {"~G~o to line number...", 'G', cm_GotoLine, "Move the cursor to a line"},
      {"Find ~e~rror", 'E', cm_FindError, "Show the error of the last compilation"}}},
    {"~R~un", 'R', "Execution commands", {{"~R~un\x08" "Ctrl-F9", 'R', cm_Run, "Run the current program"}}},
    {"~C~ompile", 'C', "Source Building commands",
     {{"~C~ompile\x08" "Alt-F9", 'C', cm_Compile, "Compile source file"},
      {"~M~ake\x08" "F9", 'M', cm_CompileLink, "Compile and link the program"},
      {"~L~ink", 'L', cm_Link, "Link precompiled source"},
      {"~B~uild", 'B', cm_Build, "Rebuild all source files"},
      kSep,
      {"~I~nformation...", 'I', cm_InfoBOX, "Show status information"},
      {"M~e~ssages", 'E', cm_Messages, "The compiler's report with file and line"}}},
    {"~D~ebug", 'D', "Various Commands", {}},
    {"~T~ools", 'T', "User Installed Tools and preferences",
     {{"Toggle ~S~yntax Highlights\x08" "Alt-F7", 'S', cm_SyntaxHighlightToggle, "Toggles Sytax Highlighting"},
      {"Toggle ~B~lock Highlights\x08" "Alt-F8", 'B', cm_BlockHighlightToggle, "Toggles Block Highlighting"},
      {"Toggle Screen Si~z~e\x08" "Alt-F10", 'Z', cm_HeightToggle, "Toggles Screen Size"},
      kSep,
      {"~U~ser Screen\x08" "Alt-F5", 'U', cm_UserScreen, "Show the full screen user output"},
      {"User ~W~indow\x08" "Alt-Q", 'W', cm_UserWindow, "Show the full screen user output"},
      kSep,
      {"~A~SCII Table", 'A', cm_ASCIIWin, "Show's an ASCII Table"},
      {"~C~alculator", 'C', cm_CALCWin, "Display's a Calculator"}}},
    {"~O~ptions", 'O', "Set compiler options",
     {{"~C~ompiler...", 'C', cm_CompilerOptions, "Set compiler options"},
      {"~D~irectories...", 'D', cm_Directories, "Set the directories searched for units"}}},
    {"~W~indow", 'W', "Windowing commands",
     {{"~T~ile", 'T', cm_Tile, "Arrange the windows side by side"},
      {"C~a~scade", 'A', cm_Cascade, "Arrange the windows one over the other"},
      {"Cl~o~se all", 'O', cm_CloseAll, "Close every window"},
      kSep,
      {"~S~ize/Move\x08" "Ctrl+F5", 'S', cm_MoveResize, "Move or resize the window with the keys"},
      {"~Z~oom\x08" "F5", 'Z', cm_Zoom, "Enlarge the window to the screen or back"},
      {"~N~ext\x08" "F6", 'N', cm_NextWindow, "Make the next window the front one"},
      {"~P~revious\x08" "Shift+F6", 'P', cm_PrevWindow, "Make the previous window the front one"},
      {"~C~lose\x08" "Alt+F3", 'C', cm_CloseWindow, "Close the front window"},
      kSep,
      {"~L~ist...\x08" "Alt+0", 'L', cm_WindowList, "Show the list of the open windows"}}},
    {"~H~elp", 'H', "Help commands",
     {{"~C~ontributors", 'C', cm_ContribWindow, "Show who helped make this"},
      {"~A~bout\x08" "Alt-A", 'A', cm_AboutWindow, "Show version information"},
      kSep,
      {"Co~n~tents\x08" "F1", 'N', cm_Help, "The editor's keys and the menu commands"},
      {"~T~opic\x08" "Ctrl+F1", 'T', cm_WordHelp, "Help on the word at the cursor"}}},
};

// Global shortcuts: Alt + extended code, or a plain function key.
struct ShortcutDef {
  uint8_t code;
  // Must equal the key's Alt flag exactly; an entry without Alt does not match the same code with
  // Alt.
  bool alt;
  uint16_t cm;
};
// The first entry that fits wins. The shortcut texts in kMenuTree are only drawn, so a new key
// needs an entry here as well as its text there.
const ShortcutDef kShortcuts[] = {
    {45, true, cm_Exit},          {44, true, cm_DOSShell},
    {49, true, cm_NewEdit},       {38, true, cm_LoadFile},
    {16, true, cm_UserWindow},    {30, true, cm_AboutWindow},
    {kx_AltF3, true, cm_CloseWindow}, {kx_AltF5, true, cm_UserScreen},
    {kx_AltF7, true, cm_SyntaxHighlightToggle}, {kx_AltF8, true, cm_BlockHighlightToggle},
    {kx_AltF9, true, cm_CompileLink}, {kx_AltF10, true, cm_HeightToggle},
    {kx_F2, false, cm_SaveEdit},  {kx_F3, false, cm_LoadFile},
    {kx_F9, false, cm_CompileLink}, {kx_CtrlF9, false, cm_CompileLinkRun},
    {kx_F5, false, cm_Zoom},      {kx_CtrlF5, false, cm_MoveResize},
    {kx_F6, false, cm_NextWindow}, {kx_ShiftF6, false, cm_PrevWindow},
    {kx_Alt0, true, cm_WindowList}, {kx_F1, false, cm_Help},
    {kx_CtrlF1, false, cm_WordHelp},
};

// Without a separator find gives npos, and substr then returns the whole name.
std::string ItemName(const std::string& s) { return s.substr(0, s.find(kShortcutSep)); }
std::string ItemShortcut(const std::string& s) {
  size_t p = s.find(kShortcutSep);
  return p == std::string::npos ? "" : s.substr(p + 1);
}
bool IsSeparator(const SubMenuType& i) { return i.NameSt == "-"; }

// Changes ASCII letters only and leaves other codes alone, whatever the locale.
char UpCase(uint8_t c) { return static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c); }

// Draws the status line from a text without storing it.
void DrawBottomHelp(const std::string& St) {
  const int16_t row = static_cast<int16_t>(IDE_Screen.ScrHeight - 1);
  IDE_FillXY(0, row, IDE_Screen.ScrWidth, ' ', 112);
  const std::string prefix = TildaToC(" ~F1~ Help \xb3 ");
  // The order of the tests matters: St[0] needs a non-empty text, and "#1" must be caught before
  // the general '#' case, which would print it as "1". A leading '#' drops the F1 prefix.
  if (St.empty())
    IDE_WriteXYC(0, row, prefix + "~8No help available", 112);
  else if (St == "#1")
    IDE_WriteXYC(0, row, " ~8No Shortcuts available", 112);
  else if (St[0] == '#')
    IDE_WriteXYC(0, row, " " + TildaToC(St.substr(1)), 112);
  else
    IDE_WriteXYC(0, row, prefix + TildaToC(St), 112);
}

}  // namespace

void FillMenus(MenuType (&tMenu)[tMenuMax + 1]) {
  for (int m = 1; m <= tMenuMax; ++m) {
    const TitleDef& t = kMenuTree[m - 1];
    MenuType& mt = tMenu[m];
    mt.NameSt = t.name;
    mt.HelpSt = t.help;
    mt.Accel = MakeAltKey(t.letter);
    mt.cItem = 1;
    // Items beyond tSubMenuMax are dropped. Slots past the table's last item are not cleared, so
    // the tree has to start empty for MenuItemCount to stop at the right place.
    for (size_t i = 0; i < t.items.size() && i < tSubMenuMax; ++i) {
      SubMenuType& s = mt.SubMenu[i + 1];
      s.NameSt = t.items[i].name;
      s.Accel = t.items[i].hot ? MakeKey(static_cast<uint8_t>(t.items[i].hot)) : NoKey;
      s.ID = t.items[i].id;
      s.HelpSt = t.items[i].help;
    }
  }
}

// Separators count too, which keeps item i on screen row i + 1. The limit is tested before the
// name, so the index never passes tSubMenuMax.
int MenuItemCount(const MenuType& m) {
  int n = 0;
  while (n < tSubMenuMax && !m.SubMenu[n + 1].NameSt.empty()) ++n;
  return n;
}

int16_t MenuTitleX(const MenuType (&tMenu)[tMenuMax + 1], int m) {
  int x = 1;
  // Two columns are added for the blanks Paint puts around each title. If LengthT gives 4 for the
  // first title, the second starts at 1 + 4 + 2 = 7.
  for (int i = 1; i < m; ++i) x += LengthT(tMenu[i].NameSt) + 2;
  return static_cast<int16_t>(x);
}

namespace {

// The title owning column x of row 0 (the later title wins the shared
// column), 0 beyond the last title.
int TitleAt(const MenuType (&tMenu)[tMenuMax + 1], int16_t x) {
  int hit = 0;
  for (int m = 1; m <= tMenuMax; ++m) {
    int start = MenuTitleX(tMenu, m), next = start + LengthT(tMenu[m].NameSt) + 2;
    // The end is inclusive, so neighbours share a column. With titles starting at 1 and 7, x = 7
    // fits both and the loop leaves hit at 2; column 0 belongs to no title.
    if (x >= start && x <= next) hit = m;
  }
  return hit;
}

}  // namespace

// ---- drawing ----

IDE_MenuBarType::IDE_MenuBarType() { FillMenus(tMenu); }

void IDE_MenuBarType::IDE_BottomHelp(const std::string& St) {
  // Kept so that Paint can redraw the same text while the front window is moving.
  IDE_BottomHelpST = St.substr(0, 255);
  DrawBottomHelp(IDE_BottomHelpST);
}

void IDE_MenuBarType::Paint(bool frontMoving) const {
  if (frontMoving) {
    DrawBottomHelp(IDE_BottomHelpST);
    return;
  }
  IDE_FillXY(0, 0, IDE_Screen.ScrWidth, ' ', 112);
  // Default text for a closed menu; with a menu open the last line of this method draws over it.
  DrawBottomHelp("#1");
  for (int m = 1; m <= tMenuMax; ++m)
    IDE_WriteXYC(MenuTitleX(tMenu, m), 0, " " + TildaToC(tMenu[m].NameSt) + " ",
                 m == Menu_cItem ? 36 : 112);
  if (Menu_cItem < 1 || Menu_cItem > tMenuMax) return;
  ShowSubMenu(Menu_cItem);
  const MenuType& mt = tMenu[Menu_cItem];
  int n = MenuItemCount(mt);
  // Right after a mouse press on a title cItem is 0, and the help of the title itself is shown.
  DrawBottomHelp(mt.cItem >= 1 && mt.cItem <= n ? mt.SubMenu[mt.cItem].HelpSt : mt.HelpSt);
}

namespace {

// Width of the widest item of menu m and the column left of its box.
void DropDownGeometry(const MenuType (&tMenu)[tMenuMax + 1], int m, int& x, int& w) {
  const MenuType& mt = tMenu[m];
  const int n = MenuItemCount(mt);
  w = 0;
  for (int i = 1; i <= n; ++i) {
    const std::string& s = mt.SubMenu[i].NameSt;
    std::string sc = ItemShortcut(s);
    // The 3 is the smallest gap between name and shortcut: a name of 7 and a shortcut of 2 need 12
    // columns.
    w = std::max(w, LengthT(ItemName(s)) + (sc.empty() ? 0 : LengthT(sc) + 3));
  }
  x = MenuTitleX(tMenu, m);
  // The fallback puts the box's last column, x + w + 4, on ScrWidth - 1. With ScrWidth 80 and w
  // 20, x becomes 55.
  if (x + w + w >= IDE_Screen.ScrWidth) x = IDE_Screen.ScrWidth - w - 5;  // keep it on the screen
}

}  // namespace

void IDE_MenuBarType::SubMenuSpan(int m, int16_t& sX, int16_t& eX) const {
  int x, w;
  DropDownGeometry(tMenu, m, x, w);
  sX = static_cast<int16_t>(x + 1);
  // The inside of the frame runs on to x + w + 2, so PointAtItem adds 2 to eX to accept the whole
  // row.
  eX = static_cast<int16_t>(x + w);
}

void IDE_MenuBarType::ShowSubMenu(int m) const {
  IDE_HideCursor();
  const MenuType& mt = tMenu[m];
  const int n = MenuItemCount(mt);
  int x, w;
  DropDownGeometry(tMenu, m, x, w);
  // Two more than w leaves one blank cell on each side of the widest item.
  const std::string line(static_cast<size_t>(w + 2), '\xc4'), blanks(static_cast<size_t>(w + 2), ' ');
  auto shadowRight = [&](int row) {
    IDE_Grey(static_cast<int16_t>(x + w + 5), static_cast<int16_t>(row));
    IDE_Grey(static_cast<int16_t>(x + w + 6), static_cast<int16_t>(row));
  };
  IDE_WriteXY(static_cast<int16_t>(x - 1), 1, " \xda" + line + "\xbf ", 112);
  for (int i = 1; i <= n; ++i) {
    const int16_t row = static_cast<int16_t>(i + 1);
    const std::string& s = mt.SubMenu[i].NameSt;
    if (IsSeparator(mt.SubMenu[i])) {
      IDE_WriteXY(static_cast<int16_t>(x - 1), row, " \xc3" + line + "\xb4 ", 112);
    } else {
      IDE_WriteXY(static_cast<int16_t>(x - 1), row, " \xb3" + blanks + "\xb3 ", 112);
      IDE_WriteXYC(static_cast<int16_t>(x + 2), row, TildaToC(ItemName(s)), 112);
      std::string sc = ItemShortcut(s);
      // Right-aligned so that shortcuts end in column x + w + 1, whatever their length.
      if (!sc.empty()) IDE_WriteXYC(static_cast<int16_t>(x + w + 2 - LengthT(sc)), row, TildaToC(sc), 112);
    }
    // The selection bar covers the w + 2 inner cells and must come after the texts, which would
    // otherwise write their own colour over it.
    if (i == mt.cItem)
      for (int c = 0; c < w + 2; ++c) IDE_SetBC(static_cast<int16_t>(x + 1 + c), row, 2);
    shadowRight(row);
  }
  // An empty menu has n 0, so the bottom border falls on row 2, directly under the top one.
  const int16_t bottom = static_cast<int16_t>(n + 2);
  IDE_WriteXY(static_cast<int16_t>(x - 1), bottom, " \xc0" + line + "\xd9 ", 112);
  shadowRight(bottom);
  for (int c = x; c <= x + w + 6; ++c) IDE_Grey(static_cast<int16_t>(c), static_cast<int16_t>(bottom + 1));
}

// ---- interaction ----

namespace {

// Where the menu interaction goes next.
enum class MenuStep { Select, Open, Wait, End };

// One run of the interaction: what starts step 1 and the command to issue.
struct MenuRun {
  KeyType key;
  // A row of -1 means that no press on the bar started this step; SelectTitle acts on row 0 only.
  int16_t mX = 0, mY = -1;
  bool mLeft = false;
  uint16_t cmd = cm_None;
};

// Keyboard moves inside an open drop-down.
void MoveSelection(MenuType& mt, uint8_t code) {
  const int n = MenuItemCount(mt);
  if (n == 0) return;
  auto sep = [&](int i) { return i >= 1 && i <= n && IsSeparator(mt.SubMenu[i]); };
  int c = mt.cItem;
  switch (code) {
    case kx_Home: c = 1; break;
    case kx_End: c = n; break;
    case kx_Up:
      // Wraps from the first item to the last, also from cItem 0. One separator is stepped over,
      // so the table must not place two in a row or one at either end.
      c = c - 1 < 1 ? n : c - 1;
      if (sep(c)) c = c - 1 < 1 ? n : c - 1;
      break;
    case kx_Down:
      // In the File menu, Down on item 4 meets the separator at 5 and goes on to 6; Down on item 7
      // wraps to 1.
      c = c + 1 > n ? 1 : c + 1;
      if (sep(c)) c = c + 1 > n ? 1 : c + 1;
      break;
    case kx_PgUp:
      do --c; while (c > 1 && !sep(c));
      c = std::max(c, 1);
      break;
    case kx_PgDn:
      // Stops on the first item after a separator: from item 1 of the File menu it runs to 6.
      // Started on the last item it steps to n + 1, and the min brings it back.
      do ++c; while (c < n && !sep(c - 1));
      c = std::min(c, n);
      break;
    default: return;
  }
  mt.cItem = static_cast<uint16_t>(c);
}

// Step 1: the title under a left press on row 0, or the one an Alt key
// names; false when no menu is open afterwards.
bool SelectTitle(IDE_MenuBarType& d, MenuRun& r) {
  if (r.mY == 0 && r.mLeft) {
    if (int m = TitleAt(d.tMenu, r.mX)) {
      d.Menu_cItem = static_cast<uint16_t>(m);
      // A press opens the menu with nothing selected, while an Alt key keeps the item that was
      // last selected there.
      d.tMenu[m].cItem = 0;
    }
  }
  if (r.key.Alt && r.key.Ext)
    for (int m = 1; m <= tMenuMax; ++m)
      if (d.tMenu[m].Accel.Ch == r.key.Ch) d.Menu_cItem = static_cast<uint16_t>(m);
  r.key = NoKey;  // each start opens its title once
  r.mLeft = false;
  // An Alt key that names no title ends the run only if no menu is open; otherwise the open one
  // stays.
  return d.Menu_cItem != 0;
}

// Step 3: true for a key, false for a mouse change that matters (any change
// while the left button is held, otherwise only a change with it down).
bool WaitMenuEvent() {
  // Remembered from before the wait, so that letting the button go, when IDE_MouseL is already
  // false, still counts as a change.
  const bool held = IDE_MouseL();
  for (;;) {
    if (IDE_MouseMoved() && (held || IDE_MouseL())) return false;
    if (IDE_KeyPressed()) return true;
    IDE_WaitEvent();
  }
}

// Step 4.
MenuStep MenuKey(IDE_MenuBarType& d, IDE_WindowOwner& desk, MenuRun& r) {
  KeyType k;
  IDE_GetKey(k);
  const bool altEsc = k.Ext && k.Ch == kx_AltEsc;
  // Another Alt key goes back to step 1 and can switch titles. Alt+Esc is kept out because it
  // closes the menu below.
  if (k.Alt && !altEsc) {
    r.key = k;
    return MenuStep::Select;
  }
  MenuType& mt = d.tMenu[d.Menu_cItem];
  const int n = MenuItemCount(mt);
  if (!k.Ext) {
    for (int i = 1; i <= n; ++i) {
      const KeyType& a = mt.SubMenu[i].Accel;
      // Both sides are folded to upper case, so n and N pick the same item. The loop does not stop
      // at a match: if two items shared a letter, the later one would be issued.
      if (a.Ch && UpCase(a.Ch) == UpCase(k.Ch) && a.Ext == k.Ext) {
        mt.cItem = static_cast<uint16_t>(i);
        r.cmd = mt.SubMenu[i].ID;
      }
    }
    // Needs a selected item; with cItem 0 Enter picks nothing.
    if (k.Ch == 13 && mt.cItem >= 1 && mt.cItem <= n) r.cmd = mt.SubMenu[mt.cItem].ID;
    if (r.cmd != cm_None) return MenuStep::End;
  } else if (k.Ch == kx_Left) {
    // Wraps from title 1 to tMenuMax. Returning Open makes Run repaint the desktop, which removes
    // the old drop-down before the new one is used.
    d.Menu_cItem = static_cast<uint16_t>(d.Menu_cItem == 1 ? tMenuMax : d.Menu_cItem - 1);
    return MenuStep::Open;
  } else if (k.Ch == kx_Right) {
    d.Menu_cItem = static_cast<uint16_t>(d.Menu_cItem == tMenuMax ? 1 : d.Menu_cItem + 1);
    return MenuStep::Open;
  } else {
    MoveSelection(mt, k.Ch);
  }
  desk.Paint();
  return (!k.Ext && k.Ch == 27) || altEsc ? MenuStep::End : MenuStep::Wait;
}

// The item under the pointer in the open drop-down (0 when none), whose
// command becomes the one to issue.
void PointAtItem(IDE_MenuBarType& d, MenuRun& r) {
  MenuType& mt = d.tMenu[d.Menu_cItem];
  // Cleared first, so that a pointer outside the items leaves no selection and no command.
  mt.cItem = 0;
  r.cmd = cm_None;
  const int16_t px = IDE_MouseX(), py = IDE_MouseY();
  int16_t sX, eX;
  d.SubMenuSpan(d.Menu_cItem, sX, eX);
  // Rows 2 to the item count + 1 hold the items; the bottom border is no item.
  if (px >= sX && px <= eX + 2 && py >= 2 && py <= MenuItemCount(mt) + 1) {
    // Row 2 holds item 1, the reverse of the row i + 1 used by ShowSubMenu.
    mt.cItem = static_cast<uint16_t>(py - 1);
    r.cmd = mt.SubMenu[mt.cItem].ID;
  }
}

// Step 5.
MenuStep MenuMouse(IDE_MenuBarType& d, IDE_WindowOwner& desk, MenuRun& r) {
  // Passes the pointer on as a press on row 0, so SelectTitle can open the title now under it.
  auto backToBar = [&] {
    r.mX = IDE_MouseX();
    r.mY = 0;
    r.mLeft = IDE_MouseL();
    return MenuStep::Select;
  };
  if (IDE_MouseL() && IDE_MouseY() == 0) return backToBar();
  MenuType& mt = d.tMenu[d.Menu_cItem];
  if (!IDE_MouseL()) {
    // The button was let go after opening a title: the first item is selected so that the keyboard
    // has a place to start.
    if (mt.cItem == 0 && MenuItemCount(mt) > 0) {
      mt.cItem = 1;
      desk.QuickPaint();
    }
    return MenuStep::Wait;
  }
  // The left button is held below the bar: the selection follows it.
  bool toBar = false;
  IDE_TrackMouse([&](bool held) {
    toBar = IDE_MouseY() == 0;
    // Returning false ends the tracking early, and toBar tells the code after it why.
    if (toBar) return false;
    PointAtItem(d, r);
    // No repaint is needed once the button is up, because Run repaints everything when it ends.
    if (held) desk.QuickPaint();
    return true;
  });
  // Letting go below the bar ends the run even outside the drop-down; the command is then the one
  // PointAtItem last set.
  return toBar ? backToBar() : MenuStep::End;
}

}  // namespace

uint16_t IDE_MenuBarType::Run(IDE_WindowOwner& desk, KeyType Key, int16_t mX, int16_t mY, bool mLeft) {
  MenuRun r;
  r.key = Key;
  r.mX = mX;
  r.mY = mY;
  r.mLeft = mLeft;
  MenuStep step = MenuStep::Select;
  while (step != MenuStep::End) {
    if (step == MenuStep::Select) {
      if (!SelectTitle(*this, r)) break;
      step = MenuStep::Open;
    }
    // Only a newly opened title needs the full repaint; in the Wait state the key and mouse steps
    // have already drawn their changes.
    if (step == MenuStep::Open) desk.Paint();
    step = WaitMenuEvent() ? MenuKey(*this, desk, r) : MenuMouse(*this, desk, r);
  }
  // Cleared before the repaint, because Paint draws a drop-down as long as Menu_cItem names a
  // title.
  Menu_cItem = 0;
  desk.Paint();
  return r.cmd;
}

// ---- shortcuts ----

bool FindShortcut(const KeyType& k, uint16_t& cm) {
  // Set first, so the caller gets cm_None whenever the answer is false.
  cm = cm_None;
  for (const ShortcutDef& s : kShortcuts) {
    if (s.alt != k.Alt || s.code != k.Ch) continue;
    // Ctrl with the plain F9 code must not count as F9; the search goes on through the rest of the
    // table.
    if (!s.alt && k.Ch == kx_F9 && k.Ctrl) continue;
    // For an entry without Alt this gives false, so a typed character whose code happens to equal
    // a function key's code is not taken as a shortcut.
    if (!k.Ext) return s.alt;  // a listed Alt code without Ext does nothing
    cm = s.cm;
    return true;
  }
  return false;
}

}  // namespace zyk
