// Inline assembler end to end: a program whose asm blocks (a statement with
// a local loop label, a var parameter reached through its slot, record
// fields, an ASSEMBLER function, a method's parameter and field, fields
// inside WITH) compute the values it prints, compiled by zyk with the system
// unit, assembled by nasm, linked by ld and run.
#include <gtest/gtest.h>

#include <filesystem>

#include "test_support.h"

namespace {

namespace fs = std::filesystem;
using zyktest::RunCommand;

constexpr const char* kProgram = R"(program AsmRun;
type TPair = record a, b: LongInt end;
  TCounter = object n: LongInt; procedure Add(k: LongInt); end;
var Total: LongInt; Pair: TPair; C: TCounter;

function SumTo(n: LongInt): LongInt;
var s: LongInt;
begin
  asm
    mov ecx, [n]
    xor eax, eax
  @loop:
    add eax, ecx
    dec ecx
    jnz @loop
    mov [s], eax
  end;
  SumTo := s
end;

procedure Twice(var x: LongInt);
begin
  asm
    mov eax, [x]        { the slot holds the argument's address }
    shl dword ptr [eax], 1
  end
end;

function Diff(a, b: LongInt): LongInt; assembler;
asm
  mov eax, [a]
  sub eax, [b]
end;

procedure TCounter.Add(k: LongInt);
begin
  asm
    mov eax, [k]
    add [n], eax
  end
end;

begin
  Total := SumTo(10);
  WriteLn(Total);
  asm
    mov dword ptr [Pair.b], 'AB'
    mov eax, [Total]
    add eax, 0FFh
    mov [Pair.a], eax
  end;
  WriteLn(Pair.a, ' ', Pair.b);
  Twice(Total);
  WriteLn(Total, ' ', Diff(Total, 2), ' ', Diff(2, Total));
  C.Add(40);
  C.Add(2);
  with Pair do
    asm
      mov eax, [a]
      sub eax, [b]
      mov [Total], eax
    end;
  WriteLn(C.n, ' ', Total)
end.
)";

bool Have(const std::string& program) {
  return RunCommand("command -v " + program + " >/dev/null").exitCode == 0;
}

// Built at the default and at the highest optimisation level: the low-level
// optimizer must leave the block's entries as they are.
TEST(InlineAsmRun, AsmBlocksComputeWhatTheProgramPrints) {
  if (!Have("nasm") || !Have("ld")) GTEST_SKIP() << "nasm or ld is not installed";
  for (const std::string option : {"", "-Ox "}) {
    zyktest::TempDir dir;
    fs::copy_file(zyktest::SourceDir() + "/rtl/SYSTEM.PAS", dir.file("SYSTEM.PAS"));
    fs::copy_file(zyktest::BinDir() + "/NASM.def", dir.file("NASM.def"));
    zyktest::WriteFile(dir.file("ZYK.INI"),
                       "[TARGET LINUX]\nSYSTEMUNIT=SYSTEM.PAS\nASMDEF='NASM.def'\n"
                       "[COMPILER]\nTARGET=LINUX\n");
    zyktest::WriteFile(dir.file("ASMRUN.PAS"), kProgram);
    const std::string in = "cd " + dir.path() + " && ";
    const auto built = RunCommand(in + zyktest::BinDir() + "/zyk " + option + "ASMRUN.PAS");
    ASSERT_EQ(built.exitCode, 0) << option << built.output;
    for (const std::string name : {"SYSTEM", "ASMRUN"}) {
      const auto assembled = RunCommand(in + "nasm -f elf32 -o " + name + ".o " + name + ".ASM");
      ASSERT_EQ(assembled.exitCode, 0) << option << name << ": " << assembled.output;
    }
    const auto linked = RunCommand(in + "ld -m elf_i386 -e _main -o ASMRUN.EXE ASMRUN.o SYSTEM.o");
    ASSERT_EQ(linked.exitCode, 0) << option << linked.output;
    const auto run = RunCommand(in + "./ASMRUN.EXE < /dev/null");
    EXPECT_EQ(run.exitCode, 0) << option;
    EXPECT_EQ(run.output, "55\n310 16706\n110 108 -108\n42 -16396\n") << option;
  }
}

}  // namespace
