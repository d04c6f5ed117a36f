// Program, routine and unit layout: frames, prologues and epilogues, the main
// program's shape, a unit's initialisation routine, the data sections and the
// include file.
#include "ZYK_switch.h"
#include "cglayout_fixture.h"

namespace {

using cgbtest::Generated;
using cgbtest::Joined;
using Seq = std::vector<std::string>;

// Both checks on the missing frame look at the text itself: no `push ebp` anywhere in the body,
// and the first statement's store directly after the label.
TEST(CgLayout, RoutineWithoutLocalsOrParametersHasNoFrame) {
  Generated g;
  ASSERT_TRUE(g.Compile("program T;\nvar x: Integer;\nprocedure P;\nbegin\n  x := 1\nend;\n"
                        "begin\n  P\nend.\n"))
      << g.run.sink.first.message;
  // Slice stops at the first empty line after the label, so the body is P's code up to the blank
  // line behind it. The size check comes first because an empty slice would pass the search for
  // `push ebp` without proving anything.
  Seq body = g.Slice("_P$:", "");
  ASSERT_GE(body.size(), 4u) << g.asmText;
  EXPECT_EQ(Joined(body).find("push\tebp"), std::string::npos) << Joined(body);
  EXPECT_TRUE(g.HasSequence({"ALIGN 4", "_P$:", "mov\tword [_X], 1"})) << g.asmText;
  // L1 is the routine's exit label. The `ret` has a tab but no operand, since there are no
  // parameter bytes to remove.
  EXPECT_TRUE(g.HasSequence({"L1:", "ret\t"})) << g.asmText;
}

TEST(CgLayout, IntegerFunctionAlwaysHasAFrameAndLoadsItsResult) {
  Generated g;
  ASSERT_TRUE(g.Compile("program T;\nvar r: LongInt;\nfunction F(a: LongInt): LongInt;\nbegin\n"
                        "  F := a\nend;\nbegin\n  r := F(2)\nend.\n"))
      << g.run.sink.first.message;
  // The four bytes reserved are the slot of the LongInt result at ebp - 4; F has no locals of its
  // own.
  EXPECT_TRUE(g.HasSequence({"ALIGN 4", "_F$$LONGINT:", "push\tebp", "mov\tebp, esp", "sub\tesp, 4"}))
      << g.asmText;
  // The result is loaded before esp and ebp are restored, because the slot is addressed through
  // ebp. `ret 4` then removes the one LongInt argument, so the caller has nothing to clean up.
  EXPECT_TRUE(g.HasSequence({"mov\teax, dword [ebp - 4]", "mov\tesp, ebp", "pop\tebp", "ret\t4"}))
      << g.asmText;
  // The caller pushes the argument and takes the result from eax.
  EXPECT_TRUE(g.HasSequence({"push\tdword 2", "call\t_F$$LONGINT", "mov\tdword [_R], eax"})) << g.asmText;
}

// From level 3 a result stored from eax on every way to the end stays in
// eax: no slot, no load; a local keeps the frame.
TEST(CgLayout, ResultLeftInEaxFromLevelThree) {
  // The two programs differ in the local x. With it the frame needs space, so `sub esp` is
  // expected; without it only ebp is saved, to reach the parameter.
  const char* withLocal = "program T;\nvar r: LongInt;\nfunction F(a: LongInt): LongInt;\nvar x: LongInt;\nbegin\n"
                          "  x := a; if x < 2 then F := 1 else F := x\nend;\nbegin\n  r := F(2)\nend.\n";
  const char* bare = "program T;\nvar r: LongInt;\nfunction F(a: LongInt): LongInt;\nbegin\n"
                     "  if a < 2 then F := 1 else F := a\nend;\nbegin\n  r := F(2)\nend.\n";
  for (const char* text : {withLocal, bare}) {
    Generated g;
    const int16_t saved = zyk::Sw.OptimizeLevel;
    const bool ok = g.Compile(text, "TEST.PAS", [] { zyk::Sw.OptimizeLevel = 3; });
    // The level is put back before the ASSERT, which leaves the test at once on failure and would
    // otherwise leave level 3 set for the tests that follow.
    zyk::Sw.OptimizeLevel = saved;
    ASSERT_TRUE(ok) << g.run.sink.first.message;
    const std::string& t = g.asmText;
    // F's text is cut out from its label up to the entry label; this works because routines are
    // written before `_main:`. Checks on the whole file could match code of the main program
    // instead.
    std::string f = t.substr(t.find("_F$$LONGINT:"), t.find("_main:") - t.find("_F$$LONGINT:"));
    EXPECT_NE(f.find("mov\teax, 1"), std::string::npos) << f;
    // `text == withLocal` compares pointers, which is enough here because the loop runs over these
    // same two pointers. The one line thus demands `sub esp` for the first program and forbids it
    // for the second.
    EXPECT_EQ(f.find("sub\tesp") != std::string::npos, text == withLocal) << f;
    EXPECT_TRUE(g.HasSequence({"L1:", "mov\tesp, ebp", "pop\tebp", "ret\t4"})) << f;
  }
}

TEST(CgLayout, MainProgramShapeAndSections) {
  Generated g;
  ASSERT_TRUE(g.Compile("program T;\n{$M 4194304}\nvar x: LongInt;\nprocedure F;\nbegin\nend;\n"
                        "begin\n  x := 1\nend.\n"))
      << g.run.sink.first.message;
  Seq lines = g.Lines();
  ASSERT_GE(lines.size(), 8u);
  EXPECT_EQ(lines[0], "; Program: T");
  EXPECT_EQ(lines[1], "; Assembler: NASM (elf32) for i386 Linux");
  EXPECT_EQ(lines[3], "BITS 32");
  EXPECT_EQ(lines[5], "GLOBAL _main");
  EXPECT_EQ(lines[6], "SECTION .text");
  // The include line names the file by its path in this compilation's own directory, so the
  // expected text has to be built at run time.
  EXPECT_EQ(lines[7], "%include \"" + g.run.dir.file("TEST.ASI") + "\"");
  EXPECT_TRUE(g.HasSequence({"", "_main:", "ALIGN 4", "call\tSYSTEM$MAIN", "mov\tdword [_X], 1"}))
      << g.asmText;
  EXPECT_TRUE(g.HasSequence({"call\tprogramexit", ";--- Global variables, initialized", "",
                             "SECTION .data", "ALIGN 4", ""}))
      << g.asmText;
  // The heap size from {$M 4194304} is written as four bytes, lowest first: 4194304 = 64 * 65536,
  // hence 0, 0, 64, 0.
  EXPECT_TRUE(g.HasSequence({"_HEAPSIZE\tDB\t0, 0, 64, 0"})) << g.asmText;
  EXPECT_TRUE(g.HasSequence({";--- Global variables, uninitialized", "", "SECTION .bss", "ALIGN 4", "",
                             "_X\tRESB\t4\t"}))
      << g.asmText;
  EXPECT_TRUE(g.HasSequence({"", "; MAIN"})) << g.asmText;
  // F's code comes before the entry label.
  EXPECT_LT(g.asmText.find("_F$:"), g.asmText.find("_main:"));
  // The include file carries the linkage declarations: EXTERN for what the program calls
  // elsewhere, GLOBAL for what it defines itself.
  EXPECT_NE(g.incText.find("EXTERN SYSTEM$MAIN"), std::string::npos) << g.incText;
  EXPECT_NE(g.incText.find("GLOBAL _HEAPSIZE"), std::string::npos) << g.incText;
}

// The array takes 6 bytes. With an alignment of 4 it is filled up to 8, so a filler of 2 bytes
// follows; with an alignment of 1 there is nothing to fill and the filler line must be absent.
TEST(CgLayout, VariableFillerFollowsAlignData) {
  const char* text = "program T;\nvar v: array[1..6] of Byte;\nbegin\n  v[1] := 0\nend.\n";
  for (int align : {4, 1}) {
    Generated g;
    ASSERT_TRUE(g.Compile(text, "TEST.PAS", [&] { zyk::Sw.AlignData = static_cast<int16_t>(align); }))
        << g.run.sink.first.message;
    // Sw is shared by the tests, so the alignment goes back to 4 before the checks run.
    zyk::Sw.AlignData = 4;
    EXPECT_TRUE(g.HasSequence({"_V\tRESB\t6\t"})) << g.asmText;
    EXPECT_EQ(g.HasSequence({"ALIGN_V\tRESB\t2\t"}), align == 4) << align << "\n" << g.asmText;
  }
}

TEST(CgLayout, StringConstantOfDeclaredSize) {
  Generated g;
  ASSERT_TRUE(g.Compile("program T;\nconst s: string[5] = 'ab';\nbegin\nend.\n"))
      << g.run.sink.first.message;
  // A string[5] takes six bytes whatever its value: the length 2, the characters 97 and 98, and
  // three zeros for the unused places.
  EXPECT_NE(g.asmText.find("\tDB\t2, 97, 98, 0, 0, 0\n"), std::string::npos) << g.asmText;
}

TEST(CgLayout, LineNumberCommentOncePerLine) {
  Generated g;
  const char* text = "program T;\nvar a, b: LongInt;\nbegin\n  a := 1; b := 2;\n  a := b\nend.\n";
  ASSERT_TRUE(g.Compile(text, "TEST.PAS", [] { zyk::Sw.AddLineNumbers = true; })) << g.run.sink.first.message;
  zyk::Sw.AddLineNumbers = false;
  // A comment comes before the first instruction of a line, and none
  // repeats the line just commented.
  EXPECT_TRUE(g.HasSequence({"; line: 4", "mov\tdword [_A], 1"})) << g.asmText;
  EXPECT_TRUE(g.HasSequence({"; line: 5", "mov\teax, dword [_B]"})) << g.asmText;
  // Count searches the raw file text, unlike HasSequence, so the six blanks of indentation belong
  // to the pattern.
  EXPECT_EQ(g.Count("; line: 4\n      ; line: 4\n"), 0u) << g.asmText;
  Generated plain;
  ASSERT_TRUE(plain.Compile(text)) << plain.run.sink.first.message;
  EXPECT_EQ(plain.Count("; line:"), 0u) << plain.asmText;
}

// The line table: a label where the line changes and the table in the
// data section; the code is that of a compilation without it, at every
// optimisation level.
TEST(CgLayout, LineTableLabelsEachLineAndLeavesTheCodeAlone) {
  const char* text =
      "program T;\nvar a, b: LongInt;\nprocedure P;\nbegin\n  a := a + b\nend;\n"
      "begin\n  a := 1; b := 2;\n  P;\n  a := b div a\nend.\n";
  for (int16_t level : {int16_t{1}, int16_t{255}}) {
    SCOPED_TRACE(level);
    Generated g, plain;
    ASSERT_TRUE(g.Compile(text, "TEST.PAS", [&] {
      zyk::Sw.LineTable = true;
      zyk::Sw.OptimizeLevel = level;
    })) << g.run.sink.first.message;
    // The table is switched off before the second compilation while the level is set alike for
    // both, so the table is the only setting in which the two differ.
    zyk::Sw.LineTable = false;
    ASSERT_TRUE(plain.Compile(text, "TEST.PAS", [&] { zyk::Sw.OptimizeLevel = level; }))
        << plain.run.sink.first.message;
    zyk::Sw.OptimizeLevel = 1;
    EXPECT_TRUE(g.HasSequence({"LINE$1:", "mov\teax, dword [_A]"})) << g.asmText;
    // The magic must be written as byte values, so the word itself may not appear as text in the
    // assembly file.
    EXPECT_EQ(g.Count("ZYKLINES"), 0u);
    EXPECT_TRUE(g.HasSequence({"\tDB\t90, 89, 75, 76, 73, 78, 69, 83"})) << g.asmText;  // "ZYKLINES"
    // The full table is compared at level 1 only. LINE$2 and LINE$6, which follow the last
    // statement of P and of the main program, carry 0 in place of a line number.
    if (level == 1) {
      EXPECT_TRUE(g.HasSequence({"\tDD\t LINE$1, 5, 0", "\tDD\t LINE$2, 0, 0", "\tDD\t LINE$3, 8, 0",
                                 "\tDD\t LINE$4, 9, 0", "\tDD\t LINE$5, 10, 0", "\tDD\t LINE$6, 0, 0"}))
          << g.asmText;
    }
    // Without the labels, the table (magic, counts, file name, marks) and
    // the include line (a file of each compilation's own directory), the
    // text is the same.
    Seq code, want;
    const Seq lines = g.Lines();
    for (size_t i = 0; i < lines.size(); ++i) {
      // The magic line is dropped together with the two lines after it: `i += 2` passes the counts
      // and the file name, and the loop's own step moves on from there. The marks go by the LINE$
      // test below, which also removes the labels.
      if (lines[i].rfind("\tDB\t90, 89, 75, 76", 0) == 0) {
        i += 2;
        continue;
      }
      if (lines[i].find("LINE$") == std::string::npos && lines[i].rfind("%include", 0) != 0 && !lines[i].empty())
        code.push_back(lines[i]);
    }
    for (const std::string& l : plain.Lines())
      if (l.rfind("%include", 0) != 0 && !l.empty()) want.push_back(l);
    EXPECT_EQ(Joined(code), Joined(want));
  }
}

TEST(CgLayout, UnitInitialisationRoutine) {
  for (bool withBlock : {false, true}) {
    Generated g;
    // The unit has to be in the run's directory before Compile, as the program's uses clause leads
    // the compiler to it. Compile reads back only the program's own output, so the unit's two
    // files are read separately below.
    g.run.Write("U.PAS", std::string("unit U;\ninterface\nvar uv: LongInt;\nimplementation\n") +
                             (withBlock ? "begin\n  uv := 3\nend.\n" : "end.\n"));
    ASSERT_TRUE(g.Compile("program T;\nuses U;\nbegin\n  uv := 1\nend.\n")) << g.run.sink.first.message;
    std::string unitAsm = zyktest::ReadFile(g.run.dir.file("U.ASM"));
    std::string unitInc = zyktest::ReadFile(g.run.dir.file("U.ASI"));
    // With a block, the statement follows the label directly and the exit label comes next, so
    // there is no frame. Without one, the routine is a lone `ret`: the program calls U$MAIN in
    // both cases, so the label must exist.
    if (withBlock)
      EXPECT_NE(unitAsm.find("U$MAIN:\n      mov\tdword [_UV], 3\nL"), std::string::npos) << unitAsm;
    else
      EXPECT_NE(unitAsm.find("\nU$MAIN:\n      ret\t\n"), std::string::npos) << unitAsm;
    EXPECT_NE(unitInc.find("GLOBAL U$MAIN"), std::string::npos) << unitInc;
    EXPECT_NE(unitInc.find("GLOBAL _UV"), std::string::npos) << unitInc;
    EXPECT_NE(unitAsm.find("_UV\tRESB\t4"), std::string::npos) << unitAsm;
    // The program calls the units in list order and reaches uv as external.
    EXPECT_TRUE(g.HasSequence({"_main:", "ALIGN 4", "call\tSYSTEM$MAIN", "call\tU$MAIN"})) << g.asmText;
    EXPECT_NE(g.incText.find("EXTERN _UV"), std::string::npos) << g.incText;
    // The storage of uv is reserved in the unit alone; a second reservation here would define the
    // symbol twice.
    EXPECT_EQ(g.asmText.find("_UV\tRESB"), std::string::npos) << g.asmText;
  }
}

TEST(CgLayout, UnitRoutinesArePublicWhereDefinedAndExternalWhereUsed) {
  Generated g;
  g.run.Write("U.PAS", "unit U;\ninterface\nprocedure UP;\nprocedure UQ;\nimplementation\n"
                       "procedure UP;\nbegin\nend;\nprocedure UQ;\nbegin\nend;\nend.\n");
  ASSERT_TRUE(g.Compile("program T;\nuses U;\nbegin\n  UP\nend.\n")) << g.run.sink.first.message;
  std::string unitInc = zyktest::ReadFile(g.run.dir.file("U.ASI"));
  // The unit calls neither routine; both are public there.
  EXPECT_NE(unitInc.find("GLOBAL _UP$\n"), std::string::npos) << unitInc;
  // The newline in the pattern ends the name, so a longer one, such as a routine with parameters
  // (`_F$$LONGINT` above), would not match.
  EXPECT_NE(unitInc.find("GLOBAL _UQ$\n"), std::string::npos) << unitInc;
  // The program declares only what it calls.
  EXPECT_NE(g.incText.find("EXTERN _UP$\n"), std::string::npos) << g.incText;
  EXPECT_EQ(g.incText.find("_UQ$"), std::string::npos) << g.incText;
}

TEST(CgLayout, ObjectTypesAndTypedConstantsOfAUnitArePublicThereAndExternalInTheProgram) {
  Generated g;
  g.run.Write("U.PAS", "unit U;\ninterface\ntype TC = object\n  v: LongInt;\n  constructor Init;\n"
                       "  function Get: LongInt; virtual;\nend;\n"
                       "const Primes: array[1..2] of LongInt = (2, 3);\nimplementation\n"
                       "constructor TC.Init;\nbegin\n  v := 1\nend;\n"
                       "function TC.Get: LongInt;\nbegin\n  Get := v\nend;\nend.\n");
  // The program calls Init and Get and reads Primes[2], so it refers to both methods and to the
  // typed constant of the unit.
  ASSERT_TRUE(g.Compile("program T;\nuses U;\nvar c: TC; r: LongInt;\nbegin\n  c.Init;\n  r := c.Get + Primes[2]\nend.\n"))
      << g.run.sink.first.message;
  std::string unitInc = zyktest::ReadFile(g.run.dir.file("U.ASI"));
  // The names show the label forms: VMT_ before the type, type and method joined for a method, and
  // $_ before a typed constant where a plain variable has only an underscore.
  for (const char* name : {"VMT_TC", "_TC_INIT$", "_TC_GET$", "$_PRIMES"}) {
    EXPECT_NE(unitInc.find(std::string("GLOBAL ") + name + "\n"), std::string::npos) << name << "\n" << unitInc;
    EXPECT_NE(g.incText.find(std::string("EXTERN ") + name + "\n"), std::string::npos) << name << "\n" << g.incText;
  }
}

TEST(CgLayout, ALiteralOfAnEarlierModuleIsNotShared) {
  Generated g;
  g.run.Write("U.PAS", "unit U;\ninterface\nvar us: string;\nimplementation\nbegin\n  us := 'same text'\nend.\n");
  ASSERT_TRUE(g.Compile("program T;\nuses U;\nvar s: string;\nbegin\n  s := 'same text'\nend.\n"))
      << g.run.sink.first.message;
  std::string unitAsm = zyktest::ReadFile(g.run.dir.file("U.ASM"));
  // Each module writes the literal under a label of its own.
  size_t u = unitAsm.find("\tDB\t9, 115, 97, 109, 101");
  // The pattern is the length 9 of 'same text' and the codes of its first four letters.
  size_t p = g.asmText.find("\tDB\t9, 115, 97, 109, 101");
  ASSERT_NE(u, std::string::npos) << unitAsm;
  ASSERT_NE(p, std::string::npos) << g.asmText;
  // p is at the tab after the label, so the text from the last newline up to p is the label
  // itself. Finding it in a push shows that the program's code uses its own copy.
  std::string label = g.asmText.substr(g.asmText.rfind('\n', p) + 1, p - g.asmText.rfind('\n', p) - 1);
  EXPECT_NE(g.asmText.find("push\t" + label + "\n"), std::string::npos) << label << "\n" << g.asmText;
}

TEST(CgLayout, ConstantFillersDoNotCollideWithVariableFillers) {
  Generated g;
  ASSERT_TRUE(g.Compile("program T;\nvar c1: Byte; s: string;\nbegin\n  s := 'abc';\n  c1 := 1\nend.\n"))
      << g.run.sink.first.message;
  // The constant is C1 and the variable _C1: their fillers must differ.
  EXPECT_EQ(g.Count("ALIGN_C1\t"), 1u) << g.asmText;
  EXPECT_EQ(g.Count("ALIGN_C1$\t"), 0u) << g.asmText;
}

}  // namespace
