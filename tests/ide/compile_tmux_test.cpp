// Compiling and running from the environment on a real terminal (tmux):
// open a program from the command line, compile it (the progress window
// waits for a key after "Done"), run it with the Run command and see what
// it printed; a compile error shows on its line in the editor.
#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>

#include <filesystem>
#include <string>

#include "test_support.h"
#include "tmux_driver.h"

namespace {

using zyktest::TmuxSession;

class CompileTmux : public zyktest::IdeOnTmux {
 protected:
  // The environment on `file`, with the compiler's files and the target's
  // tools found in the build's bin directory.
  std::string Command(const std::string& file) const {
    const std::string bin = zyktest::BinDir();
    return "ZYK=" + bin + " PATH=" + bin + ":$PATH " + ide + " " + file;
  }
};

// The terminal closes while a program run from the environment is still
// running: the program and the environment end instead of running (and
// spinning on the hung-up terminal) for ever.
TEST_F(CompileTmux, ClosedTerminalEndsARunningProgram) {
  zyktest::WriteFile(dir.file("spin.pas"), "program spin;\r\nbegin\r\n  WriteLn('spinning');\r\n  while true do ;\r\nend.\r\n");
  TmuxSession s(dir.path(), Command("SPIN.PAS"));
  ASSERT_TRUE(s.WaitFor("program spin;")) << s.Capture();
  auto ide_pid = zyktest::RunCommand("pgrep -P " + std::to_string(s.PanePid())).output;
  ASSERT_FALSE(ide_pid.empty());
  s.SendKeys("M-r");
  ASSERT_TRUE(s.WaitFor("Run the current program")) << s.Capture();
  s.SendKeys("r");
  ASSERT_TRUE(s.WaitFor("spinning", 15000)) << s.Capture();
  s.KillServer();
  bool gone = false;
  for (int waited = 0; waited < 200 && !gone; ++waited) {
    gone = ::kill(std::stoi(ide_pid), 0) != 0;
    TmuxSession::Pause(50);
  }
  EXPECT_TRUE(gone);
}

TEST_F(CompileTmux, CompileThenRunShowsTheProgramsOutput) {
  zyktest::WriteFile(dir.file("hello.pas"),
                     "program hello;\r\nbegin\r\n  WriteLn('Hello from ZYK');\r\n  WriteLn(6 * 7);\r\nend.\r\n");
  TmuxSession s(dir.path(), Command("HELLO.PAS"));
  ASSERT_TRUE(s.Started());
  ASSERT_TRUE(s.WaitFor("program hello;")) << s.Capture();

  // Compile (Alt+C, C): the progress window stays until a key.
  s.SendKeys("M-c");
  ASSERT_TRUE(s.WaitFor("Compile source file")) << s.Capture();
  s.SendKeys("c");
  ASSERT_TRUE(s.WaitFor("Press Any Key to Continue")) << s.Capture();
  EXPECT_TRUE(s.WaitFor("Operation: Done")) << s.Capture();
  EXPECT_NE(s.Capture().find("File: hello.pas"), std::string::npos) << s.Capture();
  s.SendKeys("Space");
  ASSERT_TRUE(s.WaitGone("Press Any Key to Continue")) << s.Capture();
  EXPECT_TRUE(std::filesystem::exists(dir.file("HELLO.ASM")));

  // Run (Ctrl+F9 does Compile, Link and Run; the menu's Run builds and
  // runs): the output is on the user screen until a key.
  s.SendKeys("M-r");
  ASSERT_TRUE(s.WaitFor("Run the current program")) << s.Capture();
  s.SendKeys("r");
  ASSERT_TRUE(s.WaitFor("File  Edit", 10000, true)) << "the user screen replaces the desktop: " << s.Capture();
  ASSERT_TRUE(s.WaitFor("42")) << s.Capture();
  auto rows = s.Rows();
  ASSERT_GT(rows.size(), 1u);
  EXPECT_EQ(rows[0], "Hello from ZYK") << s.Capture();
  EXPECT_EQ(rows[1], "42") << s.Capture();
  EXPECT_TRUE(std::filesystem::exists(dir.file("HELLO.EXE")));
  s.SendKeys("Space");
  ASSERT_TRUE(s.WaitFor("File  Edit")) << s.Capture();
  EXPECT_NE(s.Capture().find("program hello;"), std::string::npos) << s.Capture();

  // The user screen command shows the kept copy of the output.
  s.SendKeys("M-F5");
  ASSERT_TRUE(s.WaitFor("File  Edit", 5000, true)) << s.Capture();
  EXPECT_EQ(s.Rows()[0], "Hello from ZYK") << s.Capture();
  s.SendKeys("Space");
  ASSERT_TRUE(s.WaitFor("File  Edit")) << s.Capture();

  s.SendKeys("M-x");
  EXPECT_TRUE(s.WaitFor("[exit 0]")) << s.Capture();
}

// A program runs on a terminal of its own: what it prints shows while it
// waits for input, what the user types is echoed, and the whole session is
// kept for the user screen.
TEST_F(CompileTmux, RunningProgramShowsItsOutputLiveAndKeepsTheSession) {
  zyktest::WriteFile(dir.file("ask.pas"),
                     "program ask;\r\nvar s: string;\r\nbegin\r\n  Write('Na', 'me? ');\r\n  ReadLn(s);\r\n"
                     "  WriteLn('H', 'i ', s);\r\nend.\r\n");
  TmuxSession s(dir.path(), Command("ASK.PAS"));
  ASSERT_TRUE(s.WaitFor("program ask;")) << s.Capture();
  s.SendKeys("M-r");
  ASSERT_TRUE(s.WaitFor("Run the current program")) << s.Capture();
  s.SendKeys("r");
  ASSERT_TRUE(s.WaitFor("Name?", 15000)) << "shown while the program waits: " << s.Capture();
  EXPECT_FALSE(s.Capture().find("File  Edit") != std::string::npos) << s.Capture();
  s.SendLiteral("Bob");
  ASSERT_TRUE(s.WaitFor("Name? Bob")) << s.Capture();
  s.SendKeys("Enter");
  ASSERT_TRUE(s.WaitFor("Hi Bob")) << s.Capture();
  s.SendKeys("Space");
  ASSERT_TRUE(s.WaitFor("File  Edit")) << s.Capture();
  s.SendKeys("M-F5");  // the kept session
  ASSERT_TRUE(s.WaitFor("File  Edit", 5000, true)) << s.Capture();
  auto rows = s.Rows();
  ASSERT_GT(rows.size(), 1u);
  EXPECT_EQ(rows[0], "Name? Bob") << s.Capture();
  EXPECT_EQ(rows[1], "Hi Bob") << s.Capture();
  s.SendKeys("Space");
  ASSERT_TRUE(s.WaitFor("File  Edit")) << s.Capture();
  s.SendKeys("M-x");
  EXPECT_TRUE(s.WaitFor("[exit 0]")) << s.Capture();
}

// Ctrl+C ends a running program, and the environment carries on.
TEST_F(CompileTmux, CtrlCEndsARunningProgram) {
  zyktest::WriteFile(dir.file("loop.pas"),
                     "program loop;\r\nbegin\r\n  WriteLn('loop', 'ing');\r\n  while true do ;\r\nend.\r\n");
  TmuxSession s(dir.path(), Command("LOOP.PAS"));
  ASSERT_TRUE(s.WaitFor("program loop;")) << s.Capture();
  s.SendKeys("M-r");
  ASSERT_TRUE(s.WaitFor("Run the current program")) << s.Capture();
  s.SendKeys("r");
  ASSERT_TRUE(s.WaitFor("looping", 15000)) << s.Capture();
  s.SendKeys("C-c");
  ASSERT_TRUE(s.WaitGone("File  Edit", 100)) << s.Capture();  // the kept screen until a key
  s.SendKeys("Space");
  ASSERT_TRUE(s.WaitFor("program loop;")) << s.Capture();
  s.SendKeys("M-x");
  EXPECT_TRUE(s.WaitFor("[exit 0]")) << s.Capture();
}

// Ctrl+F9 on a program that divides by zero on line 12: after the user
// screen the cursor is on that line with the run-time error on the bar.
TEST_F(CompileTmux, RuntimeErrorLandsOnItsLine) {
  zyktest::WriteFile(dir.file("RTE.PAS"),
                     "program rte;\r\nvar\r\n  a, b: LongInt;\r\n\r\nprocedure Show(x: LongInt);\r\nbegin\r\n"
                     "  WriteLn(x);\r\nend;\r\n\r\nbegin\r\n  a := 10; b := 0;\r\n  Show(a div b);\r\n"
                     "  WriteLn('not reached');\r\nend.\r\n");
  TmuxSession s(dir.path(), Command("RTE.PAS"));
  ASSERT_TRUE(s.WaitFor("program rte;")) << s.Capture();
  s.SendKeys("C-F9");
  ASSERT_TRUE(s.WaitFor("Press Any Key to Continue", 15000)) << s.Capture();
  s.SendKeys("Space");
  ASSERT_TRUE(s.WaitFor("Runtime error 200 at $", 15000)) << "the user screen: " << s.Capture();
  s.SendKeys("Space");
  ASSERT_TRUE(s.WaitFor("Runtime error 200 at line 12 of RTE.PAS")) << s.Capture();
  auto rows = s.Rows();
  ASSERT_GT(rows.size(), 23u);
  EXPECT_NE(rows[2].find(" Runtime error 200 at line 12 of RTE.PAS"), std::string::npos) << rows[2];
  EXPECT_NE(rows[23].find(" 1:12 "), std::string::npos) << "the cursor on line 12: " << rows[23];
  s.SendKeys("Space");
  ASSERT_TRUE(s.WaitGone("Runtime error 200 at line")) << s.Capture();
  s.SendKeys("M-x");
  EXPECT_TRUE(s.WaitFor("[exit 0]")) << s.Capture();
}

TEST_F(CompileTmux, CompileErrorShowsOnItsLine) {
  zyktest::WriteFile(dir.file("bad.pas"), "program bad;\r\nbegin\r\n  q := 1;\r\nend.\r\n");
  TmuxSession s(dir.path(), Command("BAD.PAS"));
  ASSERT_TRUE(s.Started());
  ASSERT_TRUE(s.WaitFor("program bad;")) << s.Capture();
  s.SendKeys("M-F9");  // Compile, then Link
  ASSERT_TRUE(s.WaitFor("Unknown identifier")) << s.Capture();
  auto rows = s.Rows();
  ASSERT_GT(rows.size(), 2u);
  EXPECT_NE(rows[2].find(" Unknown identifier"), std::string::npos) << "the editor's first row: " << rows[2];
  EXPECT_NE(rows[23].find(" 1:3 "), std::string::npos) << "the cursor on line 3: " << rows[23];
  s.SendKeys("Space");
  ASSERT_TRUE(s.WaitGone("Unknown identifier")) << s.Capture();
  EXPECT_NE(s.Capture().find("program bad;"), std::string::npos) << s.Capture();
  EXPECT_FALSE(std::filesystem::exists(dir.file("C.BAT"))) << "no link after the error";

  s.SendKeys("M-x");
  EXPECT_TRUE(s.WaitFor("[exit 0]")) << s.Capture();
}

}  // namespace
