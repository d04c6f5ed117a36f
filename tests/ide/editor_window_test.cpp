// The editor window on the headless screen: what it paints into the shadow
// screen (colours, block marking, cursor, position indicator, sliders), keys
// and mouse through the event loop, and the file commands with their
// messages.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <string>

#include "IDE_Desktop.h"
#include "IDE_Editor.h"
#include "IDE_Headless.h"
#include "ide_fixture.h"
#include "test_support.h"

namespace zyk {
namespace {

using zyktest::ReadFile;
using zyktest::TempDir;
using zyktest::WriteFile;

// Default colours on the editor's blue background.
constexpr uint8_t kReserved = 0x1F, kIdent = 0x1E, kSymbol = 0x19, kComment = 0x17, kString = 0x1C,
                  kNumber = 0x1D, kNone = 0x1E, kMarkedReserved = 0x6F;

class EditorWindow : public IdeTest {
 protected:
  IDE_SourceWindowType* Open(const std::string& name, bool load = true) {
    return static_cast<IDE_SourceWindowType*>(OpenEditorWindow(name, load, 80, 50));
  }
  void Drain() { ASSERT_TRUE(Run()); }
  // Text cell of the window at (0, 1), 80 x 23: interior from (1, 2).
  IDE_CellType TextCell(int col, int row) { return IDE_GetCell(static_cast<int16_t>(1 + col), static_cast<int16_t>(2 + row)); }
  std::string TextRow(int row) { return ScreenRow(2 + row).substr(1, 78); }
  uint8_t Attr(int col, int row) { return TextCell(col, row).Attr; }

