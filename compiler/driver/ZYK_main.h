// The compilation pipeline: reset, the system unit, one source file (with
// nested compilations of used units), program and unit structure. The state
// of the file being compiled lives in `Pipe` and in the scanner's `Scan`;
// Compile saves and restores both around a nested compilation.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ZYK_host.h"
#include "ZYK_tree.h"

namespace zyk {

struct PipeState {
  // The ".ASM" and ".ASI" outputs of the file being compiled (null when
  // none); the source text itself is Scan.source.
  std::unique_ptr<host::OutFile> dest;
  std::unique_ptr<host::OutFile> incl;
  // The source compiled as the main file of the current (nested)
  // compilation; the base of its unit file name. (Known elsewhere as
  // `__filename`; a leading double underscore is reserved in C++.)
  std::string FileName;
  std::string ProgramName;      // from the program or unit heading
  int32_t depth = 0;            // nesting of Compile (used units)
  // Full names of the files being compiled, outermost first: a file that
  // uses itself (a program named in `uses`) would otherwise recurse forever.
  std::vector<std::string> compiling;
};
extern PipeState Pipe;

// CPU := Pentium; fresh conditional symbols; empty scope chain; every table
// of an earlier or abandoned compilation released.
void ResetCompiler();
// Fresh global scope, literal pool and tree store; the system unit.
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
