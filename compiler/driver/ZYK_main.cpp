// The compilation pipeline: ResetCompiler, init (global scope and system
// unit), Compile (one file, re-entered for the units a uses clause names),
// and the program and unit structure.
#include "ZYK_main.h"

#include <algorithm>

#include "ZYK_asm.h"
#include "ZYK_asml.h"
#include "ZYK_cfg.h"
#include "ZYK_code.h"
#include "ZYK_decl.h"
#include "ZYK_elf.h"
#include "ZYK_err.h"
#include "ZYK_inasm.h"
#include "ZYK_lopt.h"
#include "ZYK_opt.h"
#include "ZYK_pdef.h"
#include "ZYK_prep.h"
#include "ZYK_proc.h"
#include "ZYK_scan.h"
#include "ZYK_stmt.h"
#include "ZYK_switch.h"
#include "ZYK_symb.h"
#include "ZYK_unit.h"

namespace zyk {

PipeState Pipe;
Compilation Comp;
ScanState& Scan = Comp.scan;
CondState& Cond = Comp.cond;
DiagState& Diag = Comp.diag;
FileSymbols& FileSym = Comp.symbols;

namespace {

// ------------------------------------------------------------ unit files
// The decision points of the unit files (ZYK_unit).

// True when `unitFile` can be loaded instead of compiling `source`: it
// exists and is newer than the source (a missing file has date 0).
bool UseUnitFile(const std::string& unitFile, const std::string& source) { return !Recompile(source, unitFile); }

// Brings in a unit from its unit file.
void LoadUnitFile(const std::string& unitFile) { LoadUnit(unitFile); }

// Writes the unit file (base + ".ZYK") of the unit just compiled, starting at `first`.
void WriteUnitFile(const std::string& base, SymbolRecord* first) {
  CheckNotSource(base + ".ZYK", Diag.SourceName);
  SaveUnit(base, first);
}

// ------------------------------------------------------------ names

struct SplitName {
  std::string dir, base, ext;
};

SplitName Split(const std::string& name) {
  SplitName s;
  size_t slash = name.find_last_of("/\\");
  size_t start = slash == std::string::npos ? 0 : slash + 1;
  s.dir = name.substr(0, start);
  std::string file = name.substr(start);
  size_t dot = file.rfind('.');
  s.base = dot == std::string::npos ? file : file.substr(0, dot);
  s.ext = dot == std::string::npos ? "" : file.substr(dot);
  return s;
}

// The directory as it is and the base name upper-cased: the name of a file
// made beside `name` (".ASM", ".ASI", ".ZYK") without its extension. Only
// the part the compiler creates is upper-cased, so the directory stays one
// that exists.
std::string UpperBase(const std::string& name) {
  SplitName s = Split(name);
  return s.dir + ToUpper(s.base);
}

// ------------------------------------------------------------ nested compilation

// What the outermost compilation leaves for what follows it (the batch
// file, later messages): its program name, source name and literal pool. A
// nested one leaves nothing: the outer compilation gets its own back.
void KeepResults(Compilation& outer) {
  outer.ProgramName = std::move(Comp.ProgramName);
  outer.diag.SourceName = std::move(Comp.diag.SourceName);
  outer.symbols.ConstantTable = std::move(Comp.symbols.ConstantTable);
}

// The module's object file, beside its assembly file `asmName` (its real
// name on disk) under the name the linker step gives it.
void WriteObject(const std::string& asmName) {
  if (!Comp.obj) return;
  std::string error;
  const std::string objName = asmName.substr(0, asmName.size() - Split(asmName).ext.size()) + ".o";
  const bool ok = WriteObjectFile(*Comp.obj, objName, error);
  Comp.obj.reset();
  if (!ok) Error(error);
}

void OpenSource(const std::string& name) {
  std::string text;
  if (!host::ReadWholeFile(name, text)) Error(name + " not found");
  OpenSourceText(std::move(text));
}

std::unique_ptr<host::OutFile> OpenOutput(const std::string& name) {
  auto f = std::make_unique<host::OutFile>();
  if (!f->Open(name)) Error("Could not create " + host::ResolveForCreate(name));
  return f;
}

// Closes one output; a write that failed on the way is reported now
// rather than leaving a silently truncated file behind.
void CloseOutput(std::unique_ptr<host::OutFile>& f) {
  if (!f) return;
  std::string name = f->Name();
  bool ok = f->Close();
  f.reset();
  if (!ok) Error("Could not write " + name);
}

SymbolRecord* NewUnitSymbol(const std::string& name) {
  SymbolRecord* u = NewSymbol();
  u->name = CutName(name);
  u->Symbol = sym_Unit;
  u->unitname = name.substr(0, 8);
  AddSymbol(Symb.CurrentList, u);
  return u;
}

// "(" name { "," name } ")" after a program name: accepted and ignored.
void ProgramParameters() {
  Match(_lparen);
  GetName();
  while (Scan.current_token == _comma) {
    Match(_comma);
    GetName();
  }
  Match(_rparen);
}

void GenerateModuleHeader() { GenerateHeader(Comp.ProgramName, Comp.incl ? Comp.incl->Name() : std::string()); }

// The main block of a program: code, then nothing more.
void CompileMainBlock() {
  GenerateModuleHeader();
  pTree tree = Main();
  CheckMethodBodies();
  Symb.StackSize = 0;
  OptimizeTree(tree);
  GenCodeMain(tree);
  DestroyTree(tree);
}

// One name of a uses clause: compile its source unless it is visible.
void UseUnit(const std::string& name) {
  if (GetSymbol(name)) return;
  std::vector<std::string> dirs = UnitPath();
  std::string unitFile = host::SearchFile(name + ".ZYK", dirs);
  std::string source = host::SearchFile(name + ".PAS", dirs);
  if (unitFile.empty() && source.empty()) Error(name + ".ZYK not found");
  bool load = source.empty() || UseUnitFile(unitFile, source);
  if (load) {
    LoadUnitFile(unitFile);
  } else {
    std::string path = source;
    Compile(path);
  }
  if (SymbolRecord* u = GetSymbol(name); u && u->Symbol == sym_Unit) u->loaded = load;
}

}  // namespace

// ------------------------------------------------------------ entry points

void CloseCompilationFiles() {
  if (Comp.dest) Comp.dest->Close();
  if (Comp.incl) Comp.incl->Close();
  Comp.dest.reset();
  Comp.incl.reset();
  Comp.obj.reset();
  SetAsmFiles(nullptr, nullptr, nullptr);
  Scan.source.reset();
}

void ResetModules() {
  SetCloseFilesHook(CloseCompilationFiles);
  SetUnitUser(UseUnit);
  SetListOptimizer(OptimizeBodyList);
  CloseCompilationFiles();
  Comp = Compilation{};
  Pipe = PipeState{};
  ResetSymbolTable();
  ResetDeclarations();
  InitTree();
  ResetOptimizer();
  ResetAsmList();
  ResetCodeGen();
  ResetRoutineGen();
  ResetInlineAssembler();
  ResetUnitFiles();
}

void ResetCompiler() {
  CPU = Pentium;
  InitPreProcessor();
  ResetModules();
  CreateMainList();
}

void init() {
  ResetModules();
  CreateSymbolList(Symb.GlobalList);
  AddList(Symb.GlobalList);
  Symb.CurrentList = Symb.GlobalList;

  std::string found = host::SearchFile(Cfg.config.systemunit, SystemUnitPath());
  if (found.empty()) Error(Cfg.config.systemunit + " not found");
  std::string unitFile = UpperBase(found) + ".ZYK";
  if (Sw.CompileSystemUnit || !UseUnitFile(unitFile, found)) {
    Sw.CompileSystemUnit = true;
    AddDefaultSymbols();
    InitOptimizer();
    std::string path = found;
    Compile(path);
    // The system unit is saved now; units compiled later in this run start
    // their files at their own symbol, and the next compilation may load it.
    // Its names are an outer scope, as when they are loaded from its file.
    Sw.CompileSystemUnit = false;
    for (SymbolRecord* s = Symb.GlobalList->First; s; s = s->next) s->fromUnit = true;
  } else {
    LoadUnitFile(unitFile);
    InitOptimizer();
  }
  Diag.LineCount = 1;
}

void Compile(std::string& name) {
  SplitName parts = Split(name);
  if (parts.ext.empty()) parts.ext = ".PAS";
  // Found without regard to case; from here on the file's real name is the
  // one shown and handed back.
  const std::string given = parts.dir + parts.base + parts.ext;
  const std::string real = host::ResolveExisting(given);
  if (real.empty()) Error(given + " not found");
  name = real;
  const std::string base = UpperBase(real);
  if (std::find(Pipe.compiling.begin(), Pipe.compiling.end(), real) != Pipe.compiling.end())
    Error("Circular unit reference (" + real + ")");

  CheckNotSource(base + ".ASI", real);
  CheckNotSource(base + ".ASM", real);
  if (!Cfg.config.object.empty() && !WritesObjects(Cfg.config))
    Error("Object format " + Cfg.config.object + " not supported (OBJECT=ELF32 or none)");
  if (WritesObjects(Cfg.config)) CheckNotSource(base + ".o", real);
  Compilation outer;
  std::swap(Comp, outer);
  // {$I} is a setting of each source file.
  const bool ioChecks = Sw.IOChecks;
  Sw.IOChecks = true;
  OpenSource(real);
  Comp.incl = OpenOutput(base + ".ASI");
  Comp.dest = OpenOutput(base + ".ASM");
  const std::string asmName = Comp.dest->Name();
  if (WritesObjects(Cfg.config)) {
    Comp.obj = std::make_unique<ObjModule>();
    Comp.obj->fileName = Split(asmName).base + Split(asmName).ext;
  }
  SetAsmFiles(Comp.dest.get(), Comp.incl.get(), Comp.obj.get());
  Diag.SourceName = real;
  Pipe.compiling.push_back(real);
  Pipe.depth++;
  // A used unit's symbols belong to the global list, whatever scope the
  // `uses` that brought it in was read in.
  Symb.CurrentList = Symb.GlobalList;
  CompileFileMessage(name);
  go();
  Scan.source.reset();
  CloseOutput(Comp.dest);
  CloseOutput(Comp.incl);
  WriteObject(asmName);
  Pipe.depth--;
  Pipe.compiling.pop_back();
  if (Pipe.depth == 0) KeepResults(outer);
  std::swap(Comp, outer);
  Sw.IOChecks = ioChecks;
  SetAsmFiles(Comp.dest.get(), Comp.incl.get(), Comp.obj.get());
}

void go() {
  Diag.LineCount = 1;
  GetChar();
  GetChar();
  GetToken();
  DoProgram();
}

void DoProgram() {
  Symb.makesymbolspublic = false;
  Symb.LexLevel = 0;
  Symb.vt = var_Global;
  if (Scan.current_token == _program) {
    Match(_program);
    Comp.ProgramName = GetName();
    FileSym.programName = Comp.ProgramName;
    if (Scan.current_token == _lparen) ProgramParameters();
    Match(_separator);
  } else if (Scan.current_token == _unit_) {
    Match(_unit_);
    Comp.ProgramName = Scan.upcase_string;
    SymbolRecord* unit = NewUnitSymbol(Comp.ProgramName);
    OpenUnitPart(unit);
    GenerateModuleHeader();
    Symb.StackSize = 0;
    CompileUnit(Comp.ProgramName);
    CloseUnitPart(unit);
    unit->initRank = ++Symb.UnitCount;  // after the units it uses, compiled or loaded meanwhile
    WriteUnitFile(UpperBase(Pipe.compiling.back()), Sw.CompileSystemUnit ? Symb.GlobalList->First : unit);
    return;
  }
  CompileMainBlock();
}

void CompileUnit(const std::string& unitname) {
  GetName();
  Match(_separator);
  Match(_interface);
  Symb.makesymbolspublic = true;
  if (Scan.current_token == _uses) DoUnit();
  DoDeclarations(true);
  Symb.makesymbolspublic = false;
  Match(_implementation);
  if (Scan.current_token == _uses) DoUnit();

  SymbolList* outer = Symb.CurrentList;
  SymbolList* implementation = nullptr;
  CreateSymbolList(implementation);
  AddList(implementation);
  Symb.CurrentList = implementation;
  FileSym.implementationList = implementation;
  DoDeclarations(false);
  CheckMethodBodies();
  pTree tree = nullptr;
  if (Scan.current_token == _begin) {
    tree = Block_Statement();
    CheckLabelsPlaced(implementation);
  } else {
    Match(_end);
  }
  Symb.StackSize = 0;
  OptimizeTree(tree);
  GenerateCodeUnit(unitname, tree);
  DestroyTree(tree);
  RemoveList(implementation);
  FileSym.implementationList = nullptr;
  DestroySymbolList(implementation);
  Symb.CurrentList = outer;
}

}  // namespace zyk
