// Unit files in the pipeline: which units are loaded and which compiled,
// what a loaded unit brings along, the system unit's file, and a unit of
// many declaration kinds read back the same as it was compiled.
#include <gtest/gtest.h>

#include <filesystem>

#include "ZYK_unit.h"
#include "symb_fixture.h"

using namespace zyk;
using symbtest::Compiler;

namespace {

namespace fs = std::filesystem;

std::string Base(const std::string& path) { return fs::path(path).filename().string(); }

// The files compiled in the last run, by base name, in order.
std::string Compiled(const Compiler& run) {
  std::string out;
  for (const std::string& f : run.sink.files) out += Base(f) + " ";
  return out;
}

// Sets a file's modification time to `seconds` from now.
void Stamp(const Compiler& run, const std::string& file, int seconds) {
  fs::last_write_time(run.dir.file(file), fs::file_time_type::clock::now() + std::chrono::seconds(seconds));
}

const char* const kUnitC =
    "unit C;\ninterface\nvar cv: Byte;\nprocedure CP(a: Byte);\nimplementation\n"
    "procedure CP(a: Byte); var l: Byte; begin l := a end;\nend.\n";
const char* const kProgram = "program P;\nuses C;\nbegin CP(cv) end.\n";

// Compiles once, then dates the sources and unit files as given and
// compiles again.
struct Dates {
  int source, unitFile;
};
std::string SecondRun(Compiler& run, const std::string& program, const std::vector<std::string>& units, Dates d) {
  EXPECT_TRUE(run.Compile(program)) << run.sink.first.message;
  for (const std::string& u : units) {
    Stamp(run, u + ".PAS", d.source);
    Stamp(run, u + ".ZYK", d.unitFile);
  }
  run.sink.files.clear();
  EXPECT_TRUE(run.Compile(program)) << run.sink.first.message;
  return Compiled(run);
}

TEST(UnitPipeline, CurrentUnitFilesAreLoadedOthersCompiled) {
  struct Case {
    Dates dates;
    const char* compiled;
  } cases[] = {{{-20, -10}, "TEST.PAS "},
               {{-10, -10}, "SYSTEM.PAS TEST.PAS C.PAS "},
               {{-10, -20}, "SYSTEM.PAS TEST.PAS C.PAS "}};
  for (const Case& c : cases) {
    Compiler run;
    run.Write("C.PAS", kUnitC);
    EXPECT_EQ(SecondRun(run, kProgram, {"SYSTEM", "C"}, c.dates), c.compiled) << c.dates.source << " " << c.dates.unitFile;
    bool loaded = std::string(c.compiled) == "TEST.PAS ";
    EXPECT_EQ(Compiler::Global("C")->loaded, loaded);
    EXPECT_EQ(Compiler::Global("SYSTEM")->loaded, loaded);
    EXPECT_EQ(Compiler::Global("_CV")->Symbol, sym_Variable);
  }
}

TEST(UnitPipeline, AUnitFileWithoutSourceIsLoaded) {
  Compiler run;
  run.Write("C.PAS", kUnitC);
  EXPECT_EQ(SecondRun(run, kProgram, {"SYSTEM", "C"}, {-20, -10}), "TEST.PAS ");
  fs::remove(run.dir.file("C.PAS"));
  run.sink.files.clear();
  ASSERT_TRUE(run.Compile(kProgram)) << run.sink.first.message;
  EXPECT_EQ(Compiled(run), "TEST.PAS ");
  EXPECT_TRUE(Compiler::Global("C")->loaded);
}

// A unit file carries the units its interface used: their names become
// visible, so a later uses of them does nothing.
TEST(UnitPipeline, LoadedUnitBringsTheUnitsOfItsInterface) {
  Compiler run;
  run.Write("C.PAS", kUnitC);
  run.Write("A.PAS", "unit A;\ninterface\nuses C;\nvar av: Byte;\nimplementation\nbegin av := cv end.\n");
  const char* program = "program P;\nuses A, C;\nbegin CP(av) end.\n";
  EXPECT_EQ(SecondRun(run, program, {"SYSTEM", "C", "A"}, {-20, -10}), "TEST.PAS ");
  EXPECT_TRUE(Compiler::Global("C")->loaded);
  EXPECT_NE(Compiler::Global("_CP"), nullptr);
}

// The system unit's file starts with the built-in symbols; once it is
// saved the switch is off, so the units after it start their files at
// their own symbol and the next compilation of the same run loads it.
TEST(UnitPipeline, SystemUnitFileAndTheSwitch) {
  Compiler run;
  run.Write("C.PAS", kUnitC);
  ASSERT_TRUE(run.Compile(kProgram)) << run.sink.first.message;
  EXPECT_FALSE(Sw.CompileSystemUnit);
  Stamp(run, "SYSTEM.PAS", -20);
  Stamp(run, "SYSTEM.ZYK", -10);
  run.sink.files.clear();
  ASSERT_TRUE(run.Compile("begin end.")) << run.sink.first.message;
  EXPECT_EQ(Compiled(run), "TEST.PAS ");
  EXPECT_EQ(Symb.GlobalList->First->name, "_POINTER");
  EXPECT_EQ(Compiler::Global("_WRITELN")->internal, in_writeln);
  EXPECT_EQ(Compiler::Global("_SIZEOF")->Symbol, sym_Func);
  EXPECT_NE(Compiler::Global("_PORT"), nullptr);

  ResetCompiler();
  CreateSymbolList(Symb.GlobalList);
  LoadUnit(run.dir.file("C.ZYK"));
  EXPECT_EQ(Symb.GlobalList->First->name, "C");
  EXPECT_EQ(Compiler::Global("_POINTER"), nullptr);
}

// What one symbol holds, as far as the unit file keeps it.
std::string Describe(const SymbolRecord* s) {
  std::string d = DumpSymbol(s) + " attr" + std::to_string(s->attr & ~attr_referenced);
  if (s->Symbol == sym_Proc || s->Symbol == sym_Func)
    d += " int" + std::to_string(s->internal) + " vmt" + std::to_string(s->virtualindex) + " {" + DumpList(s->Parameter) + "}";
  if (s->Symbol == sym_Type && s->TypeDef && s->TypeDef->RecordTable)
    for (const SymbolRecord* m = s->TypeDef->RecordTable->First; m; m = m->next)
      d += "\n  " + Describe(m) + (m->ownerObject == s->TypeDef ? " (method of it)" : "");
  return d;
}

std::string DescribeFrom(const SymbolRecord* first) {
  std::string out;
  for (const SymbolRecord* s = first; s; s = s->next) out += Describe(s) + "\n";
  return out;
}
std::string DescribeFrom(const std::string& unitName) { return DescribeFrom(Compiler::Global(unitName)); }

TEST(UnitPipeline, ManyDeclarationKindsReadBackAsCompiled) {
  Compiler run;
  run.Write("SHAPES.PAS",
            "unit Shapes;\ninterface\n"
            "const Limit = 10; Letter = 'Q'; Greeting = 'hello'; Ratio = 2.5;\n"
            "type\n  Color = (Red, Green, Blue);\n  Colors = set of Color;\n  Small = 1..Limit;\n"
            "  Vec = array[Small] of Integer;\n  Grid = array[1..2, 0..3] of Char;\n"
            "  PNode = ^Node;\n  Node = record value: Integer; next: PNode end;\n"
            "  Name = string[20];\n  Bytes = file of Byte;\n"
            "  Shape = object x, y: Integer; procedure Move(dx, dy: Integer); virtual; end;\n"
            "var Origin: Node; Count: LongInt; Table: Vec; Title: Name; Paint: Colors; Hue: Color;\n"
            "  Log: Text; R: Real;\n"
            "function Twice(a: Integer): Integer;\nprocedure Swap(var a, b: Integer);\n"
            "implementation\n"
            "function Twice(a: Integer): Integer; begin Twice := a * 2 end;\n"
            "procedure Swap(var a, b: Integer); var t: Integer; begin t := a; a := b; b := t end;\n"
            "procedure Shape.Move(dx, dy: Integer); begin x := x + dx end;\nend.\n");
  const char* program = "program P;\nuses Shapes;\nbegin Count := Twice(Limit) end.\n";
  ASSERT_TRUE(run.Compile(program)) << run.sink.first.line << ": " << run.sink.first.message;
  const std::string compiled = DescribeFrom("SHAPES");
  EXPECT_NE(compiled.find("object{"), std::string::npos) << compiled;
  EXPECT_NE(compiled.find("(method of it)"), std::string::npos) << compiled;
  Stamp(run, "SHAPES.PAS", -20);
  Stamp(run, "SHAPES.ZYK", -10);
  run.sink.files.clear();
  ASSERT_TRUE(run.Compile(program)) << run.sink.first.line << ": " << run.sink.first.message;
  EXPECT_EQ(Compiled(run), "SYSTEM.PAS TEST.PAS ");
  EXPECT_EQ(DescribeFrom("SHAPES"), compiled);
}

// The real system unit: every global symbol, the built-in ones included,
// comes back from its file as it was compiled.
TEST(UnitPipeline, TheSystemUnitReadsBackAsCompiled) {
  Compiler run;
  std::string system;
  ASSERT_TRUE(host::ReadWholeFile(zyktest::SourceDir() + "/rtl/SYSTEM.PAS", system));
  run.Write("SYSTEM.PAS", system);
  ASSERT_TRUE(run.Compile("begin end.")) << run.sink.first.line << ": " << run.sink.first.message;
  const std::string compiled = DescribeFrom(Symb.GlobalList->First);
  Stamp(run, "SYSTEM.PAS", -20);
  Stamp(run, "SYSTEM.ZYK", -10);
  run.sink.files.clear();
  ASSERT_TRUE(run.Compile("begin end.")) << run.sink.first.message;
  EXPECT_EQ(Compiled(run), "TEST.PAS ");
  EXPECT_EQ(DescribeFrom(Symb.GlobalList->First), compiled);
}

}  // namespace
