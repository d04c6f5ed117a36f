// Diagnostics on the command line: message layout, exit codes, the file
// closing of Abort, silent hints.
#include <gtest/gtest.h>

#include <functional>

#include "ZYK_err.h"
#include "report_capture.h"

namespace zyk {
namespace {

using zyktest::Fails;

TEST(DiagnosticsTest, MessagesAndExitCodes) {
  // LineError takes its line from the argument, here 7; the other reports that show a line print
  // the 3 set in LineCount.
  Diag.SourceName = "TEST.PAS";
  Diag.LineCount = 3;
  struct Case {
    std::function<void()> report;
    int code;
    std::string text;
  };
  // An error number with a known text, such as 200, prints that text; 42 has none and shows only
  // the number.
  const Case cases[] = {
      {[] { LineError(7, "Unknown identifier"); }, 75, "\nTEST.PAS (Line: 7) - Error: Unknown identifier.\n"},
      {[] { Expected(";"); }, 75, "\nTEST.PAS (Line: 3) - Error: ; expected.\n"},
      {[] { Error("SYSTEM.PAS not found"); }, 1, "\n\xE2\x96\xA0 Error: SYSTEM.PAS not found\n"},
      {[] { RuntimeFailure(200); }, 255, "\xE2\x96\xA0 Error: #200 Division by zero (3)\n"},
      {[] { RuntimeFailure(42); }, 255, "\xE2\x96\xA0 Error: #42 (3)\n"},
  };
  for (const Case& c : cases) {
    auto [code, text] = Fails(c.report);
    EXPECT_EQ(code, c.code);
    EXPECT_EQ(text, c.text);
  }
}

// The hook's lambda captures nothing, so the count has to live outside the test.
int gClosed = 0;

TEST(DiagnosticsTest, AbortClosesTheFilesFirst) {
  gClosed = 0;
  SetCloseFilesHook([] { ++gClosed; });
  auto [code, text] = Fails([] { Abort("String exceeds line"); });
  // The hook is taken out again so that failures in later tests do not call it.
  SetCloseFilesHook(nullptr);
  EXPECT_EQ(gClosed, 1);
  EXPECT_EQ(code, 75);
}

}  // namespace
}  // namespace zyk
