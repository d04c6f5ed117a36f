// trelk: rewrites an assembly file written by the compiler for an assembler
// with a stricter syntax (see trelk_rules.h) and writes it to standard output.
#include <cstdio>
#include <string>

#include "ZYK_err.h"
#include "ZYK_host.h"
#include "trelk_rules.h"

namespace {

// Failures are reported on standard error: standard output is normally
// redirected into the fixed file, where a message would go unseen.
class TrelkDiagnostics : public zyk::ConsoleDiagnostics {
 public:
  void RuntimeFailure(int code, const std::string& text) override {
    std::string line = "\xFE Error: #" + std::to_string(code) + " " + text + "(" +
                       std::to_string(zyk::Diag.LineCount) + ")\n";
    std::fflush(stdout);
    std::fputs(zyk::host::Cp437ToUtf8(line).c_str(), stderr);
  }
  void Error(const std::string& message) override {
    std::fflush(stdout);
    std::fputs(zyk::host::Cp437ToUtf8("\xFE Error: " + message + "\n").c_str(), stderr);
  }
};

// The lines go out byte for byte: this is a data stream for the assembler,
// not console text, so no code-page translation applies.
void WriteLine(const std::string& line) {
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fputc('\n', stdout);
}

std::string ReadInput(const std::string& name) {
  std::string real = zyk::host::ResolveExisting(name);
  if (real.empty()) zyk::RuntimeFailure(2);
  // Reading a directory fails and a FIFO or device may never end: only a
  // regular file is read.
  if (zyk::host::IsDirectory(real)) zyk::Error(real + " is a directory");
  if (!zyk::host::IsRegularFile(real)) zyk::Error(real + " is not a regular file");
  std::string text;
  if (!zyk::host::ReadWholeFile(real, text)) zyk::RuntimeFailure(5);
  return text;
}

// The first line is written before the input is opened, so that it stands
// even when the input cannot be read.
int RunTrelk(const std::string& name) {
  WriteLine("GLOBAL _main");
  std::fflush(stdout);
  zyk::trelk::FixText(ReadInput(name), WriteLine);
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) zyk::RuntimeFailure(101);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::puts("USAGE: trelk <name of file to fix>");
    return 0;
  }
  TrelkDiagnostics diagnostics;
  zyk::SetDiagnosticsSink(&diagnostics);
  try {
    return RunTrelk(argv[1]);
  } catch (const zyk::Abandoned& a) {
    return a.exitCode;
  }
}
