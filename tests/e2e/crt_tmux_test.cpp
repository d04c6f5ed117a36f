// The Crt unit on a real terminal (tmux): a program that moves a character
// with the arrow keys draws where it should, its small window scrolls, and
// the terminal settings are the same after it ends as before, whether it
// ends normally, with a run-time error or by Ctrl-C.
#include <gtest/gtest.h>

#include <string>

#include "test_support.h"
#include "tmux_driver.h"

namespace {

using zyktest::TmuxSession;

class CrtOnTmux : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
    std::filesystem::copy_file(zyktest::SourceDir() + "/tests/e2e/crt/MOVER.PAS", dir.file("MOVER.PAS"));
    auto built = zyktest::RunCommand("cd " + dir.path() + " && PATH=" + zyktest::BinDir() +
                                     ":$PATH timeout 120 zyk -Bx MOVER.PAS");
    ASSERT_EQ(built.exitCode, 0) << built.output;
  }
  // The program between two snapshots of the terminal settings.
  std::string Command() const {
    return "stty -g > before.txt; ./MOVER.EXE; code=$?; stty -g > after.txt; "
           "cmp -s before.txt after.txt && echo restored; (exit $code)";
  }
  static std::string Row(TmuxSession& s, size_t row) {
    auto rows = s.Rows();
    return row < rows.size() ? rows[row] : std::string();
  }

  zyktest::TempDir dir;
};

TEST_F(CrtOnTmux, MovesTheCharacterAndRestoresTheTerminal) {
  TmuxSession s(dir.path(), Command());
  ASSERT_TRUE(s.Started());
  ASSERT_TRUE(s.WaitFor("at 10,5 key 0")) << s.Capture();
  EXPECT_EQ(Row(s, 0), "Arrows move, Esc quits");
  EXPECT_EQ(Row(s, 4), "         @");

  s.SendKeys("Right Right Down");
  ASSERT_TRUE(s.WaitFor("at 12,6 key 80")) << s.Capture();
  EXPECT_EQ(Row(s, 4), "");  // the old place is blank again
  EXPECT_EQ(Row(s, 5), "           @");
  s.SendKeys("Up Left");
  ASSERT_TRUE(s.WaitFor("at 11,5 key 75")) << s.Capture();
  EXPECT_EQ(Row(s, 4), "          @");
  EXPECT_EQ(s.Capture().find("[C"), std::string::npos) << "a key was echoed";
  // Function and editing keys arrive as #0 and their PC codes.
  const std::pair<const char*, const char*> keys[] = {
      {"F1", "key 59"}, {"F5", "key 63"}, {"F12", "key 134"}, {"Home", "key 71"},
      {"DC", "key 83"}, {"PPage", "key 73"}, {"End", "key 79"}};
  for (const auto& [key, shown] : keys) {
    s.SendKeys(key);
    EXPECT_TRUE(s.WaitFor(std::string("at 11,5 ") + shown)) << key << "\n" << s.Capture();
  }

  s.SendKeys("Escape");
  ASSERT_TRUE(s.WaitFor("[exit 0]")) << s.Capture();
  auto rows = s.Rows();
  ASSERT_GE(rows.size(), 25u);
  // Four lines ended by line breaks in a window of three rows: two scrolled away.
  EXPECT_EQ(rows[20], std::string(40, ' ') + "line 3") << s.Capture();
  EXPECT_EQ(rows[21], "bye from 10 22" + std::string(26, ' ') + "line 4") << s.Capture();
  EXPECT_TRUE(s.WaitFor("restored")) << s.Capture();
}

TEST_F(CrtOnTmux, RestoresTheTerminalAfterARunTimeError) {
  TmuxSession s(dir.path(), Command());
  ASSERT_TRUE(s.Started());
  ASSERT_TRUE(s.WaitFor("at 10,5 key 0")) << s.Capture();
  s.SendKeys("z");
  ASSERT_TRUE(s.WaitFor("[exit 200]")) << s.Capture();
  EXPECT_TRUE(s.WaitFor("Runtime error 200")) << s.Capture();
  EXPECT_TRUE(s.WaitFor("restored")) << s.Capture();
}

TEST_F(CrtOnTmux, CtrlCEndsTheProgramAndRestoresTheTerminal) {
  TmuxSession s(dir.path(), Command());
  ASSERT_TRUE(s.Started());
  ASSERT_TRUE(s.WaitFor("at 10,5 key 0")) << s.Capture();
  s.SendKeys("C-c");
  ASSERT_TRUE(s.WaitFor("[exit 130]")) << s.Capture();
  EXPECT_TRUE(s.WaitFor("restored")) << s.Capture();
}

}  // namespace
