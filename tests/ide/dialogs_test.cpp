// Dialogs and accessories on the headless screen: the file dialog's list,
// name field, buttons and double clicks; Save As; the ASCII table typing
// into the editor below; the user output window; the small dialogs.
#include <gtest/gtest.h>

#include <filesystem>

#include "IDE_AsciiWindow.h"
#include "IDE_CalcWindow.h"
#include "IDE_Editor.h"
#include "IDE_ErrorWindow.h"
#include "IDE_FileDialog.h"
#include "IDE_UserWindow.h"
#include "ZYK_host.h"
#include "ide_fixture.h"
#include "test_support.h"

namespace zyk {
namespace {

// File names are compared in pairs and wildcards by table. The table rows fix three rules: letter
// case is ignored ("*.PAS" takes "hello.pas"), the pattern must cover the whole name ("hello.pasx"
// fails on its last letter), and "*.*" also takes a name without a dot, such as "README".
TEST(FileList, OrderAndWildcards) {
  EXPECT_TRUE(InOrder("A.PAS", "B.PAS"));
  EXPECT_FALSE(InOrder("B.PAS", "A.PAS"));
  EXPECT_TRUE(InOrder("Z.PAS", "A\\"));   // files before directories
  EXPECT_FALSE(InOrder("A\\", "Z.PAS"));
  // Both directions give true when one name is the start of the other, so InOrder is not a strict
  // "less than" and cannot stand in where std::sort needs one.
  EXPECT_TRUE(InOrder("AB", "ABC"));      // equal prefix: in order
  EXPECT_TRUE(InOrder("ABC", "AB"));
  struct { const char* pattern; const char* name; bool match; } cases[] = {
      {"*.PAS", "hello.pas", true}, {"*.PAS", "hello.pasx", false}, {"H?LLO.*", "HELLO.TXT", true},
      {"*.*", "README", true},       {"*", "x.y", true},               {"A*B", "AxxC", false}};
  for (auto& c : cases) EXPECT_EQ(WildMatch(c.pattern, c.name), c.match) << c.pattern << " " << c.name;
}

// Each test gets a fresh directory with files in mixed case, one file that "*.PAS" must leave out,
// and two directories of which only adir has a file in it. The tests use bare names like "b.pas",
// so the process's current directory has to be this one while they run.
class Dialogs : public IdeTest {
 protected:
  void SetUp() override {
    IdeTest::SetUp();
    // Saved before the change below, since the current directory belongs to the whole process and
    // would otherwise carry over into later tests.
    old = std::filesystem::current_path();
    zyktest::WriteFile(dir.file("b.pas"), "b\n");
    zyktest::WriteFile(dir.file("A.PAS"), "program a;\n");
    zyktest::WriteFile(dir.file("c.txt"), "c\n");
    std::filesystem::create_directory(dir.file("zdir"));
    // Has to exist before in.pas is written into it.
    std::filesystem::create_directory(dir.file("adir"));
    zyktest::WriteFile(dir.file("adir/in.pas"), "x\n");
    std::filesystem::current_path(dir.path());
  }
  void TearDown() override {
    // Goes back while dir is still alive; members are destroyed only after TearDown, so the
    // process is not left standing in the temporary directory.
    std::filesystem::current_path(old);
    IdeTest::TearDown();
  }
  // Gives null when the window in front is of another type, so tests also use it to tell whether
  // the dialog is still there.
  FileWindowType* Dialog() { return dynamic_cast<FileWindowType*>(IDE_Desktop->FrontWindow()); }
  // Screen cell of the file dialog (54 x 18, centred: Xo 13, Yo 3).
  static int16_t DX(int x) { return static_cast<int16_t>(13 + x); }
  // List entry i is drawn on dialog row 6 + i: the third entry (i = 2) is at DY(8), which is
  // screen row 11.
  static int16_t DY(int y) { return static_cast<int16_t>(3 + y); }

