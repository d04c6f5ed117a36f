// Shared by the cglayout/cgstmt/cgcall tests: whole programs compiled through
// the pipeline (with the tiny system unit of tests/data/symb) and the text of
// the assembly file they produce, in the NASM dialect read from the
// definition source of the LINUX target.
#pragma once

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "ZYK_asm.h"
#include "symb_fixture.h"

namespace cgbtest {

// The 32 fields of the definition, one per line, as quarn reads them.
inline void LoadNasmDialect() {
  std::ifstream in(zyktest::SourceDir() + "/targets/NASM.src");
  std::string line;
  for (int f = 0; f < zyk::kAsmDefFields && std::getline(in, line); ++f)
    zyk::Asm.asdef[static_cast<zyk::AsmDefField>(f)] = line;
}

class Generated {
 public:
  symbtest::Compiler run;
  std::string asmText;  // TEST.ASM
  std::string incText;  // TEST.ASI

  Generated() { LoadNasmDialect(); }

  // Compiles the program; false (with the report in run.sink) on an error.
  bool Compile(const std::string& text, const std::string& file = "TEST.PAS",
               const std::function<void()>& afterInit = nullptr) {
    bool ok = run.Compile(text, file, afterInit);
    std::string base = run.dir.file(file.substr(0, file.rfind('.')));
    asmText = zyktest::ReadFile(base + ".ASM");
    incText = zyktest::ReadFile(base + ".ASI");
    return ok;
  }

  // The lines of the assembly file with leading blanks removed.
  std::vector<std::string> Lines() const {
    std::vector<std::string> out;
    std::istringstream in(asmText);
    std::string line;
    while (std::getline(in, line)) {
      size_t i = line.find_first_not_of(' ');
      out.push_back(i == std::string::npos ? "" : line.substr(i));
    }
    return out;
  }

  // True when `seq` occurs as consecutive lines (leading blanks ignored).
  bool HasSequence(const std::vector<std::string>& seq) const {
    std::vector<std::string> lines = Lines();
    for (size_t i = 0; i + seq.size() <= lines.size(); ++i) {
      size_t k = 0;
      while (k < seq.size() && lines[i + k] == seq[k]) ++k;
      if (k == seq.size()) return true;
    }
    return false;
  }

  // The lines from the one equal to `first` up to (not including) the first
  // line after it that equals `stop`.
  std::vector<std::string> Slice(const std::string& first, const std::string& stop) const {
    std::vector<std::string> lines = Lines(), out;
    bool in = false;
    for (const std::string& l : lines) {
      if (!in && l == first) in = true;
      else if (in && l == stop) break;
      if (in) out.push_back(l);
    }
    return out;
  }

  size_t Count(const std::string& text) const {
    size_t n = 0;
    for (size_t p = asmText.find(text); p != std::string::npos; p = asmText.find(text, p + 1)) ++n;
    return n;
  }
};

// A program that must fail with `message` at `line`.
struct ErrorCase {
  const char* text;
  int32_t line;
  const char* message;
};

inline void ExpectCompileError(const ErrorCase& c) {
  Generated g;
  EXPECT_FALSE(g.Compile(c.text)) << c.text;
  EXPECT_EQ(g.run.sink.first.message, c.message) << c.text;
  EXPECT_EQ(g.run.sink.first.line, c.line) << c.text;
}

inline std::string Joined(const std::vector<std::string>& v) {
  std::string s;
  for (const std::string& l : v) s += l + "\n";
  return s;
}

}  // namespace cgbtest
