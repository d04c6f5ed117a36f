// The editor on a real terminal (tmux): open a file from the command line,
// type into it, place the cursor with the mouse, save with F2, and check the
// screen and the files on disk, the previous contents kept in the backup.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "test_support.h"
#include "tmux_driver.h"

namespace {

using zyktest::ReadFile;
using zyktest::TmuxSession;

// Polls until the file holds `text` somewhere; false after the timeout.
bool WaitForContent(const std::string& name, const std::string& text, int timeoutMs = 5000) {
  for (int waited = 0; waited <= timeoutMs; waited += 50) {
    if (ReadFile(name).find(text) != std::string::npos) return true;
    TmuxSession::Pause(50);
  }
  return false;
}

class EditorTmux : public zyktest::IdeOnTmux {
 protected:
  void SetUp() override {
    IdeOnTmux::SetUp();
    if (IsSkipped()) return;
    zyktest::WriteFile(dir.file("hello.pas"), original);
  }
  // The environment started on hello.pas, named in upper case.
  std::string Command() const { return "ZYK=" + zyktest::BinDir() + " " + ide + " HELLO.PAS"; }

  const std::string original = "program hello;\r\nbegin\r\nend.\r\n";
};

TEST_F(EditorTmux, TypeAndSaveWithF2KeepsABackup) {
  TmuxSession s(dir.path(), Command());
  ASSERT_TRUE(s.Started());
  ASSERT_TRUE(s.WaitFor("program hello;")) << s.Capture();
  EXPECT_NE(s.Rows()[1].find(" hello.pas "), std::string::npos) << "the title is the name on disk";

  s.SendLiteral("{ hi }");
  s.SendKeys("Enter");
  ASSERT_TRUE(s.WaitFor(" 1:2 ")) << s.Capture();
  auto rows = s.Rows();
  EXPECT_EQ(rows[2].substr(0, 20), "\u2551{ hi }           ");
  EXPECT_EQ(rows[3].substr(0, 18), "\u2551program hello; ");
  EXPECT_NE(rows[23].find("\u263c"), std::string::npos) << "modified mark: " << rows[23];

  s.SendKeys("F2");
  ASSERT_TRUE(s.WaitGone("\u263c")) << s.Capture();
  EXPECT_EQ(ReadFile(dir.file("hello.pas")), "{ hi }\r\n" + original);
  EXPECT_EQ(ReadFile(dir.file("HELLO.BAK")), original);
  EXPECT_FALSE(std::filesystem::exists(dir.file("HELLO.PAS")));

  // The second save replaces the backup with what the first one wrote.
  s.SendKeys("Down End");
  s.SendLiteral(" x");
  s.SendKeys("F2");
  ASSERT_TRUE(WaitForContent(dir.file("hello.pas"), "begin x"));
  EXPECT_EQ(ReadFile(dir.file("hello.pas")), "{ hi }\r\nprogram hello;\r\nbegin x\r\nend.\r\n");
  EXPECT_EQ(ReadFile(dir.file("HELLO.BAK")), "{ hi }\r\n" + original);

  s.SendKeys("M-x");
  EXPECT_TRUE(s.WaitFor("[exit 0]")) << s.Capture();
}

// A click as a terminal sends it (the press carries the new position)
// puts the cursor on the clicked cell.
TEST_F(EditorTmux, ClickPlacesTheCursor) {
  TmuxSession s(dir.path(), Command());
  ASSERT_TRUE(s.Started());
  ASSERT_TRUE(s.WaitFor("program hello;")) << s.Capture();
  s.Click(6, 3);
  ASSERT_TRUE(s.WaitFor(" 6:2 ")) << s.Capture();
  s.SendLiteral("!");
  EXPECT_TRUE(s.WaitFor("begin!")) << s.Capture();
}

}  // namespace