  std::filesystem::path old;
  zyktest::TempDir dir;
};

TEST_F(Dialogs, FileDialogListsFilesThenDirectoriesThenParent) {
  OpenFileDialog("Load File");
  FileWindowType* d = Dialog();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->Xo, 13);
  EXPECT_EQ(d->Yo, 3);
  EXPECT_EQ(d->FileSt, "*.PAS");
  // c.txt is missing because the pattern filters files, while directories are listed whatever
  // their names. The parent entry comes last, after the sorted directories.
  EXPECT_EQ(d->pList->pFiles, (std::vector<std::string>{"A.PAS", "b.pas", "adir\\", "zdir\\", "..\\"}));
  EXPECT_EQ(Text(DX(4), DY(3), 5), "*.PAS");  // the name field
  EXPECT_EQ(Text(DX(3), DY(2), 4), "Name");
  EXPECT_EQ(Cell(DX(3), DY(2)).Attr, 0x7E);  // yellow N
  EXPECT_EQ(Cell(DX(4), DY(2)).Attr, 0x7F);
  EXPECT_EQ(Text(DX(4), DY(6), 5), "A.PAS");
  EXPECT_EQ(Text(DX(4), DY(9), 5), "zdir\\");
  EXPECT_EQ(Text(DX(4), DY(10), 3), "..\\");
  EXPECT_EQ(Cell(DX(3 + 15), DY(6)), (IDE_CellType{179, 49}));
  EXPECT_EQ(Cell(DX(3), DY(14)), (IDE_CellType{17, 19}));
  // The plain load dialog has this button; the Save As and read-block dialogs leave the pointer
  // null, as their tests check.
  EXPECT_NE(d->pCONSTButton, nullptr);
}

TEST_F(Dialogs, PatternAndDirectoryInTheNameField) {
  OpenFileDialog("Load File");
  FileWindowType* d = Dialog();
  // The cursor starts in front of the preset "*.PAS", so five Del presses, one for each character,
  // empty the field. Other tests here rely on the same count.
  for (int i = 0; i < 5; ++i) FeedKey(MakeExtKey(kx_Del));
  FeedText("*.TXT");
  FeedKey(MakeKey(13));
  ASSERT_TRUE(Run());
  ASSERT_EQ(Dialog(), d);  // a pattern lists, it does not open
  EXPECT_EQ(d->pList->pFiles, (std::vector<std::string>{"c.txt", "adir\\", "zdir\\", "..\\"}));
  // After typing, the cursor is behind the text, so the five characters of "*.TXT" are taken away
  // with Backspace (key 8) instead of Del.
  for (int i = 0; i < 5; ++i) FeedKey(MakeKey(8));
  FeedText("adir");
  FeedKey(MakeKey(13));
  ASSERT_TRUE(Run());
  // The list shows the directory; the environment's own stays where it was.
  EXPECT_EQ(std::filesystem::current_path(), std::filesystem::path(dir.path()));
  // in.pas is listed although the last pattern typed was "*.TXT", so entering a directory does not
  // keep that pattern.
  EXPECT_EQ(d->pList->pFiles, (std::vector<std::string>{"in.pas", "..\\"}));
  // A name typed there opens that directory's file.
  for (int i = 0; i < 5; ++i) FeedKey(MakeKey(8));
  FeedText("in.pas");
  FeedKey(MakeKey(13));
  ASSERT_TRUE(Run());
  auto* e = dynamic_cast<IDE_SourceWindowType*>(IDE_Desktop->FrontWindow());
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(Text(1, 2, 1), "x");
  // Both sides go through ResolveExisting, so the test does not depend on how the window spells
  // the path.
  EXPECT_EQ(host::ResolveExisting(e->FileTitle), host::ResolveExisting(dir.file("adir/in.pas")));
  EXPECT_EQ(std::filesystem::current_path(), std::filesystem::path(dir.path()));
}

TEST_F(Dialogs, DoubleClickOnAFileOpensIt) {
  OpenFileDialog("Load File");
  FeedClick(DX(5), DY(6));
  // The time fed between the two clicks must be short enough for them to count as one double
  // click.
  FeedTime(300);
  FeedClick(DX(5), DY(6));
  ASSERT_TRUE(Run());
  pIDE_WindowType w = IDE_Desktop->FrontWindow();
  ASSERT_NE(w, nullptr);
  // One window means that the dialog closed itself when the editor opened.
  EXPECT_EQ(IDE_Desktop->tWin.size(), 1u);
  EXPECT_EQ(w->ID, wid_Source);
  // Only the last five characters are compared, as the title may carry a path. A title shorter
  // than that would make substr throw.
  EXPECT_EQ(w->FileTitle.substr(w->FileTitle.size() - 5), "A.PAS");
  EXPECT_EQ(Text(1, 2, 10), "program a;");
}

TEST_F(Dialogs, DoubleClickOnADirectoryEntersIt) {
  OpenFileDialog("Load File");
  FileWindowType* d = Dialog();
  FeedClick(DX(5), DY(8));  // adir\ (third entry)
  FeedTime(200);
  FeedClick(DX(5), DY(8));
  ASSERT_TRUE(Run());
  // The same dialog object stays open and only its list changes, so d may still be used.
  EXPECT_EQ(Dialog(), d);
  EXPECT_EQ(d->pList->pFiles, (std::vector<std::string>{"in.pas", "..\\"}));
}

TEST_F(Dialogs, CancelAndEscapeChangeNothing) {
  OpenFileDialog("Load File");
  FeedClick(DX(42), DY(8));  // Cancel
  ASSERT_TRUE(Run());
  EXPECT_TRUE(IDE_Desktop->tWin.empty());
  OpenFileDialog("Load File");
  FeedKey(MakeKey(27));
  ASSERT_TRUE(Run());
  EXPECT_TRUE(IDE_Desktop->tWin.empty());
  EXPECT_EQ(std::filesystem::current_path(), std::filesystem::path(dir.path()));
}

TEST_F(Dialogs, SaveAsSavesTheEditorBelowUnderTheNewName) {
  OpenEditorWindow("NEW.PAS", false);
  // The editor must be open first: the dialog comes up in front of it and saves the window
  // directly below.
  cmSend(cm_SaveAsEdit);
  FileWindowType* d = Dialog();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->Title, "Save File As");
  EXPECT_EQ(d->pCONSTButton, nullptr);
  for (int i = 0; i < 5; ++i) FeedKey(MakeExtKey(kx_Del));
  FeedText("saved.pas");
  FeedClick(DX(42), DY(5));  // Open saves here
  ASSERT_TRUE(Run());
  ASSERT_EQ(IDE_Desktop->tWin.size(), 1u);
  EXPECT_EQ(IDE_Desktop->FrontWindow()->Title, "SAVED.PAS");
  // Either spelling will do, because on a file system that tells case apart only one of them
  // exists.
  EXPECT_TRUE(std::filesystem::exists(dir.file("SAVED.PAS")) || std::filesystem::exists(dir.file("saved.pas")));
}

