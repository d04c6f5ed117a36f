// Code generation entry points the parser and the pipeline call (the head of
// a module's assembly file, one routine, the main block, a unit's
// initialisation part, the data sections), and the statement, call and
// layout handlers that the generator's dispatch table holds.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "ZYK_regs.h"
#include "ZYK_symb.h"
#include "ZYK_tree.h"

namespace zyk {

// ------------------------------------------------------------ entry points
// The head of the module's assembly file (the pipeline has bound the
// files with SetAsmFiles); `includeName` is the ".ASI" file's name.
void GenerateHeader(const std::string& programName, const std::string& includeName);
void GenCodeProc(SymbolRecord* sym, pTree& p);
void GenCodeMain(pTree& p);
void GenerateCodeUnit(const std::string& unitname, pTree& p);
// Runs over each body's list before the prologue and epilogue are added;
// `resultSlot` is the frame slot (ebp - resultSlot) the epilogue reads, 0
// when none; `esiKept` says that esi carries Self or a `with` record from
// statement to statement. The pipeline installs the low-level optimizer;
// nil: none.
using ListOptimizer = void (*)(int32_t resultSlot, bool esiKept);
void SetListOptimizer(ListOptimizer f);
// The initialised and the uninitialised data section of the module.
void DumpConstants();
void DumpSymbols();

// ------------------------------------------------------- routine being made
// What the statement and call handlers need to know about the routine whose
// code is being generated, and what the data sections of the module need.
// StartRoutineGen resets it at the start and end of every routine, main
// block and unit initialisation (except resultsFromInside).
struct RoutineGenState {
  SymbolRecord* CurrentProc = nullptr;  // null in the main block and unit init
  // Frame offset of a function's fixed result slot ([ebp - ResultSlot]),
  // 0 when the routine returns nothing there.
  int32_t ResultSlot = 0;
  // 4 in a method: Self lies at [ebp + 8] and the parameters above it, and
  // `ret` removes it too.
  int32_t SelfShift = 0;
  // ebp offset of the hidden result address of a string, array or record
  // function (0: none); an array or record function's lies above its
  // parameters and is removed by its `ret` as well.
  int32_t ResultAddressOffset = 0;
  // Where esi can be reloaded from after something may have changed it:
  // Self's slot in a method, the saved record address of a `with`. undef:
  // esi holds nothing.
  location esiHome;
  // Set when esiHome was set anywhere in the body being made: esi then
  // carries a value from one statement to the next (and into calls).
  bool esiKept = false;
  // esiHome as it was where the innermost loop started (break/continue
  // leave `with` statements opened inside it).
  location loopEsiHome;
  // The `with` statements open now, outermost first: the record's location
  // (based on esi when its address was computed) and, for a computed one,
  // the frame slot that keeps the address.
  struct WithLevel {
    location loc;
    location home;
    SymbolList* table = nullptr;
  };
  std::vector<WithLevel> withs;
  // Names of object types found by TypeNameOf.
  std::unordered_map<TypeRecord*, std::string> typeNames;
  // Short-string arguments of var string parameters with a larger maximum,
  // passed as a copy in a frame temporary and copied back (cut to their
  // own maximum) after the call, so the callee cannot write past them.
  struct CopyBack {
    pTree arg;
    location temp;
  };
  std::vector<CopyBack> copyBacks;
  // Functions whose result a nested routine assigned: their result slot's
  // offset is published as the constant <label>$RESULT when their own code
  // is made (after the nested routine's). Kept from routine to routine.
  std::unordered_set<SymbolRecord*> resultsFromInside;
  // Labels of the data objects (method tables, typed constants) that
  // DumpConstants wrote for this module: what they belong to is defined here.
  std::unordered_set<std::string> tablesWritten;
};
extern RoutineGenState RG;

// ResetRoutineGen forgets everything (a new compilation); StartRoutineGen
// what belongs to one routine, main block or unit initialisation.
void ResetRoutineGen();
void StartRoutineGen();
// Puts the handlers of this module into the generator's dispatch table
// (idempotent; every entry point calls it).
void InstallStatementHandlers();
// InitRegisters for a new statement; esi stays reserved while it holds
// Self or a `with` record, so block moves save it.
void StatementRegisters();
// mov esi, [esiHome] when esi holds something (after calls, block moves).
void ReloadEsi();
// For variable references: when `sym` is a field of the record of an open
// `with` (the innermost that has it), `base` becomes that record's
// location, without the field's Offset. An outer record whose address was
// computed is reached through a work register loaded from its slot, since
// esi then holds the inner record.
bool WithFieldLoc(SymbolRecord* sym, location& base);
// For fields of Self: the register that addresses Self now: esi, or, while a
// `with` holds esi, a work register loaded from Self's slot.
regs SelfBase();

// A function result of this type is stored by the callee at a hidden
// address the caller passes (strings, arrays, records).
bool IsBigResult(TypeRecord* t);

// ------------------------------------------------------------ control flow
void DoIf(pTree& p);
void DoCase(pTree& p);
void DoFor(pTree& p);
void DoWhile(pTree& p);
void DoRepeat(pTree& p);
void DoBreak(pTree& p);
void DoContinue(pTree& p);
void DoExit(pTree& p);
void DoGoto(pTree& p);
void DoLabel(pTree& p);
void DoWith(pTree& p);
void DoAsm(pTree& p);

// ------------------------------------------------------------ calls
void DoCall(pTree& p);
void DoFunctionResult(pTree& p);
void DoInternalProcs(pTree& p);
void DoBlock(pTree& p);
// Passes the arguments of call p to `sym`, settling the overload: `sym` and
// `name` (its assembler name) become the chosen routine's.
void ProcessParameters(std::string& name, SymbolRecord*& sym, pTree& p);
SymbolRecord* GetOverloadedProc(SymbolRecord* start, const std::string& name);
// `p` is the argument list, last argument first; `last` the last formal.
void DoParam(pTree& p, SymbolRecord* last, bool loadinreg);
// Calls the write routine for an ordinal subrange type.
void DoWriteSubRange(TypeRecord* typ);
bool IsOrdinal(TypeRecord* typ);
TypeDefinition DoCheck(pTree& p);

// A method's label: the object type's name and the method's own assembler
// name (the object's name is in front already once its body was read).
std::string MethodLabel(SymbolRecord* m, const std::string& typeName);
// The label of method m's code: that of the object type it belongs to (an
// inherited method's is its parent's), else as MethodLabel with typeName.
std::string OwnMethodLabel(SymbolRecord* m, const std::string& typeName);

// The name of the type symbol visible now whose descriptor is `t` (empty
// when there is none); names method tables and method labels.
std::string TypeNameOf(TypeRecord* t);

}  // namespace zyk
