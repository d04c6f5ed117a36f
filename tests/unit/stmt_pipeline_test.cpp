// Statements and expressions inside whole programs compiled through the
// pipeline (with the small system unit of tests/data/symb): routine-local
// labels, function results, WITH, and the parser's and optimizer's errors
// reported at their lines.
#include "ZYK_tree.h"
#include "symb_fixture.h"

namespace {

using symbtest::Compiler;

// One whole program that must compile without a report. The name is there for the failure message,
// since the text itself is too long to recognise a case by.
struct Source {
  const char* name;
  const char* text;
};

TEST(StmtPipeline, ProgramsThatCompile) {
  // The programs are compiled but not run, so a loop such as "10: goto 10" does no harm. Several
  // names are used in two roles on purpose: label 10 exists both in P and at program level, and in
  // "Inner := Inner(j - 1) + 1" the left Inner is the function result while the right one is a
  // recursive call.
  const Source sources[] = {
      {"labels in routines and at program level",
       "program T;\n"
       "label 10;\n"
       "procedure P;\n"
       "label 10, Done;\n"
       "begin\n"
       "  10: goto Done;\n"
       "  Done: goto 10\n"
       "end;\n"
       "begin\n"
       "  10: goto 10\n"
       "end.\n"},
      {"function result, FOR, CASE, REPEAT, WHILE, WITH",
       "program T;\n"
       "type TR = record a, b: Integer end;\n"
       "var r: TR; i, a: Integer; c: Char; s: string; x: Real;\n"
       "function F(n: Integer): LongInt;\n"
       "begin\n"
       "  F := n * 2;\n"
       "  if n > 10 then F := n - 1 else exit\n"
       "end;\n"
       "begin\n"
       "  for i := 1 to 10 do a := a + F(i);\n"
       "  for c := 'z' downto 'a' do s := s + c;\n"
       "  case i of 1: a := 2; 2, 3: ; 4: a := 0 else a := 1 end;\n"
       "  repeat i := i - 1 until (i = 0) or not (a < 5);\n"
       "  while i < 10 do begin i := i + 1; if i = 5 then break else continue end;\n"
       "  with r do begin a := 1; b := a end;\n"
       "  x := a / 3 + 1.5;\n"
       "  asm mov eax, 1 end\n"
       "end.\n"},
      {"nested routines called by their own names",
       "program T;\n"
       "var n: Integer;\n"
       "function Outer(k: Integer): Integer;\n"
       "  function Inner(j: Integer): Integer;\n"
       "  begin\n"
       "    if j > 0 then Inner := Inner(j - 1) + 1 else Inner := 0;\n"
       "  end;\n"
       "  procedure Sibling;\n"
       "  begin\n"
       "    n := Inner(3);\n"
       "  end;\n"
       "begin\n"
       "  Sibling;\n"
       "  Outer := Inner(k) + n;\n"
       "end;\n"
       "begin\n"
       "  n := Outer(2);\n"
       "end.\n"},
  };
  // A new Compiler for each program brings its own sink and temporary directory, so a report from
  // one program cannot be counted against the next.
  for (const Source& s : sources) {
    Compiler run;
    // Compile is also false when the compiler returned normally but something was reported, so the
    // first report is printed to show the cause.
    EXPECT_TRUE(run.Compile(s.text)) << s.name << ": " << run.sink.first.line << " "
                                     << run.sink.first.message;
  }
}

// A program that must fail. Lines count from 1 at "program T;", and the message must match in
// full.
struct ErrorCase {
  const char* text;
  int32_t line;
  const char* message;
};

TEST(StmtPipeline, ErrorsAtTheirLines) {
  const ErrorCase cases[] = {
      {"program T;\nprocedure A;\nlabel 5;\n  procedure B;\n  begin\n    goto 5;\n  end;\n"
       "begin\n  5:\nend;\nbegin end.\n",
       6, "unknown label"},
      {"program T;\nlabel 1;\nbegin\n  1: ;\n  1: ;\nend.\n", 5, "Label already defined"},
      {"program T;\nvar i: Integer;\nbegin\n  i := 1;\n  if i then ;\nend.\n", 5,
       "Boolean expression expected"},
      {"program T;\nvar x: Real;\nbegin\n  for x := 1 to 2 do ;\nend.\n", 4,
       "Invalid FOR control variable"},
      {"program T;\nvar i: Integer;\nbegin\n  with i do ;\nend.\n", 4, "Error in WITH expression"},
      {"program T;\nvar i: Integer;\nbegin\n  i + 1; i := 2;\nend.\n", 4, "Error in expression"},
      // Also when the statement ends its line.
      {"program T;\nvar i: Integer;\nbegin\n  i + 1;\nend.\n", 4, "Error in expression"},
      {"program T;\nvar a: array[1..3] of Integer;\nbegin\n  a[5] := 1;\nend.\n", 4, "Constant out of range"},
      {"program T;\nbegin\n  nosuch := 1;\nend.\n", 3, "Unknown identifier"},
      {"program T;\nvar i: Integer;\nbegin\n  i[1] := 2;\nend.\n", 4, "Invalid qualifier"},
      {"program T;\ntype TR = record a: Integer end;\nvar r: TR;\nbegin\n  r.b := 1;\nend.\n", 5,
       "Field expected"},
      {"program T;\nvar i: Integer;\nbegin\n  while i < 1 i := 2;\nend.\n", 4, "DO expected"},
      {"program T;\nbegin\n  goto ; { no label }\nend.\n", 3, "label identifier expected"},
      {"program T;\nvar i: Integer;\nbegin\n  for i to 2 do ;\nend.\n", 4, "assignment expected"},
      // High and Low want an ordinal, array or string; Hi, Lo and Swap an integer.
      {"program T;\nvar x: Real; i: Integer;\nbegin\n  i := 1;\n  i := High(x);\nend.\n", 5, "Type mismatch"},
      {"program T;\ntype R = record a: Integer end;\nconst N = Low(R);\nbegin\nend.\n", 3, "Type mismatch"},
      {"program T;\nvar c: Char; b: Byte;\nbegin\n  b := Hi(c);\nend.\n", 4, "Type mismatch"},
      {"program T;\nvar x: Real; i: Integer;\nbegin\n  i := Swap(x);\nend.\n", 4, "Type mismatch"},
      {"program T;\nvar s: string;\nbegin\n  s := Concat();\nend.\n", 4, "Wrong number of parameters"},
      {"program T;\nvar i: Integer;\nbegin\n  i := High(i, i);\nend.\n", 4, "Wrong number of parameters"},
      {"program T;\nvar p: Pointer;\nbegin\n  p := Addr();\nend.\n", 4, "Wrong number of parameters"},
      {"program T;\nvar s: string;\nbegin\n  s := Concat(s,\n    1);\nend.\n", 5, "Type mismatch"},
      {"program T;\nvar i: Integer;\nbegin\n  SetLength(i, 2);\nend.\n", 4, "String type expected"},
      {"program T;\nvar s: string;\nbegin\n  SetLength(s, 'a');\nend.\n", 4, "Integer expected"},
  };
  for (const ErrorCase& c : cases) {
    Compiler run;
    EXPECT_FALSE(run.Compile(c.text)) << c.text;
    // The earliest report is compared, so later ones do not matter. If the program compiled after
    // all, the message is empty and this check fails too.
    EXPECT_EQ(run.sink.first.message, c.message) << c.text;
    EXPECT_EQ(run.sink.first.line, c.line) << c.text;
  }
}

TEST(StmtPipeline, AnAbandonedCompilationLeavesNoNodes) {
  {
    // The inner block destroys the first run, which takes out its sink and unsets ZYK, before the
    // second run installs its own. The node count is global and outlives the block.
    Compiler run;
    // Both parentheses are still open at the semicolon, so the parser gives up after it has
    // already built nodes for part of the expression.
    EXPECT_FALSE(run.Compile("program T;\nvar i: Integer;\nbegin\n  i := (1 + (2 * i;\nend.\n"));
    EXPECT_GT(zyk::Tree.count, 0);  // the partial tree of the failed statement
  }
  Compiler run;
  // Compile resets the compiler before it starts, and that must drop the nodes left by the failed
  // run. The program has no statements, so a count other than 0 afterwards means old nodes
  // survived or this run leaked its own.
  EXPECT_TRUE(run.Compile("program T;\nbegin\nend.\n"));
  EXPECT_EQ(zyk::Tree.count, 0);
}

}  // namespace
