// Type checks of arguments and operands in whole programs: a value that its
// parameter or operator cannot take is a line error at its line, and what
// the language allows (widening, a character for a string, nil for a
// pointer, integers of any size, Boolean logic) compiles. Every row's
// verdict is the one Free Pascal (fpc -Mobjfpc) gives for the same program.
#include "symb_fixture.h"

namespace {

using symbtest::Compiler;

const char* const kDeclarations =
    "program T;\n"
    "type PInteger = ^Integer; TE = (e1, e2, e3); TSub = 1..10;\n"
    "  TR = record a: Integer end; TS = set of Char; TA = array[1..3] of Integer;\n"
    "var x: Integer; w: Word; r: Real; s: string; c: Char; b: Boolean;\n"
    "  p: PInteger; e: TE; sub: TSub; rec: TR; st: TS; arr: TA;\n"
    "procedure Q(n: Integer); begin end;\n"
    "procedure QR(n: Real); begin end;\n"
    "procedure V(var n: Integer); begin end;\n"
    "procedure VS(var t: string); begin end;\n"
    "procedure PC(ch: Char); begin end;\n"
    "procedure PS(const t: string); begin end;\n"
    "procedure PB(f: Boolean); begin end;\n"
    "procedure PP(q: PInteger); begin end;\n"
    "procedure QRec(n: TR); begin end;\n"
    "procedure QSet(n: TS); begin end;\n"
    "procedure QA(n: TA); begin end;\n"
    "procedure QE(n: TE); begin end;\n"
    "begin\n";

// The statement's line.
const int32_t kLine = 19;

// The statement on its line, the last of the block.
std::string TypeProgram(const std::string& statement) {
  return std::string(kDeclarations) + "  " + statement + ";\nend.\n";
}

TEST(TypeCheck, ArgumentsAndOperandsOfAnotherTypeAreRejected) {
  const char* rejected[] = {
      // arguments: value, const and var parameters
      "Q('ab')", "Q(r)", "Q(p)", "Q(c)", "V(r)", "V(s)", "V(sub)", "VS(c)", "PC(s)", "PS(x)", "PB(x)", "PP(x)",
      // operands
      "x := x + 'a'", "x := x div r", "x := x mod 2.0", "x := x shl r", "r := r * 'a'",
      "b := b and x", "b := b or (x + 1)", "b := x < 'a'", "b := s = x", "b := p = x", "b := c = 1",
      "b := x < w = x",
      // structured values where a scalar is needed, and the other way round
      "Q(rec)", "PS(rec)", "PB(st)", "QRec(x)", "QSet(x)", "QA(x)", "x := x + rec", "b := rec = x",
  };
  for (const char* statement : rejected) {
    Compiler run;
    EXPECT_FALSE(run.Compile(TypeProgram(statement))) << statement;
    EXPECT_EQ(run.sink.first.message, "Type mismatch") << statement;
    EXPECT_EQ(run.sink.first.line, kLine) << statement;
  }
}

TEST(TypeCheck, CompatibleArgumentsAndOperandsCompile) {
  const char* accepted[] = {
      "Q(x)", "Q(w)", "Q(1)", "Q(sub)", "QR(x)", "QR(w)", "QR(2)", "V(x)", "VS(s)",
      "PS(c)", "PS('a')", "PS('abc')", "PC('a')", "PC(c)", "PC(s[1])",
      "PP(nil)", "PP(p)", "PP(@x)", "PB(x > 0)", "PB(b and (x < 3))",
      "x := x + w * 3 - Ord('a')", "x := x and w or 7", "x := not x", "x := x shl 2 shr w",
      "x := sub + x", "sub := 3", "r := x / 2 + r * w", "b := r < x",
      "b := (c < 'z') and (s <> 'q') or (s = c) or (c = 'a')",
      "b := (p = nil) or (nil <> p) or (p = @x)", "s := s + c + 'x'",
      "b := not b xor (x = 2)", "b := e < e2",
      "QRec(rec)", "QSet(st)", "QSet(['a'])", "QA(arr)", "QE(e2)", "e := e3", "b := e > e1",
      "x := Ord(e) + 1",
  };
  for (const char* statement : accepted) {
    Compiler run;
    EXPECT_TRUE(run.Compile(TypeProgram(statement)))
        << statement << ": " << run.sink.first.line << " " << run.sink.first.message;
  }
}

// An argument's error names the line the argument is on.
TEST(TypeCheck, AnArgumentIsReportedAtItsLine) {
  Compiler run;
  EXPECT_FALSE(run.Compile("program T;\nprocedure Q(a, n: Integer); begin end;\nbegin\n  Q(1,\n    'ab');\nend.\n"));
  EXPECT_EQ(run.sink.first.message, "Type mismatch");
  EXPECT_EQ(run.sink.first.line, 5);
}

}  // namespace