TEST_F(Dialogs, FailedSaveAsKeepsTheNameAndTheModifiedMark) {
  auto* e = dynamic_cast<IDE_SourceWindowType*>(OpenEditorWindow("KEEP.PAS", false));
  ASSERT_NE(e, nullptr);
  // Goes straight to the editor, not through the fed events, so the text is already modified
  // before the dialog opens.
  e->PutKey(MakeKey('x'));
  ASSERT_TRUE(e->Modified);
  cmSend(cm_SaveAsEdit);
  for (int i = 0; i < 5; ++i) FeedKey(MakeExtKey(kx_Del));
  FeedText("nodir/sub/x.pas");  // a directory that does not exist
  FeedKey(MakeKey(13));
  Run();
  EXPECT_EQ(ErrMsg_St.empty(), false);
  // Title and FileTitle may change only after the file is written; otherwise a later save would go
  // to a name that never worked.
  EXPECT_EQ(e->Title, "KEEP.PAS");
  EXPECT_EQ(e->FileTitle, "KEEP.PAS");
  EXPECT_TRUE(e->Modified);
}

// Ctrl+K R reads a file in at the cursor as the block (undone in one
// step), Ctrl+K W writes the block to a file; each asks for the name with
// the file dialog, which Escape cancels. Without a block W asks nothing.
TEST_F(Dialogs, CtrlKReadAndWriteABlock) {
  zyktest::WriteFile(dir.file("T.PAS"), "one\r\ntwo\r\n");
  zyktest::WriteFile(dir.file("part.txt"), "p1\r\np2\r\n");
  auto* e = dynamic_cast<IDE_SourceWindowType*>(OpenEditorWindow("T.PAS", true));
  ASSERT_NE(e, nullptr);
  const KeyType ctrlK = MakeKey(11, false, true);
  // Only queues events; nothing happens until the next Run. Keys fed after it, such as the 'y' or
  // 'n' below, therefore reach the question that follows the dialog.
  auto askName = [&](uint8_t letter, const std::string& name) {
    FeedKey(ctrlK);
    FeedKey(MakeKey(letter));
    for (int i = 0; i < 5; ++i) FeedKey(MakeExtKey(kx_Del));
    FeedText(name);
    FeedKey(MakeKey(13));
  };

  // Lines count from 0, so 1 is the second line.
  e->Edit.pTextCY = 1;  // the start of "two"
  FeedKey(ctrlK);
  FeedKey(MakeKey('r'));
  ASSERT_TRUE(Run());
  ASSERT_NE(Dialog(), nullptr);
  EXPECT_EQ(Dialog()->Title, kReadBlockTitle);
  EXPECT_EQ(Dialog()->pCONSTButton, nullptr);
  FeedKey(MakeKey(27));
  ASSERT_TRUE(Run());
  EXPECT_EQ(IDE_Desktop->FrontWindow(), e);
  EXPECT_EQ(e->Edit.Text, "one\ntwo\n") << "cancelled";

  askName('r', "part.txt");
  ASSERT_TRUE(Run());
  EXPECT_EQ(IDE_Desktop->FrontWindow(), e);
  EXPECT_EQ(e->Edit.Text, "one\np1\np2\ntwo\n");
  // The text read in becomes the block, which is why the writes below need no selection of their
  // own.
  EXPECT_EQ(e->Edit.BlockText(), "p1\np2\n");
  EXPECT_TRUE(e->Modified);

  askName('w', "out.txt");
  ASSERT_TRUE(Run());
  // The editor holds "\n" only; the "\r\n" of T.PAS comes back when the block is written.
  EXPECT_EQ(zyktest::ReadFile(dir.file("OUT.TXT")), "p1\r\np2\r\n") << "with the text's line ends";
  // A file that is there is replaced only after a Yes.
  zyktest::WriteFile(dir.file("OUT.TXT"), "keep\n");
  askName('w', "out.txt");
  FeedKey(MakeKey('n'));
  ASSERT_TRUE(Run());
  EXPECT_EQ(zyktest::ReadFile(dir.file("OUT.TXT")), "keep\n");
  askName('w', "out.txt");
  FeedKey(MakeKey('y'));
  ASSERT_TRUE(Run());
  EXPECT_EQ(zyktest::ReadFile(dir.file("OUT.TXT")), "p1\r\np2\r\n");

  // A single Undo reaches the read, so the three block writes in between added no undo steps.
  ASSERT_TRUE(e->Edit.Undo());
  EXPECT_EQ(e->Edit.Text, "one\ntwo\n") << "the read block is one step";

  askName('r', "missing.txt");
  ASSERT_TRUE(Run());
  EXPECT_EQ(ErrMsg_St, "File not found: MISSING.TXT");
  // The error window is in front and would get the next keys, so it is closed to bring the editor
  // back.
  IDE_CloseWindow(IDE_Desktop->FrontWindow());

  // -1 in both marks stands for "no block".
  e->Edit.BlockBegin = e->Edit.BlockEnd = -1;
  FeedKey(ctrlK);
  FeedKey(MakeKey('w'));
  ASSERT_TRUE(Run());
  EXPECT_EQ(IDE_Desktop->FrontWindow(), e) << "no block: no dialog";
}

