// End-to-end: every programs/NAME.PAS is compiled with zyk, assembled and
// linked with the system unit, run, and its output compared with NAME.out
// (NAME.in, when present, is its standard input; NAME.exit its exit code).
// Each program runs at the default and at the highest optimisation level.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "test_support.h"

namespace {

namespace fs = std::filesystem;
using zyktest::RunCommand;

std::string ProgramsDir() { return zyktest::SourceDir() + "/tests/e2e/programs"; }

std::vector<std::string> ProgramNames() {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(ProgramsDir(), ec))
    if (e.path().extension() == ".PAS") names.push_back(e.path().stem().string());
  std::sort(names.begin(), names.end());
  return names;
}

std::string Optional(const std::string& file, const std::string& fallback) {
  return fs::exists(file) ? zyktest::ReadFile(file) : fallback;
}

struct Level {
  const char* option;
  const char* label;
};

class ProgramTest : public ::testing::TestWithParam<std::tuple<std::string, Level>> {};

TEST_P(ProgramTest, RunsAndPrintsTheExpectedOutput) {
  const auto& [name, level] = GetParam();
  zyktest::TempDir dir;
  const std::string base = ProgramsDir() + "/" + name;
  fs::copy_file(base + ".PAS", dir.file(name + ".PAS"));
  std::string in = "cd " + dir.path() + " && PATH=" + zyktest::BinDir() + ":$PATH ";
  auto built = RunCommand(in + "zyk " + level.option + " -Bx " + name + ".PAS");
  ASSERT_EQ(built.exitCode, 0) << built.output;
  ASSERT_TRUE(fs::exists(dir.file(name + ".EXE"))) << built.output;
  std::string input = fs::exists(base + ".in") ? " < " + base + ".in" : " < /dev/null";
  auto run = RunCommand(in + "./" + name + ".EXE" + input);
  EXPECT_EQ(run.output, zyktest::ReadFile(base + ".out"));
  EXPECT_EQ(run.exitCode, std::stoi(Optional(base + ".exit", "0")));
}

std::string CaseName(const ::testing::TestParamInfo<ProgramTest::ParamType>& info) {
  return std::get<0>(info.param) + "_" + std::get<1>(info.param).label;
}

INSTANTIATE_TEST_SUITE_P(Programs, ProgramTest,
                         ::testing::Combine(::testing::ValuesIn(ProgramNames()),
                                            ::testing::Values(Level{"", "Odefault"}, Level{"-Ox", "Omax"})),
                         CaseName);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(ProgramTest);

}  // namespace
