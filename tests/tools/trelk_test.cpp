// trelk: the line rules on their own (table of lines before and after), the
// section state, and the built program's usage text, output and failures.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "../../tools/trelk_rules.h"
#include "test_support.h"

namespace zyk::trelk {
namespace {

struct LineCase {
  const char* in;
  const char* out;
};

TEST(TrelkRulesTest, RewritesOneLineOutsideBss) {
  const LineCase cases[] = {
      {"\tpush\toffset [_X]", "\tpush\tdword _X "},
      {"\tmov\teax,offset [_A+4]\t; note]", "\tmov\teax,dword _A+4 \t; note]"},
      // No closing bracket: the rest of the line stays as it is.
      {"\tpush\toffset [_X", "\tpush\tdword _X"},
      // A bracket before the replaced text is not the closing one.
      {"\tmov\t[ebx],offset [_Y]", "\tmov\t[ebx],dword _Y "},
      {" push 5", " push dword 5"},
      {" push\t-1", " push\tdword -1"},
      {" push $FF", " push dword $FF"},
      {" push  12", " push dword  12"},
      {" push eax", " push eax"},
      {" push _X", " push _X"},
      {" push 5h", " push 5h"},
      {" push 4294967296", " push 4294967296"},
      {" push", " push"},
      {" push ", " push "},
      {" pushfd", " pushfd"},
      {"\tfld\tst( 0)", "\tfld\tst0"},
      {"\tfld\tst( 1)", "\tfld\tst( 1)"},
      {"\tfld\tst(0)", "\tfld\tst(0)"},
      // Only the first matching rule, and only its first occurrence.
      {" push 5 ; st( 0)", " push 5 ; st( 0)"},
      {"\tfxch\tst( 0),st( 0)", "\tfxch\tst0,st( 0)"},
      {"\tpush\toffset [_X] offset [_Y]", "\tpush\tdword _X  offset [_Y]"},
      {"_A\tDB\t4", "_A\tDB\t4"},
      {"", ""},
  };
  for (const LineCase& c : cases) {
    TrelkState state;
    EXPECT_EQ(FixLine(state, c.in), c.out) << "line: " << c.in;
    EXPECT_FALSE(state.bss);
  }
}

TEST(TrelkRulesTest, BssSectionTurnsDataIntoReservations) {
  TrelkState state;
  const LineCase lines[] = {
      {"_A\tDB\t4", "_A\tDB\t4"},
      {"SECTION .bss", "SECTION .bss"},
      {"_B\tDB\t16", "_B\tRESB\t16"},
      {"_C\tDB\t2\t;\tDB\t", "_C\tRESB\t2\t;\tDB\t"},
      // In the section only the reservation rule applies.
      {" push 5", " push 5"},
      {"_D DB 1", "_D DB 1"},
  };
  for (const LineCase& l : lines) EXPECT_EQ(FixLine(state, l.in), l.out) << "line: " << l.in;
  EXPECT_TRUE(state.bss);
  TrelkState fresh;
  EXPECT_EQ(FixLine(fresh, " SECTION .bss"), " SECTION .bss");
  EXPECT_FALSE(fresh.bss);
}

std::string Trelk() { return zyktest::BinDir() + "/trelk"; }

TEST(TrelkProgramTest, UsageWithoutExactlyOneArgument) {
  for (const char* args : {"", " a b"}) {
    zyktest::RunResult r = zyktest::RunCommand(Trelk() + args);
    EXPECT_EQ(r.exitCode, 0) << args;
    EXPECT_EQ(r.output, "USAGE: trelk <name of file to fix>\n") << args;
  }
}

TEST(TrelkProgramTest, EmptyFileGivesOnlyTheGlobalLine) {
  zyktest::TempDir dir;
  zyktest::WriteFile(dir.file("E.ASM"), "");
  zyktest::RunResult r = zyktest::RunCommand(Trelk() + " " + dir.file("E.ASM"));
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.output, "GLOBAL _main\n");
}

TEST(TrelkProgramTest, RewritesAWholeFile) {
  zyktest::TempDir dir;
  // Lines longer than 255 characters pass whole.
  const std::string longLine = "; " + std::string(300, 'x') + " push 7";
  zyktest::WriteFile(dir.file("p.asm"), "\tpush\toffset [_S]\r\n push 7\r\n" + longLine +
                                            "\n\tfstp\tst( 0)\nSECTION .bss\n_V\tDB\t4\n_W\tDB\t8");
  // The name is found without regard to case.
  zyktest::RunResult r = zyktest::RunCommand(Trelk() + " " + dir.file("P.ASM"));
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.output,
            "GLOBAL _main\n\tpush\tdword _S \n push dword 7\n" + longLine.substr(0, 308) +
                "dword 7\n\tfstp\tst0\nSECTION .bss\n"
            "_V\tRESB\t4\n_W\tRESB\t8\n");
}

TEST(TrelkProgramTest, MissingInputIsARunTimeFailure) {
  zyktest::TempDir dir;
  std::string out = dir.file("out.txt");
  zyktest::RunResult r = zyktest::RunCommand("(" + Trelk() + " " + dir.file("NONE.ASM") + " >" + out + ")");
  EXPECT_EQ(r.exitCode, 255);
  // The report goes to standard error; what was written stays in the output.
  EXPECT_EQ(r.output, "\xE2\x96\xA0 Error: #2 File not found (1)\n");
  EXPECT_EQ(zyktest::ReadFile(out), "GLOBAL _main\n");
}

// A directory cannot be read and a FIFO without a writer would never end:
// both are refused at once with the reason, exit code 1.
TEST(TrelkProgramTest, DirectoryOrFifoIsRefused) {
  zyktest::TempDir dir;
  std::filesystem::create_directory(dir.file("D.ASM"));
  ASSERT_EQ(::mkfifo(dir.file("F.ASM").c_str(), 0600), 0);
  const std::pair<const char*, const char*> cases[] = {{"D.ASM", " is a directory\n"},
                                                       {"F.ASM", " is not a regular file\n"}};
  for (const auto& [name, reason] : cases) {
    std::string out = dir.file("out.txt");
    zyktest::RunResult r = zyktest::RunCommand("(timeout 10 " + Trelk() + " " + dir.file(name) + " >" + out + ")");
    EXPECT_EQ(r.exitCode, 1) << name;
    EXPECT_EQ(r.output, "\xE2\x96\xA0 Error: " + dir.file(name) + reason) << name;
    EXPECT_EQ(zyktest::ReadFile(out), "GLOBAL _main\n") << name;
  }
}

}  // namespace
}  // namespace zyk::trelk
