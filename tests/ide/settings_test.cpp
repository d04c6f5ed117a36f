// The environment's settings: StrToNumR, SetValB, IsTrueST, the sections of
// ZYK.INI that ReadINI reads, finding the file, and the command line.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "ide_fixture.h"
#include "ZYK_cfg.h"
#include "ZYK_switch.h"
#include "test_support.h"

namespace zyk {
namespace {

// The base comes from a prefix ($, 0x, %) or a suffix (H, B, O, T), and K, M and G multiply by
// powers of 1024 with an optional B after them. 12T is base 3: 1 * 3 + 2 = 5. A fraction follows
// the base too, so $1.8 is 1 + 8/16. Empty text and a lone K give 0 without an error.
TEST(StrToNumR, ValuesAndBases) {
  struct { const char* text; double value; } cases[] = {
      {"1K", 1024},    {"2MB", 2097152}, {"$FF", 255}, {"0xff", 255}, {"FFH", 255},
      {"101B", 5},     {"17O", 15},      {"12T", 5},   {"1.5", 1.5},  {"$1.8", 1.5},
      {"%101", 5},     {"1G", 1073741824}, {"3kb", 3072}, {"K", 0},   {"", 0},
      {"79", 79},      {"0", 0},
  };
  for (auto& c : cases) {
    // Starts from a value that is not 0, so the check below shows that a successful call clears
    // the error.
    IDE_State.StrToNum_LastError = 99;
    EXPECT_DOUBLE_EQ(StrToNumR(c.text), c.value) << c.text;
    EXPECT_EQ(IDE_State.StrToNum_LastError, 0) << c.text;
  }
}

// Positions count from 1: in 19B the 9 is no binary digit, so the answer is 2. $Z gives 1,
// although the Z is the second character. The value is 0 on failure, not the part read so far.
TEST(StrToNumR, FailuresGiveThePosition) {
  struct { const char* text; uint16_t pos; } cases[] = {{"12A", 3}, {"19B", 2}, {"$Z", 1}, {"1-2", 2}};
  for (auto& c : cases) {
    EXPECT_EQ(StrToNumR(c.text), 0) << c.text;
    EXPECT_EQ(IDE_State.StrToNum_LastError, c.pos) << c.text;
  }
}

TEST(SetValB, RoundsAndKeepsLowByteOrTheOldValue) {
  uint8_t b = 7;
  SetValB(b, "  $1F ");
  EXPECT_EQ(b, 31);
  // 300 is 256 + 44, and only the low byte is stored.
  SetValB(b, "300");
  EXPECT_EQ(b, 44);
  // A half is rounded up to 3, not to the even 2.
  SetValB(b, "2.5");
  EXPECT_EQ(b, 3);
  SetValB(b, "nonsense");
  EXPECT_EQ(b, 3);
}

TEST(Trim, PadBytes) {
  // The length is given because the text starts with a zero byte, which would otherwise end it.
  // Zero, space and 0xFF go from both ends; the space inside stays.
  EXPECT_EQ(Trim(std::string("\0 \xff" "a b \xff", 8)), "a b");
  EXPECT_EQ(Trim("   "), "");
}

class Settings : public ::testing::Test {
 protected:
  // The settings are global and ReadINIText changes them in place, so each test has to start from
  // the defaults.
  void SetUp() override { IDE_SetDefaults(); }
};

TEST_F(Settings, DefaultsOfTheRecord) {
  EXPECT_EQ(IDE.c.Error, 79);
  EXPECT_EQ(IDE.c.Button, 32);
  EXPECT_EQ(IDE.c.Syntax.Comment, 23);
  EXPECT_EQ(IDE.DoubleClick, 100);
  EXPECT_EQ(IDE.ZYK.Noname, "NONAME");
  EXPECT_TRUE(IDE.SmartTab);
  EXPECT_FALSE(IDE.SmallFont);
}

TEST_F(Settings, ColourSectionKeys) {
  // Key names match in either case, S. and SYNTAX. mean the same group, and a semicolon starts a
  // comment.
  ReadINIText(
      "[COLOR]\n"
      "S.RES=$1F\n"
      "SYNTAX.NONE=7\n"
      "syntax.numbers = 13 ; comment\n"
      "S.RES2=2\n"
      "s.comments=0x10\n"
      "S.ID=3\n"
      "S.SY=4\n"
      "S.STRINGS=5\n"
      "S.ASM=6\n"
      "ERROR=$4E\n"
      "BUTTON=47\n"
      "BUTTONH=48\n"
      "S.ST=bad\n");
  const IDE_SyntaxColours& s = IDE.c.Syntax;
  EXPECT_EQ(s.Reserved, 31);
  EXPECT_EQ(s.none, 7);
  EXPECT_EQ(s.Numbers, 13);
  EXPECT_EQ(s.Reserved2, 2);
  EXPECT_EQ(s.Comment, 16);
  EXPECT_EQ(s.Identifiers, 3);
  EXPECT_EQ(s.Symbols, 4);
  EXPECT_EQ(s.Strings, 5);  // the bad value later kept it
  EXPECT_EQ(s.AsmSrc, 6);
  EXPECT_EQ(IDE.c.Error, 0x4E);
  EXPECT_EQ(IDE.c.Button, 47);
  EXPECT_EQ(IDE.c.ButtonH, 48);
}

TEST_F(Settings, SectionsAndOtherLines) {
  // Set to the opposite of the file's NestedComments value, so a write to the wrong setting would
  // show.
  Sw.NestedComments = true;
  ReadINIText(
      "BUTTON=1\n"               // before any section: ignored
      "[COLOUR]\n"
      "  BUTTON = 2  \n"
      "[TARGET LINUX]\n"
      "BUTTON=3\n"               // belongs to the compiler's sections
      "[ide]\n"
      "NONAME=VERYLONGNAME\n"
      "EXT=PASCAL\n"
      "SMALLFONT=on\n"
      "NestedComments = off\n"
      "ERROR=5\n"                // not an [IDE] key
      "NONAME=\n");              // empty value: ignored
  EXPECT_EQ(IDE.c.Button, 2);
  // Names are cut to 8 characters and extensions to 3.
  EXPECT_EQ(IDE.ZYK.Noname, "VERYLONG");
  EXPECT_EQ(IDE.ZYK.Ext, "PAS");
  EXPECT_TRUE(IDE.SmallFont);
  EXPECT_FALSE(IDE.NestComment);
  EXPECT_TRUE(Sw.NestedComments);  // the compiler's switch is not the highlighter's
  EXPECT_EQ(IDE.c.Error, 79);
}

TEST_F(Settings, UnknownBooleanWordIsReportedOnce) {
  testing::internal::CaptureStdout();
  ReadINIText("[IDE]\nSMALLFONT = maybe\nNESTCOMMENTS=yes\n");
  std::string out = testing::internal::GetCapturedStdout();
  // The comparison is exact, so a second message would fail it. The next line of the section is
  // still read after the bad one.
  EXPECT_EQ(out, "Error parsing INI-file\n");
  EXPECT_FALSE(IDE.SmallFont);
  EXPECT_TRUE(IDE.NestComment);
}

TEST_F(Settings, IsTrueSTWords) {
  // The second argument is the fallback. It is the opposite of the expected result in both loops,
  // so the word itself must decide.
  for (const char* w : {"YES", "true", "On"}) EXPECT_TRUE(IsTrueST(w, false)) << w;
  for (const char* w : {"no", "FALSE", "off"}) EXPECT_FALSE(IsTrueST(w, true)) << w;
}

// Environment variables set for one test and put back afterwards.
class EnvGuard {
 public:
  EnvGuard(const char* name, const std::string& value) : name_(name) {
    const char* old = std::getenv(name);
    had_ = old != nullptr;
    // Copied, because setenv may make the pointer from getenv invalid.
    if (had_) old_ = old;
    ::setenv(name, value.c_str(), 1);
  }
  // A variable that was not set is removed again, not left empty; had_ tells the two cases apart.
  ~EnvGuard() { had_ ? (void)::setenv(name_, old_.c_str(), 1) : (void)::unsetenv(name_); }

