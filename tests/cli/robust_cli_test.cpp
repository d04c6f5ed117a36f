// zyk against a careless or hostile user: outputs that would replace the
// input, a deep expression on a small stack, directories where files are
// expected. Every case ends with a clear message and its exit code.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "test_support.h"

namespace {

using zyktest::RunCommand;

std::string Zyk() { return zyktest::BinDir() + "/zyk"; }

std::string In(const zyktest::TempDir& dir) {
  return "cd " + dir.path() + " && PATH=" + zyktest::BinDir() + ":$PATH ";
}

const char kProgram[] = "program P;\nbegin\n  writeln('hi')\nend.\n";
const char kUnit[] = "unit X;\ninterface\nconst K = 1;\nimplementation\nend.\n";

// The source is named like an output (or is linked to one): the run stops
// before writing anything over it, with exit code 1.
TEST(RobustCliTest, NeverWritesOverItsInput) {
  struct Case {
    const char* source;  // the file compiled
    const char* text;
    const char* options;
    const char* output;  // the output that is the source
  } cases[] = {
      {"X.ASM", kProgram, "", "X.ASM"},   {"X.ASI", kProgram, "", "X.ASI"},
      {"X.o", kProgram, "-Bx", "X.o"},    {"X.EXE", kProgram, "-Bx", "X.EXE"},
      {"C.BAT", kProgram, "-Ba", "C.BAT"}, {"X.ZYK", kUnit, "", "X.ZYK"},
  };
  for (const Case& c : cases) {
    zyktest::TempDir dir;
    zyktest::WriteFile(dir.file(c.source), c.text);
    auto r = RunCommand(In(dir) + Zyk() + " " + c.options + " " + c.source);
    EXPECT_EQ(r.exitCode, 1) << c.source << "\n" << r.output;
    EXPECT_NE(r.output.find(std::string(" Error: ") + c.output + " would overwrite the source"), std::string::npos)
        << r.output;
    EXPECT_EQ(zyktest::ReadFile(dir.file(c.source)), c.text) << c.source;
  }
  // The same file under another name: a hard link of the source as its .ASM.
  zyktest::TempDir dir;
  zyktest::WriteFile(dir.file("Y.PAS"), kProgram);
  ASSERT_EQ(::link(dir.file("Y.PAS").c_str(), dir.file("Y.ASM").c_str()), 0);
  auto r = RunCommand(In(dir) + Zyk() + " Y.PAS");
  EXPECT_EQ(r.exitCode, 1) << r.output;
  EXPECT_EQ(zyktest::ReadFile(dir.file("Y.PAS")), kProgram);
}

// A unit compiled as the main file leaves its unit file beside its source.
TEST(RobustCliTest, UnitAsMainFileWritesItsUnitFile) {
  zyktest::TempDir dir;
  zyktest::WriteFile(dir.file("X.PAS"), kUnit);
  auto r = RunCommand(In(dir) + Zyk() + " X.PAS");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_TRUE(std::filesystem::exists(dir.file("X.ZYK")));
  EXPECT_FALSE(std::filesystem::exists(dir.file(".ZYK")));
}

std::string SumOf(int operands) {
  std::string e = "y";
  for (int i = 1; i < operands; ++i) e += "+y";
  return "program D;\nvar x, y: LongInt;\nbegin\n y := 1;\n x := " + e + ";\n writeln(x)\nend.\n";
}

// The compilation runs on a stack of its own: started with a 4 MB stack
// limit, an expression of 19,990 operands compiles and one too deep for the
// optimizer's limit gets its message (it used to end with a crash).
TEST(RobustCliTest, DeepExpressionOnASmallStack) {
  zyktest::TempDir dir;
  zyktest::WriteFile(dir.file("D.PAS"), SumOf(19990));
  zyktest::WriteFile(dir.file("E.PAS"), SumOf(30000));
  auto ok = RunCommand(In(dir) + "sh -c 'ulimit -s 4096; exec timeout 120 " + Zyk() + " -Bx D.PAS'");
  EXPECT_EQ(ok.exitCode, 0) << ok.output;
  auto run = RunCommand("cd " + dir.path() + " && timeout 10 ./D.EXE");
  EXPECT_EQ(run.output, "19990\n");
  auto deep = RunCommand(In(dir) + "sh -c 'ulimit -s 4096; exec timeout 120 " + Zyk() + " E.PAS'");
  EXPECT_EQ(deep.exitCode, 75) << deep.output;
  EXPECT_NE(deep.output.find("E.PAS (Line: 5) - Error: Expression too complex."), std::string::npos) << deep.output;
}

// A directory where the batch file or the definition file should be.
TEST(RobustCliTest, DirectoryInsteadOfAFile) {
  zyktest::TempDir dir;
  zyktest::WriteFile(dir.file("P.PAS"), kProgram);
  std::filesystem::create_directory(dir.file("C.BAT"));
  auto bat = RunCommand(In(dir) + Zyk() + " -Ba P.PAS");
  EXPECT_EQ(bat.exitCode, 1) << bat.output;
  EXPECT_NE(bat.output.find(" Error: C.BAT is a directory"), std::string::npos) << bat.output;

  zyktest::TempDir other;
  std::filesystem::create_directory(other.file("X.def"));
  zyktest::WriteFile(other.file("ZYK.INI"), "[TARGET T]\nSYSTEMUNIT=SYSTEM.PAS\nASMDEF='X.def'\n[COMPILER]\nTARGET=T\n");
  auto def = RunCommand("cd " + other.path() + " && " + Zyk() + " P.PAS");
  EXPECT_EQ(def.exitCode, 1) << def.output;
  EXPECT_NE(def.output.find(" Error: Assembler definition file (X.def) is a directory"), std::string::npos)
      << def.output;
}

}  // namespace
