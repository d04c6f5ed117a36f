// The compilation pipeline: reset, the system unit, one source file (with
// nested compilations of used units), program and unit structure. The state
// of the file being compiled is the compilation record `Comp`.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ZYK_err.h"
#include "ZYK_host.h"
#include "ZYK_obj.h"
#include "ZYK_prep.h"
#include "ZYK_scan.h"
#include "ZYK_symb.h"
#include "ZYK_tree.h"

namespace zyk {

// The pipeline's own state, shared by a compilation and the ones nested in it.
struct PipeState {
  int32_t depth = 0;  // nesting of Compile (used units)
  // Full names of the files being compiled, outermost first: a file that
  // uses itself (a program named in `uses`) would otherwise recurse forever.
  // The last is the source of the current compilation, the base of its
  // unit file name.
  std::vector<std::string> compiling;
};
extern PipeState Pipe;

// Everything that belongs to the compilation of one source file. The
// modules reach their parts through references bound once to its members:
// `Scan` (scanner and source text), `Cond` (open conditional blocks),
// `Diag` (line counter and source name) and `FileSym` (the symbol table's
// per-file fields, also reached as Symb.CurrentList, Symb.vt, ...). Compile
// runs a used unit on a fresh record swapped in and swaps the outer one
// back: each module writes its own pool entries, so a unit compiled in the
// middle of another module neither writes the outer module's pending
// entries into its file nor shares literals whose labels it does not own.
struct Compilation {
  ScanState scan;
  CondState cond;
  DiagState diag;
  FileSymbols symbols;
  // The ".ASM" and ".ASI" outputs (null when none), bound to the assembly
  // writer with SetAsmFiles while this compilation runs.
  std::unique_ptr<host::OutFile> dest;
  std::unique_ptr<host::OutFile> incl;
  // Its object module, when the target has the compiler write the objects.
  std::unique_ptr<ObjModule> obj;
  std::string ProgramName;  // from the program or unit heading
};
extern Compilation Comp;

// The one reset: a fresh compilation record and pipeline state, and every
// module's tables of an earlier or abandoned compilation released (symbols,
// declarations, trees, the optimizer's descriptors, the generator's state,
// the assembly entries, the unit files' tables).
void ResetModules();

// CPU := Pentium; fresh conditional symbols; ResetModules; empty scope chain.
void ResetCompiler();
// ResetModules; a fresh global scope; the system unit.
void init();
// Compiles one source file; `name` becomes the upper-cased full name.
void Compile(std::string& name);
// Primes the scanner and parses the program or unit.
void go();
// program = [ PROGRAM name [ "(" name { "," name } ")" ] ";" ] block "."
//         | UNIT name ";" unit-parts
void DoProgram();
// unit-parts = INTERFACE [ uses ] { declarations | headings }
//              IMPLEMENTATION [ uses ] { declarations | routines } ( BEGIN ... END | END ) "."
void CompileUnit(const std::string& unitname);

// Closes dest, incl and the source (Abort does this before reporting).
void CloseCompilationFiles();

}  // namespace zyk
