// Every message of the declaration parser and the symbol table, each at
// the line where it must be reported.
#include <gtest/gtest.h>

#include "symb_fixture.h"

using namespace zyk;
using symbtest::Compiler;
using symbtest::ErrorCase;

namespace {

// The line is the scanner's line count when the fault is seen: one token
// ahead, so a fault found at the last token of a line is reported with the
// next line, as everywhere in the compiler.
const ErrorCase kErrors[] = {
    {"program T;\nvar x: Byte;\n  x: Word;\nbegin end.", 4, "Duplicate identifier (_X)"},
    {"program T;\nconst K = 1;\nvar K: Byte;\nbegin end.", 4, "Duplicate identifier (_K)"},
    {"program T;\ntype E = (A, B);\nconst A = 3;\nbegin end.", 4, "Duplicate identifier (_A)"},
    {"program T;\ntype S = set of 0..256;\nbegin end.", 3, "Set base type out of range"},
    {"program T;\ntype S = set of -1..3;\nbegin end.", 3, "Set base type out of range"},
    {"program T;\ntype A = array[string] of Byte;\nbegin end.", 2, "ordinal type expected"},
    {"program T;\ntype A = array[1..2, 1.0..2.0] of Byte;\nbegin end.", 2, "ordinal type expected"},
    {"program T;\ntype R = record\nend;\nbegin end.", 3, "Empty records not allowed"},
    {"program T;\nvar x: Foo;\nbegin end.", 2, "type expected"},
    {"program T;\nvar x: packed Integer;\nbegin end.", 2, "type expected"},
    {"program T;\nvar v: Byte;\n w: v;\nbegin end.", 3, "type expected"},
    {"program T;\ntype T = 5..1;\nbegin end.", 3, "Lower bound greater than upper bound"},
    {"program T;\ntype T = 'z'..'a';\nbegin end.", 3, "Lower bound greater than upper bound"},
    {"program T;\nvar v: Byte;\ntype T = 1..v;\nbegin end.", 4, "Error in expression"},
    {"program T;\ntype T = 'abc';\nbegin end.", 3, "Error in expression"},
    {"program T;\ntype T = 'a'..9;\nbegin end.", 3, "Error in expression"},
    {"program T;\ntype T = 5;\nbegin end.", 3, "Error in expression"},
    {"program T;\ntype S = string['a'];\nbegin end.", 2, "ordinal constant expected"},
    {"program T;\ntype S = string[256];\nbegin end.", 2, "string too long"},
    {"program T;\ntype S = string[0];\nbegin end.", 2, "string too long"},
    {"program T;\nvar g: string;\ntype R = record case g of 0: () end;\nbegin end.", 3, "Ordinal type expected"},
    {"program T;\ntype R = record case 1 of 0: () end;\nbegin end.", 2, "Identifier expected"},
    {"program T;\ntype R = record case b: Byte of\n 'ab': () end;\nbegin end.", 3, "Ordinal constant expected"},
    {"program T;\ntype R = record case b: Byte of\n 1.5: () end;\nbegin end.", 3, "Ordinal constant expected"},
    {"program T;\ntype O = object(Nope) end;\nbegin end.", 2, "Object type expected"},
    {"program T;\nconst K = 1;\ntype O = object(K) end;\nbegin end.", 3, "Object type expected"},
    {"program T;\ntype R = record a: Byte; end;\n  O = object(R) end;\nbegin end.", 3, "Object type expected"},
    {"program T;\ntype P = ^Q;\n  R = Byte;\nvar x: P;\nbegin end.", 4, "Undefined type in pointer definition (_Q)"},
    {"program T;\ntype P = ^R;\n  Q = R;\n  R = Byte;\nbegin end.", 3, "Type not yet defined (_R)"},
    {"program T;\nvar b: Byte absolute Nothere;\nbegin end.", 3, "Unknown identifier referenced"},
    {"program T;\ntype X = Byte;\nvar b: Byte absolute X;\nbegin end.", 4, "Unknown identifier referenced"},
    {"program T;\nvar b: Byte absolute 'x';\nbegin end.", 3, "Integer constant expected"},
    {"program T;\nvar b: Byte absolute 1.5;\nbegin end.", 3, "Integer constant expected"},
    {"program T;\nvar b: Byte absolute ;\nbegin end.", 3, "Variable or memory address expected"},
    {"program T;\nvar i: Byte;\nconst K = [1, i];\nbegin end.", 4, "Error in expression"},
    {"program T;\nvar v: Byte;\nconst K = v;\nbegin end.", 4, "Error in expression"},
    {"program T;\ntype R = record a: Byte end;\nconst X: R = (z: 1);\nbegin end.", 3, "Record field not found"},
    {"program T;\nconst S: file of Byte = 1;\nbegin end.", 2, "Invalid typed constant"},
    {"program T;\nvar i: Integer;\nconst S: set of 0..7 = [i];\nbegin end.", 4, "Constant value expected in typed constant"},
    {"program T;\nconst F: Text = 0;\nbegin end.", 2, "Invalid typed constant"},
    {"program T;\nconst K 5;\nbegin end.", 2, "= expected"},
    {"program T;\nvar v: Byte;\nconst c: Byte = v;\nbegin end.", 4, "Constant value expected in typed constant"},
    {"program T;\nvar v: Real;\nconst c: Real = v;\nbegin end.", 4, "Constant value expected in typed constant"},
    {"program T;\nconst A: array[1..3] of Char = 'abcd';\nbegin end.", 3,
     "String length is larger than array of char length"},
    {"program T;\nvar v: Char;\nconst A: array[1..3] of Char = v;\nbegin end.", 4,
     "Constant value expected in typed constant"},
    {"program T;\nvar v: string;\nconst c: string = v;\nbegin end.", 4, "Constant value expected in typed constant"},
    {"program T;\ntype R = record case b: Byte of 0: (x: Byte); 1: (y: Word) end;\n"
     "const X: R = (x: 1; y: 2);\nbegin end.",
     4, "Overlapping fields in typed constant (_Y)"},
    {"program T;\nprocedure P(const a: array of const);\nbegin end;\nbegin end.", 2, "ARRAY OF CONST not supported"},
};

// Compiles each row of kErrors and compares the first message in the sink with the row. Only the
// first message counts, so a source must hold no other fault before the one it is meant to show:
// the earlier one would be reported in its place. EXPECT rather than ASSERT lets the loop go on
// after a row that fails, so one run shows all the rows that differ, each with its source text.
TEST(DeclErrors, EveryMessageAtItsLine) {
  for (const ErrorCase& c : kErrors) {
    // A new Compiler for each row gives it a sink of its own, so a message from the row before
    // can't pass for this one's.
    Compiler run;
    EXPECT_FALSE(run.Compile(c.source)) << c.source;
    EXPECT_EQ(run.sink.first.kind + " " + std::to_string(run.sink.first.line) + " " + run.sink.first.message,
              "line " + std::to_string(c.line) + " " + c.message)
        << c.source;
  }
}

// A local of the same name as a global, or in another routine, is no
// redeclaration; two locals of one name in one routine are.
TEST(DeclErrors, DuplicatesFollowScopes) {
  // P declares both global names again, x with another type and K with another value, and Q
  // declares x once more after P has ended. This compiles only if the check for duplicates stops
  // at the current routine and doesn't count P's locals while Q is parsed.
  Compiler ok;
  EXPECT_TRUE(ok.Compile(
      "program T;\nvar x: Byte;\nconst K = 1;\nprocedure P;\nvar x: Word;\nconst K = 2;\nbegin end;\n"
      "procedure Q;\nvar x: Byte;\nbegin end;\nbegin end."))
      << ok.sink.first.message;
  Compiler dup;
  // The two declarations of K are of different kinds, a constant and a variable, and y stands
  // between them, so the check must cover all the names of the routine and not just those of one
  // section.
  EXPECT_FALSE(dup.Compile("program T;\nprocedure P;\nconst K = 1;\nvar y: Byte;\n  K: Word;\nbegin end;\nbegin end."));
  EXPECT_EQ(dup.sink.first.line, 6);
  // The message shows the name in its stored form, upper case with an underscore in front.
  EXPECT_EQ(dup.sink.first.message, "Duplicate identifier (_K)");
}

}  // namespace
