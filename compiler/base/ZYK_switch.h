// Compiler switches and the target processor model: global settings with
// fixed start values, set by command-line options and source directives and
// kept for the whole run (nothing resets them between compilations).
#pragma once

#include <cstdint>

// GNU compilers predefine `i386` on 32-bit x86 hosts; it is a model name here.
#ifdef i386
#undef i386
#endif

namespace zyk {

struct Switches {
  bool NestedComments = false;    // {$C+}/{$C-}, -Sc, the IDE's setting
  bool CstyleComments = false;    // -Sz: `//` and `/* */`
  int16_t OptimizeLevel = 1;      // -O1 .. -O9, -Ox (255)
  bool CompileSystemUnit = false; // -Cs; on whenever init compiles the system unit
  bool AddLineNumbers = false;    // -Dl
  bool LineTable = false;         // the environment's table of code addresses and source lines
  bool CreateBatch = false;       // -Ba
  bool ExecuteBatch = false;      // -Bx
  int16_t AlignData = 4;          // -A1, -A2, -A4, -A8, -AF (16)
  bool DirectAsm = false;         // {$AD+}/{$AD-}
  bool Parentheses = false;       // -Sp
  bool OpenParameters = true;     // {$P+}/{$P-}
  int32_t HeapSize = 0;           // {$M n}; 0: the heap grows without a limit
  bool DeadCode = true;           // -Od+ / -Od-
  bool IOChecks = true;           // {$I+}/{$I-}: input and output errors end the program (each compilation starts with +)
};
extern Switches Sw;

// The processor model the code generator tunes for.
enum cpus : uint8_t { i386, i486, Pentium, PMMX, PPro, PII, K6, C6x86 };
extern cpus CPU;  // ResetCompiler sets Pentium; the command line starts with i486

}  // namespace zyk
