// Compiling from the environment on the headless screen: the progress
// window and its "Done" state, a compile error on its line in the editor,
// a clean second compilation after an error, errors in used units, the
// command messages, Build and Run with the user screen copy, and the
// Information window.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "IDE_Compile.h"
#include "IDE_ErrorWindow.h"
#include "IDE_Editor.h"
#include "IDE_RunError.h"
#include "IDE_commands.h"
#include "ZYK_asm.h"
#include "ZYK_cfg.h"
#include "ZYK_host.h"
#include "ZYK_switch.h"
#include "ide_fixture.h"
#include "test_support.h"

namespace zyk {
namespace {

const char* const kHello =
    "program hello;\r\n"
    "begin\r\n"
    "  WriteLn('Hello from ZYK');\r\n"
    "  WriteLn('second line');\r\n"
    "end.\r\n";

const char* const kBad =
    "program bad;\r\n"
    "var i: Integer;\r\n"
    "begin\r\n"
    "  i := q;\r\n"
    "end.\r\n";

// The progress window's place: 45 x 12, centred on the 80 x 25 screen.
constexpr int kCwX = 17, kCwY = 6;

class CompileTest : public IdeTest {
 protected:
  static void SetUpTestSuite() {
    bin = zyktest::BinDir();
    // The compiler finds ZYK.INI, the system unit and (for linking) the
    // LINUX target's tools in the build's bin directory.
    ::setenv("ZYK", bin.c_str(), 1);
    std::string path = bin + ":" + (std::getenv("PATH") ? std::getenv("PATH") : "");
    ::setenv("PATH", path.c_str(), 1);
    ::unsetenv("COMSPEC");
    std::vector<std::string> options;
    ReadConfig(options);
    ReadDefinition(bin + "/NASM.def");
  }

  void SetUp() override {
    IdeTest::SetUp();
    old = std::filesystem::current_path();
    std::filesystem::current_path(dir.path());
    SetDiagnosticsSink(&IDE_Diagnostics());
    IDE_Compile.Sym = IDE_SymType{};
    Sw = Switches{};
  }
  void TearDown() override {
    SetDiagnosticsSink(nullptr);
    std::filesystem::current_path(old);
    IdeTest::TearDown();
  }

  // Writes the file and opens it in an editor in front.
  IDE_SourceWindowType* Open(const std::string& name, const std::string& text) {
    zyktest::WriteFile(dir.file(name), text);
    return dynamic_cast<IDE_SourceWindowType*>(OpenEditorWindow(name, true, 80, 50));
  }
  // Runs a command the way the event loop does, the fed input queued.
  // "done": it ended; "abandoned": a compile error ended it; "waiting": it
  // still waited for input when the queue ran out (the screen shows that
  // moment).
  std::string Send(uint16_t cm) {
    try {
      cmSend(cm);
    } catch (const IDE_CommandAbandoned&) {
      IDE_Desktop->FreeClosed();
      return "abandoned";
    } catch (const IDE_InputExhausted&) {
      IDE_Desktop->FreeClosed();
      return "waiting";
    }
    IDE_Desktop->FreeClosed();
    return "done";
  }
  bool Exists(const std::string& name) { return std::filesystem::exists(dir.file(name)); }
  // MAIN.PAS in front, using UNITB.PAS with an error on its line 5.
  IDE_SourceWindowType* OpenProgramOfABadUnit() {
    zyktest::WriteFile(dir.file("UNITB.PAS"),
                       "unit unitb;\r\ninterface\r\nimplementation\r\nbegin\r\n  zz := 2;\r\nend.\r\n");
    return Open("main.pas", "program main;\r\nuses unitb;\r\nbegin\r\nend.\r\n");
  }

