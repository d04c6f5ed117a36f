// Menus and commands on the headless screen: the bar, drop-downs and status
// line as drawn, keyboard and mouse paths through the menu interaction, the
// global shortcuts and the commands they issue.
#include <gtest/gtest.h>

#include "IDE_HelpWindow.h"
#include "ide_fixture.h"
#include "test_support.h"

namespace zyk {
namespace {

class Menus : public IdeTest {
 protected:
  MenuType& Menu(int m) { return IDE_Desktop->MenuBar.tMenu[m]; }
  // Feeds keys, runs until the menu waits for more, and reports the open
  // title (the interaction is left where it stopped).
  int OpenAfter(const std::vector<KeyType>& keys) {
    for (const KeyType& k : keys) FeedKey(k);
    EXPECT_FALSE(Run()) << "the menu should still be open";
    return IDE_Desktop->MenuBar.Menu_cItem;
  }
  void Drag(int16_t x0, int16_t y0, int16_t x1, int16_t y1, bool release = true) {
    FeedMouse(x0, y0, false);
    FeedMouse(x0, y0, true);
    FeedMouse(x1, y1, true);
    if (release) FeedMouse(x1, y1, false);
  }
  static KeyType Ext(uint8_t code) { return MakeExtKey(code); }
};

TEST_F(Menus, BarTitlesAndStatusLine) {
  const int cols[] = {1, 7, 13, 21, 26, 35, 42, 49, 58, 66};
  const char* names[] = {"File", "Edit", "Search", "Run", "Compile", "Debug", "Tools", "Options", "Window", "Help"};
  for (int m = 1; m <= 10; ++m) {
    EXPECT_EQ(MenuTitleX(IDE_Desktop->MenuBar.tMenu, m), cols[m - 1]);
    EXPECT_EQ(Text(cols[m - 1] + 1, 0, static_cast<int>(std::string(names[m - 1]).size())), names[m - 1]);
  }
  EXPECT_EQ(Cell(2, 0).Attr, 0x74);  // hot letter red on grey
  EXPECT_EQ(Cell(3, 0).Attr, 0x70);
  EXPECT_EQ(Text(0, 24, 23), " No Shortcuts available");
  EXPECT_EQ(Cell(1, 24).Attr, 0x78);
}

TEST_F(Menus, AltFOpensTheFileMenuWithItsLastSelection) {
  Menu(1).cItem = 3;
  EXPECT_EQ(OpenAfter({MakeAltKey('F')}), 1);
  EXPECT_EQ(Cell(1, 0).Attr, 36);  // open title red/black on green
  EXPECT_EQ(Cell(3, 0).Attr, 0x20);
  EXPECT_EQ(Text(0, 1, 23), " \xda\xc4\xc4\xc4\xc4\xc4\xc4\xc4\xc4\xc4\xc4\xc4\xc4\xc4\xc4\xc4\xc4\xc4\xc4\xc4\xbf ");
  EXPECT_EQ(Text(3, 4, 4), "Save");
  EXPECT_EQ(Text(18, 3, 2), "F3");  // shortcut text ends at x + w + 1
  EXPECT_EQ(Text(15, 7, 5), "Alt-Z");
  EXPECT_EQ(Text(1, 6, 21), "\xc3\xc4\xc4\xc4\xc4\xc4\xc4\xc4\xc4\xc4\xc4\xc4\xc4\xc4\xc4\xc4\xc4\xc4\xc4\xc4\xb4");
  for (int x = 2; x <= 20; ++x) EXPECT_EQ(Cell(x, 4).Attr >> 4, 2) << x;  // selected row
  EXPECT_EQ(Cell(21, 4).Attr >> 4, 7);
  EXPECT_EQ(Cell(23, 4).Attr, 7);  // shadow
  EXPECT_EQ(Cell(1, 10).Attr, 7);  // row below the box
  EXPECT_EQ(Text(0, 24, 46), " F1 Help \xb3 Save the file in the Edit window   ");
}

TEST_F(Menus, HotLetterIssuesTheCommandAtOnce) {
  FeedKey(MakeAltKey('F'));
  FeedKey(MakeKey('n'));
  FeedKey(MakeAltKey('F'));
  FeedKey(MakeKey('N'));
  EXPECT_TRUE(Run());
  ASSERT_EQ(IDE_Desktop->tWin.size(), 2u);
  EXPECT_EQ(IDE_Desktop->tWin[0]->Title, "NONAME00.PAS");
  EXPECT_EQ(IDE_Desktop->tWin[1]->Title, "NONAME01.PAS");
  EXPECT_EQ(IDE_Desktop->MenuBar.Menu_cItem, 0);
  EXPECT_EQ(Menu(1).cItem, 1);  // the title remembers the item
}

TEST_F(Menus, NewWindowNames) {
  struct { std::string base; int32_t n; std::string title; } cases[] = {
      {"NONAME", 0, "NONAME00.PAS"}, {"NONAME", 7, "NONAME07.PAS"}, {"NONAME", 123, "NONAME123.PAS"},
      {"ABCDEFGH", 4, "ABCDEFGH.PAS"}, {"X", 5, "X0000005.PAS"}};
  for (auto& c : cases) {
    IDE.ZYK.Noname = c.base;
    IDE.ZYK.nNoname = c.n;
    cmSend(cm_NewEdit);
    EXPECT_EQ(IDE_Desktop->FrontWindow()->Title, c.title);
    EXPECT_EQ(IDE.ZYK.nNoname, c.n + 1);
  }
}

TEST_F(Menus, EnterOnAnItemWithoutCommandKeepsTheMenuOpen) {
  Menu(8).SubMenu[1].ID = cm_None;  // an item with no command yet
  EXPECT_EQ(OpenAfter({MakeAltKey('O'), MakeKey(13)}), 8);
  EXPECT_EQ(Menu(8).cItem, 1);
  EXPECT_EQ(Text(0, 24, 32), " F1 Help \xb3 Set compiler options ");
}

TEST_F(Menus, ArrowKeysWrapAndSkipSeparators) {
  struct { int start; uint8_t key; int want; } cases[] = {
      {1, kx_Up, 7},    {4, kx_Down, 6}, {6, kx_Up, 4},   {7, kx_Down, 1},
      {3, kx_Home, 1},  {2, kx_End, 7},  {1, kx_PgDn, 6}, {6, kx_PgDn, 7},
      {7, kx_PgUp, 5},  {4, kx_PgUp, 1}, {1, kx_PgUp, 1},
  };
  for (auto c : cases) {
    Menu(1).cItem = static_cast<uint16_t>(c.start);
    OpenAfter({MakeAltKey('F'), Ext(c.key)});
    EXPECT_EQ(Menu(1).cItem, c.want) << "from " << c.start << " key " << int(c.key);
    IDE_Desktop->MenuBar.Menu_cItem = 0;
  }
}

TEST_F(Menus, PageKeysStopAtSeparatorsInTheToolsMenu) {
  Menu(7).cItem = 1;
  OpenAfter({MakeAltKey('T'), Ext(kx_PgDn)});
  EXPECT_EQ(Menu(7).cItem, 5);
  IDE_Desktop->MenuBar.Menu_cItem = 0;
  OpenAfter({MakeAltKey('T'), Ext(kx_PgDn), Ext(kx_PgDn)});
  EXPECT_EQ(Menu(7).cItem, 9);
  IDE_Desktop->MenuBar.Menu_cItem = 0;
  OpenAfter({MakeAltKey('T'), Ext(kx_PgUp)});
  EXPECT_EQ(Menu(7).cItem, 7);  // stops on the separator above
}

TEST_F(Menus, LeftAndRightWrapOverTheTitles) {
  EXPECT_EQ(OpenAfter({MakeAltKey('H'), Ext(kx_Right)}), 1);
  IDE_Desktop->MenuBar.Menu_cItem = 0;
  EXPECT_EQ(OpenAfter({MakeAltKey('F'), Ext(kx_Left)}), 10);
  IDE_Desktop->MenuBar.Menu_cItem = 0;
  EXPECT_EQ(OpenAfter({MakeAltKey('F'), MakeAltKey('C')}), 5);  // another Alt key switches
  IDE_Desktop->MenuBar.Menu_cItem = 0;
  EXPECT_EQ(OpenAfter({MakeAltKey('F'), MakeAltKey('Q')}), 1);  // no such title: stays
}

TEST_F(Menus, EscapeClosesWithoutACommand) {
  FeedKey(MakeAltKey('T'));
  FeedKey(MakeKey(27));
  EXPECT_TRUE(Run());
  EXPECT_EQ(IDE_Desktop->MenuBar.Menu_cItem, 0);
  EXPECT_TRUE(IDE.SyntaxHighlight);
  EXPECT_NE(Cell(42, 1).Ch, 218);
}

TEST_F(Menus, HotLettersIgnoreCase) {
  FeedKey(MakeAltKey('T'));
  FeedKey(MakeKey('b'));
  EXPECT_TRUE(Run());
  EXPECT_FALSE(IDE.BlockHighlight);
}

TEST_F(Menus, HelpDropDownIsShiftedToEndInsideTheScreen) {
  OpenAfter({MakeAltKey('H')});
  EXPECT_EQ(Cell(78, 1).Ch, 191);  // ┐ in the last but one column
  EXPECT_EQ(Cell(79, 1).Ch, ' ');
  EXPECT_EQ(Text(62, 2, 12), "Contributors");
  EXPECT_EQ(Text(62, 3, 5), "About");
  EXPECT_EQ(Text(72, 3, 5), "Alt-A");
  EXPECT_EQ(Text(62, 6, 5), "Topic");
  EXPECT_EQ(Text(70, 6, 7), "Ctrl+F1");
}

// F1 lists the editor's keys and every menu command; Ctrl+F1 on a word
// gives its help; F10 opens the menu bar.
TEST_F(Menus, HelpAndF10) {
  FeedKey(MakeExtKey(kx_F1));
  EXPECT_TRUE(Run());
  pIDE_WindowType h = IDE_Desktop->FrontWindow();
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(h->Title, "Help");
  EXPECT_EQ(Text(h->Xo + 1, h->Yo + 1, 11), "Editor keys");
  bool listed = false;
  for (int i = 0; i < 40 && !listed; ++i) {
    FeedKey(MakeExtKey(kx_PgDn));
    EXPECT_TRUE(Run());
    for (int r = 1; r < h->Ys - 1; ++r) listed = listed || ScreenRow(h->Yo + r).find("Find a text") != std::string::npos;
  }
  EXPECT_TRUE(listed) << "the Search menu's Find";
  FeedKey(MakeKey(27));
  EXPECT_TRUE(Run());
  EXPECT_TRUE(IDE_Desktop->tWin.empty());
  EXPECT_EQ(WordHelp("writeln"), "WriteLn(v1, ...): as Write, then a line end.");
  EXPECT_EQ(WordHelp("nosuch"), "");
  EXPECT_EQ(OpenAfter({MakeExtKey(kx_F10)}), 1);
}

// Options | Compiler: the choices and switches, kept for the compilations
// and saved in the settings file in place of the section there.
TEST_F(Menus, CompilerOptionsAreKeptAndSaved) {
  zyktest::TempDir dir;
  IDE_State.inipath = dir.file("ZYK.INI");
  zyktest::WriteFile(IDE_State.inipath, "[IDE]\r\nEXT=PAS\r\n[IDE.COMPILER]\r\nOPTIMIZE=1\r\n[COLOR]\r\nERROR=79\r\n");
  FeedKey(MakeAltKey('O'));
  FeedKey(MakeKey('c'));
  FeedKey(MakeExtKey(kx_Right));  // optimisation 2
  FeedKey(MakeExtKey(kx_Right));  // 3
  FeedKey(MakeKey(9));            // to the processor
  FeedKey(MakeExtKey(kx_Left));   // the model before Pentium: 486
  FeedKey(MakeKey(9));            // C-style comments
  FeedKey(MakeKey(' '));
  FeedKey(MakeKey(13));
  EXPECT_TRUE(Run());
  EXPECT_TRUE(IDE_Desktop->tWin.empty());
  EXPECT_EQ(IDE.Compiler.OptimizeLevel, 3);
  EXPECT_EQ(std::string(kCpuNames[IDE.Compiler.Cpu]), "486");
  EXPECT_TRUE(IDE.Compiler.CstyleComments);
  const std::string saved = zyktest::ReadFile(IDE_State.inipath);
  EXPECT_EQ(saved.find("[IDE]\r\nEXT=PAS\r\n[COLOR]\r\nERROR=79\r\n"), 0u) << saved;
  EXPECT_NE(saved.find("OPTIMIZE=3\nCPU=486\nCSTYLE=YES"), std::string::npos) << saved;
  const IDE_CompilerOptions chosen = IDE.Compiler;
  IDE.Compiler = IDE_CompilerOptions{};
  ReadINIText(saved);
  EXPECT_EQ(IDE.Compiler, chosen);
}

// Options | Directories: the unit directories, kept and saved in their own
// section of the settings file (one line each), read back alike.
TEST_F(Menus, DirectoriesAreKeptAndSaved) {
  zyktest::TempDir dir;
  IDE_State.inipath = dir.file("ZYK.INI");
  zyktest::WriteFile(IDE_State.inipath, "[IDE]\r\nEXT=PAS\r\n[IDE.DIRECTORIES]\r\nUNIT=old\r\n[COLOR]\r\nERROR=79\r\n");
  IDE.Dirs.Units = "old";
  FeedKey(MakeAltKey('O'));
  FeedKey(MakeKey('d'));
  FeedText(";units; ../lib");  // the cursor stands after the list
  FeedKey(MakeKey(13));
  EXPECT_TRUE(Run());
  EXPECT_TRUE(IDE_Desktop->tWin.empty());
  EXPECT_EQ(IDE.Dirs.Units, "old;units; ../lib");
  const std::string saved = zyktest::ReadFile(IDE_State.inipath);
  EXPECT_EQ(saved, "[IDE]\r\nEXT=PAS\r\n[COLOR]\r\nERROR=79\r\n\n[IDE.DIRECTORIES]\nUNIT=old\nUNIT=units\nUNIT=../lib\n");
  IDE.Dirs = IDE_Directories{};
  ReadINIText(saved);
  EXPECT_EQ(IDE.Dirs.Units, "old;units;../lib");

  // Cancel keeps them.
  FeedKey(MakeAltKey('O'));
  FeedKey(MakeKey('d'));
  FeedText("x");
  FeedKey(MakeKey(27));
  EXPECT_TRUE(Run());
  EXPECT_EQ(IDE.Dirs.Units, "old;units;../lib");
  IDE.Dirs = IDE_Directories{};
}

TEST_F(Menus, DragFromATitleSelectsAndReleaseIssues) {
  Drag(27, 0, 30, 4, false);  // Compile title, down to Build
  EXPECT_FALSE(Run());
  EXPECT_EQ(IDE_Desktop->MenuBar.Menu_cItem, 5);
  EXPECT_EQ(Menu(5).cItem, 3);
  EXPECT_EQ(Cell(30, 4).Attr >> 4, 2);
  IDE_Desktop->MenuBar.Menu_cItem = 0;
  // The same path in the Tools menu issues its command on release.
  Drag(43, 0, 50, 2);
  EXPECT_TRUE(Run());
  EXPECT_FALSE(IDE.SyntaxHighlight);
  EXPECT_EQ(IDE_Desktop->MenuBar.Menu_cItem, 0);
}

TEST_F(Menus, ReleaseOutsideTheDropDownClosesIt) {
  Drag(43, 0, 70, 15);
  EXPECT_TRUE(Run());
  EXPECT_TRUE(IDE.SyntaxHighlight);
  EXPECT_EQ(IDE_Desktop->MenuBar.Menu_cItem, 0);
}

TEST_F(Menus, ClickOnATitleOpensItAndSelectsTheFirstItem) {
  Menu(7).cItem = 5;
  FeedClick(44, 0);
  EXPECT_FALSE(Run());
  EXPECT_EQ(IDE_Desktop->MenuBar.Menu_cItem, 7);
  EXPECT_EQ(Menu(7).cItem, 1);  // opening by mouse cleared it, the release chose 1
  IDE_Desktop->MenuBar.Menu_cItem = 0;
  FeedClick(44, 0);
  FeedKey(MakeKey(13));
  EXPECT_TRUE(Run());
  EXPECT_FALSE(IDE.SyntaxHighlight);
}

TEST_F(Menus, ClickThenClickAnItem) {
  FeedClick(44, 0);
  FeedClick(46, 3);  // second item: Toggle Block Highlights
  EXPECT_TRUE(Run());
  EXPECT_FALSE(IDE.BlockHighlight);
  EXPECT_TRUE(IDE.SyntaxHighlight);
}

TEST_F(Menus, TitleColumnsBelongToTheLaterTitleAtTheBorder) {
  struct { int16_t x; int menu; } cases[] = {{1, 1}, {6, 1}, {7, 2}, {12, 2}, {13, 3}, {71, 10}};
  for (auto c : cases) {
    FeedClick(c.x, 0);
    EXPECT_FALSE(Run());
    EXPECT_EQ(IDE_Desktop->MenuBar.Menu_cItem, c.menu) << c.x;
    IDE_Desktop->MenuBar.Menu_cItem = 0;
  }
  FeedClick(75, 0);  // beyond the last title
  EXPECT_TRUE(Run());
  EXPECT_EQ(IDE_Desktop->MenuBar.Menu_cItem, 0);
}

TEST_F(Menus, GlobalShortcuts) {
  struct { KeyType key; bool syntax, block; } toggles[] = {
      {MakeExtKey(kx_F9), true, true},  // Make: compiles, toggles nothing
      {MakeExtKey(kx_AltF7, false, false, true), false, true},
      {MakeExtKey(kx_AltF8, false, false, true), true, false},
      {MakeExtKey(kx_CtrlF9, false, true), true, true},  // compile chain: no toggle
      {MakeKey(kx_F9), true, true},                       // a plain character 'C'
  };
  for (auto& t : toggles) {
    IDE.SyntaxHighlight = IDE.BlockHighlight = true;
    FeedKey(t.key);
    EXPECT_TRUE(Run());
    EXPECT_EQ(IDE.SyntaxHighlight, t.syntax) << int(t.key.Ch);
    EXPECT_EQ(IDE.BlockHighlight, t.block) << int(t.key.Ch);
  }
  FeedKey(MakeKey(45, false, false, true));  // listed code without Ext: nothing
  EXPECT_TRUE(Run());
  EXPECT_FALSE(IDE.Quit);
  // Ctrl+F9 above found no editor to compile: its message window is open.
  const size_t before = IDE_Desktop->tWin.size();
  FeedKey(MakeExtKey(49, false, false, true));  // Alt+N
  EXPECT_TRUE(Run());
  EXPECT_EQ(IDE_Desktop->tWin.size(), before + 1);
  EXPECT_EQ(IDE_Desktop->FrontWindow()->ID, wid_Source);
  FeedKey(MakeExtKey(45, false, false, true));  // Alt+X
  EXPECT_TRUE(Run());
  EXPECT_TRUE(IDE.Quit);
}

// The desktop covers the whole terminal; Alt+F10 toggles the compact
// 80x25 screen and back; a resize repaints it all.
TEST_F(Menus, ScreenSizeToggleAndResize) {
  backend->cols = 120;
  backend->rows = 40;
  IDE_Desktop->ScreenChanged();
  EXPECT_EQ(Text(1, 39, 22), "No Shortcuts available");
  EXPECT_EQ(Cell(119, 20).Ch, 176);  // the desktop's pattern to the last column
  FeedKey(MakeExtKey(kx_AltF10, false, false, true));
  EXPECT_TRUE(Run());
  EXPECT_TRUE(IDE.SmallFont);
  EXPECT_EQ(IDE_Screen.ScrHeight, 25);
  EXPECT_EQ(Text(1, 24, 22), "No Shortcuts available");
  FeedKey(MakeExtKey(kx_AltF10, false, false, true));
  EXPECT_TRUE(Run());
  EXPECT_EQ(IDE_Screen.ScrHeight, 40);
  EXPECT_EQ(IDE_Screen.ScrWidth, 120);
}

TEST_F(Menus, TooSmallTerminalTakesNoInput) {
  backend->cols = 70;
  backend->rows = 20;
  IDE_Desktop->ScreenChanged();
  FeedKey(MakeAltKey('N'));  // would open an editor
  EXPECT_TRUE(Run());
  EXPECT_TRUE(IDE_Desktop->tWin.empty());
  backend->cols = 80;
  backend->rows = 25;
  IDE_Desktop->ScreenChanged();
  FeedKey(MakeAltKey('N'));
  EXPECT_TRUE(Run());
  EXPECT_EQ(IDE_Desktop->tWin.size(), 1u);
}

TEST_F(Menus, AccessoryWindowsOpenAndClose) {
  struct { uint16_t cm; const char* title; uint16_t w, h; } cases[] = {
      {cm_AboutWindow, "About", 38, 18}, {cm_ContribWindow, "ZYK Contributors", 76, 16},
      {cm_ASCIIWin, "ASCII Table", 62, 11}, {cm_CALCWin, "Calculator", 44, 9},
      {cm_OpenEdit, "Load File", 54, 18}};
  for (auto& c : cases) {
    cmSend(c.cm);
    pIDE_WindowType w = IDE_Desktop->FrontWindow();
    ASSERT_NE(w, nullptr) << c.title;
    EXPECT_EQ(w->Title, c.title);
    EXPECT_EQ(w->Xs, c.w);
    EXPECT_EQ(w->Ys, c.h);
    EXPECT_TRUE(w->Modal);
    FeedKey(MakeKey(27));
    EXPECT_TRUE(Run());
    EXPECT_TRUE(IDE_Desktop->tWin.empty()) << c.title;
  }
}

TEST_F(Menus, UserScreenShowsTheSavedScreenUntilAKey) {
  IDE_UserScreenClear();
  IDE_UserScreenWrite("hello from a program\r\n");
  FeedKey(MakeExtKey(kx_AltF5, false, false, true));
  EXPECT_FALSE(Run());
  EXPECT_EQ(Text(0, 0, 20), "hello from a program");
  FeedKey(MakeKey('x'));
  FeedKey(MakeKey('y'));
  EXPECT_TRUE(Run());
}

}  // namespace
}  // namespace zyk
