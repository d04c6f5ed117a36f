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
  std::string text;
  if (!zyk::host::ReadWholeFile(real, text)) zyk::RuntimeFailure(5);
  return text;
}

// The first line is written before the input is opened, so that it stands
// even when the input cannot be read. Lines end at LF (a CR before it is
// dropped) and are kept whole, whatever their length.
int RunTrelk(const std::string& name) {
  WriteLine("GLOBAL _main");
  std::fflush(stdout);
  const std::string text = ReadInput(name);
  zyk::trelk::TrelkState state;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    WriteLine(zyk::trelk::FixLine(state, line));
    start = end + 1;
  }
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
