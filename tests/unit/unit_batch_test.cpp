// The batch file after a real compilation: the units of the global list in
// order, lines only for the units compiled in this run, and the real names
// of the files on a case-sensitive file system.
#include <gtest/gtest.h>

#include <filesystem>

#include "ZYK_batch.h"
#include "ZYK_unit.h"
#include "symb_fixture.h"

using namespace zyk;
using symbtest::Compiler;

namespace {

namespace fs = std::filesystem;

const char* const kUnitC = "unit C;\ninterface\nvar cv: Byte;\nimplementation\nend.\n";
const char* const kUnitA = "unit A;\ninterface\nvar av: Byte;\nimplementation\nend.\n";
const char* const kProgram = "program P;\nuses A, C;\nbegin av := cv end.\n";

void Stamp(const std::string& file, int seconds) {
  fs::last_write_time(file, fs::file_time_type::clock::now() + std::chrono::seconds(seconds));
}

// A target whose tool line takes the first compiled unit and the result.
class BatchAfterCompile : public ::testing::Test {
 protected:
  Compiler run;
  configrec saved = Cfg.config;
  fs::path cwd = fs::current_path();

  void SetUp() override {
    Cfg.config.target = "T";
    Cfg.config.comment = "test target";
    Cfg.config.assembler = "asm $NAME.ASM";
    Cfg.config.linker = "link $NAMELIST";
    Cfg.config.tool = "tool $NAME.ASM $RESULT";
  }
  void TearDown() override {
    fs::current_path(cwd);
    std::string systemunit = Cfg.config.systemunit;
    Cfg.config = saved;
    Cfg.config.systemunit = systemunit;
  }
  // C.BAT written in the compilation's directory, as lines.
  std::vector<std::string> Batch() {
    fs::current_path(run.dir.path());
    CreateBatchFile(run.name);
    std::vector<std::string> lines;
    std::string text = zyktest::ReadFile(run.dir.file("C.BAT"));
    for (size_t at = 0, end; at < text.size(); at = end + 1) {
      end = text.find('\n', at);
      lines.push_back(text.substr(at, end - at));
    }
    return lines;
  }
  std::string In(const std::string& file) const { return run.dir.file(file); }
};

TEST_F(BatchAfterCompile, CompiledAndLoadedUnits) {
  run.Write("A.PAS", kUnitA);
  run.Write("C.PAS", kUnitC);
  ASSERT_TRUE(run.Compile(kProgram)) << run.sink.first.message;
  // C and the system unit are current now, A is not.
  for (const char* u : {"SYSTEM", "C"}) {
    Stamp(In(std::string(u) + ".PAS"), -20);
    Stamp(In(std::string(u) + ".ZYK"), -10);
  }
  Stamp(In("A.ZYK"), -20);
  ASSERT_TRUE(run.Compile(kProgram)) << run.sink.first.message;
  EXPECT_FALSE(Compiler::Global("A")->loaded);
  const std::vector<std::string> expected = {
      "@ECHO OFF",
      "REM  Batch file to compile: _P",
      "REM  Target: test target (T)",
      "asm " + In("TEST") + ".ASM",
      "tool " + In("A") + ".ASM $RESULT",
      "link " + In("TEST") + " " + In("SYSTEM") + " " + In("A") + " " + In("C"),
      "tool " + In("A") + ".ASM " + In("TEST"),
  };
  EXPECT_EQ(Batch(), expected);
}

TEST_F(BatchAfterCompile, OnlyLoadedUnitsGiveNoUnitLines) {
  run.Write("A.PAS", kUnitA);
  run.Write("C.PAS", kUnitC);
  ASSERT_TRUE(run.Compile(kProgram)) << run.sink.first.message;
  for (const char* u : {"SYSTEM", "C", "A"}) {
    Stamp(In(std::string(u) + ".PAS"), -20);
    Stamp(In(std::string(u) + ".ZYK"), -10);
  }
  ASSERT_TRUE(run.Compile(kProgram)) << run.sink.first.message;
  const std::vector<std::string> expected = {
      "@ECHO OFF",
      "REM  Batch file to compile: _P",
      "REM  Target: test target (T)",
      "asm " + In("TEST") + ".ASM",
      "link " + In("TEST") + " " + In("SYSTEM") + " " + In("A") + " " + In("C"),
      "tool $NAME.ASM " + In("TEST"),
  };
  EXPECT_EQ(Batch(), expected);
}

// The compiler upper-cases the names it computes; the tools get the files
// as they are on disk: the real directory, the created output names.
TEST_F(BatchAfterCompile, NamesAreTheRealOnesOnDisk) {
  fs::create_directory(In("Src"));
  run.Write("Src/util.pas", "unit Util;\ninterface\nvar u: Byte;\nimplementation\nend.\n");
  run.Write("Src/hello.pas", "program Hello;\nuses Util;\nbegin u := 1 end.\n");
  ::setenv("ZYK", In("Src").c_str(), 1);
  fs::copy_file(In("SYSTEM.PAS"), In("Src/SYSTEM.PAS"));
  Cfg.config.tool = "";
  std::string name = In("src/HELLO");
  ResetCompiler();
  init();
  ASSERT_NO_THROW(Compile(name)) << run.sink.first.message;
  run.name = name;
  const std::vector<std::string> batch = Batch();
  ASSERT_EQ(batch.size(), 5u);
  EXPECT_EQ(batch[3], "asm " + In("Src/HELLO") + ".ASM");
  EXPECT_EQ(batch[4], "link " + In("Src/HELLO") + " " + In("Src/SYSTEM") + " " + In("Src/UTIL"));
  for (const char* f : {"Src/HELLO.ASM", "Src/UTIL.ASM", "Src/SYSTEM.ASM"}) EXPECT_TRUE(fs::exists(In(f))) << f;
}

}  // namespace
