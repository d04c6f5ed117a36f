// Test scaffolding for the code generator: the front end's hand-made scope,
// a fresh assembly list and generator state per test, and the list printed
// through the NASM definition, one instruction per line.
#pragma once

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>
#include <vector>

#include "ZYK_asm.h"
#include "ZYK_asml.h"
#include "ZYK_code.h"
#include "ZYK_switch.h"
#include "test_support.h"
#include "tree_fixture.h"

namespace cgtest {

using namespace zyk;

class CodeGen : public treetest::FrontEnd {
 protected:
  TypeRecord* word = nullptr;     // u16
  TypeRecord* shortint = nullptr; // s8

  void SetUp() override {
    FrontEnd::SetUp();
    ReadDefinition(std::string(ZYK_BINARY_DIR) + "/bin/NASM.def");
    ResetAsmList();
    CreateAsmList();
    ResetCodeGen();
    InitRegisters();
    CG.CurrentLevel = 1;
    CPU = Pentium;
    word = TypeSym("WORD", Subrange(u16bit, 0, 65535));
    shortint = TypeSym("SHORTINT", Subrange(s8bit, -128, 127));
    for (const char* n : {"A", "B", "C", "N", "Q"}) Var(n, longint);
    Var("I", integer);
    Var("J", integer);
    Var("W", word);
    Var("SI", shortint);
    Var("BT", byte);
    Var("CH", chr);
    Var("S", str);
    Var("S5", StringType(5));
    Var("R", real);
    Var("SG", single);
    Var("BO", boolean);
    Var("BP", boolean);
    TypeRecord* cardinal = TypeSym("CARDINAL", Subrange(u32bit, 0, -1));
    Var("DW", cardinal);
    Var("DV", cardinal);
  }

  void TearDown() override {
    ResetAsmList();
    ResetCodeGen();
    FrontEnd::TearDown();
    CPU = Pentium;
  }

  // The current list, one entry a line, tabs as single blanks.
  static std::string Listing() {
    std::string out;
    for (pAsmRecord a = Asml.AsmList.First; a; a = a->next) {
      std::string line;
      if (!AsmEntryText(*a, line)) continue;
      size_t start = line.find_first_not_of(' ');
      line = start == std::string::npos ? "" : line.substr(start);
      for (char& c : line)
        if (c == '\t') c = ' ';
      while (!line.empty() && line.back() == ' ') line.pop_back();
      out += line + "\n";
    }
    return out;
  }

  template <typename Gen>
  std::string Run(const std::string& text, Gen gen) {
    bool returned = zyktest::Returns([&] {
      DestroyAsmList();
      CreateAsmList();
      InitRegisters();
      Source(text);
      pTree t = gen();
      DestroyTree(t);
    });
    return returned ? Listing() : "error " + LastError();
  }

  // What nasm says about a listing put into a module of its own: every
  // variable (_X), constant (Cn), label (Ln) and run-time routine it names
  // is supplied.
  // Empty when it assembles cleanly, or when nasm is not installed.
  static std::string AssemblerComplaints(const std::string& code) {
    static const bool haveNasm = zyktest::RunCommand("command -v nasm").exitCode == 0;
    if (!haveNasm) return "";
    std::set<std::string> names, labels;
    static const std::regex name(R"(\b(_[A-Z0-9_]+|C[0-9]+|L[0-9]+|strcopy|strcmp|strcat)\b)");
    static const std::regex label(R"((^|\n)(L[0-9]+):)");
    for (auto it = std::sregex_iterator(code.begin(), code.end(), name); it != std::sregex_iterator(); ++it)
      names.insert((*it)[1]);
    for (auto it = std::sregex_iterator(code.begin(), code.end(), label); it != std::sregex_iterator(); ++it)
      labels.insert((*it)[2]);
    std::string text = "BITS 32\nsection .text\n" + code;
    for (const std::string& n : names)
      if (!labels.count(n)) text += n + ":\n";
    text += "section .bss\nresb 4\n";
    zyktest::TempDir dir;
    zyktest::WriteFile(dir.file("t.asm"), text);
    zyktest::RunResult r = zyktest::RunCommand("nasm -f elf32 -o " + dir.file("t.o") + " " + dir.file("t.asm"));
    return r.exitCode == 0 && r.output.empty() ? "" : r.output + text;
  }

  // A whole program of its own, assembled and linked as `name` in a fresh
  // directory and run: `built` holds the assembler's and linker's result,
  // `exitCode` the program's (-1 when it was not built).
  struct Standalone {
    zyktest::RunResult built;
    int exitCode = -1;
  };
  static Standalone AssembleAndRun(const std::string& name, const std::string& program) {
    zyktest::TempDir dir;
    zyktest::WriteFile(dir.file(name + ".asm"), program);
    Standalone r;
    r.built = zyktest::RunCommand("cd " + dir.path() + " && nasm -f elf32 -o " + name + ".o " + name +
                                  ".asm && ld -m elf_i386 -o " + name + " " + name + ".o");
    if (r.built.exitCode == 0) r.exitCode = zyktest::RunCommand(dir.file(name)).exitCode;
    return r;
  }

  // One statement (an assignment), optimized and generated.
  std::string Gen(const std::string& text) {
    return Run(text, [] {
      pTree t = Statement();
      OptimizeTree(t);
      GenerateCode(t);
      return t;
    });
  }

  // A condition that jumps to L99 when false (or true).
  std::string Cond(const std::string& text, bool jumpWhenTrue = false) {
    return Run(text, [jumpWhenTrue] {
      pTree t = Expression();
      OptimizeTree(t);
      if (jumpWhenTrue)
        GenCondJumpTrue(t, 99);
      else
        GenCondJump(t, 99);
      return t;
    });
  }
};

}  // namespace cgtest
