// End-to-end: a program of several units built with `zyk -Bx` from a clean
// directory, and built again when every unit file is current (then only the
// program itself is compiled and the units are linked from their objects).
// Fixtures: units/MAIN.PAS, USE.PAS and SHARED.PAS with their units and
// expected outputs (checked against Free Pascal).
#include <gtest/gtest.h>

#include <filesystem>

#include "test_support.h"

namespace {

namespace fs = std::filesystem;
using zyktest::RunCommand;

std::string Fixtures() { return zyktest::SourceDir() + "/tests/e2e/units"; }

class UnitsBuild : public ::testing::Test {
 public:
  zyktest::TempDir dir;
  void SetUp() override {
    for (const char* f : {"MAIN.PAS", "GREET.PAS", "COUNTER.PAS", "SHARED.PAS", "WORDS.PAS", "USE.PAS", "SHAPES.PAS",
                          "FILEUSE.PAS", "RECFILE.PAS", "SETUSE.PAS", "CHARSETS.PAS",
                          "PROCUSE.PAS", "PROCS.PAS", "ZOO.PAS", "ANIMALS.PAS",
                          "INITORD.PAS", "INITA.PAS", "INITB.PAS", "INITC.PAS", "ENUMUSE.PAS", "PALETTE.PAS",
                          "QUALUSE.PAS", "QUALA.PAS", "QUALB.PAS", "ARRUSE.PAS", "ARRUTIL.PAS",
                          "NESTUSE.PAS", "NESTU.PAS"})
      fs::copy_file(Fixtures() + "/" + f, dir.file(f));
  }
  zyktest::RunResult Zyk(const std::string& args) {
    return RunCommand("cd " + dir.path() + " && PATH=" + zyktest::BinDir() + ":$PATH zyk " + args);
  }
  zyktest::RunResult RunProgram(const std::string& name = "MAIN") {
    return RunCommand("cd " + dir.path() + " && ./" + name + ".EXE < /dev/null");
  }
};

// The compiler lists every file it compiles, one per line.
bool Compiled(const zyktest::RunResult& r, const std::string& file) {
  return r.output.find(file + "\n") != std::string::npos;
}

// Builds `program` with -Bx from a clean directory, runs it, then builds it
// again with every source older than its unit file: only the program is
// compiled, the units are loaded and linked from the objects of the first
// build, and the program prints the same.
void BuildTwice(UnitsBuild& t, const std::string& program, const std::vector<std::string>& units) {
  const std::string source = program + ".PAS";
  auto first = t.Zyk("-Bx " + source);
  ASSERT_EQ(first.exitCode, 0) << first.output;
  EXPECT_TRUE(Compiled(first, source)) << first.output;
  for (const std::string& u : units) {
    EXPECT_TRUE(Compiled(first, "./" + u + ".PAS")) << first.output;
    ASSERT_TRUE(fs::exists(t.dir.file(u + ".ZYK"))) << u << first.output;
  }
  ASSERT_TRUE(fs::exists(t.dir.file(program + ".EXE"))) << first.output;
  const std::string expected = zyktest::ReadFile(Fixtures() + "/" + program + ".out");
  auto run = t.RunProgram(program);
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.output, expected);
  const auto unitObject = fs::last_write_time(t.dir.file(units.front() + ".o"));

  for (const std::string& u : units)
    fs::last_write_time(t.dir.file(u + ".PAS"), fs::file_time_type::clock::now() - std::chrono::seconds(60));
  fs::last_write_time(t.dir.file(source), fs::file_time_type::clock::now() - std::chrono::seconds(60));
  fs::remove(t.dir.file(program + ".EXE"));
  auto second = t.Zyk("-Bx " + source);
  ASSERT_EQ(second.exitCode, 0) << second.output;
  EXPECT_TRUE(Compiled(second, source)) << second.output;
  for (const std::string& u : units) EXPECT_FALSE(Compiled(second, "./" + u + ".PAS")) << second.output;
  EXPECT_EQ(second.output.find("SYSTEM.PAS"), std::string::npos) << second.output;
  ASSERT_TRUE(fs::exists(t.dir.file(program + ".EXE"))) << second.output;
  EXPECT_EQ(fs::last_write_time(t.dir.file(units.front() + ".o")), unitObject);  // linked, not assembled again
  run = t.RunProgram(program);
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.output, expected);
}

// Variables, constants, an enumeration, initialization parts, an inline
// routine, and a unit carried in another unit's file (Greet's interface
// uses Counter).
TEST_F(UnitsBuild, FromACleanDirectoryAndAgainWithCurrentUnitFiles) { BuildTwice(*this, "MAIN", {"GREET", "COUNTER"}); }

// Objects with virtual methods, a pointer to an object, a typed constant,
// overloaded functions.
TEST_F(UnitsBuild, ObjectsTypedConstantsAndOverloadsAcrossUnitFiles) { BuildTwice(*this, "USE", {"SHAPES"}); }

