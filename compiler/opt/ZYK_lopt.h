// Low-level optimizer: rewrites the current assembly list (one routine, the
// main program or a unit's initialisation) after the generator filled it and
// before it is written. Three peephole passes, register-content tracking,
// frame variables kept in free registers and instruction reordering; which
// of them run is decided by Sw.OptimizeLevel. Every rewrite is checked against
// what the entries around it read, so it never changes what the code does.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <string>

#include "ZYK_asml.h"

namespace zyk {

// One counted frame variable.
struct varrecord {
  varrecord* next = nullptr;
  int16_t priority = 0;
  int8_t size = 0;
  location loc;
};

// What a register is known to hold: the value of `loc` (kind undef: nothing),
// loaded with `op` from `size` bytes.
struct contents {
  bool changed = false;
  int8_t size = 0;
  opcode_num op = _none_;
  location loc;
};

using TraceWriter = void (*)(const std::string& line);

struct LoptState {
  contents inreg[6];     // eax, edx, ecx, ebx, esi, edi
  uint32_t unused = 0;   // FamilyBit set of the six that the list leaves free
  // Frame offset (ebp - ResultSlot) of the function result the epilogue
  // loads after the list; 0 when there is none. The generator sets it.
  int32_t ResultSlot = 0;
  // esi carries Self or a `with` record between statements, so calls may
  // read it; the generator says so.
  bool EsiKept = true;
  TraceWriter trace = nullptr;  // nil: the console
};
extern LoptState Lopt;

// Runs the passes the optimisation level enables on Asml.AsmList.
void LowLevelOptimize();
// LowLevelOptimize with Lopt.ResultSlot and Lopt.EsiKept set: the
// generator's list optimizer. With `eaxResult` (the epilogue loads the
// result into eax), true when the list now ends with the result in eax on
// every way (level 3 and up): the epilogue must not load it.
bool OptimizeBodyList(int32_t resultSlot, bool esiKept, bool eaxResult);
bool ResultLeftInEax();
void LowLevelOptimize1();
void LowLevelOptimize2();
void LowLevelOptimize3();
void AnalyzeRegisterUsage();
// Level 3: a register copied into another is read in its place (below).
void PropagateCopies();
bool OptimizeRegisterUsage();

bool equal_loc(const location& a, const location& b);
bool RegDep(const AsmRecord& a, const AsmRecord& b);

varrecord* CreateVarList();
void AddVarName(varrecord* list, const location& loc, int8_t size);
varrecord* FindHighest(varrecord* list);
void DestroyVarList(varrecord*& list);

regs FindRegister(const location& loc);
int ReplaceVarWithRegister(const location& loc, regs reg);
void ReplaceVariables(varrecord* list);

// Level 4 and up, for a routine whose frame holds nothing but its
// parameters: every [ebp + n] of the list becomes the same place addressed
// from esp, so the routine needs no frame pointer. `callPops` gives the
// bytes each call of the list takes off the stack. False, with the list
// unchanged, when the stack depth is not known at every entry.
bool OmitFramePointer(const std::unordered_map<const AsmRecord*, int32_t>& callPops);
// In such a routine (`self` its label, `pops` the bytes its return takes
// off), a call of itself right before the return becomes a jump to its
// start with the new arguments over its own.
void JumpForOwnTailCalls(const std::unordered_map<const AsmRecord*, int32_t>& callPops, const std::string& self,
                         int32_t pops);

std::string GetOperand(const Operand& o);
std::string GetAsm(const AsmRecord* a);

}  // namespace zyk
