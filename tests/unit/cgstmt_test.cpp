// Control flow in the assembly text: if, loops (their labels, end tests and
// the counter limits), case chains, with, and the errors of break/continue.
#include "ZYK_switch.h"
#include "cglayout_fixture.h"

namespace {

using cgbtest::ErrorCase;
using cgbtest::Generated;
using Seq = std::vector<std::string>;

std::string Main(const std::string& vars, const std::string& body) {
  return "program T;\nvar " + vars + ";\nbegin\n" + body + "\nend.\n";
}

TEST(CgStmt, IfWithoutElse) {
  Generated g;
  // L1 is the program's exit label; the if takes L2 (then), L3 (else), L4 (end).
  ASSERT_TRUE(g.Compile(Main("a: LongInt", "if a = 1 then a := 2")));
  EXPECT_TRUE(g.HasSequence({"cmp\tdword [_A], 1", "jnz\tnear L3", "L2:", "mov\tdword [_A], 2", "L3:", "L4:"}))
      << g.asmText;
}

TEST(CgStmt, IfWithElseJumpsOverIt) {
  Generated g;
  ASSERT_TRUE(g.Compile(Main("a: LongInt", "if a = 1 then a := 2 else a := 3")));
  EXPECT_TRUE(g.HasSequence({"L2:", "mov\tdword [_A], 2", "jmp\tL4", "L3:", "mov\tdword [_A], 3", "L4:"}))
      << g.asmText;
}

TEST(CgStmt, IfWithAnEmptyThenPartStillSkipsTheElsePart) {
  Generated g;
  ASSERT_TRUE(g.Compile(Main("a: LongInt", "if a = 1 then else a := 3")));
  EXPECT_TRUE(g.HasSequence({"cmp\tdword [_A], 1", "jnz\tnear L3", "jmp\tL4", "L3:", "mov\tdword [_A], 3", "L4:"}))
      << g.asmText;
}

TEST(CgStmt, WhileAndRepeatShapes) {
  Generated g;
  ASSERT_TRUE(g.Compile(Main("a: LongInt", "while a < 5 do a := a + 1;\nrepeat a := a - 1 until a = 0")));
  // while: test at L2, done L3, body L4, back to the test.
  EXPECT_TRUE(g.HasSequence({"L2:", "cmp\tdword [_A], 5", "jge\tnear L3", "L4:"})) << g.asmText;
  EXPECT_TRUE(g.HasSequence({"jmp\tL2", "L3:"})) << g.asmText;
  // repeat: top L5, done L6, the condition at L7 jumps back while false.
  EXPECT_TRUE(g.HasSequence({"L7:", "cmp\tdword [_A], 0", "jnz\tnear L5", "L6:"})) << g.asmText;
}

// From level 4 a while loop jumps to its test (L2) after the body (L4),
// which jumps back while the condition holds; done L3.
TEST(CgStmt, WhileTestsAtTheBottomFromLevelFour) {
  Generated g;
  const int16_t saved = zyk::Sw.OptimizeLevel;
  const bool ok = g.Compile(Main("a: LongInt", "while a < 5 do a := a + 1"), "TEST.PAS", [] { zyk::Sw.OptimizeLevel = 4; });
  zyk::Sw.OptimizeLevel = saved;
  ASSERT_TRUE(ok) << g.run.sink.first.message;
  std::string t = g.asmText;
  EXPECT_TRUE(g.HasSequence({"jmp\tL2", "ALIGN 8", "L4:"})) << t;
  size_t test = t.find("\nL2:"), back = t.find("jl\tnear L4"), done = t.find("\nL3:");
  EXPECT_LT(test, back) << t;
  EXPECT_LT(back, done) << t;
  EXPECT_EQ(t.find("jge"), std::string::npos) << t;
}

struct ForCase {
  const char* vars;
  const char* loop;
  Seq expected;  // consecutive lines that must appear
  bool initialTest;
};

TEST(CgStmt, ForLoops) {
  const ForCase cases[] = {
      // constant bounds that run at least once: no test before the body
      {"i: LongInt", "for i := 1 to 10 do ;", {"mov\tdword [_I], 1", "L2:", "L4:", "cmp\tdword [_I], 10",
                                               "jge\tnear L3", "inc\tdword [_I]", "jmp\tL2", "L3:"}, false},
      // a variable end: stored once, tested before the body
      {"i, n: LongInt", "for i := 1 to n do ;", {"mov\teax, dword [_N]", "mov\tdword [ebp - 4], eax",
                                                 "mov\tdword [_I], 1", "mov\teax, dword [_I]",
                                                 "cmp\teax, dword [ebp - 4]", "jg\tnear L3", "L2:"}, true},
      {"i: LongInt", "for i := 10 downto 1 do ;", {"cmp\tdword [_I], 1", "jle\tnear L3", "dec\tdword [_I]"}, false},
      // an unsigned byte counter compares unsigned
      {"b: Byte", "for b := 200 downto 100 do ;", {"cmp\tbyte [_B], 100", "jbe\tnear L3", "dec\tbyte [_B]"}, false},
      {"b: Byte", "for b := 1 to 255 do ;", {"cmp\tbyte [_B], 255", "jae\tnear L3", "inc\tbyte [_B]"}, false},
      // constant bounds that never run keep the test
      {"i: LongInt", "for i := 5 to 1 do ;", {"mov\tdword [_I], 5", "cmp\tdword [_I], 1", "jg\tnear L3", "L2:"}, true},
  };
  for (const ForCase& c : cases) {
    Generated g;
    ASSERT_TRUE(g.Compile(Main(c.vars, c.loop))) << c.loop << ": " << g.run.sink.first.message;
    EXPECT_TRUE(g.HasSequence(c.expected)) << c.loop << "\n" << g.asmText;
    size_t body = g.asmText.find("\nL2:");
    size_t firstJump = g.asmText.find("near L3");
    EXPECT_EQ(firstJump < body, c.initialTest) << c.loop << "\n" << g.asmText;
  }
}

TEST(CgStmt, ContinueGoesToTheEndTest) {
  Generated g;
  ASSERT_TRUE(g.Compile(Main("i: LongInt", "for i := 1 to 3 do if i = 2 then continue")));
  // Lnext (L4) holds the end test; the counter is still stepped after it.
  EXPECT_TRUE(g.HasSequence({"jmp\tL4"})) << g.asmText;
  EXPECT_TRUE(g.HasSequence({"L4:", "cmp\tdword [_I], 3", "jge\tnear L3", "inc\tdword [_I]"})) << g.asmText;
}

// From level 4 the counter steps at the top, entered one step before its
// start value, and the end test jumps back (to L2).
TEST(CgStmt, ForStepsAtTheTopFromLevelFour) {
  const char* loops[] = {"for i := 1 to n do s := s + i", "for i := n downto 1 do s := s + i"};
  for (const char* loop : loops) {
    Generated g;
    const int16_t saved = zyk::Sw.OptimizeLevel;
    const bool ok = g.Compile(Main("i, n, s: LongInt", loop), "TEST.PAS", [] { zyk::Sw.OptimizeLevel = 4; });
    zyk::Sw.OptimizeLevel = saved;
    ASSERT_TRUE(ok) << g.run.sink.first.message;
    const std::string& t = g.asmText;
    const bool down = std::string(loop).find("downto") != std::string::npos;
    size_t top = t.find("\nL2:\n"), step = t.find(down ? " dec\t" : " inc\t", top);
    size_t back = t.find(down ? "jg\tnear L2" : "jl\tnear L2");
    ASSERT_NE(top, std::string::npos) << t;
    EXPECT_LT(step, t.find("\n", t.find("\n", top + 1) + 1)) << loop << "\n" << t;  // right after the top
    EXPECT_NE(back, std::string::npos) << loop << "\n" << t;
    EXPECT_EQ(t.find("jmp\tL2"), std::string::npos) << loop << "\n" << t;
  }
}

TEST(CgStmt, CaseComparesEachValueInSourceOrder) {
  Generated g;
  ASSERT_TRUE(g.Compile(Main("x, y: LongInt", "case x of 1, 2: y := 1; 3: y := 2 else y := 3 end")));
  std::string t = g.asmText;
  size_t c1 = t.find("cmp\teax, 1\n"), c2 = t.find("cmp\teax, 2\n"), c3 = t.find("cmp\teax, 3\n");
  ASSERT_NE(c1, std::string::npos) << t;
  EXPECT_LT(c1, c2);
  EXPECT_LT(c2, c3);
  // 1 jumps to the statement it shares with 2 (L5), which is placed after
  // 2's comparison; every arm leaves for the end (L3), the else part is L2.
  EXPECT_TRUE(g.HasSequence({"mov\teax, dword [_X]", "cmp\teax, 1", "jnz\tnear L6", "jmp\tL5", "L6:", "cmp\teax, 2",
                             "jnz\tnear L7", "L5:", "mov\tdword [_Y], 1", "jmp\tL3", "L7:", "cmp\teax, 3",
                             "jnz\tnear L8", "L4:", "mov\tdword [_Y], 2", "jmp\tL3", "L8:"}))
      << t;
  EXPECT_TRUE(g.HasSequence({"L2:", "mov\tdword [_Y], 3", "L3:"})) << t;
}

TEST(CgStmt, Errors) {
  const ErrorCase cases[] = {
      {"program T;\nvar i: LongInt;\nbegin\n  break; i := 0\nend.\n", 4, " No enclosing FOR, WHILE, or REPEAT statement"},
      {"program T;\nvar i: LongInt;\nbegin\n  i := 1;\n  continue; i := 2\nend.\n", 5,
       " No enclosing FOR, WHILE, or REPEAT statement"},
      {"program T;\nvar i, j: LongInt;\nbegin\n  case i of\n    1..j: i := 0\n  end\nend.\n", 5,
       "constants or subrange expected"},
  };
  for (const ErrorCase& c : cases) cgbtest::ExpectCompileError(c);
}

TEST(CgStmt, WithOnAComputedAddressKeepsItInAFrameSlot) {
  Generated g;
  ASSERT_TRUE(g.Compile("program T;\ntype R = record a, b: LongInt end;\nvar v: array[1..3] of R; i: LongInt;\n"
                        "begin\n  with v[i] do b := a\nend.\n"))
      << g.run.sink.first.message;
  EXPECT_TRUE(g.HasSequence({"lea\tesi, [_V + eax * 8 - 8]", "mov\tdword [ebp - 4], esi", "mov\teax, dword [esi]",
                             "mov\tdword [esi + 4], eax"}))
      << g.asmText;
}

TEST(CgStmt, LabelNumbersGoPast16Bits) {
  // 22,000 if statements take three labels each.
  std::string body;
  for (int i = 0; i < 22000; ++i) body += "if a = 1 then a := 2;\n";
  Generated g;
  ASSERT_TRUE(g.Compile(Main("a: LongInt", body))) << g.run.sink.first.message;
  EXPECT_EQ(g.Count("\nL65537:\n"), 1u);
  EXPECT_EQ(g.Count("\nL66001:\n"), 1u);
  EXPECT_EQ(g.Count("\nL1:\n"), 1u);
}

TEST(CgStmt, NestedWithReachesTheOuterRecordThroughItsSlot) {
  Generated g;
  ASSERT_TRUE(g.Compile("program T;\ntype TI = record u: LongInt end;\n"
                        "R = record a: LongInt; inner: array[1..2] of TI end;\n"
                        "var v: array[1..3] of R; i, j: LongInt;\n"
                        "begin\n  with v[i] do\n    with inner[j] do\n      u := a;\n  j := 0\nend.\n"))
      << g.run.sink.first.message;
  // The outer address is kept at [ebp - 4], the inner one at [ebp - 8]; the
  // outer field is read through a work register loaded from its slot, and
  // esi gets the outer address back when the inner with ends.
  EXPECT_TRUE(g.HasSequence({"mov\tdword [ebp - 4], esi"})) << g.asmText;
  EXPECT_TRUE(g.HasSequence({"mov\tdword [ebp - 8], esi", "mov\teax, dword [ebp - 4]", "mov\teax, dword [eax]",
                             "mov\tdword [esi], eax", "mov\tesi, dword [ebp - 4]"}))
      << g.asmText;
}

}  // namespace
