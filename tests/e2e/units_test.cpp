// End-to-end: a program of several units built with `zyk -Bx` from a clean
// directory, and built again when every unit file is current (then only the
// program itself is compiled and the units are linked from their objects).
// Fixtures: units/MAIN.PAS with its units and the expected output MAIN.out.
#include <gtest/gtest.h>

#include <filesystem>

#include "test_support.h"

namespace {

namespace fs = std::filesystem;
using zyktest::RunCommand;

std::string Fixtures() { return zyktest::SourceDir() + "/tests/e2e/units"; }

class UnitsBuild : public ::testing::Test {
 protected:
  zyktest::TempDir dir;
  void SetUp() override {
    for (const char* f : {"MAIN.PAS", "GREET.PAS", "COUNTER.PAS"}) fs::copy_file(Fixtures() + "/" + f, dir.file(f));
  }
  zyktest::RunResult Zyk(const std::string& args) {
    return RunCommand("cd " + dir.path() + " && PATH=" + zyktest::BinDir() + ":$PATH zyk " + args);
  }
  zyktest::RunResult RunProgram() { return RunCommand("cd " + dir.path() + " && ./MAIN.EXE < /dev/null"); }
};

// The compiler lists every file it compiles, one per line.
bool Compiled(const zyktest::RunResult& r, const std::string& file) {
  return r.output.find(file + "\n") != std::string::npos;
}

TEST_F(UnitsBuild, FromACleanDirectoryAndAgainWithCurrentUnitFiles) {
  auto first = Zyk("-Bx main.pas");
  ASSERT_EQ(first.exitCode, 0) << first.output;
  for (const char* f : {"MAIN.PAS", "GREET.PAS", "COUNTER.PAS"}) EXPECT_TRUE(Compiled(first, f)) << first.output;
  for (const char* f : {"GREET.ZYK", "COUNTER.ZYK", "MAIN.EXE"}) ASSERT_TRUE(fs::exists(dir.file(f))) << f << first.output;
  const std::string expected = zyktest::ReadFile(Fixtures() + "/MAIN.out");
  auto run = RunProgram();
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.output, expected);

  // Sources older than their unit files: the units are loaded.
  for (const char* f : {"MAIN.PAS", "GREET.PAS", "COUNTER.PAS"})
    fs::last_write_time(dir.file(f), fs::file_time_type::clock::now() - std::chrono::seconds(60));
  fs::remove(dir.file("MAIN.EXE"));
  auto second = Zyk("-Bx main.pas");
  ASSERT_EQ(second.exitCode, 0) << second.output;
  EXPECT_TRUE(Compiled(second, "MAIN.PAS")) << second.output;
  EXPECT_FALSE(Compiled(second, "GREET.PAS")) << second.output;
  EXPECT_FALSE(Compiled(second, "COUNTER.PAS")) << second.output;
  EXPECT_FALSE(Compiled(second, "SYSTEM.PAS")) << second.output;
  ASSERT_TRUE(fs::exists(dir.file("MAIN.EXE"))) << second.output;
  run = RunProgram();
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.output, expected);
}

// A damaged unit file stops the build with a clear message.
TEST_F(UnitsBuild, DamagedUnitFileIsReported) {
  ASSERT_EQ(Zyk("-Bx main.pas").exitCode, 0);
  for (const char* f : {"MAIN.PAS", "GREET.PAS", "COUNTER.PAS"})
    fs::last_write_time(dir.file(f), fs::file_time_type::clock::now() - std::chrono::seconds(60));
  std::string unit = zyktest::ReadFile(dir.file("GREET.ZYK"));
  zyktest::WriteFile(dir.file("GREET.ZYK"), unit.substr(0, unit.size() / 2));
  auto r = Zyk("main.pas");
  EXPECT_EQ(r.exitCode, 1) << r.output;
  EXPECT_NE(r.output.find("Error: Unit file ./GREET.ZYK is damaged or truncated"), std::string::npos) << r.output;
}

}  // namespace
