// Options of zyk: each argument sets its switch; the first non-option is the
// source name and ends the parsing.
#include <gtest/gtest.h>

#include <functional>

#include "ZYK_err.h"
#include "ZYK_opts.h"
#include "ZYK_switch.h"
#include "report_capture.h"

namespace zyk {
namespace {

// Checks how ParseOptions turns arguments into global switches, a source name and an action. Sw
// and CPU are shared by the whole test program, so SetUp puts both back to a known state before
// each test. Results are read partly from those globals and partly from the returned OptionResult;
// bad input is observed through the captured failure.
class OptionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Sw = Switches{};
    CPU = i486;
  }
};

TEST_F(OptionsTest, SwitchesFromOptions) {
  struct Case {
    std::vector<std::string> args;
    std::function<bool()> holds;
  };
  // Where a row repeats an option, the last one counts: -A1 then -Aq ends at 4, not 1. The -OpZ80
  // row expects the i486 from SetUp, and the -Q row expects the default switches.
  const Case cases[] = {
      {{"-A1"}, [] { return Sw.AlignData == 1; }},
      {{"-a2"}, [] { return Sw.AlignData == 2; }},
      {{"/A8"}, [] { return Sw.AlignData == 8; }},
      {{"-AF"}, [] { return Sw.AlignData == 16; }},
      {{"-A1", "-Aq"}, [] { return Sw.AlignData == 4; }},
      {{"-Ba"}, [] { return Sw.CreateBatch && !Sw.ExecuteBatch; }},
      {{"-bx"}, [] { return Sw.ExecuteBatch && !Sw.CreateBatch; }},
      {{"-Cs"}, [] { return Sw.CompileSystemUnit; }},
      {{"-Dl"}, [] { return Sw.AddLineNumbers; }},
      {{"-O3"}, [] { return Sw.OptimizeLevel == 3; }},
      {{"-Ox"}, [] { return Sw.OptimizeLevel == 255; }},
      {{"-Od-"}, [] { return !Sw.DeadCode; }},
      {{"-Od-", "-Od+"}, [] { return Sw.DeadCode; }},
      {{"-OpPent"}, [] { return CPU == Pentium; }},
      {{"-Op6x86"}, [] { return CPU == C6x86; }},
      {{"-OpK5"}, [] { return CPU == K6; }},
      {{"-OpPPro"}, [] { return CPU == PPro; }},
      {{"-OpZ80"}, [] { return CPU == i486; }},
      {{"-Sc", "-Sz", "-Sp"}, [] { return Sw.NestedComments && Sw.CstyleComments && Sw.Parentheses; }},
      {{"-Q", "x"}, [] { return Sw.OptimizeLevel == 1 && Sw.AlignData == 4; }},
  };
  for (const Case& c : cases) {
    // The framework calls SetUp once per test, not per row. Without this call the 255 set by -Ox
    // would still be there when the last row expects level 1.
    SetUp();
    ParseOptions(c.args);
    EXPECT_TRUE(c.holds()) << ::testing::PrintToString(c.args);
  }
}

TEST_F(OptionsTest, SourceNameEndsParsing) {
  // Both options after the name would leave a trace if parsed: CreateBatch set, and level 5 in
  // place of 2.
  OptionResult r = ParseOptions({"-O2", "prog", "-Ba", "-O5"});
  EXPECT_EQ(r.sourceName, "prog");
  EXPECT_EQ(r.action, OptionAction::Compile);
  EXPECT_FALSE(Sw.CreateBatch);
  EXPECT_EQ(Sw.OptimizeLevel, 2);
}

TEST_F(OptionsTest, AbsolutePathIsASourceName) {
  // A leading slash also introduces options, as in /A8, so a full path must not be taken for one.
  EXPECT_EQ(ParseOptions({"/tmp/x/PROG.PAS"}).sourceName, "/tmp/x/PROG.PAS");
}

TEST_F(OptionsTest, UsageAndCredits) {
  EXPECT_EQ(ParseOptions({"-?"}).action, OptionAction::ShowUsage);
  EXPECT_EQ(ParseOptions({"-i", "prog"}).action, OptionAction::ShowCredits);
}

TEST_F(OptionsTest, BadOptimizeOption) {
  // A digit outside 1 to 9, an unknown letter and no letter at all.
  for (const char* bad : {"-O0", "-Oq", "-O"}) {
    zyktest::Failure f = zyktest::Fails([&] { ParseOptions({bad}); });
    EXPECT_EQ(f.code, 1) << bad;
    EXPECT_EQ(f.output, zyktest::ErrorText("-O1..9, D, P, X required")) << bad;
  }
}

}  // namespace
}  // namespace zyk