// Units found in a directory whose name holds blanks, quotes and a command
// substitution: the names reach the tools whole and run nothing.
// A file-of-record type and routines taking it, from a unit file.
TEST_F(UnitsBuild, TypedFilesAcrossUnitFiles) { BuildTwice(*this, "FILEUSE", {"RECFILE"}); }

// Set types, typed set constants and set parameters from a unit file.
TEST_F(UnitsBuild, SetsAcrossUnitFiles) { BuildTwice(*this, "SETUSE", {"CHARSETS"}); }

// Procedural types, variables and fields of them, and calls through them,
// from a unit file.
TEST_F(UnitsBuild, ProceduralTypesAcrossUnitFiles) { BuildTwice(*this, "PROCUSE", {"PROCS"}); }

// Children of an object type of a unit, in the unit and in the program:
// inherited fields and methods, overrides, inherited calls and virtual
// calls through parent pointers, with the parent from a unit file.
TEST_F(UnitsBuild, InheritanceAcrossUnitFiles) { BuildTwice(*this, "ZOO", {"ANIMALS"}); }

// Overloads and methods of a unit with nested routines of the same name,
// results set through Result and EXIT(value), and selectors on the results
// of the unit's functions and methods.
TEST_F(UnitsBuild, NestedRoutinesAndResultsAcrossUnitFiles) { BuildTwice(*this, "NESTUSE", {"NESTU"}); }

// Each unit initialises once, after every unit it uses in its interface or
// implementation, whether compiled in this run or linked from its file.
TEST_F(UnitsBuild, UnitsInitialiseAfterTheUnitsTheyUse) { BuildTwice(*this, "INITORD", {"INITA", "INITB", "INITC"}); }

// An enumeration of a unit written by its names, by the unit and by the
// program, whose name tables come from the unit file the second time.
TEST_F(UnitsBuild, EnumerationNamesAcrossUnitFiles) { BuildTwice(*this, "ENUMUSE", {"PALETTE"}); }

// Unit names qualify their interfaces' identifiers, hidden or not, also
// for QualB, which the second build reaches only inside QualA's file.
TEST_F(UnitsBuild, UnitNamesQualifyTheirIdentifiers) { BuildTwice(*this, "QUALUSE", {"QUALA", "QUALB"}); }

// Open array parameters of a unit's routines (static arrays, constructors,
// string literals for an array of Char), with the unit from its file too.
TEST_F(UnitsBuild, OpenArraysAcrossUnitFiles) { BuildTwice(*this, "ARRUSE", {"ARRUTIL"}); }

TEST_F(UnitsBuild, UnitDirectoryWithShellCharacters) {
  const std::string lib = dir.file("lib $(touch PWNED) it's");
  fs::create_directory(lib);
  for (const char* f : {"GREET.PAS", "COUNTER.PAS"}) fs::rename(dir.file(f), lib + "/" + f);
  std::string quoted = "'";
  for (char c : lib) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  auto built = Zyk("-Bx main.pas");
  EXPECT_NE(built.exitCode, 0);  // the units are not found without ZYK
  built = RunCommand("cd " + dir.path() + " && ZYK=" + quoted + "' PATH=" + zyktest::BinDir() + ":$PATH zyk -Bx main.pas");
  ASSERT_EQ(built.exitCode, 0) << built.output;
  EXPECT_TRUE(fs::exists(lib + "/GREET.ZYK"));
  EXPECT_FALSE(fs::exists(dir.file("PWNED")));
  EXPECT_FALSE(fs::exists(lib + "/PWNED"));
  auto run = RunProgram();
  EXPECT_EQ(run.output, zyktest::ReadFile(Fixtures() + "/MAIN.out"));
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

// The program uses the same literal as a unit compiled in the same run: each
// module must carry its own copy, since one module's data is not another's.
TEST_F(UnitsBuild, LiteralsOfAUnitCompiledInTheSameRunAreNotShared) {
  auto built = Zyk("-Bx shared.pas");
  ASSERT_EQ(built.exitCode, 0) << built.output;
  ASSERT_TRUE(fs::exists(dir.file("SHARED.EXE"))) << built.output;
  auto run = RunProgram("SHARED");
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.output, zyktest::ReadFile(Fixtures() + "/SHARED.out"));
}

// A unit named on the command line gets its own unit file, which a program
// then loads without compiling the unit again.
TEST_F(UnitsBuild, UnitCompiledByItselfWritesItsUnitFile) {
  fs::last_write_time(dir.file("SHAPES.PAS"), fs::file_time_type::clock::now() - std::chrono::seconds(60));
  auto unit = Zyk("shapes.pas");
  ASSERT_EQ(unit.exitCode, 0) << unit.output;
  EXPECT_TRUE(fs::exists(dir.file("SHAPES.ZYK"))) << unit.output;
  EXPECT_FALSE(fs::exists(dir.file(".ZYK"))) << unit.output;
  auto program = Zyk("-Bx use.pas");
  ASSERT_EQ(program.exitCode, 0) << program.output;
  EXPECT_FALSE(Compiled(program, "./SHAPES.PAS")) << program.output;
  EXPECT_EQ(RunProgram("USE").output, zyktest::ReadFile(Fixtures() + "/USE.out"));
}

}  // namespace