  static inline std::string bin;
  zyktest::TempDir dir;
  std::filesystem::path old;
};

TEST_F(CompileTest, GoodFileShowsTheProgressWindowInItsDoneState) {
  ASSERT_NE(Open("hello.pas", kHello), nullptr);
  ASSERT_EQ(Send(cm_Compile), "waiting") << "the window waits for a key after \"Done\"";

  EXPECT_EQ(Text(kCwX, kCwY, 45).find(" Compiling Source "), 13u) << Text(kCwX, kCwY, 45);
  EXPECT_EQ(Text(kCwX + 3, kCwY + 2, 16), "Operation: Done ");
  EXPECT_EQ(Text(kCwX + 3, kCwY + 3, 21), "     File: hello.pas ");
  // The scanner has counted the five line ends.
  EXPECT_EQ(IDE_Compile.Sym.cLine, 6);
  EXPECT_EQ(Text(kCwX + 3, kCwY + 4, 13), "Cur. Line: 6 ");
  EXPECT_EQ(Text(kCwX + 3, kCwY + 5, 11), "Tot. Line: ");
  EXPECT_EQ(Text(kCwX + 3, kCwY + 6, 11), "Stack(SP): ");
  EXPECT_EQ(Text(kCwX + 3, kCwY + 7, 11), "Heap(MEM): ");
  EXPECT_EQ(Text(kCwX + 1, kCwY + 10, 43), "         Press Any Key to Continue         ");
  EXPECT_EQ(Cell(kCwX + 10, kCwY + 10).Attr, 31);
  EXPECT_EQ(Cell(kCwX + 3, kCwY + 2).Attr, 112) << "the window's text colour";
  EXPECT_TRUE(Exists("HELLO.ASM"));
  EXPECT_TRUE(Exists("HELLO.ASI"));
  EXPECT_EQ(IDE_Compile.Sym.LastProgST, "HELLO.PAS");
  EXPECT_EQ(IDE_Compile.CompilingWindow, nullptr) << "an unwound command leaves no window behind";

  // With a key waiting the command ends and the window is gone.
  FeedKey(MakeKey(' '));
  ASSERT_EQ(Send(cm_Compile), "done");
  EXPECT_EQ(IDE_Desktop->tWin.size(), 1u);
  EXPECT_EQ(IDE_Desktop->FrontWindow()->ID, wid_Source);
  EXPECT_EQ(ScreenRow(kCwY + 2).find("Operation"), std::string::npos);
  EXPECT_TRUE(backend->pending.empty() && IDE_Input.queue.empty()) << "the key was taken";
}

TEST_F(CompileTest, ErrorPutsTheCursorOnItsLineWithTheMessage) {
  IDE_SourceWindowType* e = Open("bad.pas", kBad);
  ASSERT_NE(e, nullptr);
  ASSERT_EQ(Send(cm_Compile), "waiting") << "the error waits for a key";
  EXPECT_EQ(IDE_Compile.CompilingWindow, nullptr);
  EXPECT_EQ(IDE_Desktop->FrontWindow(), e);
  EXPECT_EQ(e->Edit.pTextCY, 3);
  EXPECT_EQ(e->Edit.pTextCX, 0);
  EXPECT_EQ(backend->cursorY, e->Yo + 1 + 3);
  EXPECT_EQ(backend->cursorX, e->Xo + 1);
  // The error bar: the first interior row in the error colour.
  const int y = e->Yo + 1;
  EXPECT_EQ(Text(e->Xo + 1, y, 21), " Unknown identifier  ");
  for (int x = e->Xo + 1; x <= e->Xo + e->Xs - 2; ++x) ASSERT_EQ(Cell(x, y).Attr, IDE.c.Error) << x;
  EXPECT_NE(Cell(e->Xo, y).Attr, IDE.c.Error) << "the frame keeps its colour";

  // Acknowledged with a key: the bar goes, the command is abandoned.
  FeedKey(MakeKey(' '));
  ASSERT_EQ(Send(cm_Compile), "abandoned");
  EXPECT_EQ(Text(e->Xo + 1, y, 13), "program bad; ");
  EXPECT_NE(Cell(e->Xo + 2, y).Attr, IDE.c.Error);
  EXPECT_EQ(IDE_Desktop->tWin.size(), 1u);
  EXPECT_EQ(e->Edit.pTextCY, 3);
}

// An error whose token ends its line is on that line, for the editor and
// for the command line alike; an expected token that is missing is
// reported where the token found instead stands.
TEST_F(CompileTest, ErrorAtTheEndOfALineIsOnThatLine) {
  struct Case {
    const char* source;
    int32_t line;
  } cases[] = {
      {"program p;\r\nvar i: Integer;\r\nbegin\r\n  i := q\r\nend.\r\n", 4},
      {"program p;\r\nvar i: Integer\r\nbegin\r\nend.\r\n", 3},
      {"program p;\r\nbegin\r\n  i := 1;\r\nend.\r\n", 3},
  };
  for (const Case& c : cases) {
    IDE_SourceWindowType* e = Open("eol.pas", c.source);
    ASSERT_NE(e, nullptr);
    ASSERT_EQ(Send(cm_Compile), "waiting") << c.source;
    EXPECT_EQ(e->Edit.pTextCY + 1, c.line) << c.source;
    zyktest::RunResult r = zyktest::RunCommand("cd " + dir.path() + " && " + bin + "/zyk eol.pas");
    EXPECT_NE(r.output.find("(Line: " + std::to_string(c.line) + ")"), std::string::npos) << r.output;
    IDE_Input.queue.clear();
    backend->pending.clear();
    IDE_CloseWindow(e);
    IDE_Desktop->FreeClosed();
  }
}

TEST_F(CompileTest, ErrorOnLineOneAndOutsideTheView) {
  std::string far = "program distant;\r\n";
  for (int i = 0; i < 40; ++i) far += "{ filler }\r\n";
  far += "begin\r\n  q := 1;\r\nend.\r\n";
  struct Case {
    std::string text;
    int line;    // 0-based
    bool click;  // acknowledged with a left click, else a key
  } cases[] = {
      {"begin q := 1; end.\r\n", 0, false},
      {"program p;\r\nbegin\r\n  zz := 1;\r\nend.\r\n", 2, true},
      {far, 42, false},
  };
  for (const Case& c : cases) {
    IDE_SourceWindowType* e = Open("t.pas", c.text);
    ASSERT_NE(e, nullptr);
    if (c.click)
      FeedClick(10, 10);
    else
      FeedKey(MakeKey(' '));
    ASSERT_EQ(Send(cm_Compile), "abandoned") << c.text;
    EXPECT_EQ(e->Edit.pTextCY, c.line);
    EXPECT_EQ(e->Edit.pTextCX, 0);
    EXPECT_EQ(backend->cursorY, e->Yo + 1 + c.line - e->Edit.pTextSY) << "the error line is in view";
    EXPECT_EQ(backend->cursorX, e->Xo + 1);
    EXPECT_TRUE(backend->pending.empty() && IDE_Input.queue.empty()) << "the acknowledgement was taken";
    EXPECT_FALSE(IDE_MouseL());
    IDE_CloseWindow(e);
    IDE_Desktop->FreeClosed();
  }
}

// A compilation after an abandoned one starts clean: the editor's changed
// text is saved first and compiles.
TEST_F(CompileTest, SecondCompileAfterAnErrorWorks) {
  IDE_SourceWindowType* e = Open("bad.pas", kBad);
  ASSERT_NE(e, nullptr);
  FeedKey(MakeKey(' '));
  ASSERT_EQ(Send(cm_Compile), "abandoned");

  // Type the missing declaration: "q, " before "i" on line 2.
  e->Edit.pTextCY = 1;
  e->Edit.pTextCX = 4;
  FeedText("q, ");
  ASSERT_TRUE(Run());
  ASSERT_TRUE(e->Modified);
  FeedKey(MakeKey(' '));
  ASSERT_EQ(Send(cm_Compile), "done");
  EXPECT_FALSE(e->Modified) << "saved before compiling";
  EXPECT_NE(zyktest::ReadFile(dir.file("bad.pas")).find("var q, i: Integer;"), std::string::npos);
  EXPECT_NE(zyktest::ReadFile(dir.file("BAD.ASM")).find("_Q"), std::string::npos) << "the saved text was compiled";
  EXPECT_EQ(IDE_Desktop->tWin.size(), 1u);

  // And the same error again is reported again.
  e->Edit.SetText("program bad;\nvar i: Integer;\nbegin\n  i := q;\nend.\n");
  e->Modified = true;
  FeedKey(MakeKey(' '));
  ASSERT_EQ(Send(cm_Compile), "abandoned");
  EXPECT_EQ(e->Edit.pTextCY, 3);
}

// A text that cannot be saved is not compiled: the old file on disk is
// not what the user sees.
TEST_F(CompileTest, FailedSaveStopsTheCompilation) {
  IDE_SourceWindowType* e = Open("BLOCKED.PAS", "program b;\r\n");
  ASSERT_NE(e, nullptr);
  std::filesystem::remove(dir.file("BLOCKED.PAS"));
  std::filesystem::create_directory(dir.file("BLOCKED.PAS"));  // in the way of the file
  FeedText("begin end.");
  ASSERT_TRUE(Run());
  ASSERT_TRUE(e->Modified);
  ASSERT_EQ(Send(cm_Compile), "abandoned");
  EXPECT_TRUE(e->Modified);
  EXPECT_FALSE(Exists("BLOCKED.ASM"));
  EXPECT_EQ(IDE_Compile.CompilingWindow, nullptr);
  ASSERT_NE(dynamic_cast<ErrMsgWindowType*>(IDE_Desktop->FrontWindow()), nullptr) << "the editor said why";
  EXPECT_EQ(IDE_Desktop->tWin.size(), 2u);
}

// An error in a used unit is shown in that unit's text, on its own line.
TEST_F(CompileTest, ErrorInAUsedUnitIsShownInTheUnit) {
  IDE_SourceWindowType* prog = OpenProgramOfABadUnit();
  ASSERT_NE(prog, nullptr);
  FeedKey(MakeKey(' '));
  ASSERT_EQ(Send(cm_Compile), "abandoned");
  auto* front = dynamic_cast<IDE_SourceWindowType*>(IDE_Desktop->FrontWindow());
  ASSERT_NE(front, nullptr);
  ASSERT_NE(front, prog);
  EXPECT_EQ(front->FileTitle.substr(front->FileTitle.size() - 9), "UNITB.PAS");
  EXPECT_EQ(front->Edit.pTextCY, 4);
  EXPECT_EQ(prog->Edit.pTextCY, 0) << "the program's cursor stays where it was";

  // With the unit open already (behind), the error brings it to the front.
  IDE_Desktop->BringToFront(prog);
  FeedKey(MakeKey(' '));
  ASSERT_EQ(Send(cm_Compile), "abandoned");
  EXPECT_EQ(IDE_Desktop->FrontWindow(), front);
  EXPECT_EQ(IDE_Desktop->tWin.size(), 2u);
}

// The message window lists what the compiler reported with file and line:
// the files it read and the error, also a general one (a missing unit, at
// its uses clause); Enter goes to the chosen report's line.
TEST_F(CompileTest, MessagesListTheCompilersReportsWithFileAndLine) {
  IDE_SourceWindowType* prog = OpenProgramOfABadUnit();
  ASSERT_NE(prog, nullptr);
  FeedKey(MakeKey(' '));
  ASSERT_EQ(Send(cm_Compile), "abandoned");
  const auto& all = IDE_Compile.Messages;
  ASSERT_EQ(all.size(), 3u);
  EXPECT_FALSE(all[0].IsError);
  EXPECT_EQ(all[0].Text, "Compiling main.pas");
  EXPECT_EQ(all[1].Text.rfind("Compiling ", 0), 0u);
  EXPECT_NE(all[1].File.find("UNITB.PAS"), std::string::npos);
  EXPECT_TRUE(all[2].IsError);
  EXPECT_EQ(all[2].Line, 5);
  EXPECT_EQ(all[2].File, all[1].File);

  cmSend(cm_Messages);
  pIDE_WindowType m = IDE_Desktop->FrontWindow();
  EXPECT_EQ(Text(m->Xo + 2, m->Yo + 1, 19), "Compiling main.pas ");
  const std::string err = all[2].File + "(5): Error: Unknown identifier";
  EXPECT_EQ(Text(m->Xo + 2, m->Yo + 3, static_cast<int>(err.size())), err);
  FeedKey(MakeExtKey(kx_Up));
  FeedKey(MakeExtKey(kx_Up));
  FeedKey(MakeKey(13));
  ASSERT_TRUE(Run());
  EXPECT_EQ(IDE_Desktop->FrontWindow(), prog) << "the note of the program: its editor";

  // A unit that is not there: the error names the program.
  while (IDE_Desktop->FrontWindow()) IDE_CloseWindow(IDE_Desktop->FrontWindow());
  IDE_Desktop->FreeClosed();
  prog = Open("other.pas", "program other;\r\n\r\nuses nosuch;\r\nbegin\r\nend.\r\n");
  ASSERT_NE(prog, nullptr);
  ASSERT_EQ(Send(cm_Compile), "abandoned");
  IDE_CloseWindow(IDE_Desktop->FrontWindow());  // the error window
  cmSend(cm_Messages);
  m = IDE_Desktop->FrontWindow();
  EXPECT_EQ(Text(m->Xo + 2, m->Yo + 2, 38), "other.pas: Error: NOSUCH.ZYK not found") << ErrMsg_St;
  FeedKey(MakeKey(13));
  ASSERT_TRUE(Run());
  EXPECT_EQ(IDE_Desktop->FrontWindow(), prog);
}

TEST_F(CompileTest, CommandsNeedAnEditorInFront) {
  struct Case {
    uint16_t cm;
    bool withWindow;
    const char* message;
  } cases[] = {
      {cm_Compile, false, "Cannot Compile, there are no open windows"},
      {cm_Link, false, "Cannot Compile, there are no open windows"},
      {cm_Compile, true, "Cannot Compile this Window type"},
      {cm_Link, true, "Cannot compile this window type"},
  };
  for (const Case& c : cases) {
    if (c.withWindow) IDE_CmdInfoBox();
    ErrMsg_St.clear();
    EXPECT_EQ(Send(c.cm), "abandoned");
    EXPECT_EQ(ErrMsg_St, c.message);
    ASSERT_NE(dynamic_cast<ErrMsgWindowType*>(IDE_Desktop->FrontWindow()), nullptr);
    while (IDE_Desktop->FrontWindow()) IDE_CloseWindow(IDE_Desktop->FrontWindow());
    IDE_Desktop->FreeClosed();
  }
  EXPECT_FALSE(Exists("C.BAT"));

  // The whole chain of Ctrl+F9 (Compile, Link, Run) shows one message.
  FeedKey(MakeExtKey(kx_CtrlF9, false, true));
  ASSERT_TRUE(Run());
  EXPECT_EQ(IDE_Desktop->tWin.size(), 1u);
  EXPECT_EQ(ErrMsg_St, "Cannot Compile, there are no open windows");
}

// A general error of the compiler (a missing unit, a missing source)
// abandons the compilation with its message; the environment and its
// windows stay.
TEST_F(CompileTest, GeneralErrorsAbandonTheCompilationOnly) {
  struct Case {
    const char* source;
    const char* message;
  } cases[] = {
      {"program p;\r\nuses nosuchunit;\r\nbegin\r\nend.\r\n", "NOSUCHUNIT"},
  };
  for (const Case& c : cases) {
    IDE_SourceWindowType* e = Open("p.pas", c.source);
    ASSERT_NE(e, nullptr);
    ErrMsg_St.clear();
    EXPECT_EQ(Send(cm_Compile), "abandoned");
    EXPECT_NE(IDE_Upper(ErrMsg_St).find(c.message), std::string::npos) << ErrMsg_St;
    ASSERT_EQ(IDE_Desktop->tWin.size(), 2u);
    EXPECT_NE(dynamic_cast<ErrMsgWindowType*>(IDE_Desktop->FrontWindow()), nullptr);
    EXPECT_EQ(IDE_Compile.CompilingWindow, nullptr);
    while (IDE_Desktop->FrontWindow()) IDE_CloseWindow(IDE_Desktop->FrontWindow());
    IDE_Desktop->FreeClosed();
  }
  // The editor's file gone from the disk: the same.
  IDE_SourceWindowType* e = Open("gone.pas", kHello);
  ASSERT_NE(e, nullptr);
  std::filesystem::remove(dir.file("gone.pas"));
  e->FileTitle = "GONE2.PAS";  // a name that is no file at all
  e->Modified = false;
  EXPECT_EQ(Send(cm_Compile), "waiting") << ErrMsg_St;  // saved first, then compiled
  EXPECT_TRUE(Exists("GONE2.PAS") || Exists("gone2.pas"));
}

// Compiling a window that was never saved asks for its name first (the
// Save As dialog; the compiler reads the file): Cancel abandons the
// compilation and writes nothing, a name saves the text there and compiles
// it. Also when the text is not modified.
TEST_F(CompileTest, NewWindowAsksForANameBeforeCompiling) {
  for (bool modified : {true, false}) {
    SCOPED_TRACE(modified);
    cmSend(cm_NewEdit);
    for (const char* line : {"program n;", "begin", "end."}) {
      FeedText(line);
      FeedKey(MakeKey(13));
    }
    ASSERT_TRUE(Run());
    auto* e = dynamic_cast<IDE_SourceWindowType*>(IDE_Desktop->FrontWindow());
    ASSERT_NE(e, nullptr);
    const std::string noname = e->FileTitle;
    e->Modified = modified;

    FeedKey(MakeKey(27));  // Escape: the dialog's Cancel
    ASSERT_EQ(Send(cm_Compile), "abandoned");
    EXPECT_EQ(IDE_Desktop->FrontWindow(), e);
    EXPECT_EQ(IDE_Compile.CompilingWindow, nullptr);
    EXPECT_TRUE(std::filesystem::is_empty(dir.path())) << "nothing saved or compiled";

    ASSERT_EQ(Send(cm_Compile), "waiting") << "the dialog waits for the name";
    std::string screen;
    for (int y = 0; y < 25; ++y) screen += ScreenRow(y) + "\n";
    EXPECT_NE(screen.find("Save File As"), std::string::npos) << screen;
    for (int i = 0; i < 5; ++i) FeedKey(MakeExtKey(kx_Del));
    FeedText("prog.pas");
    FeedKey(MakeKey(13));
    ASSERT_EQ(Send(cm_Compile), "waiting") << "compiled: the progress window waits" << ErrMsg_St;
    EXPECT_EQ(e->FileTitle, "PROG.PAS");
    EXPECT_TRUE(Exists("PROG.PAS") || Exists("prog.pas"));
    EXPECT_TRUE(Exists("PROG.ASM"));
    EXPECT_FALSE(Exists(noname));
    CloseCompilingWindow();
    IDE_CloseWindow(e);
    IDE_Desktop->FreeClosed();
    for (const auto& f : std::filesystem::directory_iterator(dir.path())) std::filesystem::remove_all(f.path());
  }
}

TEST_F(CompileTest, StatusCallsKeepTheTotalAndLimitTheRepaints) {
  CompilingWindowType& w = OpenCompilingWindow();
  CompileStatus_NewFile("UNITA.PAS");
  for (int l = 2; l <= 1500; ++l) CompileStatus_cLineSet(l);
  for (int l = 2; l <= 7; ++l) CompileStatus_cLineSet(l);  // the next file
  EXPECT_EQ(w.cLine, 7);
  EXPECT_EQ(w.tLine, 1500);
  EXPECT_EQ(IDE_Compile.Sym.cLine, 7);
  EXPECT_EQ(IDE_Compile.Sym.tLine, 1500);

  // Repainted when more than a hundredth of a second has passed.
  const int before = backend->presents;
  CompileStatus_cLineSet(8);
  EXPECT_EQ(backend->presents, before) << "the clock has not moved";
  backend->clock += 2;
  CompileStatus_cLineSet(9);
  EXPECT_EQ(backend->presents, before + 1);
  EXPECT_EQ(Text(kCwX + 3, kCwY + 3, 20), "     File: UNITA.PAS");
  EXPECT_EQ(Text(kCwX + 3, kCwY + 4, 12), "Cur. Line: 9");
  EXPECT_EQ(Text(kCwX + 3, kCwY + 5, 16), "Tot. Line: 1,509");
  CloseCompilingWindow();
  EXPECT_TRUE(IDE_Desktop->tWin.empty());
}

TEST_F(CompileTest, PadComma) {
  struct Case {
    int64_t n;
    const char* text;
  } cases[] = {{0, "0"}, {999, "999"}, {1000, "1,000"}, {123456, "123,456"}, {1234567, "1,234,567"}};
  for (const Case& c : cases) EXPECT_EQ(PadComma(c.n), c.text);
}

// Build compiles without waiting and links; an error stops it first.
TEST_F(CompileTest, BuildLinksAndStopsAtAnError) {
  ASSERT_NE(Open("bad.pas", kBad), nullptr);
  FeedKey(MakeKey(' '));
  ASSERT_EQ(Send(cm_Build), "abandoned");
  EXPECT_FALSE(Exists("C.BAT")) << "no link after a compile error";
  EXPECT_TRUE(cm_Send_Wait);
  IDE_CloseWindow(IDE_Desktop->FrontWindow());

  ASSERT_NE(Open("hello.pas", kHello), nullptr);
  ASSERT_EQ(Send(cm_Build), "done") << "no key is waited for";
  EXPECT_TRUE(cm_Send_Wait);
  EXPECT_NE(zyktest::ReadFile(dir.file("C.BAT")).find("REM  Batch file to compile: _HELLO"), std::string::npos);
  ASSERT_TRUE(Exists("HELLO.EXE"));
  EXPECT_EQ(zyktest::RunCommand("./HELLO.EXE").output, "Hello from ZYK\nsecond line\n");
  EXPECT_TRUE(IDE_Input.started) << "the environment has its screen again";
}

// Run builds, runs the program on the user screen and keeps what it
// printed in the user screen copy, shown until a key.
TEST_F(CompileTest, RunShowsTheProgramsOutputOnTheUserScreen) {
  IDE_UserScreenClear();
  ASSERT_NE(Open("hello.pas", kHello), nullptr);
  ASSERT_EQ(Send(cm_Run), "waiting") << "the output stays until a key";
  auto userRow = [](int y) {
    std::string s;
    for (int x = 0; x < 80; ++x) s += static_cast<char>(IDE_Screen.SwapBuffer[static_cast<size_t>(y * 80 + x)].Ch);
    return s;
  };
  std::string all;
  for (int y = 0; y < 25; ++y) all += userRow(y) + "\n";
  EXPECT_NE(all.find("Hello from ZYK    "), std::string::npos) << all;
  EXPECT_NE(all.find("second line    "), std::string::npos) << all;
  EXPECT_NE(ScreenRow(IDE_Screen.SwapCy - 3).find("Hello from ZYK"), std::string::npos)
      << "the user screen is shown";

  FeedKey(MakeKey(' '));
  ASSERT_EQ(Send(cm_Run), "done");
  EXPECT_EQ(IDE_Desktop->FrontWindow()->ID, wid_Source);
  EXPECT_EQ(Text(1, 2, 14), "program hello;") << "the desktop is back";
}

// A run-time error of a program run from the environment puts the cursor
// on its source line, in the program or in a unit it uses, at every
// optimisation level: a fault of the processor, and errors the system unit
// raises (RunError, a file that is not there) on the line that called it.
// A report without an address shows in the error window.
TEST_F(CompileTest, RuntimeErrorLandsOnItsLine) {
  zyktest::WriteFile(dir.file("rteu.pas"),
                     "unit rteu;\r\ninterface\r\nprocedure Divide(a, b: LongInt);\r\nimplementation\r\n"
                     "procedure Divide(a, b: LongInt);\r\nbegin\r\n  WriteLn('in the unit');\r\n"
                     "  WriteLn(a div b);\r\nend;\r\nend.\r\n");
  struct Case {
    int level;
    const char* call;  // line 10 of the program
    const char* file;  // where the error is
    int line, code;
  } cases[] = {{1, "  WriteLn(a div b);", "RTE.PAS", 10, 200},
               {10, "  WriteLn(a div b);", "RTE.PAS", 10, 200},
               {1, "  Divide(a, b);", "rteu.pas", 8, 200},
               {10, "  Divide(a, b);", "rteu.pas", 8, 200},
               {1, "  RunError(204);", "RTE.PAS", 10, 204},
               {10, "  Assign(f, 'nofile.txt'); Reset(f);", "RTE.PAS", 10, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.call) + " -O" + std::to_string(c.level));
    for (const char* stale : {"RTEU.ZYK", "RTEU.o"}) std::filesystem::remove(dir.file(stale));
    IDE.Compiler.OptimizeLevel = c.level;
    IDE_SourceWindowType* e =
        Open("RTE.PAS", std::string("program rte;\r\nuses rteu;\r\nvar\r\n  a, b: LongInt;\r\n  f: Text;\r\n"
                                    "begin\r\n  a := 10;\r\n  b := 0;\r\n  WriteLn('before');\r\n") +
                            c.call + "\r\n  WriteLn('after');\r\nend.\r\n");
    ASSERT_NE(e, nullptr);
    FeedKey(MakeKey(' '));  // past the user screen
    ASSERT_EQ(Send(cm_Run), "waiting") << ErrMsg_St;
    auto* shown = dynamic_cast<IDE_SourceWindowType*>(IDE_Desktop->FrontWindow());
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(IDE_Upper(shown->FileTitle).find(IDE_Upper(c.file)) != std::string::npos, true) << shown->FileTitle;
    EXPECT_EQ(shown->Edit.pTextCY, c.line - 1);
    const std::string bar = " Runtime error " + std::to_string(c.code) + " at line " + std::to_string(c.line) +
                            " of " + c.file;
    EXPECT_EQ(Text(shown->Xo + 1, shown->Yo + 1, static_cast<int>(bar.size())), bar);
    FeedKey(MakeKey(' '));
    ASSERT_TRUE(Run());
    while (IDE_Desktop->FrontWindow()) IDE_CloseWindow(IDE_Desktop->FrontWindow());
    IDE_Desktop->FreeClosed();
  }
  IDE.Compiler = IDE_CompilerOptions{};