TEST_F(Dialogs, SaveAsWithoutAWindowBelow) {
  // The title chooses what the dialog does: with this one Enter saves instead of loading, and
  // having no window below ends in the error.
  OpenFileDialog("Save File As");
  for (int i = 0; i < 5; ++i) FeedKey(MakeExtKey(kx_Del));
  FeedText("x.pas");
  FeedKey(MakeKey(13));
  ASSERT_TRUE(Run());
  ASSERT_EQ(IDE_Desktop->tWin.size(), 1u);
  EXPECT_EQ(IDE_Desktop->FrontWindow()->Title, "Error Message");
  EXPECT_EQ(ErrMsg_St, "No Window to Save");
}

TEST_F(Dialogs, AsciiTableTypesIntoTheEditorBelow) {
  // Each button types the chosen character's code in its own notation: 65 in decimal, 01000001b as
  // eight binary digits, $41 in hexadecimal (4 * 16 + 1).
  struct { int16_t bx, by; const char* typed; } cases[] = {{45, 12, "65"}, {57, 12, "01000001b"}, {57, 9, "$41"}};
  for (auto& c : cases) {
    OpenEditorWindow("T.PAS", false);
    cmSend(cm_ASCIIWin);
    pIDE_WindowType a = IDE_Desktop->FrontWindow();
    ASSERT_EQ(a->Xo, 9);
    ASSERT_EQ(a->Yo, 7);
    FeedClick(9 + 2, 7 + 3);  // character 65 in the grid
    FeedClick(c.bx, c.by);
    ASSERT_TRUE(Run());
    // The table closes after typing, which leaves the editor alone on the desktop.
    ASSERT_EQ(IDE_Desktop->tWin.size(), 1u) << c.typed;
    EXPECT_EQ(Text(1, 2, static_cast<int>(std::string(c.typed).size())), c.typed);
    // Every round starts with an empty editor; text left from the last one would shift what is
    // read at the first column.
    IDE_CloseWindow(IDE_Desktop->FrontWindow());
  }
}

