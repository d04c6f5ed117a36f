// Configuration ("ZYK.INI"): the target table and the compiler section.
// ReadConfig finds and reads the file once per run, selects a target into
// `Cfg.config`, defines its name as a conditional symbol and puts the OPTIONS
// words in front of the program's arguments.
#pragma once

#include <string>
#include <vector>

namespace zyk {

struct configrec {
  std::string target;      // at most 15 characters
  std::string comment;     // 63
  std::string systemunit;  // 63
  std::string assembler;   // 63
  std::string linker;      // 63
  std::string tool;        // 63
  std::string asmdef;      // 31
  // "ELF32": the compiler writes each module's object file itself (the
  // assembler line is then empty or unused); empty: the assembler does.
  std::string object;      // 15
};

// True when the selected target has the compiler write the object files.
inline bool WritesObjects(const configrec& c) { return c.object == "ELF32"; }

constexpr int kMaxTargets = 16;

struct CfgState {
  std::vector<configrec> targets;  // in file order, at most kMaxTargets
  configrec config;                // the selected target; empty when none
  int selected = 0;                // its table number (from 1); 0 when none
  std::string iniPath;             // the real name of the file that was read
};
extern CfgState Cfg;

// With no target selected, `config` stays empty and `selected` 0: the IDE
// can still start and edit; the command-line driver should check `selected`
// before it compiles and say so plainly.

// The first "ZYK.INI" along the search path: the current directory, each
// entry of ZYK, each of them with BIN, then PATH. Empty when there is none.
// The environment reads its own sections from the same file.
std::string FindConfigFile();
// Reads the file FindConfigFile finds. OPTIONS words are
// inserted at the front of `args` (the arguments after the program name).
void ReadConfig(std::vector<std::string>& args);
// The same reader over given text (used by ReadConfig and by tests).
// It starts from an empty table and leaves `iniPath` alone.
void ReadConfigText(const std::string& text, std::vector<std::string>& args);
// Empties the table and the selection.
void ResetConfig();

// Where the definition file named `asmdef` is read from: the name as written
// when it exists; else, for a relative name, the first of `dirs` and then the
// directory of the ZYK.INI that was read (the build puts its definition file
// there) that holds it; else the name as written, so that the reader reports
// it under that name.
std::string FindDefinitionFile(const std::string& asmdef, std::vector<std::string> dirs = {});

// Error when writing `output` would destroy `source` (they are one file on
// disk): no output of a run (assembly, include, unit or batch file, or what
// the build commands write) may replace its own input.
void CheckNotSource(const std::string& output, const std::string& source);

}  // namespace zyk
