// zykide on a real terminal (tmux): start-up with a file from the command
// line, menus opened by Alt+F and by a mouse click, a terminal resize, and
// the terminal given back on exit and on a fatal signal.
#include <gtest/gtest.h>

#include <csignal>
#include <string>

#include "test_support.h"
#include "tmux_driver.h"

namespace {

using zyktest::TmuxSession;

class Tmux : public zyktest::IdeOnTmux {
 protected:
  void SetUp() override {
    IdeOnTmux::SetUp();
    if (IsSkipped()) return;
    zyktest::WriteFile(dir.file("HELLO.PAS"), "program hello;\nbegin\n  writeln('hi');\nend.\n");
  }
  // The environment started on HELLO.PAS (named without extension).
  std::string Command() const { return "ZYK=" + zyktest::BinDir() + " " + ide + " hello"; }
  // Cells of a captured row (UTF-8 code points).
  static size_t Cells(const std::string& row) {
    size_t n = 0;
    for (unsigned char c : row) n += (c & 0xC0) != 0x80;
    return n;
  }
  static bool Has(const std::string& row, const std::string& text) { return row.find(text) != std::string::npos; }
};

TEST_F(Tmux, OpensTheFileAndTheMenusByKeyAndMouse) {
  TmuxSession s(dir.path(), Command());
  ASSERT_TRUE(s.Started());
  ASSERT_TRUE(s.WaitFor("File  Edit  Search")) << s.Capture();
  ASSERT_TRUE(s.WaitFor("HELLO.PAS")) << s.Capture();
  auto rows = s.Rows();
  ASSERT_GE(rows.size(), 25u);
  EXPECT_TRUE(Has(rows[1], "HELLO.PAS")) << rows[1];  // the editor's title bar
  EXPECT_TRUE(Has(rows[24], "No Shortcuts available")) << rows[24];

  s.SendKeys("M-f");
  ASSERT_TRUE(s.WaitFor("Save as...")) << s.Capture();
  rows = s.Rows();
  EXPECT_TRUE(Has(rows[1], "\u250c\u2500")) << rows[1];  // ┌─ of the drop-down
  EXPECT_TRUE(Has(rows[2], "New")) << rows[2];
  EXPECT_TRUE(Has(rows[7], "DOS Shell") && Has(rows[7], "Alt-Z")) << rows[7];
  EXPECT_TRUE(Has(rows[24], "Create a new Edit window")) << rows[24];
  s.SendKeys("Escape");
  ASSERT_TRUE(s.WaitGone("Save as...")) << s.Capture();

  s.Click(67, 0);  // the Help title
  ASSERT_TRUE(s.WaitFor("Contributors")) << s.Capture();
  rows = s.Rows();
  EXPECT_TRUE(Has(rows[3], "About") && Has(rows[3], "Alt-A")) << rows[3];
  s.SendKeys("Escape");
  ASSERT_TRUE(s.WaitGone("Contributors")) << s.Capture();

  s.SendKeys("M-x");
  ASSERT_TRUE(s.WaitFor("[exit 0]")) << s.Capture();
  // The normal screen is back: the banner printed before the environment
  // took the terminal is visible again, the desktop is gone.
  EXPECT_TRUE(s.WaitGone("So be nice")) << s.Capture();
  EXPECT_TRUE(Has(s.Capture(), "ZYKIDE")) << s.Capture();
}

// The desktop covers the whole terminal and is drawn again on a resize; a
// terminal smaller than 80x25 is told so.
TEST_F(Tmux, UsesTheWholeTerminalAndFollowsAResize) {
  TmuxSession s(dir.path(), Command(), 120, 40);
  ASSERT_TRUE(s.WaitFor("File  Edit  Search")) << s.Capture();
  // The status line on the last row, the desktop's pattern up to the last
  // column on the row above it.
  auto statusOn = [&](size_t row, size_t width) {
    for (int i = 0; i < 100; ++i) {
      auto rows = s.Rows();
      if (rows.size() > row && Has(rows[row], "No Shortcuts available") && Cells(rows[row - 1]) == width)
        return true;
      TmuxSession::Pause(50);
    }
    return false;
  };
  EXPECT_TRUE(statusOn(39, 120)) << s.Capture();
  s.Resize(90, 30);
  EXPECT_TRUE(statusOn(29, 90)) << s.Capture();
  s.Resize(70, 20);
  ASSERT_TRUE(s.WaitFor("needs a terminal of at least 80x25")) << s.Capture();
  EXPECT_FALSE(Has(s.Capture(), "File  Edit")) << s.Capture();
  s.Resize(100, 30);
  EXPECT_TRUE(statusOn(29, 100)) << s.Capture();
  s.SendKeys("M-f");
  ASSERT_TRUE(s.WaitFor("Save as...")) << s.Capture();
  s.SendKeys("Escape");
  ASSERT_TRUE(s.WaitGone("Save as...")) << s.Capture();
  s.SendKeys("M-x");
  EXPECT_TRUE(s.WaitFor("[exit 0]")) << s.Capture();
}

TEST_F(Tmux, TerminalIsRestoredAfterSigterm) {
  // The shell's pid file names the environment (exec), which is killed from
  // outside; afterwards the terminal modes are printed.
  std::string cmd = "sh -c 'echo $$ > pid.txt; exec " + ide + " hello'; "
                    "stty -a | tr ' ;' '\\n\\n' | grep -x -e echo -e -echo -e icanon -e -icanon";
  TmuxSession s(dir.path(), "ZYK=" + zyktest::BinDir() + " " + cmd);
  ASSERT_TRUE(s.WaitFor("HELLO.PAS")) << s.Capture();
  std::string pid = zyktest::ReadFile(dir.file("pid.txt"));
  ASSERT_FALSE(pid.empty());
  ASSERT_EQ(::kill(std::stoi(pid), SIGTERM), 0);
  ASSERT_TRUE(s.WaitFor("[exit", 8000)) << s.Capture();
  EXPECT_FALSE(Has(s.Capture(), "HELLO.PAS")) << s.Capture();
  bool echo = false, icanon = false;
  for (const std::string& r : s.Rows()) {
    echo = echo || r == "echo";
    icanon = icanon || r == "icanon";
  }
  EXPECT_TRUE(echo && icanon) << s.Capture();
}

// Closing the terminal (SIGHUP) keeps the modified text in HELLO.$$$.
TEST_F(Tmux, HangupKeepsTheModifiedText) {
  std::string cmd = "sh -c 'echo $$ > pid.txt; exec " + ide + " hello'";
  TmuxSession s(dir.path(), "ZYK=" + zyktest::BinDir() + " " + cmd);
  ASSERT_TRUE(s.WaitFor("HELLO.PAS")) << s.Capture();
  s.SendLiteral("zz");
  ASSERT_TRUE(s.WaitFor("zzprogram")) << s.Capture();
  std::string pid = zyktest::ReadFile(dir.file("pid.txt"));
  ASSERT_FALSE(pid.empty());
  ASSERT_EQ(::kill(std::stoi(pid), SIGHUP), 0);
  ASSERT_TRUE(s.WaitFor("[exit", 8000)) << s.Capture();
  EXPECT_EQ(zyktest::ReadFile(dir.file("HELLO.$$$")).rfind("zzprogram hello;\n", 0), 0u);
  EXPECT_EQ(zyktest::ReadFile(dir.file("HELLO.PAS")).rfind("program hello;", 0), 0u);
}

// Escape and then a letter are two keys (the letter is typed), not Alt
// with the letter; a modified text is offered for saving on Alt+X.
TEST_F(Tmux, EscapeThenALetterAndExitWithAModifiedText) {
  TmuxSession s(dir.path(), Command());
  ASSERT_TRUE(s.WaitFor("HELLO.PAS")) << s.Capture();
  s.SendKeys("Escape");
  // Typed apart, as a person does: sent back to back on a loaded machine the
  // two bytes can reach the environment in one read, which is Alt+X.
  TmuxSession::Pause(300);
  s.SendKeys("x");
  ASSERT_TRUE(s.WaitFor("xprogram hello")) << s.Capture();
  s.SendKeys("M-x");
  ASSERT_TRUE(s.WaitFor("Save changes to HELLO.PAS?")) << s.Capture();
  s.SendKeys("n");
  ASSERT_TRUE(s.WaitFor("[exit 0]")) << s.Capture();
  EXPECT_EQ(zyktest::ReadFile(dir.file("HELLO.PAS")).rfind("program hello;", 0), 0u);
}

// Two full-size windows: F6, Shift+F6 and Alt+n bring each to the front.
TEST_F(Tmux, SwitchingBetweenTwoFullSizeWindowsByKeyboard) {
  zyktest::WriteFile(dir.file("OTHER.PAS"), "program other;\n");
  TmuxSession s(dir.path(), "ZYK=" + zyktest::BinDir() + " " + ide + " hello other");
  ASSERT_TRUE(s.WaitFor("program other;")) << s.Capture();
  auto titleHas = [&](const std::string& name) {
    for (int i = 0; i < 100; ++i) {
      auto rows = s.Rows();
      if (rows.size() > 1 && Has(rows[1], name)) return true;
      TmuxSession::Pause(50);
    }
    return false;
  };
  EXPECT_TRUE(titleHas("OTHER.PAS")) << s.Capture();
  s.SendKeys("F6");
  EXPECT_TRUE(titleHas("HELLO.PAS")) << s.Capture();
  EXPECT_TRUE(s.WaitFor("program hello;")) << s.Capture();
  s.SendKeys("S-F6");
  EXPECT_TRUE(titleHas("OTHER.PAS")) << s.Capture();
  s.SendKeys("M-1");
  EXPECT_TRUE(titleHas("HELLO.PAS")) << s.Capture();
  s.SendKeys("M-x");
  EXPECT_TRUE(s.WaitFor("[exit 0]")) << s.Capture();
}

TEST_F(Tmux, UnknownBooleanSettingIsReportedAndTheEnvironmentStarts) {
  std::string ini = zyktest::ReadFile(zyktest::BinDir() + "/ZYK.INI");
  zyktest::WriteFile(dir.file("ZYK.INI"), ini + "\n[IDE]\nSMALLFONT = maybe\n");
  TmuxSession s(dir.path(), Command());
  ASSERT_TRUE(s.WaitFor("HELLO.PAS")) << s.Capture();
  s.SendKeys("M-x");
  ASSERT_TRUE(s.WaitFor("[exit 0]")) << s.Capture();
  std::string screen = s.Capture();
  size_t first = screen.find("Error parsing INI-file");
  ASSERT_NE(first, std::string::npos) << screen;
  EXPECT_EQ(screen.find("Error parsing INI-file", first + 1), std::string::npos) << screen;
}

TEST(Startup, MissingSettingsFileIsAGeneralError) {
  zyktest::TempDir empty;
  std::string ide = zyktest::BinDir() + "/zykide";
  if (::access(ide.c_str(), X_OK) != 0) GTEST_SKIP() << "zykide is not built";
  zyktest::RunResult r = zyktest::RunCommand("cd " + empty.path() + " && env -u ZYK PATH=/usr/bin:/bin " + ide);
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.output.find("\xe2\x96\xa0 Error: ZYK.INI not found"), std::string::npos) << r.output;
}

}  // namespace