TEST_F(Dialogs, AsciiTableNeedsAnEditorBelow) {
  cmSend(cm_ASCIIWin);
  FeedClick(9 + 2, 7 + 3);
  FeedClick(45, 12);
  ASSERT_TRUE(Run());
  ASSERT_EQ(IDE_Desktop->tWin.size(), 1u);
  EXPECT_EQ(ErrMsg_St, "Window is not a Source Window");
}

TEST_F(Dialogs, AsciiSelectionFollowsThePointer) {
  cmSend(cm_ASCIIWin);
  // The button goes down on one character, moves to another while held and is let go there; the
  // status row must show the character under the last position.
  FeedMouse(10, 8, false);
  FeedMouse(10, 8, true);
  FeedMouse(11, 10, true);
  FeedMouse(11, 10, false);
  ASSERT_TRUE(Run());
  EXPECT_EQ(Text(9 + 3, 7 + 9, 7), "Char: A");
  EXPECT_EQ(Text(9 + 16, 7 + 9, 9), "ASCII: 65");
}

TEST(Calculator, Expressions) {
  // For rows with an error the value is a filler and is not compared. "-3 + 10 div 3" gives 0
  // because div drops the remainder and binds tighter: 10 div 3 = 3, then -3 + 3.
  struct { const char* text; double value; const char* error; } cases[] = {
      {"2+3*4", 14, ""},       {"(2+3)*4", 20, ""},     {"-3 + 10 div 3", 0, ""},
      {"$FF mod 16", 15, ""},  {"7/2", 3.5, ""},        {"1.25*4", 5, ""},
      {"1/0", 0, "Division by zero"}, {"2+", 0, "Number expected"}, {"(1", 0, "')' expected"},
      {"3 x", 0, "Unexpected 'x'"},
  };
  for (auto& c : cases) {
    double v = 0;
    std::string error;
    const bool ok = CalcEvaluate(c.text, v, error);
    EXPECT_EQ(ok, std::string(c.error).empty()) << c.text;
    EXPECT_EQ(error, c.error) << c.text;
    if (ok) {
      EXPECT_DOUBLE_EQ(v, c.value) << c.text;
    }
  }
}

