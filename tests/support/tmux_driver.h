// Drives a full-screen program in a private tmux server for end-to-end
// tests of the terminal: start it, send keys and xterm mouse clicks, read
// the screen back with capture-pane. Each session uses its own socket and
// no configuration file, and is killed at the end.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "test_support.h"

namespace zyktest {

class TmuxSession {
 public:
  static bool Available() { return RunCommand("command -v tmux").exitCode == 0; }

  // Starts `command` (run by /bin/sh in `dir`) in a cols x rows pane. When
  // the command ends, the pane shows "[exit N]" and stays open.
  TmuxSession(const std::string& dir, const std::string& command, int cols = 80, int rows = 25) {
    static int counter = 0;
    socket_ = "zyktest_" + std::to_string(::getpid()) + "_" + std::to_string(++counter);
    std::string inner = "cd " + Quote(dir) + " && " + command + "; echo \"[exit $?]\"; sleep 600";
    started_ = Tmux("-f /dev/null new-session -d -x " + std::to_string(cols) + " -y " +
                    std::to_string(rows) + " -s t " + Quote(inner)).exitCode == 0;
  }
  ~TmuxSession() { Tmux("kill-server"); }
  TmuxSession(const TmuxSession&) = delete;
  TmuxSession& operator=(const TmuxSession&) = delete;

  bool Started() const { return started_; }
  // The process the pane runs (the shell around the command).
  int PanePid() { return std::atoi(Tmux("display-message -p -t t '#{pane_pid}'").output.c_str()); }
  // Ends the server as a closed terminal window would.
  void KillServer() { Tmux("kill-server"); }

  // Keys by tmux name: "M-f", "Escape", "Enter", "F2", "C-x", or text.
  void SendKeys(const std::string& keys) { Tmux("send-keys -t t " + keys); }
  // Bytes sent to the program exactly as given.
  void SendLiteral(const std::string& bytes) { Tmux("send-keys -t t -l " + Quote(bytes)); }
  // A left click at a 0-based cell, as an xterm SGR mouse report.
  void Click(int x, int y) {
    std::string at = std::to_string(x + 1) + ";" + std::to_string(y + 1);
    SendLiteral("\x1b[<0;" + at + "M");
    Pause(50);
    SendLiteral("\x1b[<0;" + at + "m");
  }
  void Resize(int cols, int rows) {
    Tmux("resize-window -t t -x " + std::to_string(cols) + " -y " + std::to_string(rows));
  }

  // The visible screen, one line per row.
  std::string Capture() { return Tmux("capture-pane -p -t t").output; }
  std::vector<std::string> Rows() {
    std::vector<std::string> rows;
    std::string all = Capture(), line;
    for (char c : all) {
      if (c == '\n') {
        rows.push_back(line);
        line.clear();
      } else {
        line += c;
      }
    }
    if (!line.empty()) rows.push_back(line);
    return rows;
  }
  // Polls the screen until it holds `text` (or, with absent, no longer
  // holds it); false after the timeout (generous: a sanitizer build on a
  // loaded machine starts slowly, and a pass never waits for it).
  bool WaitFor(const std::string& text, int timeoutMs = 20000, bool absent = false) {
    for (int waited = 0; waited <= timeoutMs; waited += 50) {
      bool has = Capture().find(text) != std::string::npos;
      if (has != absent) return true;
      Pause(50);
    }
    return false;
  }
  bool WaitGone(const std::string& text, int timeoutMs = 20000) { return WaitFor(text, timeoutMs, true); }

  static void Pause(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

 private:
  static std::string Quote(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
  }
  RunResult Tmux(const std::string& args) { return RunCommand("tmux -L " + socket_ + " " + args); }

  std::string socket_;
  bool started_ = false;
};

// Base of the tests that run zykide in tmux: skipped where tmux or the
// program is missing; a fresh directory to run it in.
class IdeOnTmux : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
    ide = BinDir() + "/zykide";
    if (::access(ide.c_str(), X_OK) != 0) GTEST_SKIP() << "zykide is not built";
  }

  TempDir dir;
  std::string ide;
};

}  // namespace zyktest
