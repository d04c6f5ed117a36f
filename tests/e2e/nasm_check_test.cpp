// Every assembly file the end-to-end corpus makes must be accepted by NASM
// without a single error or warning: each program of programs/ and fpc/ at
// each option set of the run and object tests, the programs of units/ with
// the units they compile, those of crt/, and the precompiled system and Crt
// units. NASM is asked for every
// warning it knows; the file's own header switches off the one it means to.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "test_support.h"

namespace {

namespace fs = std::filesystem;
using zyktest::RunCommand;

const char* const kOptionSets[] = {"", "-O2", "-Ox", "-OpPent -A1", "-Ox -OpPent -A1", "-Dl"};

// NASM's report on one file: empty when it assembles cleanly.
std::string Assemble(const std::string& asmFile) {
  const std::string dir = fs::path(asmFile).parent_path().string() + "/";
  // The object goes next to the source: NASM deletes its output file when it
  // fails, which must never be /dev/null.
  auto r = RunCommand("timeout 60 nasm -f elf32 -w+all -I " + dir + " -o " + asmFile + ".o " + asmFile);
  if (r.exitCode == 0 && r.output.empty()) return "";
  return asmFile + " (exit " + std::to_string(r.exitCode) + "):\n" + r.output;
}

class NasmCheck : public ::testing::TestWithParam<std::string> {};

TEST_P(NasmCheck, EveryGeneratedFileAssemblesCleanly) {
  const std::string path = GetParam();
  const fs::path source = zyktest::SourceDir() + "/tests/e2e/" + path + ".PAS";
  const bool units = fs::path(path).parent_path() == "units";
  for (const char* options : kOptionSets) {
    zyktest::TempDir dir;
    if (units) {
      for (const auto& e : fs::directory_iterator(source.parent_path()))
        if (e.path().extension() == ".PAS") fs::copy_file(e.path(), dir.file(e.path().filename().string()));
    } else {
      fs::copy_file(source, dir.file(source.filename().string()));
    }
    auto built = RunCommand("cd " + dir.path() + " && PATH=" + zyktest::BinDir() + ":$PATH timeout 60 zyk " +
                            options + " " + source.filename().string());
    ASSERT_EQ(built.exitCode, 0) << options << "\n" << built.output;
    int files = 0;
    for (const auto& e : fs::directory_iterator(dir.path())) {
      if (e.path().extension() != ".ASM") continue;
      ++files;
      EXPECT_EQ(Assemble(e.path().string()), "") << options;
    }
    EXPECT_GT(files, 0) << options;
  }
}

std::string TestName(const ::testing::TestParamInfo<std::string>& info) {
  std::string n = info.param;
  std::replace(n.begin(), n.end(), '/', '_');
  return n;
}

INSTANTIATE_TEST_SUITE_P(Corpus, NasmCheck, ::testing::ValuesIn(zyktest::E2eCorpus({"programs", "fpc", "units"}, ".out")), TestName);
// The Crt programs are run in tmux and have no .out.
INSTANTIATE_TEST_SUITE_P(Crt, NasmCheck, ::testing::ValuesIn(zyktest::E2eCorpus({"crt"})), TestName);

TEST(NasmCheckSystem, PrecompiledUnitsAssembleCleanly) {
  for (const char* unit : {"/SYSTEM.ASM", "/CRT.ASM"}) {
    const std::string file = zyktest::BinDir() + unit;
    ASSERT_TRUE(fs::exists(file)) << file;
    EXPECT_EQ(Assemble(file), "");
  }
}

}  // namespace
