// A program and a unit built with `zyk -Bx` and run: the unit's variables,
// overloaded routines, typed constant, initialisation part and object type
// (with a virtual method) used from the program, once with the unit
// compiled from its source and once loaded from its unit file.
#include <gtest/gtest.h>

#include <filesystem>

#include "test_support.h"

namespace {

// Tick changes the public Counter and the private `hidden`, and Get adds `hidden` to the object's
// own value, so the results of the method show whether unit state survives between calls.
const char kUnit[] =
    "unit Shapes;\n"
    "interface\n"
    "type\n"
    "  PCell = ^TCell;\n"
    "  TCell = object\n"
    "    v: Integer;\n"
    "    constructor Init(x: Integer);\n"
    "    function Get: Integer; virtual;\n"
    "  end;\n"
    "const\n"
    "  Primes: array[1..3] of Integer = (2, 3, 5);\n"
    "var\n"
    "  Counter: Integer;\n"
    "  Greeting: string;\n"
    "procedure Tick;\n"
    "function Twice(x: Integer): Integer;\n"
    "function Twice(s: string): string;\n"
    "implementation\n"
    "var\n"
    "  hidden: Integer;\n"
    "constructor TCell.Init(x: Integer);\nbegin\n  v := x;\nend;\n"
    "function TCell.Get: Integer;\nbegin\n  Get := v + hidden;\nend;\n"
    "procedure Tick;\nbegin\n  Counter := Counter + 1;\n  hidden := hidden + 10;\nend;\n"
    "function Twice(x: Integer): Integer;\nbegin\n  Twice := x * 2;\nend;\n"
    "function Twice(s: string): string;\nbegin\n  Twice := s + s;\nend;\n"
    "begin\n  Counter := 100;\n  Greeting := 'unit ready';\nend.\n";

const char kProgram[] =
    "program UseShapes;\n"
    "uses Shapes;\n"
    "var\n  c: TCell;\n  p: PCell;\n"
    "begin\n"
    "  writeln(Greeting, ' ', Counter);\n"
    "  Tick; Tick;\n"
    "  writeln(Counter, ' ', Twice(21), ' ', Twice('ab'));\n"
    "  c.Init(5);\n  writeln(c.Get);\n"
    "  New(p, Init(7));\n  writeln(p^.Get);\n"
    "  writeln(Primes[1] + Primes[2] * Primes[3]);\n"
    "end.\n";

// Counter starts at 100 and two Ticks make it 102 and `hidden` 20, which relies on `hidden`
// starting at zero. The objects then give 5 + 20 = 25 and 7 + 20 = 27, and the constants 2 + 3 * 5
// = 17.
const char kExpected[] = "unit ready 100\n102 42 abab\n25\n27\n17\n";

TEST(CgLayoutUnits, ProgramWithAUnitBuildsAndRuns) {
  zyktest::TempDir dir;
  zyktest::WriteFile(dir.file("SHAPES.PAS"), kUnit);
  zyktest::WriteFile(dir.file("USESHAPE.PAS"), kProgram);
  const std::string in = "cd " + dir.path() + " && PATH=" + zyktest::BinDir() + ":$PATH ";
  // Both rounds share one directory: the unit file left by the first is what the second can load.
  for (const char* round : {"compiled", "loaded from its unit file"}) {
    // Without this the second round could pass with the program built in the first. Removing a
    // file that does not exist yet is no error.
    std::filesystem::remove(dir.file("USESHAPE.EXE"));
    auto built = zyktest::RunCommand(in + "zyk -Bx USESHAPE.PAS");
    ASSERT_EQ(built.exitCode, 0) << round << "\n" << built.output;
    ASSERT_TRUE(std::filesystem::exists(dir.file("USESHAPE.EXE"))) << round << "\n" << built.output;
    // Input comes from /dev/null so that the program cannot wait for the terminal.
    auto run = zyktest::RunCommand(in + "./USESHAPE.EXE < /dev/null");
    EXPECT_EQ(run.output, kExpected) << round;
    EXPECT_EQ(run.exitCode, 0) << round;
  }
  EXPECT_TRUE(std::filesystem::exists(dir.file("SHAPES.ZYK")));
}

}  // namespace
