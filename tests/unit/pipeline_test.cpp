// The compilation pipeline: names and output files, program headings,
// units and the uses clause, the system unit and its predefined symbols,
// file errors, and a clean restart after an abandoned compilation.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstring>
#include <filesystem>

#include "ZYK_tree.h"
#include "symb_fixture.h"

using namespace zyk;
using symbtest::Compiler;
using symbtest::Program;

namespace {

std::string Base(const std::string& path) { return std::filesystem::path(path).filename().string(); }

int CountFiles(const Compiler& run, const std::string& file) {
  int n = 0;
  for (const std::string& f : run.sink.files) n += Base(f) == file;
  return n;
}

TEST(Pipeline, NamesAndOutputFiles) {
  struct Case {
    const char* written;  // file written
    const char* given;    // name handed to Compile
    const char* result;   // file name part after Compile: the real name
    const char* asmName;
  } cases[] = {{"TEST.PAS", "test", "TEST.PAS", "TEST.ASM"},
               {"prog.src", "prog.src", "prog.src", "PROG.ASM"},
               {"Mixed.Pas", "mixed.pas", "Mixed.Pas", "MIXED.ASM"},
               {"lower.pas", "LOWER", "lower.pas", "LOWER.ASM"}};
  for (const Case& c : cases) {
    Compiler run;
    run.Write(c.written, "begin end.");
    std::string name = run.dir.file(c.given);
    ResetCompiler();
    init();
    Compile(name);
    EXPECT_EQ(Base(name), c.result);
    EXPECT_TRUE(host::IsRegularFile(run.dir.file(c.asmName))) << c.asmName;
    std::string asi = std::string(c.asmName).replace(std::strlen(c.asmName) - 3, 3, "ASI");
    EXPECT_TRUE(host::IsRegularFile(run.dir.file(asi))) << asi;
    EXPECT_EQ(Base(run.sink.files.back()), c.result);
  }
}

TEST(Pipeline, ProgramHeadings) {
  const char* sources[] = {"program P; begin end.", "program P(Input); begin end.", "program P(Input, Output); begin end.",
                           "begin end.", "var x: Byte; begin end."};
  for (const char* s : sources) {
    Compiler run;
    EXPECT_TRUE(run.Compile(s)) << s << ": " << run.sink.first.message;
  }
  Compiler run;
  ASSERT_TRUE(run.Compile("program Hello; begin end."));
  EXPECT_EQ(Comp.ProgramName, "_HELLO");
}

TEST(Pipeline, SystemUnitHoldsThePredefinedSymbols) {
  Compiler run;
  ASSERT_TRUE(run.Compile(Program("")));
  std::string sizes;
  for (const char* n : {"_POINTER", "_BOOLEAN", "_DWORD", "_DOUBLE", "_TEXT"})
    sizes += std::to_string(GetSize(Compiler::Global(n)->TypeDef)) + " ";
  EXPECT_EQ(sizes, "4 1 4 8 512 ");
  EXPECT_EQ(DumpType(Compiler::Global("_DWORD")->TypeDef), "u32bit -2147483648..2147483647");
  struct Builtin {
    const char* name;
    SymbolType kind;
    int_proc internal;
  } builtins[] = {{"_WRITELN", sym_Proc, in_writeln}, {"_SUCC", sym_Func, in_succ}, {"_NEW", sym_Proc, in_new},
                  {"_ASSIGNED", sym_Func, in_assigned}, {"_SIZEOF", sym_Func, in_sizeof}};
  for (const Builtin& b : builtins) {
    SymbolRecord* s = Compiler::Global(b.name);
    ASSERT_NE(s, nullptr) << b.name;
    EXPECT_EQ(s->Symbol, b.kind) << b.name;
    EXPECT_EQ(s->internal, b.internal) << b.name;
    EXPECT_EQ(s->Parameter, nullptr);
    EXPECT_EQ(s->OverLoadedName, "");
  }
  EXPECT_FALSE(Sw.CompileSystemUnit);  // off again once the system unit is saved
  // The built-in symbols come first, then the system unit's own.
  EXPECT_EQ(Symb.GlobalList->First->name, "_POINTER");
  ASSERT_NE(Compiler::Global("SYSTEM"), nullptr);
  EXPECT_EQ(Compiler::Global("SYSTEM")->Symbol, sym_Unit);
}

const char* const kUnitC =
    "unit C;\ninterface\nvar cv: Byte;\nprocedure CP(a: Byte);\nimplementation\n"
    "var hidden: Byte;\nprocedure CP(a: Byte); var l: Byte; begin l := a end;\nend.\n";

TEST(Pipeline, UnitsAreCompiledOnceAndExportTheirInterface) {
  Compiler run;
  run.Write("C.PAS", kUnitC);
  run.Write("A.PAS", "unit A;\ninterface\nuses C;\nvar av: Byte;\nimplementation\nuses C;\nbegin av := cv end.\n");
  run.Write("B.PAS", "unit B;\ninterface\nimplementation\nuses C, A;\nend.\n");
  ASSERT_TRUE(run.Compile("program P;\nuses A, B, C, System;\nbegin CP(av) end.\n"))
      << run.sink.first.file << " " << run.sink.first.line << ": " << run.sink.first.message;
  EXPECT_EQ(CountFiles(run, "C.PAS"), 1);
  EXPECT_EQ(CountFiles(run, "A.PAS"), 1);
  EXPECT_EQ(CountFiles(run, "B.PAS"), 1);
  EXPECT_EQ(CountFiles(run, "SYSTEM.PAS"), 1);
  for (const char* f : {"A.ASM", "A.ASI", "B.ASM", "C.ASM", "C.ASI"}) EXPECT_TRUE(host::IsRegularFile(run.dir.file(f))) << f;
  // Declared after a nested compilation, still exported (public, or made
  // public by the code generator).
  const uint8_t exported = attr_public | attr_external;
  EXPECT_NE(Compiler::Global("_AV")->attr & exported, 0);
  EXPECT_NE(Compiler::Global("_CV")->attr & exported, 0);
  EXPECT_EQ(Compiler::Global("_HIDDEN"), nullptr);
  EXPECT_FALSE(Compiler::Global("C")->loaded);
  // The body completed the heading: one symbol, the heading's parameters.
  SymbolRecord* cp = Compiler::Global("_CP");
  EXPECT_EQ(cp->NextOverloaded, nullptr);
  EXPECT_EQ(cp->prop & prop_heading, 0);
  EXPECT_NE(cp->attr & exported, 0);
  EXPECT_EQ(DumpList(cp->Parameter), "var _A: u8bit 0..255 @8 ParmValue L1\n");
  EXPECT_EQ(cp->LocalSize, 4);
}

// A unit first used from an implementation part still lands in the global
// list: a later `uses` finds it and its interface is visible.
TEST(Pipeline, UnitUsedFromAnImplementationPartIsGlobal) {
  Compiler run;
  run.Write("D.PAS", "unit D;\ninterface\nvar dv: Byte;\nimplementation\nend.\n");
  run.Write("B.PAS", "unit B;\ninterface\nimplementation\nuses D;\nbegin dv := 1 end.\n");
  ASSERT_TRUE(run.Compile("uses B, D;\nbegin dv := 2 end.\n")) << run.sink.first.message;
  EXPECT_EQ(CountFiles(run, "D.PAS"), 1);
  ASSERT_NE(Compiler::Global("D"), nullptr);
  EXPECT_NE(Compiler::Global("_DV"), nullptr);
}

// A forward-declared type of an interface is exported like any other, and
// a unit compiled in the middle of another module writes only its own pool.
TEST(Pipeline, InterfaceForwardTypesAndPerModulePools) {
  Compiler run;
  run.Write("E.PAS", "unit E;\ninterface\nconst EK: Byte = 9;\nimplementation\nend.\n");
  run.Write("A.PAS",
            "unit A;\ninterface\ntype PCell = ^TCell;\n  TCell = record v: Byte; next: PCell end;\n"
            "const AK: Byte = 5;\nimplementation\nuses E;\nend.\n");
  ASSERT_TRUE(run.Compile("uses A;\nbegin end.\n")) << run.sink.first.message;
  EXPECT_NE(Compiler::Global("_TCELL")->attr & (attr_public | attr_external), 0);
  std::string a, e;
  host::ReadWholeFile(run.dir.file("A.ASM"), a);
  host::ReadWholeFile(run.dir.file("E.ASM"), e);
  EXPECT_NE(a.find("$_AK"), std::string::npos);
  EXPECT_EQ(e.find("$_AK"), std::string::npos);
  EXPECT_NE(e.find("$_EK"), std::string::npos);
  EXPECT_EQ(a.find("$_EK"), std::string::npos);
}

TEST(Pipeline, UnitFoundInTheRtlDirectory) {
  Compiler run;
  std::filesystem::create_directory(run.dir.file("RTL"));
  run.Write("RTL/C.PAS", kUnitC);
  EXPECT_TRUE(run.Compile("uses C;\nbegin CP(cv) end.\n")) << run.sink.first.message;
}

TEST(Pipeline, ErrorInAUsedUnitNamesTheUnitAndItsLine) {
  Compiler run;
  run.Write("BAD.PAS", "unit Bad;\ninterface\nvar x: Byte;\n    x: Byte;\nimplementation\nend.\n");
  EXPECT_FALSE(run.Compile("program P;\nuses Bad;\nbegin end.\n"));
  EXPECT_EQ(Base(run.sink.first.file), "BAD.PAS");
  EXPECT_EQ(run.sink.first.line, 5);
  EXPECT_EQ(run.sink.first.message, "Duplicate identifier (_X)");
}

// Two units exporting the same routine would both define its label.
TEST(Pipeline, SameRoutineInTwoUnitsIsADuplicate) {
  Compiler run;
  run.Write("U1.PAS", "unit U1;\ninterface\nprocedure Init;\nimplementation\nprocedure Init; begin end;\nend.\n");
  run.Write("U2.PAS", "unit U2;\ninterface\nprocedure Init;\nimplementation\nprocedure Init; begin end;\nend.\n");
  EXPECT_FALSE(run.Compile("uses U1, U2;\nbegin end.\n"));
  EXPECT_EQ(Base(run.sink.first.file) + " " + std::to_string(run.sink.first.line) + " " + run.sink.first.message,
            "U2.PAS 5 Duplicate identifier");
}

// Unit and program names qualify what their modules declare; a declaration
// of the program hides a unit's name, except from a qualified use of the
// unit's when both would be one label of the program's assembly text.
TEST(Pipeline, QualifiedNames) {
  const char* unitA = "unit UA;\ninterface\nvar Level: Integer;\nfunction Tell: Integer;\nimplementation\n"
                      "var Hidden: Integer;\n"
                      "function Tell: Integer;\nvar Hidden: Integer;\n"
                      "begin Hidden := 1; UA.Hidden := 2; Tell := UA.Level + UA.Hidden - Hidden end;\n"
                      "begin UA.Level := 2 end.\n";
  const char* unitB = "unit UB;\ninterface\nuses UA;\nvar Depth: Integer;\nimplementation\nend.\n";
  struct Case {
    const char* program;
    int32_t line;  // 0: compiles
    const char* message;
  } cases[] = {
      {"program P;\nuses UA, UB;\nvar x: Integer;\nbegin\n  P.x := UA.Tell + UB.Depth + ua.level;\nend.\n", 0, ""},
      {"program P;\nuses UB;\nvar Tell: Integer;\nbegin\n  Tell := UA.Tell;\nend.\n", 0, ""},
      {"program P;\nuses UA;\ntype TR = record Level: Integer end;\nprocedure Q;\nvar UA: TR;\n"
       "begin\n  UA.Level := 1;\nend;\nbegin\nend.\n",
       0, ""},
      {"program P;\nuses UA, UB;\nbegin\n  UA.Depth := 1;\nend.\n", 4, "Unknown identifier"},
      {"program P;\nuses UA;\nbegin\n  UA.Nothing := 1;\nend.\n", 4, "Unknown identifier"},
      {"program P;\nuses UA;\nbegin\n  UA.Hidden := 1;\nend.\n", 4, "Unknown identifier"},
      {"program P;\nuses UA;\nbegin\n  UA := 1;\nend.\n", 4, "Unknown identifier"},
      {"program P;\nuses UA;\nvar Level: Integer;\nbegin\n  Level := UA.Level;\nend.\n", 5,
       "Duplicate identifier (_LEVEL)"},
      // (reported at the token after the declaration, as every duplicate)
      {"unit UC;\ninterface\nuses UA;\nvar Level: Integer;\nimplementation\nend.\n", 5,
       "Duplicate identifier (_LEVEL)"},
  };
  for (const Case& c : cases) {
    Compiler run;
    run.Write("UA.PAS", unitA);
    run.Write("UB.PAS", unitB);
    bool ok = run.Compile(c.program);
    EXPECT_EQ(ok, c.line == 0) << c.program << run.sink.first.message;
    if (c.line == 0) continue;
    EXPECT_EQ(run.sink.first.message, c.message) << c.program;
    EXPECT_EQ(run.sink.first.line, c.line) << c.program;
  }
}

TEST(Pipeline, FileErrors) {
  {
    Compiler run;
    Cfg.config.systemunit = "NOSYS.PAS";
    EXPECT_FALSE(run.Compile("begin end."));
    EXPECT_EQ(run.sink.first.kind + ": " + run.sink.first.message, "error: NOSYS.PAS not found");
  }
  {
    Compiler run;
    EXPECT_FALSE(run.Compile("program P;\nuses Nope;\nbegin end."));
    EXPECT_EQ(run.sink.first.kind + ": " + run.sink.first.message, "error: NOPE.ZYK not found");
  }
  {
    Compiler run;
    std::string name = run.dir.file("absent");
    ResetCompiler();
    init();
    EXPECT_THROW(Compile(name), Abandoned);
    EXPECT_EQ(run.sink.first.message, run.dir.file("absent.PAS") + " not found");
  }
  {
    Compiler run;
    std::filesystem::create_directory(run.dir.file("TEST.ASI"));
    EXPECT_FALSE(run.Compile("begin end."));
    EXPECT_EQ(run.sink.first.message.rfind("Could not create ", 0), 0u) << run.sink.first.message;
    EXPECT_NE(run.sink.first.message.find("TEST.ASI"), std::string::npos);
  }
  {
    Compiler run;
    EXPECT_FALSE(run.Compile("program P;\nuses Test;\nbegin end."));
    EXPECT_EQ(run.sink.first.message.rfind("Circular unit reference (", 0), 0u) << run.sink.first.message;
  }
}

// An abandoned compilation leaves nothing behind for the next one: the same
// process compiles a good program right after a failed one, and every record
// of the failed run is released.
TEST(Pipeline, RestartAfterAbandon) {
  Compiler run;
  run.Write("BAD.PAS", "unit Bad;\ninterface\nprocedure Q;\nimplementation\nprocedure Q; var z: Foo; begin end;\nend.\n");
  EXPECT_FALSE(run.Compile("program P;\nuses Bad;\nprocedure X; begin end;\nbegin end.\n"));
  EXPECT_EQ(run.sink.first.message, "type expected");
  run.sink.first = {};
  ASSERT_TRUE(run.Compile(Program("var y: Byte;"))) << run.sink.first.message;
  EXPECT_EQ(Compiler::Global("_Q"), nullptr);
  EXPECT_NE(Compiler::Global("_Y"), nullptr);
  EXPECT_EQ(Symb.FirstList, Symb.LastList);
  EXPECT_EQ(Base(Diag.SourceName), "TEST.PAS");
  const size_t live = Symb.symbols.Live();
  run.sink.first = {};
  ASSERT_TRUE(run.Compile(Program("var y: Byte;")));
  EXPECT_EQ(Symb.symbols.Live(), live);
}

}  // namespace
