// The host layer: case-insensitive names, path lists, dates, console text.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "ZYK_host.h"
#include "test_support.h"

namespace zyk::host {
namespace {

TEST(HostTest, ResolvesEveryComponentWithoutRegardToCase) {
  zyktest::TempDir dir;
  std::filesystem::create_directories(dir.file("Src/Units"));
  zyktest::WriteFile(dir.file("Src/Units/Util.pas"), "x");
  EXPECT_EQ(ResolveExisting(dir.path() + "/SRC/UNITS/UTIL.PAS"), dir.file("Src/Units/Util.pas"));
  // Backslashes separate components just as slashes do; the result has slashes and the spelling
  // found on disk.
  EXPECT_EQ(ResolveExisting(dir.path() + "\\src\\units\\util.PAS"), dir.file("Src/Units/Util.pas"));
  EXPECT_EQ(ResolveExisting(dir.path() + "/SRC/NONE.PAS"), "");
}

// Both names must be able to exist side by side, so this needs a case-sensitive file system.
TEST(HostTest, ExactMatchWinsOverCaseVariant) {
  zyktest::TempDir dir;
  zyktest::WriteFile(dir.file("a.pas"), "1");
  zyktest::WriteFile(dir.file("A.PAS"), "2");
  EXPECT_EQ(ResolveExisting(dir.file("A.PAS")), dir.file("A.PAS"));
  EXPECT_EQ(ResolveExisting(dir.file("a.pas")), dir.file("a.pas"));
}

TEST(HostTest, CreatedNamesGoIntoTheRealDirectory) {
  zyktest::TempDir dir;
  std::filesystem::create_directories(dir.file("Work"));
  zyktest::WriteFile(dir.file("Work/hello.pas"), "x");
  // No variant of HELLO.ASM exists, so the asked spelling stays and WORK alone becomes Work; on
  // the next line hello.pas exists and its own name is returned.
  EXPECT_EQ(ResolveForCreate(dir.path() + "/WORK/HELLO.ASM"), dir.file("Work/HELLO.ASM"));
  EXPECT_EQ(ResolveForCreate(dir.path() + "/WORK/HELLO.PAS"), dir.file("Work/hello.pas"));
}

TEST(HostTest, PathListsAndSearch) {
  zyktest::TempDir dir;
  std::filesystem::create_directories(dir.file("one"));
  std::filesystem::create_directories(dir.file("two"));
  zyktest::WriteFile(dir.file("two/zyk.ini"), "x");
  zyktest::WriteFile(dir.file("one/other"), "x");
  ::setenv("ZYK_TEST_LIST", (dir.file("one") + ";;" + dir.file("two")).c_str(), 1);
  // The empty entry between the two semicolons is dropped, which leaves 2 entries and not 3.
  auto entries = EnvPathEntries("ZYK_TEST_LIST");
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(SearchFile("ZYK.INI", entries), dir.file("two/zyk.ini"));
  ::setenv("ZYK_TEST_LIST", (dir.file("one") + ":" + dir.file("two")).c_str(), 1);
  EXPECT_EQ(EnvPathEntries("ZYK_TEST_LIST").size(), 2u);
  EXPECT_EQ(SearchFile("MISSING", entries), "");
}

TEST(HostTest, MissingFileHasDateZero) {
  EXPECT_EQ(FileDate("/nonexistent/zyk/file"), 0);
  zyktest::TempDir dir;
  zyktest::WriteFile(dir.file("f"), "x");
  // The file was written as "f", so the date lookup must ignore case too.
  EXPECT_GT(FileDate(dir.path() + "/F"), 0);
}

TEST(HostTest, Cp437BecomesUtf8) {
  // The literal is split after \xFE because a following b would be read as a further hex digit.
  EXPECT_EQ(Cp437ToUtf8("a\xFE" "b\xF9"), "a\xE2\x96\xA0" "b\xE2\x88\x99");
  EXPECT_EQ(Cp437ToUtf8("\xC9\xCD\xBB"), "\xE2\x95\x94\xE2\x95\x90\xE2\x95\x97");
  EXPECT_EQ(Cp437ToUtf8("plain"), "plain");
}

TEST(HostTest, ShellQuoting) {
  EXPECT_EQ(ShellQuote("HELLO"), "HELLO");
  EXPECT_EQ(ShellQuote("/a/b/HELLO"), "/a/b/HELLO");
  EXPECT_EQ(ShellQuote("a b"), "'a b'");
  EXPECT_EQ(ShellQuote("it's"), "'it'\\''s'");
  // Unquoted, the shell would run "exit 3" as a second command and the result would be 3.
  EXPECT_EQ(RunShellLine("echo " + ShellQuote("x;exit 3") + " >/dev/null"), 0);
}

}  // namespace
}  // namespace zyk::host