namespace {

// Undo takes back a typed run, and a block deleted with Ctrl+K Y comes
// back; the Edit menu's Undo does the same.
TEST_F(EditorTmux, UndoOfATypedRunAndOfABlockDelete) {
  TmuxSession s(dir.path(), Command());
  ASSERT_TRUE(s.WaitFor("program hello;")) << s.Capture();
  s.SendLiteral("abc ");
  ASSERT_TRUE(s.WaitFor("abc program hello;")) << s.Capture();
  s.SendKeys("M-BSpace");
  ASSERT_TRUE(s.WaitFor("\u2551program hello;")) << s.Capture();  // ║ then the line as it was
  for (int i = 0; i < 8; ++i) s.SendKeys("S-Right");
  s.SendKeys("C-k");
  s.SendKeys("y");
  ASSERT_TRUE(s.WaitFor("\u2551hello;")) << s.Capture();
  s.SendKeys("M-e");
  ASSERT_TRUE(s.WaitFor("Undo the last change")) << s.Capture();
  s.SendKeys("u");
  ASSERT_TRUE(s.WaitFor("\u2551program hello;")) << s.Capture();
  s.SendKeys("M-x");
  ASSERT_TRUE(s.WaitFor("Save changes to HELLO.PAS?")) << s.Capture();
  s.SendKeys("n");
  ASSERT_TRUE(s.WaitFor("[exit 0]")) << s.Capture();
  EXPECT_EQ(ReadFile(dir.file("hello.pas")), original);
}

// Replace asks at the place found; Search again finds no more.
TEST_F(EditorTmux, FindAndReplace) {
  TmuxSession s(dir.path(), Command());
  ASSERT_TRUE(s.WaitFor("program hello;")) << s.Capture();
  s.SendKeys("C-q");
  s.SendKeys("a");
  ASSERT_TRUE(s.WaitFor("Text to find")) << s.Capture();
  s.SendLiteral("hello");
  s.SendKeys("Tab");
  s.SendLiteral("world");
  s.SendKeys("Enter");
  ASSERT_TRUE(s.WaitFor("Replace this occurrence?")) << s.Capture();
  s.SendKeys("y");
  ASSERT_TRUE(s.WaitFor("program world;")) << s.Capture();
  s.SendKeys("C-l");
  ASSERT_TRUE(s.WaitFor("Search string not found: hello")) << s.Capture();
  s.SendKeys("Escape");
  ASSERT_TRUE(s.WaitGone("Search string not found")) << s.Capture();
  s.SendKeys("M-x");
  ASSERT_TRUE(s.WaitFor("Save changes to HELLO.PAS?")) << s.Capture();
  s.SendKeys("n");
  ASSERT_TRUE(s.WaitFor("[exit 0]")) << s.Capture();
}

// A UTF-8 line is shown as its characters, edited by characters and saved
// byte for byte (CR LF kept).
TEST_F(EditorTmux, Utf8LineLoadedEditedAndSavedByteForByte) {
  const std::string text = "{ h\xc3\xa9llo w\xc3\xb6rld }\r\nend.\r\n";
  zyktest::WriteFile(dir.file("u.pas"), text);
  TmuxSession s(dir.path(), "ZYK=" + zyktest::BinDir() + " " + ide + " U.PAS");
  ASSERT_TRUE(s.WaitFor("{ h\xc3\xa9llo w\xc3\xb6rld }")) << s.Capture();
  s.SendKeys("End");
  s.SendKeys("Left");
  s.SendKeys("Left");  // before the blank ahead of "}": two characters back
  s.SendLiteral("\xc3\xbc\xe4\xb8\xad");
  ASSERT_TRUE(s.WaitFor("w\xc3\xb6rld\xc3\xbc\xe4\xb8\xad }")) << s.Capture();
  s.SendKeys("F2");
  ASSERT_TRUE(WaitForContent(dir.file("u.pas"), "\xe4\xb8\xad")) << ReadFile(dir.file("u.pas"));
  EXPECT_EQ(ReadFile(dir.file("u.pas")), "{ h\xc3\xa9llo w\xc3\xb6rld\xc3\xbc\xe4\xb8\xad }\r\nend.\r\n");
  s.SendKeys("M-x");
  EXPECT_TRUE(s.WaitFor("[exit 0]")) << s.Capture();
}

}  // namespace
