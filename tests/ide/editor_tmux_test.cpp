// zykide on a real terminal (tmux): open a file from the command line, type
// into the editor, save with F2, and check the screen and the files on disk,
// the previous contents kept in the backup.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "test_support.h"

namespace {

using zyktest::ReadFile;
using zyktest::RunCommand;
using zyktest::TempDir;
using zyktest::WriteFile;

// One tmux server of its own, with an 80x25 session running a command.
class TmuxSession {
 public:
  TmuxSession() : socket_("zykide-editor-" + std::to_string(::getpid())) {}
  ~TmuxSession() { Tmux("kill-server"); }
  bool Start(const std::string& command) {
    return Tmux("new-session -d -s t -x 80 -y 25 " + zyktest::ShellQuote(command)).exitCode == 0;
  }
  void Keys(const std::string& keys) { Tmux("send-keys -t t " + keys); }
  void Type(const std::string& text) { Tmux("send-keys -t t -l " + zyktest::ShellQuote(text)); }
  std::string Screen() { return Tmux("capture-pane -p -t t").output; }
  // Waits until the screen shows `text`; false after the timeout.
  bool WaitFor(const std::string& text, int ms = 5000) {
    for (int waited = 0; waited < ms; waited += 50) {
      if (Screen().find(text) != std::string::npos) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }

 private:
  zyktest::RunResult Tmux(const std::string& args) { return RunCommand("tmux -L " + socket_ + " " + args); }
  std::string socket_;
};

bool WaitForFile(const std::string& name, int ms = 5000) {
  for (int waited = 0; waited < ms; waited += 50) {
    if (std::filesystem::exists(name)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

std::string Line(const std::string& screen, int row) {
  size_t pos = 0;
  for (int i = 0; i < row && pos != std::string::npos; ++i) pos = screen.find('\n', pos) + 1;
  return screen.substr(pos, screen.find('\n', pos) - pos);
}

TEST(EditorTmux, TypeAndSaveWithF2KeepsABackup) {
  if (RunCommand("command -v tmux").exitCode != 0) GTEST_SKIP() << "tmux is not installed";
  TempDir dir;
  WriteFile(dir.file("hello.pas"), "program hello;\r\nbegin\r\nend.\r\n");
  std::string bin = zyktest::BinDir();
  TmuxSession tmux;
  ASSERT_TRUE(tmux.Start("cd " + zyktest::ShellQuote(dir.path()) + " && ZYK=" + zyktest::ShellQuote(bin) +
                         " " + zyktest::ShellQuote(bin + "/zykide") + " HELLO.PAS; echo $? > exit.code"));
  ASSERT_TRUE(tmux.WaitFor("hello.pas")) << tmux.Screen();  // the title is the name on disk
  ASSERT_TRUE(tmux.WaitFor("program hello;"));

  tmux.Type("{ hi }");
  tmux.Keys("Enter");
  ASSERT_TRUE(tmux.WaitFor(" 1:2 ")) << tmux.Screen();
  std::string screen = tmux.Screen();
  EXPECT_EQ(Line(screen, 2).substr(0, 20), "\u2551{ hi }              ");
  EXPECT_EQ(Line(screen, 3).substr(0, 18), "\u2551program hello;");
  EXPECT_NE(Line(screen, 23).find("\u263c"), std::string::npos) << "modified mark";

  tmux.Keys("F2");
  ASSERT_TRUE(WaitForFile(dir.file("HELLO.BAK")));
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_EQ(ReadFile(dir.file("hello.pas")), "{ hi }\r\nprogram hello;\r\nbegin\r\nend.\r\n");
  EXPECT_EQ(ReadFile(dir.file("HELLO.BAK")), "program hello;\r\nbegin\r\nend.\r\n");
  EXPECT_FALSE(std::filesystem::exists(dir.file("HELLO.PAS")));
  EXPECT_EQ(Line(tmux.Screen(), 23).find("\u263c"), std::string::npos) << "modified mark after saving";

  // A second save replaces the backup with what the first one wrote.
  tmux.Type("x");
  tmux.Keys("F2");
  for (int i = 0; i < 100 && ReadFile(dir.file("HELLO.BAK")).size() < 40; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(ReadFile(dir.file("HELLO.BAK")), "{ hi }\r\nprogram hello;\r\nbegin\r\nend.\r\n");
  EXPECT_EQ(ReadFile(dir.file("hello.pas")), "{ hi }\r\nxprogram hello;\r\nbegin\r\nend.\r\n");

  tmux.Keys("M-x");
  ASSERT_TRUE(WaitForFile(dir.file("exit.code")));
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_EQ(ReadFile(dir.file("exit.code")), "0\n");
}

}  // namespace