  ASSERT_NE(Open("say.pas", "program say;\r\nbegin\r\n  WriteLn('Runtime error 7');\r\n  Halt(7);\r\nend.\r\n"),
            nullptr);
  FeedKey(MakeKey(' '));
  ASSERT_EQ(Send(cm_Run), "done");
  EXPECT_EQ(ErrMsg_St, "Runtime error 7");
}

TEST_F(CompileTest, RuntimeErrorReportAndLineTable) {
  EXPECT_EQ(FindRuntimeError("x\nRuntime error 200 at $0804A0B1\n", 200).Addr, 0x0804A0B1u);
  EXPECT_EQ(FindRuntimeError("Runtime error 203\n", 203).Code, 203);
  EXPECT_EQ(FindRuntimeError("Runtime error 203\n", 203).Addr, 0u);
  EXPECT_EQ(FindRuntimeError("Runtime error 200 at $0804A0B1\n", 0).Code, 0) << "the program ended normally";
  // Two modules' tables: a line of each, an end of routine (line 0).
  auto dw = [](uint32_t v) {
    return std::string{static_cast<char>(v & 0xFF), static_cast<char>(v >> 8 & 0xFF),
                       static_cast<char>(v >> 16 & 0xFF), static_cast<char>(v >> 24)};
  };
  const std::string program = "junk" + std::string("ZYKLINES") + dw(1) + dw(2) + "\x05" "A.PAS" + dw(0x1000) +
                              dw(3) + dw(0) + dw(0x1010) + dw(0) + dw(0) + "ZYKLINES" + dw(1) + dw(1) +
                              "\x05" "B.PAS" + dw(0x2000) + dw(7) + dw(0) + "ZYKLINES" + dw(9);
  struct Case {
    uint32_t addr;
    const char* file;
    int32_t line;
  } cases[] = {{0x1000, "A.PAS", 3}, {0x100F, "A.PAS", 3}, {0x1010, "", 0}, {0x0FFF, "", 0}, {0x2345, "B.PAS", 7}};
  for (const Case& c : cases) {
    std::string file;
    int32_t line = 0;
    const bool found = LineOfAddress(program, c.addr, file, line);
    EXPECT_EQ(found, c.line != 0) << c.addr;
    if (found) {
      EXPECT_EQ(file + ":" + std::to_string(line), std::string(c.file) + ":" + std::to_string(c.line));
    }
  }
}

// What the batch file's tools print goes to the user screen copy too; a
// failing tool ends the command with a message.
TEST_F(CompileTest, LinkToolsPrintOnTheUserScreen) {
  IDE_UserScreenClear();
  ASSERT_NE(Open("nothing.pas", kHello), nullptr);  // never compiled: no NOTHING.o
  ASSERT_EQ(Send(cm_Link), "abandoned");
  EXPECT_EQ(ErrMsg_St.rfind("Build command failed (exit code 1): zyklink", 0), 0u) << ErrMsg_St;
  ASSERT_TRUE(Exists("C.BAT"));
  std::string all;
  for (const IDE_CellType& c : IDE_Screen.SwapBuffer) all += static_cast<char>(c.Ch);
  EXPECT_NE(all.find("NOTHING.o"), std::string::npos) << "the linker's complaint";
  EXPECT_TRUE(IDE_Input.started);
  EXPECT_EQ(Text(1, 2, 14), "program hello;") << "the desktop is repainted";
}

TEST_F(CompileTest, F9MakesTheProgram) {
  ASSERT_NE(Open("hello.pas", kHello), nullptr);
  FeedKey(MakeExtKey(kx_F9));
  FeedKey(MakeKey(' '));  // past "Done"
  ASSERT_TRUE(Run()) << ErrMsg_St;
  EXPECT_TRUE(Exists("HELLO.ASM"));
  EXPECT_TRUE(Exists("HELLO.EXE") || Exists("hello.exe")) << ErrMsg_St;
  EXPECT_TRUE(IDE.SyntaxHighlight);
}

// The unit directories of Options | Directories are searched by the
// compilation and the link; the variable ZYK is as it was afterwards.
TEST_F(CompileTest, UnitDirectoriesReachTheCompiler) {
  std::filesystem::create_directory(dir.file("lib"));
  zyktest::WriteFile(dir.file("lib/LIBU.PAS"),
                     "unit libu;\r\ninterface\r\nprocedure Hi;\r\nimplementation\r\nprocedure Hi;\r\nbegin\r\n"
                     "  WriteLn('hi from lib');\r\nend;\r\nend.\r\n");
  ASSERT_NE(Open("uselib.pas", "program uselib;\r\nuses libu;\r\nbegin\r\n  Hi;\r\nend.\r\n"), nullptr);
  const std::string zyk = std::getenv("ZYK");
  ASSERT_EQ(Send(cm_Build), "abandoned");
  EXPECT_EQ(ErrMsg_St, "LIBU.ZYK not found");
  IDE_CloseWindow(IDE_Desktop->FrontWindow());

  IDE.Dirs.Units = "nothere;lib";
  ASSERT_EQ(Send(cm_Build), "done") << ErrMsg_St;
  IDE.Dirs = IDE_Directories{};
  EXPECT_EQ(std::getenv("ZYK"), zyk);
  EXPECT_TRUE(Exists("lib/LIBU.ZYK"));
  EXPECT_EQ(zyktest::RunCommand("./USELIB.EXE").output, "hi from lib\n");
}

TEST_F(CompileTest, CompilerOptionsReachTheCompiler) {
  ASSERT_NE(Open("hello.pas", kHello), nullptr);
  IDE.Compiler.OptimizeLevel = 10;
  IDE.Compiler.Cpu = 1;
  IDE.Compiler.DeadCode = false;
  ASSERT_EQ(Send(cm_Compile), "waiting");
  EXPECT_EQ(Sw.OptimizeLevel, 255);
  EXPECT_EQ(CPU, i486);
  EXPECT_FALSE(Sw.DeadCode);
  IDE.Compiler = IDE_CompilerOptions{};
}

TEST_F(CompileTest, ChildOutputCopyTakesBothStreams) {
  std::string copy;
  host::SetChildOutputCopy(&copy);
  const int rc = host::RunShellLine("echo out; echo err >&2; exit 3");
  host::SetChildOutputCopy(nullptr);
  EXPECT_EQ(rc, 3);
  EXPECT_EQ(copy, "out\nerr\n");
  host::RunShellLine("echo not copied");
  EXPECT_EQ(copy, "out\nerr\n");
}

TEST_F(CompileTest, InformationShowsTheLastCompilation) {
  constexpr int x = 15 + 3, y = 7;
  IDE_CmdInfoBox();
  EXPECT_EQ(Text(x, y + 2, 18), "Free Heap (REAL): ");
  EXPECT_EQ(Text(x, y + 3, 23), "Last Program    : none ");
  EXPECT_EQ(Text(x, y + 5, 18), "Stack Free (SP) : ");
  FeedKey(MakeKey(27));
  ASSERT_TRUE(Run());
  ASSERT_TRUE(IDE_Desktop->tWin.empty());

  ASSERT_NE(Open("hello.pas", kHello), nullptr);
  FeedKey(MakeKey(' '));
  ASSERT_EQ(Send(cm_Compile), "done");
  const IDE_SymType sym = IDE_Compile.Sym;
  EXPECT_EQ(sym.LastProgST, "HELLO.PAS");
  EXPECT_GE(sym.cLine, 4);
  IDE_CmdInfoBox();
  EXPECT_EQ(Text(x, y + 3, 28), "Last Program    : HELLO.PAS ");
  std::string lines = "       Lines    : " + PadComma(sym.cLine) + "/" + PadComma(sym.tLine) + " ";
  EXPECT_EQ(Text(x, y + 4, static_cast<int>(lines.size())), lines);

  // The OK button closes it.
  FeedClick(15 + 22, y + 7);
  ASSERT_TRUE(Run());
  EXPECT_EQ(IDE_Desktop->FrontWindow()->ID, wid_Source);
}

TEST_F(CompileTest, UserScreenTextOfProgramOutput) {
  struct Case {
    std::string in, out;
  } cases[] = {
      {"plain\r\n", "plain\r\n"},
      {"caf\xc3\xa9", "caf\x82"},                 // UTF-8 to code page 437
      {"\xe2\x80\x98q\xe2\x80\x99", "?q?"},       // no such glyph
      {"\xdb\xdb", "\xdb\xdb"},                   // code page 437 bytes as written
      {"\xf8\x80\x80\x80", "\xf8\x80\x80\x80"},   // no UTF-8 lead byte
      {"\xed\xa0\x80", "\xed\xa0\x80"},           // a surrogate is no character
      {"\x1b[1;31mred\x1b[0m", "red"},            // colours dropped
      {"\x1b]0;title\x07x", "x"},                 // window title dropped
      {"a\x1b", "a"},
  };
  for (const Case& c : cases) EXPECT_EQ(UserScreenText(c.in), c.out) << c.in;
}

}  // namespace
}  // namespace zyk
