// Limits a compilation must meet with a clear error at the line instead of
// writing assembly that the assembler refuses or that addresses memory never
// reserved: sizes beyond the 32-bit target, jumps to labels never placed,
// methods without a body, file names an include line cannot carry, and
// assembler names of deeply nested routines.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "ZYK_asm.h"
#include "ZYK_host.h"
#include "ZYK_unit.h"
#include "symb_fixture.h"

using namespace zyk;
using symbtest::Compiler;
using symbtest::ErrorCase;

namespace {

std::string Outcome(const Compiler& run) {
  return run.sink.first.kind + " " + std::to_string(run.sink.first.line) + " " + run.sink.first.message;
}

template <size_t N>
void ExpectLineErrors(const ErrorCase (&cases)[N]) {
  for (const ErrorCase& c : cases) {
    Compiler run;
    EXPECT_FALSE(run.Compile(c.source)) << c.source;
    EXPECT_EQ(Outcome(run), std::string("line ") + std::to_string(c.line) + " " + c.message) << c.source;
  }
}

TEST(Limits, TooLargeForTheTargetAtItsLine) {
  const ErrorCase cases[] = {
      // 4 GiB: the size used to wrap to 0.
      {"program T;\ntype A = array[0..1073741823] of LongInt;\nvar a: A;\nbegin end.", 3, "Data too large"},
      // every LongInt as an index
      {"program T;\nvar a: array[-2147483647..2147483647] of Byte;\nbegin end.", 3, "Data too large"},
      // a record beyond 2^31 bytes used to get a negative size
      {"program T;\ntype R = record\n a: array[0..1999999999] of Byte;\n b: array[0..1999999999] of Byte;\nend;\n"
       "begin end.",
       5, "Data too large"},
      // each variable fits, the module's data does not
      {"program T;\nvar a: array[0..1999999999] of Byte;\n b: array[0..1999999999] of Byte;\nbegin end.", 4,
       "Data too large"},
      // the same for the frame of a routine
      {"program T;\nprocedure P;\nvar a: array[0..1999999999] of Byte;\n b: array[0..1999999999] of Byte;\n"
       "begin end;\nbegin end.",
       5, "Data too large"},
  };
  ExpectLineErrors(cases);
}

// Sizes that come from a unit file are checked like those just compiled: a
// record whose stored size is near the limit (a damaged file) makes an
// array of three of them too large instead of wrapping to a small size.
TEST(Limits, HugeSizesFromAUnitFile) {
  Compiler run;
  run.Write("U.PAS", "unit U;\ninterface\ntype R = record a: LongInt end;\n  S = -2147483647..2147483647;\n"
                     "implementation\nend.\n");
  ASSERT_TRUE(run.Compile("program P;\nuses U;\nbegin end.\n")) << Outcome(run);
  Compiler::Global("_R")->TypeDef->RecordSize = 0x7FFFFFF0;
  SaveUnit(run.dir.file("U"), Compiler::Global("U"));
  std::filesystem::last_write_time(run.dir.file("U.PAS"),
                                   std::filesystem::file_time_type::clock::now() - std::chrono::seconds(20));
  for (const char* decl : {"y: array[1..3] of R", "z: array[S] of Byte"}) {
    run.sink.first = {};
    EXPECT_FALSE(run.Compile(std::string("program P;\nuses U;\nvar ") + decl + ";\nbegin end.\n")) << decl;
    EXPECT_EQ(Outcome(run), "line 4 Data too large") << decl;
    EXPECT_EQ(run.sink.files.back(), run.dir.file("TEST.PAS"));
  }
}

TEST(Limits, LargestDataThatFitsCompiles) {
  // The largest type; as a variable it is aligned to 4 bytes, beyond the bound.
  Compiler type;
  EXPECT_TRUE(type.Compile("program T;\ntype A = array[0..2147483646] of Byte;\nbegin end.")) << Outcome(type);
  EXPECT_EQ(GetSize(Compiler::Global("_A")->TypeDef), 2147483647);
  Compiler largest;
  EXPECT_TRUE(largest.Compile("program T;\nvar a: array[0..2147483643] of Byte;\nbegin end.")) << Outcome(largest);
  Compiler edges;
  EXPECT_TRUE(edges.Compile("program T;\nvar b: array[2147483640..2147483647] of LongInt;\n"
                            "  c: array[-2147483647..-2147483640] of Byte;\nbegin end."))
      << Outcome(edges);
  EXPECT_EQ(GetSize(Compiler::Global("_B")->TypeDef), 32);
}

TEST(Limits, JumpsNeedTheirLabelPlaced) {
  const ErrorCase cases[] = {
      {"program T;\nlabel 1, 2;\nbegin\n 1: goto 1;\n goto 2;\n goto 2\nend.", 5, "Label not placed (_2)"},
      {"program T;\nprocedure P;\nlabel L;\nbegin\n goto L\nend;\nbegin end.", 6, "Label not placed (_P$_L)"},
  };
  ExpectLineErrors(cases);
  Compiler forward;
  EXPECT_TRUE(forward.Compile("program T;\nlabel 9;\nbegin\n goto 9;\n 9:\nend.")) << Outcome(forward);
}

TEST(Limits, MethodsOfATableNeedABody) {
  const ErrorCase cases[] = {
      {"program T;\ntype O = object\n a: Byte;\n procedure P; virtual;\nend;\nbegin end.", 4,
       "Method without body (P)"},
      {"program T;\ntype O = object\n a: Byte;\n procedure P; virtual;\n function F: Byte;\nend;\n"
       "procedure O.P; begin end;\nbegin end.",
       5, "Method without body (F)"},
  };
  ExpectLineErrors(cases);
}

// A string where a real is loaded used to give a load without a size, which
// the assembler refuses (found by the assembling fuzz campaign).
TEST(Limits, RealLoadOfAStringIsATypeMismatch) {
  const ErrorCase cases[] = {
      {"program T;\nprocedure Q(y: Double); begin end;\nbegin\n Q('abc');\nend.", 4, "Type mismatch"},
      {"program T;\nvar x: Double;\nfunction F(y: Double): Double; begin F := y end;\nbegin\n x := F('abc');\nend.", 5,
       "Type mismatch"},
  };
  ExpectLineErrors(cases);
}

TEST(Limits, IncludeLineCannotHoldTheQuoteOrALineEnd) {
  for (const char* dir : {"a\"b", "a\nb"}) {
    Compiler run;
    ReadDefinition(std::string(ZYK_BINARY_DIR) + "/bin/NASM.def");  // the include line's quote
    std::filesystem::create_directory(run.dir.file(dir));
    EXPECT_FALSE(run.Compile("begin end.", std::string(dir) + "/T.PAS"));
    EXPECT_EQ(run.sink.first.kind, "error");
    EXPECT_NE(run.sink.first.message.find("cannot be written in an include line"), std::string::npos)
        << run.sink.first.message;
  }
}

TEST(Limits, QualifiedNamesStayApart) {
  const std::string outer(40, 'A'), inner(30, 'B');
  const std::string one = QualifiedName("_" + outer + "_" + inner + "1$");
  const std::string two = QualifiedName("_" + outer + "_" + inner + "2$");
  EXPECT_NE(one, two);
  EXPECT_EQ(one.size(), kMaxNameLength);
  EXPECT_EQ(one, QualifiedName("_" + outer + "_" + inner + "1$"));
  EXPECT_EQ(QualifiedName("_SHORT$"), "_SHORT$");
}

}  // namespace
