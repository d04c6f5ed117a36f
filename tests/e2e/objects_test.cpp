// End-to-end: the object file the compiler writes itself (target LINUX)
// against the object NASM makes from the compiler's own .ASM, compared by
// tools/objcompare.sh (objdump -d -r -t: every instruction byte, relocation
// and symbol), for every corpus program at the levels programs_test runs,
// for the system unit and for programs of several units; and objects of
// both kinds linked into one program.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "test_support.h"

namespace {

namespace fs = std::filesystem;
using zyktest::RunCommand;

std::string InDir(const zyktest::TempDir& dir) {
  return "cd " + dir.path() + " && PATH=" + zyktest::BinDir() + ":$PATH ";
}

// Compares NAME.o with NASM's object of NAME.ASM in `dir`.
void ExpectSameObject(const zyktest::TempDir& dir, const std::string& name) {
  ASSERT_TRUE(fs::exists(dir.file(name + ".o"))) << name;
  auto cmp = RunCommand(InDir(dir) + "timeout 60 " + zyktest::SourceDir() + "/tools/objcompare.sh " + name + ".o " +
                        name + ".ASM");
  EXPECT_EQ(cmp.exitCode, 0) << cmp.output;
  EXPECT_EQ(cmp.output, "");
}

struct Level {
  const char* option;
  const char* label;
};
void PrintTo(const Level& l, std::ostream* os) { *os << l.label; }

class ObjectTest : public ::testing::TestWithParam<std::tuple<std::string, Level>> {};

TEST_P(ObjectTest, SameAsNasmsObject) {
  const auto& [path, level] = GetParam();
  const std::string name = fs::path(path).filename().string();
  zyktest::TempDir dir;
  fs::copy_file(zyktest::SourceDir() + "/tests/e2e/" + path + ".PAS", dir.file(name + ".PAS"));
  auto built = RunCommand(InDir(dir) + "timeout 120 zyk " + level.option + " " + name + ".PAS");
  ASSERT_EQ(built.exitCode, 0) << built.output;
  ExpectSameObject(dir, name);
}

std::string CaseName(const ::testing::TestParamInfo<ObjectTest::ParamType>& info) {
  std::string name = std::get<0>(info.param) + "_" + std::get<1>(info.param).label;
  std::replace(name.begin(), name.end(), '/', '_');
  return name;
}

INSTANTIATE_TEST_SUITE_P(Programs, ObjectTest,
                         ::testing::Combine(::testing::ValuesIn(zyktest::E2eCorpus({"programs", "fpc"})),
                                            ::testing::Values(Level{"", "Odefault"}, Level{"-Ox", "Omax"},
                                                              Level{"-Ox -OpPent -A1", "OmaxPentiumA1"},
                                                              Level{"-Dl", "LineComments"})),
                         CaseName);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(ObjectTest);

TEST(Objects, SystemUnitSameAsNasmsObject) {
  zyktest::TempDir dir;
  fs::copy_file(zyktest::SourceDir() + "/rtl/SYSTEM.PAS", dir.file("SYSTEM.PAS"));
  auto built = RunCommand(InDir(dir) + "timeout 120 zyk -Cs");
  ASSERT_EQ(built.exitCode, 0) << built.output;
  ExpectSameObject(dir, "SYSTEM");
}

// Raw assembler lines ({$AD+}) reach the object through the text reader:
// instructions, labels, data and a jump back over them.
TEST(Objects, RawAssemblerLinesSameAsNasmsObject) {
  zyktest::TempDir dir;
  zyktest::WriteFile(dir.file("RAW.PAS"),
                     "program raw;\nvar x: LongInt;\nbegin\n{$AD+}\n  asm\n"
                     "      mov eax, 5\n"
                     "rawloop:\n"
                     "      add dword [_X], eax\n"
                     "      lea ecx, [eax + eax * 2 + 7]\n"
                     "      dec eax\n"
                     "      jnz rawloop\n"
                     "      jmp short rawdone\n"
                     "      db 1, 2, 'ab'\n"
                     "rawdone: fild dword [_X]\n"
                     "      fstp st0\n"
                     "  end;\n{$AD-}\n  writeln(x)\nend.\n");
  auto built = RunCommand(InDir(dir) + "timeout 120 zyk -Bx RAW.PAS");
  ASSERT_EQ(built.exitCode, 0) << built.output;
  ExpectSameObject(dir, "RAW");
  auto run = RunCommand("cd " + dir.path() + " && ./RAW.EXE < /dev/null");
  EXPECT_EQ(run.output, "15\n");

  // A raw line the encoder does not know is an error at its own line.
  zyktest::WriteFile(dir.file("BAD.PAS"), "begin\n{$AD+}\n  asm\n      nop\n      pfadd mm0, mm1\n  end;\nend.\n");
  auto bad = RunCommand(InDir(dir) + "timeout 120 zyk BAD.PAS");
  EXPECT_EQ(bad.exitCode, 75) << bad.output;
  EXPECT_NE(bad.output.find("BAD.PAS (Line: 5) - Error: Instruction form not known to the object writer: "
                            "pfadd mm0, mm1."),
            std::string::npos)
      << bad.output;
}

std::string UnitFixtures() { return zyktest::SourceDir() + "/tests/e2e/units"; }

void CopyUnitFixtures(const zyktest::TempDir& dir) {
  for (const char* f : {"MAIN.PAS", "GREET.PAS", "COUNTER.PAS", "SHARED.PAS", "WORDS.PAS", "USE.PAS", "SHAPES.PAS"})
    fs::copy_file(UnitFixtures() + "/" + f, dir.file(f));
}

TEST(Objects, UnitObjectsSameAsNasmsObjects) {
  zyktest::TempDir dir;
  CopyUnitFixtures(dir);
  for (const char* program : {"MAIN", "USE", "SHARED"}) {
    auto built = RunCommand(InDir(dir) + "timeout 120 zyk " + program + ".PAS");
    ASSERT_EQ(built.exitCode, 0) << built.output;
  }
  for (const char* name : {"MAIN", "GREET", "COUNTER", "USE", "SHAPES", "SHARED", "WORDS"}) ExpectSameObject(dir, name);
}

// ZYK.INI of the build with another target selected.
void SelectTarget(const zyktest::TempDir& dir, const std::string& target) {
  std::string ini = zyktest::ReadFile(zyktest::BinDir() + "/ZYK.INI");
  ini.replace(ini.rfind("TARGET=LINUX"), 12, "TARGET=" + target);
  zyktest::WriteFile(dir.file("ZYK.INI"), ini);
}

// The units assembled by one route, the program by the other: GNU ld links
// the objects together and the program prints what it should.
TEST(Objects, OwnObjectsLinkWithNasmsObjects) {
  for (const auto& [units, program] : {std::pair{"LINUXNASM", "LINUX"}, std::pair{"LINUX", "LINUXNASM"}}) {
    zyktest::TempDir dir;
    CopyUnitFixtures(dir);
    fs::copy_file(zyktest::BinDir() + "/NASM.def", dir.file("NASM.def"));
    SelectTarget(dir, units);
    for (const char* unit : {"GREET", "COUNTER"}) {
      auto built = RunCommand(InDir(dir) + "timeout 120 zyk " + unit + ".PAS");
      ASSERT_EQ(built.exitCode, 0) << built.output;
    }
    if (std::string(units) == "LINUXNASM") {
      for (const char* unit : {"GREET", "COUNTER"}) {
        ASSERT_FALSE(fs::exists(dir.file(std::string(unit) + ".o"))) << "NASM's route leaves it to zyklink";
        ASSERT_EQ(RunCommand(InDir(dir) + "nasm -f elf32 -o " + unit + ".o " + unit + ".ASM").exitCode, 0);
      }
    }
    for (const char* f : {"GREET.PAS", "COUNTER.PAS", "MAIN.PAS"})
      fs::last_write_time(dir.file(f), fs::file_time_type::clock::now() - std::chrono::seconds(60));
    SelectTarget(dir, program);
    auto built = RunCommand(InDir(dir) + "timeout 120 zyk -Bx MAIN.PAS");
    ASSERT_EQ(built.exitCode, 0) << built.output;
    EXPECT_EQ(built.output.find("GREET.PAS"), std::string::npos) << "the unit is loaded, not compiled";
    auto run = RunCommand("cd " + dir.path() + " && ./MAIN.EXE < /dev/null");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.output, zyktest::ReadFile(UnitFixtures() + "/MAIN.out")) << units << " units, " << program;
  }
}

}  // namespace