  TempDir dir;
};

TEST_F(EditorWindow, PaintsSyntaxColours) {
  IDE.BlockHighlight = false;
  WriteFile(dir.file("p.pas"), "begin x:=1; writeln('a') { c } end\n");
  IDE_SourceWindowType* w = Open(dir.file("P.PAS"));
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(TextRow(0).substr(0, 35), "begin x:=1; writeln('a') { c } end ");
  struct { int col; uint8_t attr; } cells[] = {
      {0, kReserved}, {6, kIdent}, {7, kSymbol}, {9, kNumber}, {12, 0x1B /* writeln */},
      {20, kString}, {21, kString}, {25, kComment}, {27, kComment}, {31, kReserved}};
  for (auto c : cells) EXPECT_EQ(Attr(c.col, 0), c.attr) << "column " << c.col;
}

TEST_F(EditorWindow, OnlyPascalFilesAreColoured) {
  WriteFile(dir.file("notes.txt"), "begin {x} end");
  Open(dir.file("notes.txt"));
  for (int col = 0; col < 13; ++col) EXPECT_EQ(Attr(col, 0), kNone) << col;
}

TEST_F(EditorWindow, SyntaxHighlightOffUsesTheNoneColour) {
  IDE.SyntaxHighlight = false;
  IDE.c.Syntax.none = 0x07;
  WriteFile(dir.file("p.pas"), "begin 'x' end");
  Open(dir.file("p.pas"));
  for (int col = 0; col < 13; ++col) EXPECT_EQ(Attr(col, 0), 0x17) << col;
}

TEST_F(EditorWindow, BlockHighlightMarksTheBlockUnderTheCursor) {
  WriteFile(dir.file("p.pas"), "begin\n  begin end;\nend.\n");
  IDE_SourceWindowType* w = Open(dir.file("p.pas"));
  EXPECT_EQ(Attr(0, 0), kMarkedReserved);  // the cursor starts on the first begin
  EXPECT_EQ(Attr(2, 1), kReserved);        // the inner pair is not marked
  EXPECT_EQ(Attr(8, 1), kReserved);
  EXPECT_EQ(Attr(0, 2), kMarkedReserved);
  EXPECT_TRUE(w->PaintWinOnMove);
  // Moving off the block word removes the marking at once.
  FeedKey(MakeExtKey(kx_Down));
  FeedKey(MakeExtKey(kx_Down));
  Drain();
  EXPECT_EQ(Attr(0, 0), kReserved);
  EXPECT_EQ(Attr(0, 2), kReserved);
}

TEST_F(EditorWindow, TypingShowsTextCursorIndicatorAndModifiedMark) {
  IDE_SourceWindowType* w = Open(dir.file("NEW.PAS"), false);
  FeedText("abc");
  Drain();
  EXPECT_EQ(TextRow(0).substr(0, 4), "abc ");
  EXPECT_EQ(Attr(0, 0), kIdent);
  EXPECT_TRUE(w->Modified);
  std::string bottom = ScreenRow(23);
  EXPECT_EQ(static_cast<uint8_t>(bottom[2]), 15);  // modified mark
  EXPECT_EQ(bottom.substr(8, 5), " 4:1 ");
  EXPECT_EQ(backend->cursorX, 4);
  EXPECT_EQ(backend->cursorY, 2);
  EXPECT_FALSE(backend->cursorBlock);  // underline in insert mode
  FeedKey(MakeExtKey(kx_Ins));
  FeedKey(MakeKey(13));
  Drain();
  EXPECT_TRUE(backend->cursorBlock);
  EXPECT_EQ(ScreenRow(23).substr(8, 5), " 1:2 ");
}

TEST_F(EditorWindow, EscapeKeepsTheEditorAltEscClosesIt) {
  Open(dir.file("A.PAS"), false);
  FeedKey(MakeKey(27));
  Drain();
  EXPECT_EQ(IDE_Desktop->tWin.size(), 1u);
  FeedKey(MakeExtKey(kx_AltEsc, false, false, true));
  Drain();
  EXPECT_TRUE(IDE_Desktop->tWin.empty());
}

TEST_F(EditorWindow, F2SavesWithBackupUnderTheNameOnDisk) {
  WriteFile(dir.file("prog.pas"), "old\r\n");
  IDE_SourceWindowType* w = Open(dir.file("PROG.PAS"));
  EXPECT_EQ(w->Title, dir.file("prog.pas"));
  FeedText("new ");
  Drain();
  ASSERT_TRUE(w->Modified);
  FeedKey(MakeExtKey(kx_F2));
  Drain();
  EXPECT_FALSE(w->Modified);
  EXPECT_NE(static_cast<uint8_t>(ScreenRow(23)[2]), 15);
  EXPECT_EQ(ReadFile(dir.file("prog.pas")), "new old\r\n");
  EXPECT_EQ(ReadFile(dir.file("PROG.BAK")), "old\r\n");
  EXPECT_FALSE(std::filesystem::exists(dir.file("PROG.PAS")));
}

std::string Up(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// After Save As (the dialog saves, then renames the window) F2 writes the
// new file; the file the text came from is left alone, also when the
// Save As failed.
TEST_F(EditorWindow, SaveAsMovesLaterSavesToTheNewName) {
  WriteFile(dir.file("a.pas"), "a\r\n");
  IDE_SourceWindowType* w = Open(dir.file("A.PAS"));
  std::string other = Up(dir.file("B.PAS"));
  ASSERT_TRUE(w->SaveFile(other));
  w->Title = w->FileTitle = other;
  FeedText("x");
  FeedKey(MakeExtKey(kx_F2));
  Drain();
  EXPECT_EQ(ReadFile(dir.file("a.pas")), "a\r\n");
  EXPECT_EQ(ReadFile(dir.file("B.PAS")), "xa\r\n");
  std::string bad = Up(dir.file("NODIR/C.PAS"));
  EXPECT_FALSE(w->SaveFile(bad));
  w->Title = w->FileTitle = bad;
  FeedKey(MakeKey(27));  // closes the error window
  FeedText("y");
  FeedKey(MakeExtKey(kx_F2));
  Drain();
  EXPECT_EQ(ReadFile(dir.file("B.PAS")), "xa\r\n");
  EXPECT_EQ(ReadFile(dir.file("a.pas")), "a\r\n");
  EXPECT_EQ(IDE_Editor.LastMessage, "Error saving " + bad + ": No such file or directory");
}

// A failed save shows its message and the environment goes on with the
// text and the modified mark intact.
TEST_F(EditorWindow, SaveErrorIsReportedAndTheTextKept) {
  IDE_SourceWindowType* w = Open(dir.file("NODIR/X.PAS"), false);
  FeedText("keep");
  FeedKey(MakeExtKey(kx_F2));
  Drain();
  std::string name = Up(dir.file("NODIR/X.PAS"));
  std::string expected = "Error saving " + name + ": No such file or directory";
  EXPECT_EQ(IDE_Editor.LastMessage, expected);
  EXPECT_EQ(IDE_Desktop->FrontWindow()->Title, "Error Message");
  EXPECT_TRUE(w->Modified);
  EXPECT_EQ(w->Edit.Text, "keep");
  EXPECT_FALSE(IDE.Quit);
}

TEST_F(EditorWindow, AFileThatCannotBeReadIsRefusedWithoutAWindow) {
  std::string name = dir.file("dir.pas");
  std::filesystem::create_directory(name);
  EXPECT_EQ(Open(name), nullptr);
  EXPECT_EQ(IDE_Editor.LastMessage, "Cannot read " + name + ": not a file");
  ASSERT_EQ(IDE_Desktop->tWin.size(), 1u);  // only the error window
  EXPECT_NE(IDE_Desktop->FrontWindow()->ID, wid_Source);
}

TEST_F(EditorWindow, TypingIntoAFullTextIsReported) {
  IDE_SourceWindowType* w = Open(dir.file("A.PAS"), false);
  w->Edit.TextLimit = 2;
  FeedText("abc");
  Drain();
  EXPECT_EQ(w->Edit.Text, "ab");
  EXPECT_EQ(IDE_Editor.LastMessage, "Text is full: the key was not inserted");
  EXPECT_EQ(IDE_Desktop->FrontWindow()->Title, "Error Message");
}

std::string Lines(int n, const std::string& prefix = "line") {
  std::string s;
  for (int i = 0; i < n; ++i) s += prefix + std::to_string(i) + "\n";
  return s;
}

TEST_F(EditorWindow, CursorMovesScrollTheView) {
  WriteFile(dir.file("l.pas"), Lines(100) + std::string(120, 'x') + "\n");
  IDE_SourceWindowType* w = Open(dir.file("l.pas"));
  for (int i = 0; i < 24; ++i) FeedKey(MakeExtKey(kx_Down));
  Drain();
  EXPECT_EQ(w->Edit.pTextSY, 5);  // the cursor stays on window row Ys-3 = 20
  EXPECT_EQ(TextRow(0).substr(0, 6), "line5 ");
  EXPECT_EQ(backend->cursorY, 1 + 20);
  FeedKey(MakeExtKey(kx_CtrlPgDn, false, true));
  FeedKey(MakeExtKey(kx_Up));
  FeedKey(MakeExtKey(kx_Up));
  FeedKey(MakeExtKey(kx_End));
  Drain();
  EXPECT_EQ(w->Edit.pTextCY, 100);
  EXPECT_EQ(w->Edit.pTextSX, 120 - 77 + 1);  // the cursor on window column Xs-3
  EXPECT_EQ(TextRow(w->Edit.pTextCY - w->Edit.pTextSY).substr(0, 77), std::string(76, 'x') + " ");
  // Sliders: column 19 + round(57 * 44 / (121 - 57)), row 2 + round(18 * 83 / (102 - 18)).
  ASSERT_EQ(w->Edit.pTextSY, 83);
  EXPECT_EQ(IDE_GetCell(19 + 39, 23).Ch, 254);
  EXPECT_EQ(IDE_GetCell(79, static_cast<int16_t>(1 + 20)).Ch, 254);
}

TEST_F(EditorWindow, ScrollingThroughACommentKeepsItsColour) {
  WriteFile(dir.file("c.pas"), "begin\n{\n" + Lines(40, "c") + "}\nend.\n");
  IDE_SourceWindowType* w = Open(dir.file("c.pas"));
  for (int i = 0; i < 30; ++i) FeedKey(MakeExtKey(kx_Down));
  Drain();
  ASSERT_GT(w->Edit.pTextSY, 2);
  EXPECT_EQ(Attr(0, 0), kComment);
  FeedKey(MakeExtKey(kx_PgDn));
  Drain();
  EXPECT_EQ(Attr(0, 0), kComment);
}

TEST_F(EditorWindow, MouseClickPlacesTheCursor) {
  WriteFile(dir.file("m.pas"), Lines(10));
  IDE_SourceWindowType* w = Open(dir.file("m.pas"));
  FeedClick(10, 5);
  Drain();
  EXPECT_EQ(w->Edit.pTextCX, 9);
  EXPECT_EQ(w->Edit.pTextCY, 3);
  EXPECT_EQ(w->pTextSelStart, w->CalcTextPos(9, 3));
  EXPECT_EQ(ScreenRow(23).substr(7, 6), " 10:4 ");
}

TEST_F(EditorWindow, ScrollArrowsAndBars) {
  WriteFile(dir.file("s.pas"), Lines(100) + std::string(200, 'y'));
  IDE_SourceWindowType* w = Open(dir.file("s.pas"));
  FeedClick(79, 22);  // down arrow
  Drain();
  EXPECT_EQ(w->Edit.pTextSY, 1);
  EXPECT_EQ(TextRow(0).substr(0, 6), "line1 ");
  FeedMouse(79, 22, false);
  FeedMouse(79, 22, true);
  FeedMouse(79, 22, true);  // held: repeats
  FeedMouse(79, 22, true);
  FeedMouse(79, 22, false);
  Drain();
  EXPECT_EQ(w->Edit.pTextSY, 4);
  FeedClick(79, 2);  // up arrow
  Drain();
  EXPECT_EQ(w->Edit.pTextSY, 3);
  FeedClick(77, 23);  // right arrow
  Drain();
  EXPECT_EQ(w->Edit.pTextSX, 1);
  FeedClick(18, 23);  // left arrow
  FeedClick(18, 23);  // stops at column 0
  Drain();
  EXPECT_EQ(w->Edit.pTextSX, 0);
  FeedClick(79, 1 + 11);  // vertical bar: row 11 of the window
  Drain();
  EXPECT_EQ(w->Edit.pTextSY, (11 - 2) * 101 / 18);
  EXPECT_EQ(TextRow(0).substr(0, 4), "line");
  FeedClick(40, 23);  // horizontal bar
  Drain();
  EXPECT_EQ(w->Edit.pTextSX, (40 - 19) * 201 / 57);
}

// Every way of closing a modified text asks first: No drops it, Cancel
// keeps the window, Yes saves.
TEST_F(EditorWindow, ClosingAModifiedTextAsksFirst) {
  struct Case {
    const char* how;
    char answer;
    bool closed, saved;
  } cases[] = {
      {"alt-f3", 'n', true, false}, {"alt-f3", 'c', false, false}, {"alt-f3", 'y', true, true},
      {"alt-esc", 'c', false, false}, {"alt-esc", 'y', true, true},  {"icon", 'c', false, false},
      {"icon", 'n', true, false},     {"escape", 'c', false, false},
  };
  for (const Case& c : cases) {
    const std::string file = dir.file("M.PAS");
    WriteFile(file, "old\n");
    IDE_SourceWindowType* w = Open(file);
    ASSERT_NE(w, nullptr);
    FeedText("new ");
    if (std::string(c.how) == "alt-f3") FeedKey(MakeExtKey(kx_AltF3, false, false, true));
    if (std::string(c.how) == "alt-esc") FeedKey(MakeExtKey(kx_AltEsc, false, false, true));
    if (std::string(c.how) == "icon") FeedClick(3, 1);
    FeedKey(MakeKey(static_cast<uint8_t>(c.answer)));
    Drain();
    bool listed = std::find(IDE_Desktop->tWin.begin(), IDE_Desktop->tWin.end(), w) != IDE_Desktop->tWin.end();
    EXPECT_EQ(!listed, c.closed) << c.how << " " << c.answer;
    EXPECT_EQ(ReadFile(file).rfind("new old", 0) == 0, c.saved) << c.how << " " << c.answer;
    if (listed) IDE_CloseWindow(w);
    IDE_Desktop->FreeClosed();
  }
}

TEST_F(EditorWindow, ExitAsksForEveryModifiedText) {
  Open(dir.file("A.PAS"), false)->PutKey(MakeKey('a'));
  Open(dir.file("B.PAS"), false)->PutKey(MakeKey('b'));
  FeedKey(MakeAltKey('X'));
  FeedKey(MakeKey('n'));  // B.PAS, in front: not saved
  FeedKey(MakeKey('c'));  // A.PAS: Cancel, the environment stays
  Drain();
  EXPECT_FALSE(IDE.Quit);
  EXPECT_EQ(IDE_Desktop->tWin.size(), 2u);
  FeedKey(MakeAltKey('X'));
  FeedKey(MakeKey('n'));
  FeedKey(MakeKey('y'));  // A.PAS saved
  Drain();
  EXPECT_TRUE(IDE.Quit);
  EXPECT_EQ(ReadFile(dir.file("A.PAS")), "a");
  EXPECT_FALSE(std::filesystem::exists(dir.file("B.PAS")));
}

TEST_F(EditorWindow, HangupKeepsModifiedTextsBesideTheirFiles) {
  WriteFile(dir.file("H.PAS"), "one\n");
  Open(dir.file("H.PAS"))->PutKey(MakeKey('x'));
  Open(dir.file("U.PAS"), false);  // not modified: nothing written
  IDE_SaveForHangup();
  EXPECT_EQ(ReadFile(dir.file("H.$$$")), "xone\n");
  EXPECT_EQ(ReadFile(dir.file("H.PAS")), "one\n");
  EXPECT_FALSE(std::filesystem::exists(dir.file("U.$$$")));
}

// Characters beyond ASCII go into the text as UTF-8 and show as one cell
// each; a code page 437 byte (the ASCII table types those) as its character.
TEST_F(EditorWindow, TypedUnicodeIsStoredAsUtf8AndShownAsItsCharacter) {
  IDE_SourceWindowType* w = Open(dir.file("T.TXT"), false);
  FeedKey(MakeUniKey(0, 0x4E2D));
  FeedKey(MakeKey(130));  // é in code page 437
  FeedText("x");
  Drain();
  EXPECT_EQ(w->Edit.Text, "\xe4\xb8\xad\xc3\xa9x");
  EXPECT_EQ(w->Edit.pTextCX, 3);
  EXPECT_EQ(TextCell(0, 0).Uni, 0x4E2Du);
  EXPECT_EQ(TextCell(1, 0).Uni, 0xE9u);
  EXPECT_EQ(TextCell(2, 0).Ch, 'x');
  FeedKey(MakeKey(8));
  FeedKey(MakeKey(8));
  Drain();
  EXPECT_EQ(w->Edit.Text, "\xe4\xb8\xad");  // Backspace takes whole characters
}

// A drag marks the block (drawn on its own background); Shift+Del cuts it
// to the clipboard, Shift+Ins pastes it, Ctrl+Ins copies.
TEST_F(EditorWindow, MouseBlockAndTheClipboard) {
  WriteFile(dir.file("C.PAS"), "alpha beta\ngamma\n");
  IDE_SourceWindowType* w = Open(dir.file("C.PAS"));
  FeedMouse(1, 2, false);
  FeedMouse(1, 2, true);   // on "a" of alpha
  FeedMouse(6, 2, true);   // drag over "alpha"
  FeedMouse(6, 2, false);
  Drain();
  EXPECT_EQ(w->Edit.BlockText(), "alpha");
  EXPECT_EQ(Attr(0, 0) >> 4, 3);
  EXPECT_NE(Attr(5, 0) >> 4, 3);
  FeedKey(MakeExtKey(kx_Del, true));  // Shift+Del
  Drain();
  EXPECT_EQ(w->Edit.Text, " beta\ngamma\n");
  EXPECT_EQ(IDE_Editor.Clipboard, "alpha");
  EXPECT_TRUE(w->Modified);
  FeedKey(MakeExtKey(kx_Down));
  FeedKey(MakeExtKey(kx_Ins, true));  // Shift+Ins
  Drain();
  EXPECT_EQ(w->Edit.Text, " beta\nalphagamma\n");
  FeedKey(MakeExtKey(kx_AltBksp, false, false, true));
  Drain();
  EXPECT_EQ(w->Edit.Text, " beta\ngamma\n");
}

TEST_F(EditorWindow, CtrlF1GivesTheHelpOfTheWordAtTheCursor) {
  IDE_SourceWindowType* w = Open(dir.file("W.PAS"), false);
  w->Edit.SetText("  WriteLn('x');");
  w->Edit.pTextCX = 4;
  FeedKey(MakeExtKey(kx_CtrlF1, false, true));
  Drain();
  pIDE_WindowType h = IDE_Desktop->FrontWindow();
  ASSERT_NE(h, w);
  EXPECT_EQ(h->Title, "Help: WriteLn");
  EXPECT_EQ(Text(h->Xo + 1, h->Yo + 1, 12), "WriteLn(v1, ");
}

TEST_F(EditorWindow, TheWheelScrollsThreeLinesAStep) {
  IDE_SourceWindowType* w = Open(dir.file("L.PAS"), false);
  std::string text;
  for (int i = 0; i < 100; ++i) text += "line " + std::to_string(i) + "\n";
  w->Edit.SetText(text);
  FeedWheel(10, 10, 2);
  Drain();
  EXPECT_EQ(w->Edit.pTextSY, 6);
  EXPECT_EQ(TextRow(0).substr(0, 6), "line 6");
  EXPECT_EQ(w->Edit.pTextCY, 0);  // the cursor stays
  FeedWheel(10, 10, -5);
  Drain();
  EXPECT_EQ(w->Edit.pTextSY, 0);
}

TEST_F(EditorWindow, InsertFileTypesTheConstant) {
  std::string data = "\x01\x02\xff";
  WriteFile(dir.file("b.bin"), data);
  IDE_SourceWindowType* w = Open(dir.file("I.PAS"), false);
  w->InsertFile(dir.file("b.bin"));
  EXPECT_TRUE(w->Modified);
  EXPECT_EQ(TextRow(1).substr(0, 41), "Const b_bin_data: Array[0..2] of byte =( ");
  EXPECT_EQ(TextRow(2).substr(0, 17), "  $01,$02,$FF);  ");
  EXPECT_EQ(backend->cursorY, 2 + 3);
}

}  // namespace
}  // namespace zyk
