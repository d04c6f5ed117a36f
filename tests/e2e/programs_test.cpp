// End-to-end: every programs/NAME.PAS and fpc/NAME.PAS (the latter with
// outputs taken from Free Pascal) is compiled with zyk, assembled and linked
// with the system unit, run, and its output compared with NAME.out
// (NAME.in, when present, is its standard input; NAME.args its command-line
// arguments; NAME.exit its exit code; standard error is not compared).
// Each program runs at the default level, at -O2 (reordering), at the highest
// level (register contents, frame variables in registers), and once more at
// the highest for the Pentium (other multiplication sequences) with
// byte-aligned data: every level must print the same. The programs checked
// against Free Pascal also run at the highest level for every other
// processor model the code generator knows.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "test_support.h"

namespace {

namespace fs = std::filesystem;
using zyktest::RunCommand;

std::string Optional(const std::string& file, const std::string& fallback) {
  return fs::exists(file) ? zyktest::ReadFile(file) : fallback;
}

struct Level {
  const char* option;
  const char* label;
};
void PrintTo(const Level& l, std::ostream* os) { *os << l.label; }

class ProgramTest : public ::testing::TestWithParam<std::tuple<std::string, Level>> {};

TEST_P(ProgramTest, RunsAndPrintsTheExpectedOutput) {
  const auto& [path, level] = GetParam();
  const std::string name = fs::path(path).filename().string();
  zyktest::TempDir dir;
  const std::string base = zyktest::SourceDir() + "/tests/e2e/" + path;
  fs::copy_file(base + ".PAS", dir.file(name + ".PAS"));
  std::string in = "cd " + dir.path() + " && PATH=" + zyktest::BinDir() + ":$PATH ";
  // A compiler or program that hangs fails its case (exit code 124) instead of stalling the run.
  auto built = RunCommand(in + "timeout 120 zyk " + level.option + " -Bx " + name + ".PAS");
  ASSERT_EQ(built.exitCode, 0) << built.output;
  ASSERT_TRUE(fs::exists(dir.file(name + ".EXE"))) << built.output;
  std::string input = fs::exists(base + ".in") ? " < " + base + ".in" : " < /dev/null";
  std::string args = Optional(base + ".args", "");
  args.erase(std::remove(args.begin(), args.end(), '\n'), args.end());
  // Standard error (run-time error messages) is not compared: only standard output.
  auto run = RunCommand("cd " + dir.path() + " && ( timeout 30 ./" + name + ".EXE " + args + input + " 2>/dev/null )");
  EXPECT_EQ(run.output, zyktest::ReadFile(base + ".out"));
  EXPECT_EQ(run.exitCode, std::stoi(Optional(base + ".exit", "0")));
}

std::string CaseName(const ::testing::TestParamInfo<ProgramTest::ParamType>& info) {
  std::string name = std::get<0>(info.param) + "_" + std::get<1>(info.param).label;
  std::replace(name.begin(), name.end(), '/', '_');
  return name;
}

INSTANTIATE_TEST_SUITE_P(Programs, ProgramTest,
                         ::testing::Combine(::testing::ValuesIn(zyktest::E2eCorpus({"programs", "fpc"})),
                                            ::testing::Values(Level{"", "Odefault"}, Level{"-O2", "O2"}, Level{"-Ox", "Omax"},
                                                              Level{"-Ox -OpPent -A1", "OmaxPentiumA1"})),
                         CaseName);
INSTANTIATE_TEST_SUITE_P(ProcessorModels, ProgramTest,
                         ::testing::Combine(::testing::ValuesIn(zyktest::E2eCorpus({"fpc"})),
                                            ::testing::Values(Level{"-Ox -OpI386", "OmaxI386"}, Level{"-Ox -OpPMMX", "OmaxPMMX"},
                                                              Level{"-Ox -OpPPRO", "OmaxPPro"}, Level{"-Ox -OpPII", "OmaxPII"},
                                                              Level{"-Ox -Op6X86", "OmaxC6x86"}, Level{"-Ox -OpK5", "OmaxK6"})),
                         CaseName);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(ProgramTest);

}  // namespace
