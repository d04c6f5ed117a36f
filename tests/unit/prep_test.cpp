// Directive tests: conditional compilation over small sources, the switches
// the directives set, the symbol list and the conditional stack, and the
// exact messages of malformed directives.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ZYK_err.h"
#include "ZYK_prep.h"
#include "ZYK_scan.h"
#include "ZYK_switch.h"
#include "report_capture.h"
#include "test_support.h"

using namespace zyk;

namespace {

using zyktest::Failure;
using zyktest::Fails;
using zyktest::StartScanner;

// The texts of the tokens that are compiled, up to the end of the source.
std::string Compiled(const std::string& src) {
  // The loop looks at the current token before it asks for the next, so it relies on StartScanner
  // having read the first one.
  StartScanner(src);
  std::string out;
  // The limit of 1000 tokens turns a scanner that never reaches the end into a test failure
  // instead of a hang. Skipped text yields no tokens and does not count toward it.
  for (int guard = 0; guard < 1000; ++guard) {
    // The end of the source shows as a period token, so AtEndOfSource is needed to tell it from a
    // period written in the text.
    if (Scan.current_token == _period && AtEndOfSource()) return out;
    out += (out.empty() ? "" : " ") + Scan.current_string;
    GetToken();
  }
  ADD_FAILURE() << "no end of source in " << src;
  return out;
}

// The scanner, the symbol list, the conditional stack and the switches are globals. They are reset
// before each test, and the conditional state and switches again afterwards, so that no test
// depends on the one before.
class PrepTest : public testing::Test {
 protected:
  void SetUp() override {
    ResetScanner();
    InitPreProcessor();
    Sw = Switches{};
    // The expected error texts below begin with this name.
    Diag.SourceName = "TEST.PAS";
  }
  void TearDown() override {
    InitPreProcessor();
    Sw = Switches{};
  }
};

TEST_F(PrepTest, ConditionalCompilation) {
  // $DEFINE stores its name in capitals, but $IFDEF looks it up as written, so after {$DEFINE
  // debug} only DEBUG is found. Nested levels do not consult the outer one: in the NO and NO2
  // case, skipping of a stops at the inner $IFDEF, b is skipped, and the inner $ENDIF lets c
  // through although NO is undefined.
  struct Case {
    std::string src;
    std::string compiled;
  } cases[] = {
      {"{$IFDEF ZYKV050} a {$ELSE} b {$ENDIF} c", "a c"},
      {"{$ifdef ZYKV050} a {$endif}", "a"},
      {"{$IFDEF zykv050} a {$ENDIF} b", "b"},
      {"{$IFDEF NO} a {$ELSE} b {$ENDIF} c", "b c"},
      {"{$DEFINE debug}{$IFDEF DEBUG} a {$ENDIF} b", "a b"},
      {"{$DEFINE debug}{$IFDEF debug} a {$ENDIF} b", "b"},
      // Inside a compiled $IFDEF level nothing is defined ...
      {"{$IFDEF ZYKV050}{$DEFINE X}{$ENDIF}{$IFDEF X} a {$ENDIF} b", "b"},
      // ... after an $ELSE the name is defined, compiled branch or not.
      {"{$IFDEF NO}{$ELSE}{$DEFINE X}{$ENDIF}{$IFDEF X} a {$ENDIF}", "a"},
      {"{$IFDEF ZYKV050}{$ELSE}{$DEFINE X}{$ENDIF}{$IFDEF X} a {$ENDIF}", "a"},
      // Skipping ends at the first directive of any kind.
      {"{$IFDEF UNDEFINED} a {$C-} b {$ENDIF}", "b"},
      {"{$IFDEF NO} a {$IFDEF NO2} b {$ENDIF} c {$ENDIF} d", "c d"},
      {"{$IFDEF NO} a {$IFDEF ZYKV050} b {$ENDIF} c {$ENDIF} d", "b c d"},
      // Skipped text is not tokenised: comment openers mean nothing there.
      {"{$IFDEF NO} (* {$ENDIF} y", "y"},
      {"{$IFDEF NO} { {$ENDIF} y", "y"},
      {"{$R+} a {$I} b {$} c", "a b c"},
      {"{$ENDIFX} a {$IFDEFS} b", "a b"},  // unknown names are comments
      // An empty name hides nothing defined after it.
      {"{$DEFINE }{$DEFINE}{$DEFINE Y}{$IFDEF Y} a {$ENDIF} b", "a b"},
      {"{$DEFINE  Z}{$IFDEF Z} a {$ENDIF}", "a"},
      {"{$DEFINE-W}{$IFDEF W} a {$ENDIF}", "a"},
      // An $IFDEF never closed skips to the end of the file.
      {"a {$IFDEF NO} b c", "a"},
      {"a {$IFDEF NO} b {$ELSE", "a"},
      {"{$IFDEF ZYKV050} a", "a"},
  };
  for (const Case& c : cases) {
    // Names defined and levels left open by one case would otherwise change the next.
    InitPreProcessor();
    Sw.NestedComments = false;
    EXPECT_EQ(Compiled(c.src), c.compiled) << c.src;
  }
}

TEST_F(PrepTest, DirectivesWorkWithNestedComments) {
  Sw.NestedComments = true;
  EXPECT_EQ(Compiled("{$IFDEF ZYKV050} a { { } } {$ELSE} b {$ENDIF} c"), "a c");
  // {$C-} takes effect at once: the first closing brace ends the comment that follows, and x is
  // compiled. With nesting still on, x would be inside the comment.
  EXPECT_EQ(Compiled("{$C-} { { } x"), "x");
}

TEST_F(PrepTest, SkippingChangesSwitchesOnTheWay) {
  // {$C+} ends the skipping and is carried out, so b is compiled and the later braces form one
  // nested comment. Without nesting that comment would end early and c would appear in the result.
  EXPECT_EQ(Compiled("{$IFDEF UNDEFINED} a {$C+} b {$ENDIF} { { } c }"), "b");
  EXPECT_TRUE(Sw.NestedComments);
}

TEST_F(PrepTest, TargetNameIsASymbol) {
  // The name has to be added after SetUp, since InitPreProcessor drops every name but ZYKV050.
  AddStringName("LINUX");
  EXPECT_EQ(Compiled("{$IFDEF LINUX} a {$ELSE} b {$ENDIF}"), "a");
}

TEST_F(PrepTest, Switches) {
  // The pairs set a switch one way and then back, so the second directive is tested whatever the
  // default is. $M takes decimal or $ hexadecimal numbers: $100000 is 16^5 = 1048576.
  struct Case {
    std::string src;
    std::function<bool()> holds;
  } cases[] = {
      {"{$C+}", [] { return Sw.NestedComments; }},
      {"{$C+}{$c-}", [] { return !Sw.NestedComments; }},
      {"{$AD+}", [] { return Sw.DirectAsm; }},
      {"{$ad+}{$AD-}", [] { return !Sw.DirectAsm; }},
      {"{$P-}", [] { return !Sw.OpenParameters; }},
      {"{$P-}{$P+}", [] { return Sw.OpenParameters; }},
      {"{$M 1048576}", [] { return Sw.HeapSize == 1048576; }},
      {"{$m $100000 }", [] { return Sw.HeapSize == 0x100000; }},
      {"{$M  65536}", [] { return Sw.HeapSize == 65536; }},
      {"{$M $ff}", [] { return Sw.HeapSize == 255; }},
      {"{$I-}", [] { return !Sw.IOChecks; }},
      {"{$i-}{$I+}", [] { return Sw.IOChecks; }},
  };
  for (const Case& c : cases) {
    Sw = Switches{};
    Compiled(c.src);
    EXPECT_TRUE(c.holds()) << c.src;
  }
}

TEST_F(PrepTest, MalformedDirectives) {
  // The line reported is that of the directive, and a carriage return with line feed counts as one
  // line break. A second $ELSE for the same level fails like one without any $IFDEF, and
  // 99999999999 is a number too large for 32 bits.
  struct Case {
    std::string src;
    int line;
    std::string msg;
  } cases[] = {
      {"a\n{$C +}", 2, "Compiler directive requires '+' or '-'"},
      {"{$AD}", 1, "Compiler directive requires '+' or '-'"},
      {"{$P", 1, "Compiler directive requires '+' or '-'"},
      {"\n\n{$M 1M}", 3, "Compiler directive requires integer constant"},
      {"{$M}", 1, "Compiler directive requires integer constant"},
      {"{$M 99999999999}", 1, "Compiler directive requires integer constant"},
      {"x\r\n{$ELSE}", 2, "Error with $ELSE"},
      {"{$IFDEF NO}\n{$ELSE}\n{$ELSE}", 3, "Error with $ELSE"},
      {"{$IFDEF ZYKV050}{$ENDIF}\n{$ENDIF}", 2, "Error with $ENDIF"},
      {"{$IFDEF NO}\n{$ENDIF}{$ENDIF}", 2, "Error with $ENDIF"},
      {"a\n{$I Missing.inc}", 2, "Include file Missing.inc not found"},
      {"{$i  nodir/X.INC }", 1, "Include file nodir/X.INC not found"},
  };
  for (const Case& c : cases) {
    InitPreProcessor();
    Failure f = Fails([&] { Compiled(c.src); });
    EXPECT_EQ(f.code, 75) << c.src;
    EXPECT_EQ(f.output, "\nTEST.PAS (Line: " + std::to_string(c.line) + ") - Error: " + c.msg + ".\n")
        << c.src;
  }
}

// {$I name} reads the file in place of the directive, nested too; its
// lines count from 1 under its own name, and the includer's lines go on
// where they were.
TEST_F(PrepTest, IncludeFilesAreReadInPlace) {
  zyktest::TempDir dir;
  zyktest::WriteFile(dir.file("A.INC"), "a1\n{$I " + dir.file("B.INC") + "}\na3");
  zyktest::WriteFile(dir.file("B.INC"), "b1");
  EXPECT_EQ(Compiled("x {$I " + dir.file("A.INC") + "} y\nz"), "x a1 b1 a3 y z");
  EXPECT_EQ(Diag.LineCount, 2);
  EXPECT_EQ(Diag.IncludeName, "");

  zyktest::WriteFile(dir.file("BAD.INC"), "ok\n\n{$C +}");
  Failure f = Fails([&] { Compiled("\n{$I " + dir.file("BAD.INC") + "}"); });
  EXPECT_EQ(f.output, "\n" + dir.file("BAD.INC") + " (Line: 3) - Error: Compiler directive requires '+' or '-'.\n");

  // A file that includes itself has no natural end, so only the nesting limit stops it.
  zyktest::WriteFile(dir.file("SELF.INC"), "{$I " + dir.file("SELF.INC") + "}");
  f = Fails([&] { Compiled("{$I " + dir.file("SELF.INC") + "}"); });
  EXPECT_EQ(f.output, "\n" + dir.file("SELF.INC") + " (Line: 1) - Error: Include files nested too deeply.\n");
  // The next source is read under its own name again.
  f = Fails([&] { Compiled("{$C +}"); });
  EXPECT_EQ(f.output, "\nTEST.PAS (Line: 1) - Error: Compiler directive requires '+' or '-'.\n");
}

TEST_F(PrepTest, DirectivesInsideAnIfdefNameAreLimited) {
  std::string src;
  // Each directive opens inside the unfinished name of the one before, which nests the directive
  // reader itself and not just the conditional levels.
  for (int i = 0; i < 40; ++i) src += "{$IFDEF ";
  Failure f = Fails([&] { Compiled(src); });
  EXPECT_EQ(f.code, 75);
  EXPECT_EQ(f.output, "\nTEST.PAS (Line: 1) - Error: Too many nested directives.\n");
  // The depth must return to 0 even when reading is abandoned, or the next source would start with
  // part of the limit used up.
  EXPECT_EQ(Prep.depth, 0);
}

TEST_F(PrepTest, LongRunsOfFalseIfdefsDoNotExhaustTheStack) {
  std::string src;
  // Each false $IFDEF skips up to the next one, so handling them by recursion would add a stack
  // frame for each.
  for (int i = 0; i < 100000; ++i) src += "{$IFDEF NO}\n";
  EXPECT_EQ(Compiled(src + "x"), "");
  // No level is closed, so every $IFDEF leaves one entry. The final x lies in the last skipped
  // stretch.
  EXPECT_EQ(Cond.ifStack.size(), 100000u);
  EXPECT_EQ(Diag.LineCount, 100001);
}

TEST_F(PrepTest, ConditionalStackOutlivesAFileButNotAReset) {
  Compiled("{$IFDEF ZYKV050} a");
  // Starting a new source keeps open levels, so this $ENDIF closes the $IFDEF of the previous one.
  // After InitPreProcessor below, the same directive has nothing to close.
  EXPECT_EQ(Compiled("b {$ENDIF} c"), "b c");
  EXPECT_TRUE(IfEmpty());
  Compiled("{$IFDEF ZYKV050} a");
  InitPreProcessor();
  Failure f = Fails([] { Compiled("{$ENDIF}"); });
  EXPECT_EQ(f.output, "\nTEST.PAS (Line: 1) - Error: Error with $ENDIF.\n");
}

TEST_F(PrepTest, SymbolList) {
  EXPECT_TRUE(FindStringName("ZYKV050"));
  EXPECT_FALSE(FindStringName("zykv050"));
  EXPECT_FALSE(FindStringName("A"));
  AddStringName("A");
  // An empty name can be added but is never found, and it must not keep B, added after it, from
  // being found.
  AddStringName("");
  AddStringName("B");
  EXPECT_TRUE(FindStringName("A"));
  EXPECT_TRUE(FindStringName("B"));
  EXPECT_FALSE(FindStringName(""));
  InitPreProcessor();
  EXPECT_FALSE(FindStringName("B"));
  EXPECT_EQ(Prep.symbols, std::vector<std::string>{"ZYKV050"});
}

TEST_F(PrepTest, StackOperations) {
  bool b = true;
  EXPECT_TRUE(IfEmpty());
  // An empty stack counts as inverted, so one test can reject both a second $ELSE and one without
  // an $IFDEF.
  EXPECT_TRUE(IfInverted());
  IfInvert(b);  // nothing to invert
  EXPECT_TRUE(b);
  IfPop();
  EXPECT_TRUE(IfEmpty());
  IfPush(true);
  EXPECT_FALSE(IfEmpty());
  EXPECT_FALSE(IfInverted());
  // IfInvert flips the condition on top of the stack, marks that level as inverted and hands the
  // new value back through b: true becomes false here, and the false pushed next becomes true.
  IfInvert(b);
  EXPECT_FALSE(b);
  EXPECT_TRUE(IfInverted());
  IfPush(false);
  IfInvert(b);
  EXPECT_TRUE(b);
  IfPop();
  // Popping the inner level uncovers the outer one with its inverted value still stored.
  EXPECT_FALSE(Cond.ifStack.back().cnd);
  IfPop();
  EXPECT_TRUE(IfEmpty());
}

TEST_F(PrepTest, DirectiveSpellings) {
  // The spellings are indexed by directive number, with an empty string at 0. A new directive
  // needs an entry here at the same position.
  const char* want[] = {"", "$IFDEF", "$ELSE", "$ENDIF", "$DEFINE", "$AD", "$C", "$P", "$M", "$I"};
  for (int d = 0; d < kDirectiveCount; ++d) EXPECT_STREQ(directive_name[d], want[d]);
}

}  // namespace