 private:
  // Only the pointer is kept, so the name must outlive the guard, as a literal does.
  const char* name_;
  bool had_ = false;
  std::string old_;
};

TEST_F(Settings, IniIsFoundAlongZykAndItsBinDirectory) {
  zyktest::TempDir dir;
  std::filesystem::create_directories(dir.file("BIN"));
  zyktest::WriteFile(dir.file("BIN/ZYK.INI"), "[IDE]\n");
  EnvGuard zyk("ZYK", dir.path());
  // Keeps the PATH of the machine running the test out of the search.
  EnvGuard path("PATH", "/nonexistent");
  EXPECT_EQ(FindConfigFile(), dir.file("BIN/ZYK.INI"));
  {
    // With several entries in ZYK, each has its BIN searched, as the
    // compiler's configuration reader does: both read the same file.
    EnvGuard two("ZYK", "/nonexistent;" + dir.path());
    EXPECT_EQ(FindConfigFile(), dir.file("BIN/ZYK.INI"));
  }
  zyktest::WriteFile(dir.file("ZYK.INI"), "[IDE]\n");
  // Both files exist now, and the one in the directory itself comes before the one in BIN. The
  // inner guard has already put ZYK back to the single entry.
  EXPECT_EQ(FindConfigFile(), dir.file("ZYK.INI"));
}

class Params : public IdeTest {};

TEST_F(Params, NamesWithoutExtensionGetPas) {
  zyktest::TempDir dir;
  zyktest::WriteFile(dir.file("PROG.PAS"), "begin end.\n");
  zyktest::WriteFile(dir.file("notes.txt"), "x\n");
  // The two missing names open no window, with or without an extension, so two windows remain for
  // four parameters, in the order given.
  ReadParams({dir.file("prog"), dir.file("missing"), dir.file("missing.pas"), dir.file("notes.txt")});
  ASSERT_EQ(IDE_Desktop->tWin.size(), 2u);
  // The name is upper-cased and found without regard to case; the title
  // shows the name on disk.
  EXPECT_EQ(IDE_Desktop->tWin[0]->Title, dir.file("PROG.PAS"));
  EXPECT_EQ(IDE_Desktop->tWin[1]->Title, dir.file("notes.txt"));
}

}  // namespace
}  // namespace zyk