TEST_F(Dialogs, CalculatorShowsTheValueOnEnter) {
  cmSend(cm_CALCWin);
  pIDE_WindowType w = IDE_Desktop->FrontWindow();
  FeedText("6*7");
  FeedKey(MakeKey(13));
  ASSERT_TRUE(Run());
  EXPECT_EQ(Text(w->Xo + 3, w->Yo + 4, 11), "= 42  ($2A)");
  // Enter leaves the expression in the field, so this makes it "6*7/0"; "/0" alone would lack a
  // number before the division.
  FeedText("/0");
  FeedKey(MakeKey(13));
  ASSERT_TRUE(Run());
  EXPECT_EQ(Text(w->Xo + 3, w->Yo + 4, 18), "= Division by zero");
}

TEST_F(Dialogs, SmallDialogsCloseWithTheirButton) {
  cmSend(cm_CALCWin);
  pIDE_WindowType w = IDE_Desktop->FrontWindow();
  FeedClick(static_cast<int16_t>(w->Xo + 18), static_cast<int16_t>(w->Yo + 6));
  ASSERT_TRUE(Run());
  EXPECT_TRUE(IDE_Desktop->tWin.empty());
  cmSend(cm_AboutWindow);
  // Fetched again, since the calculator window that w pointed to has been closed.
  w = IDE_Desktop->FrontWindow();
  EXPECT_EQ(w->Xo, 40 - 19);
  EXPECT_EQ(w->Yo, 12 - 9 + 1);
  EXPECT_EQ(Text(w->Xo + 2, w->Yo + 2, 35), "ZYKIDE 0.50 development environment");
  EXPECT_EQ(Text(w->Xo + 2, w->Yo + 11, 24), "Contact: the ZYK project");
  EXPECT_EQ(Cell(w->Xo + 2, w->Yo + 11).Attr, 112);
  FeedClick(static_cast<int16_t>(w->Xo + 16), static_cast<int16_t>(w->Yo + 15));
  ASSERT_TRUE(Run());
  EXPECT_TRUE(IDE_Desktop->tWin.empty());
}

TEST_F(Dialogs, UserWindowShowsTheUserScreenScrolled) {
  IDE_UserScreenClear();
  std::string line;
  // Exactly 80 characters fill one row of the user screen, so "second" lands on the next row
  // without a line end between them.
  for (int i = 0; i < 80; ++i) line += static_cast<char>('A' + i % 26);
  IDE_UserScreenWrite(line + "second\r\n");
  cmSend(cm_UserWindow);
  pIDE_WindowType w = IDE_Desktop->FrontWindow();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->Title, "User Output");
  EXPECT_EQ(w->cWinFrame >> 4, 0);  // black background
  EXPECT_EQ(Text(1, 2, 5), "ABCDE");
  EXPECT_EQ(Text(1, 3, 6), "second");
  auto* u = static_cast<IDE_UserWindowType*>(w);
  // 100 is cut down to 2: the window shows 78 of the 80 columns, so 2 is the furthest offset, and
  // the first visible letter is then 'C'.
  u->ScrollTo(100, 0);  // the view stays within the 80-column screen
  // ScrollTo is followed by a repaint, as Text reads the cells on the screen and not the window's
  // state.
  IDE_Desktop->Paint();
  EXPECT_EQ(u->vXo, 2);
  EXPECT_EQ(Text(1, 2, 3), "CDE");
}

}  // namespace
}  // namespace zyk
