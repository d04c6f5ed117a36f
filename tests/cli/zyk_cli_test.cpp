// The zyk program as a user meets it: usage, credits, and the messages and
// exit codes of a run that cannot start.
#include <gtest/gtest.h>

#include <filesystem>

#include "ZYK_host.h"
#include "ZYK_opts.h"
#include "test_support.h"

namespace {

using zyktest::RunCommand;

// Runs the built zyk program through a shell and checks its exit code and the end of its output.
// Tests work in temporary directories, and the command prefix decides which configuration is
// found: a ZYK.INI written there, or the one beside the program through PATH. Failures before
// compiling give exit code 1, while an error on a source line gives 75.
std::string Zyk() { return zyktest::BinDir() + "/zyk"; }

// The array ends with a null pointer. Its text is in code page 437 and must be converted before it
// can match the program's UTF-8 output.
std::string Lines(const char* const* lines) {
  std::string s;
  for (; *lines; ++lines) s += zyk::host::Cp437ToUtf8(*lines) + "\n";
  return s;
}

// The size test comes first, since the unsigned subtraction would wrap for a tail longer than the
// output.
bool EndsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

TEST(ZykCliTest, NoArgumentsPrintsTheUsage) {
  auto r = RunCommand(Zyk());
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_TRUE(EndsWith(r.output, Lines(zyk::UsageText))) << r.output;
  // Searching backwards from position 0 can match only at the start, so this tests a prefix.
  EXPECT_EQ(r.output.rfind("ZYK ", 0), 0u);
  EXPECT_NE(r.output.find("\nCPU: "), std::string::npos);
}

TEST(ZykCliTest, UsageAndCreditsOptions) {
  zyktest::TempDir dir;
  std::string in = "cd " + dir.path() + " && PATH=" + zyktest::BinDir() + ":$PATH ";
  auto usage = RunCommand(in + Zyk() + " -?");
  EXPECT_EQ(usage.exitCode, 0);
  EXPECT_TRUE(EndsWith(usage.output, Lines(zyk::UsageText))) << usage.output;
  EXPECT_NE(usage.output.find("\nTarget: LINUX\n"), std::string::npos) << usage.output;
  auto credits = RunCommand(in + Zyk() + " -I");
  EXPECT_EQ(credits.exitCode, 0);
  EXPECT_TRUE(EndsWith(credits.output, Lines(zyk::CreditsText))) << credits.output;
}

TEST(ZykCliTest, FailuresBeforeCompiling) {
  zyktest::TempDir dir;
  // Without the ZYK variable and with only system directories in PATH, the ZYK.INI beside the
  // program stays out of reach, though the program itself is started by its full name.
  std::string isolated = "cd " + dir.path() + " && env -u ZYK PATH=/usr/bin:/bin ";
  std::string configured = "cd " + dir.path() + " && PATH=" + zyktest::BinDir() + ":$PATH ";
  struct Case {
    std::string command;
    int code;
    std::string tail;
  };
  // Each tail starts with a newline, so the message must stand on a line of its own and be the
  // last thing printed.
  const Case cases[] = {
      {isolated + Zyk() + " prog", 1, "\n\xE2\x96\xA0 Error: ZYK.INI not found\n"},
      {configured + Zyk() + " -O2", 1, "\n\xE2\x96\xA0 Error: missing filename\n"},
      {configured + Zyk() + " -Oz prog", 1, "\n\xE2\x96\xA0 Error: -O1..9, D, P, X required\n"},
  };
  for (const Case& c : cases) {
    auto r = RunCommand(c.command);
    EXPECT_EQ(r.exitCode, c.code) << c.command << "\n" << r.output;
    EXPECT_TRUE(EndsWith(r.output, c.tail)) << c.command << "\n" << r.output;
  }
}

TEST(ZykCliTest, MissingDefinitionFile) {
  zyktest::TempDir dir;
  zyktest::WriteFile(dir.file("ZYK.INI"), "[TARGET T]\nASMDEF=NOPE.DEF\n[COMPILER]\nTARGET=T\n");
  // No source called prog exists here either; the expected message shows that the definition file
  // is missed first.
  auto r = RunCommand("cd " + dir.path() + " && " + Zyk() + " prog");
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_TRUE(EndsWith(r.output, "\xE2\x96\xA0 Error: Assembler definition file (NOPE.DEF) not found\n")) << r.output;
}

TEST(ZykCliTest, UnknownObjectFormat) {
  zyktest::TempDir dir;
  std::filesystem::copy_file(zyktest::BinDir() + "/NASM.def", dir.file("NASM.def"));
  // The definition file is a valid copy, which leaves the OBJECT value as the cause of the
  // failure.
  zyktest::WriteFile(dir.file("ZYK.INI"), "[TARGET T]\nSYSTEMUNIT=SYSTEM.PAS\nASMDEF=NASM.def\nOBJECT=COFF\n"
                                          "[COMPILER]\nTARGET=T\n");
  zyktest::WriteFile(dir.file("P.PAS"), "begin\nend.\n");
  auto r = RunCommand("cd " + dir.path() + " && PATH=" + zyktest::BinDir() + ":$PATH " + Zyk() + " P.PAS");
  EXPECT_EQ(r.exitCode, 1) << r.output;
  EXPECT_TRUE(EndsWith(r.output, "\xE2\x96\xA0 Error: Object format COFF not supported (OBJECT=ELF32 or none)\n"))
      << r.output;
}

TEST(ZykCliTest, FailingBuildCommandStopsTheBuildAndFails) {
  zyktest::TempDir dir;
  // A copy of the definition file: ASMDEF holds at most 31 characters, too
  // few for the full name of the one in a deep build directory.
  std::filesystem::copy_file(zyktest::BinDir() + "/NASM.def", dir.file("NASM.def"));
  // The assembler command does nothing but exit with 3, and the linker command would create
  // LINKED. The expected message shows $NAME replaced by P.
  zyktest::WriteFile(dir.file("ZYK.INI"), "[TARGET T]\nSYSTEMUNIT=SYSTEM.PAS\nASMDEF=NASM.def\n"
                                          "ASSEMBLER='sh -c \"exit 3\" $NAME.ASM'\n"
                                          "LINKER='touch LINKED $NAMELIST'\n[COMPILER]\nTARGET=T\n");
  zyktest::WriteFile(dir.file("P.PAS"), "begin\nend.\n");
  auto r = RunCommand("cd " + dir.path() + " && PATH=" + zyktest::BinDir() + ":$PATH " + Zyk() + " -Bx P.PAS");
  // The command's own code 3 appears only in the message; zyk itself ends with 1.
  EXPECT_EQ(r.exitCode, 1) << r.output;
  EXPECT_TRUE(EndsWith(r.output, "\xE2\x96\xA0 Error: Build command failed (exit code 3): sh -c \"exit 3\" P.ASM\n"))
      << r.output;
  // The linker command comes after the failed one, so its file must not exist.
  EXPECT_FALSE(std::filesystem::exists(dir.file("LINKED")));
}

// Where the compiler writes the object itself, an instruction of an asm
// block that the encoder does not know stops the compilation at its line;
// the NASM route hands the same block to NASM.
TEST(ZykCliTest, InstructionTheEncoderDoesNotKnow) {
  zyktest::TempDir dir;
  // The instruction is on the fourth line of this text, the line number the message must give.
  zyktest::WriteFile(dir.file("P.PAS"), "program p;\nbegin\n  asm\n    pfadd mm0, mm1\n  end;\nend.\n");
  const std::string in = "cd " + dir.path() + " && PATH=" + zyktest::BinDir() + ":$PATH ";
  auto own = RunCommand(in + Zyk() + " P.PAS");
  EXPECT_EQ(own.exitCode, 75) << own.output;
  EXPECT_TRUE(EndsWith(own.output, "P.PAS (Line: 4) - Error: Instruction form not known to the object writer: "
                                   "pfadd mm0, mm1.\n"))
      << own.output;
  // The failed compilation must leave no object file behind.
  EXPECT_FALSE(std::filesystem::exists(dir.file("P.o")));

  std::filesystem::copy_file(zyktest::BinDir() + "/NASM.def", dir.file("NASM.def"));
  std::string ini = zyktest::ReadFile(zyktest::BinDir() + "/ZYK.INI");
  // Switches the configuration to the NASM target by replacing the last match, 12 being the length
  // of "TARGET=LINUX". If the shipped ZYK.INI no longer held that text, rfind would return npos
  // and replace would throw.
  ini.replace(ini.rfind("TARGET=LINUX"), 12, "TARGET=LINUXNASM");
  zyktest::WriteFile(dir.file("ZYK.INI"), ini);
  auto nasm = RunCommand(in + Zyk() + " P.PAS");
  EXPECT_EQ(nasm.exitCode, 0) << nasm.output;
  // The instruction must reach the assembly file with its operands unchanged, separated from the
  // mnemonic by a tab.
  EXPECT_NE(zyktest::ReadFile(dir.file("P.ASM")).find("pfadd\tmm0, mm1"), std::string::npos);
}

}  // namespace
