// Shared by the symb*/decl*/proc*/pipeline* tests: a compiler run over small
// sources with the tiny system unit of tests/data/symb (copied into a
// temporary directory, so the outputs never land in the source tree).
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <functional>
#include <map>
#include <string>

#include "ZYK_cfg.h"
#include "ZYK_dump.h"
#include "ZYK_err.h"
#include "ZYK_main.h"
#include "ZYK_proc.h"
#include "ZYK_scan.h"
#include "ZYK_switch.h"
#include "ZYK_symb.h"
#include "report_capture.h"
#include "test_support.h"

namespace symbtest {

using zyktest::RecordingSink;
using zyktest::Report;

inline std::string FixtureDir() { return zyktest::SourceDir() + "/tests/data/symb"; }

inline std::string ReadFixture(const std::string& name) {
  std::string text;
  zyk::host::ReadWholeFile(FixtureDir() + "/" + name, text);
  return text;
}

// A source and the line error it must give.
struct ErrorCase {
  const char* source;
  int32_t line;
  const char* message;
};

// One compiler run in a fresh directory that holds the system unit.
class Compiler {
 public:
  RecordingSink sink;
  zyktest::TempDir dir;
  std::string name;  // the compiled name as Compile left it

  Compiler() {
    zyk::SetDiagnosticsSink(&sink);
    zyk::host::WriteWholeFile(dir.file("SYSTEM.PAS"), ReadFixture("SYSTEM.PAS"));
    ::setenv("ZYK", dir.path().c_str(), 1);
    zyk::Cfg.config.systemunit = "SYSTEM.PAS";
    zyk::Sw = zyk::Switches{};
  }
  ~Compiler() {
    zyk::SetRoutineObserver(nullptr);
    zyk::SetDiagnosticsSink(nullptr);
    ::unsetenv("ZYK");
  }

  // Compiles `text` as TEST.PAS (plus further files already written);
  // true when no report came. `afterInit` sets what no option sets, once
  // the system unit is in.
  bool Compile(const std::string& text, const std::string& file = "TEST.PAS",
               const std::function<void()>& afterInit = nullptr) {
    zyk::host::WriteWholeFile(dir.file(file), text);
    name = dir.file(file);
    bool returned = zyktest::Returns([&] {
      zyk::ResetCompiler();
      zyk::init();
      if (afterInit) afterInit();
      zyk::Compile(name);
    });
    return returned && sink.first.kind.empty();
  }
  void Write(const std::string& file, const std::string& text) { zyk::host::WriteWholeFile(dir.file(file), text); }

  // A global symbol of the program just compiled (no referenced mark).
  static zyk::SymbolRecord* Global(const std::string& name) {
    return zyk::FindSymbolInList(zyk::Symb.GlobalList, name);
  }
};

// A program wrapped around declarations: "program T;\n<decls>\nbegin end."
inline std::string Program(const std::string& decls, const std::string& body = "") {
  return "program T;\n" + decls + "\nbegin\n" + body + "\nend.\n";
}

}  // namespace symbtest
