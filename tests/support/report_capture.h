// Helpers for tests of the compiler's reports: running code that may abandon
// the compilation, keeping what it printed and the exit code it ended with,
// and starting the scanner on a source text.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ZYK_err.h"
#include "ZYK_scan.h"

namespace zyktest {

struct Failure {
  int code = -1;  // -1: nothing was thrown
  std::string output;
};

// Runs `f` with standard output captured: the exit code of the
// zyk::Abandoned it threw, and what it printed.
inline Failure Fails(const std::function<void()>& f) {
  Failure r;
  testing::internal::CaptureStdout();
  try {
    f();
  } catch (const zyk::Abandoned& a) {
    r.code = a.exitCode;
  }
  r.output = testing::internal::GetCapturedStdout();
  return r;
}

// What the command line prints for an error on a line of TEST.PAS.
inline std::string LineErrorText(int line, const std::string& msg) {
  return "\nTEST.PAS (Line: " + std::to_string(line) + ") - Error: " + msg + ".\n";
}

// What the command line prints for an error that has no line.
inline std::string ErrorText(const std::string& msg) { return "\n\xE2\x96\xA0 Error: " + msg + "\n"; }

// Opens `src` as the source text on line 1 and reads its first token.
inline void StartScanner(const std::string& src) {
  zyk::OpenSourceText(src);
  zyk::Diag.LineCount = 1;
  zyk::GetChar();
  zyk::GetChar();
  zyk::GetToken();
}

}  // namespace zyktest
