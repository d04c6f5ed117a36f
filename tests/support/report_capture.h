// Helpers for tests of the compiler's reports: a sink that records them,
// running code that may abandon the compilation (keeping what it printed and
// the exit code it ended with), and starting the scanner on a source text.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ZYK_err.h"
#include "ZYK_scan.h"

namespace zyktest {

// One report; kind is "line", "error" or "runtime" (empty: none).
struct Report {
  std::string kind;
  std::string file;
  int32_t line = 0;
  std::string message;
};

// Records the reports instead of printing them: the first since Clear, the
// latest, and the names CompileFileMessage was given. A fatal report ends
// the run, so both name the report that stopped it.
class RecordingSink : public zyk::DiagnosticsSink {
 public:
  Report first;
  Report last;
  std::vector<std::string> files;
  void Clear() { first = last = {}; }
  void LineError(const std::string& file, int32_t line, const std::string& message) override {
    Keep({"line", file, line, message});
  }
  void Error(const std::string& message) override { Keep({"error", "", 0, message}); }
  void RuntimeFailure(int, const std::string& text) override { Keep({"runtime", "", 0, text}); }
  void CompileFileMessage(const std::string& name) override { files.push_back(name); }
  void ShowLineNum(int32_t) override {}

 private:
  void Keep(const Report& r) {
    if (first.kind.empty()) first = r;
    last = r;
  }
};

// Runs `f`: true when it returned, false when it abandoned the compilation
// (what it reported is in the sink).
template <class F>
bool Returns(F&& f) {
  try {
    f();
    return true;
  } catch (const zyk::Abandoned&) {
    return false;
  }
}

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
