// The build batch file: placeholder replacement and the order of its lines.
#include <gtest/gtest.h>

#include "ZYK_batch.h"

namespace zyk {
namespace {

// Checks how a target's command templates become the lines of a build batch file. ReplaceMacro
// swaps one placeholder in a line and reports whether it did. BatchFileLines puts three heading
// lines first and then expands the assembler, linker and tool templates in that order with the
// names of the program and its units.
TEST(ReplaceMacroTest, Cases) {
  struct Case {
    std::string line, placeholder, replacement;
    bool replaced;
    std::string result;
  };
  // Only the first match is replaced, and only if a blank, a dot or the line's end follows: $NAME
  // is not found inside $NAMELIST, nor before a comma.
  const Case cases[] = {
      {"nasm $NAME.ASM", "$NAME", "HELLO", true, "nasm HELLO.ASM"},
      {"ld $NAMELIST", "$NAME", "HELLO", false, "ld $NAMELIST"},
      {"ld $NAMELIST", "$NAMELIST", "A B", true, "ld A B"},
      {"x $NAME y", "$NAME", "Q", true, "x Q y"},
      {"x $NAME", "$NAME", "Q", true, "x Q"},
      {"no placeholder", "$NAME", "Q", false, "no placeholder"},
      {"$NAME,", "$NAME", "Q", false, "$NAME,"},
      {"$NAME $NAME", "$NAME", "Q", true, "Q $NAME"},
  };
  for (const Case& c : cases) {
    std::string line = c.line;
    EXPECT_EQ(ReplaceMacro(line, c.placeholder, c.replacement), c.replaced) << c.line;
    EXPECT_EQ(line, c.result) << c.line;
  }
}

TEST(ReplaceMacroTest, CutsAt255) {
  std::string line = "$NAME tail";
  // The result is cut to 255 characters, which drops the tail, and the call still reports a
  // replacement.
  EXPECT_TRUE(ReplaceMacro(line, "$NAME", std::string(300, 'x')));
  EXPECT_EQ(line, std::string(255, 'x'));
}

configrec Target(const std::string& assembler, const std::string& linker, const std::string& tool) {
  configrec t;
  t.target = "DPMI";
  t.comment = "DOS extender";
  t.assembler = assembler;
  t.linker = linker;
  t.tool = tool;
  return t;
}

TEST(BatchFileTest, MainAndCompiledUnits) {
  auto lines = BatchFileLines(Target("TASM $NAME.ASM", "TLINK $NAMELIST", ""), "HELLO", "/src/HELLO",
                              {{"/rtl/SYSTEM", false}, {"UTIL", true}});
  std::vector<std::string> expected = {
      "@ECHO OFF",
      "REM  Batch file to compile: HELLO",
      "REM  Target: DOS extender (DPMI)",
      "TASM /src/HELLO.ASM",
      "TLINK /src/HELLO /rtl/SYSTEM UTIL",
  };
  EXPECT_EQ(lines, expected);
}

TEST(BatchFileTest, TemplateWithSeveralPlaceholdersGivesOneLinePerName) {
  // Each name fills the first placeholder still left and the line is written after each step, so
  // three names give three growing lines.
  auto lines = BatchFileLines(Target("as $NAME $NAME $NAME", "", ""), "P", "P", {{"U1", false}, {"U2", false}});
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[3], "as P $NAME $NAME");
  EXPECT_EQ(lines[4], "as P U1 $NAME");
  EXPECT_EQ(lines[5], "as P U1 U2");
}

TEST(BatchFileTest, LinkerWithNameAndNameListAndTool) {
  // The linker's two placeholders are filled before its single line is written, whereas the tool
  // gets one line after $NAMELIST and another after $RESULT.
  auto lines = BatchFileLines(Target("a $NAME.ASM", "l $NAME.EXE $NAMELIST", "t $NAMELIST $RESULT"), "P",
                              "P", {{"SYSTEM", true}});
  std::vector<std::string> expected = {"@ECHO OFF", "REM  Batch file to compile: P", "REM  Target: DOS extender (DPMI)",
                                       "a P.ASM", "l P.EXE P SYSTEM", "t P SYSTEM $RESULT", "t P SYSTEM P"};
  EXPECT_EQ(lines, expected);
}

TEST(BatchFileTest, NoPlaceholdersWritesTheAssemblerLineOnly) {
  // Linker and tool lines appear only if something was replaced in them; the assembler line is
  // written regardless.
  auto lines = BatchFileLines(Target("make", "link", "tool"), "P", "P", {});
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[3], "make");
}

// A long name list must reach the linker whole: the batch file's lines
// are not cut like other texts.
TEST(BatchFileTest, LongNameListsAreKeptWhole) {
  std::vector<BatchUnit> units;
  std::string list = "/long/dir/MAIN";
  for (int i = 0; i < 20; ++i) {
    units.push_back({"/a/rather/long/directory/name/UNIT" + std::to_string(i), true});
    list += " " + units.back().name;
  }
  // The line has 3 + 14 + 730 = 747 characters, far beyond the 255 at which ReplaceMacro cuts.
  auto lines = BatchFileLines(Target("as $NAME.ASM", "ld $NAMELIST", ""), "P", "/long/dir/MAIN", units);
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_GT(lines[4].size(), 255u);
  EXPECT_EQ(lines[4], "ld " + list);
}

TEST(BatchFileTest, NamesWithShellCharactersAreQuoted) {
  // The quotes enclose only the name; the shell joins the suffix to it as one word and does not
  // run the $( ) part.
  auto lines = BatchFileLines(Target("as $NAME.ASM", "", ""), "P", "my dir/$(rm x)", {});
  EXPECT_EQ(lines[3], "as 'my dir/$(rm x)'.ASM");
}

}  // namespace
}  // namespace zyk
