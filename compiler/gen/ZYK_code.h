// The code generator's interface: the entry points the parser and the
// pipeline call, the generator's state (`CG` between nodes, `RG` for the
// routine being made) and the operations its files share. Which file owns
// what:
//   ZYK_code.cpp     entry points' shared part: `RG`, the dispatch table and
//                    GenerateCode, esi bookkeeping, the module header
//   ZYK_cgexpr.cpp   `CG`, registers, labels, arithmetic, comparisons, the
//                    jumping code of conditions
//   ZYK_cgmem.cpp    locations, variables, constants, indexing, conversions,
//                    assignments, pushes, block moves, strings, ports
//   ZYK_cgset.cpp    sets: values, operations, comparisons, `in`
//   ZYK_cgstmt.cpp   control flow, `with`, `asm`
//   ZYK_cgcall.cpp   calls: arguments, static links, methods, inline
//                    routines, function results
//   ZYK_cgintern.cpp the built-in routines (write, read, inc, new, ...)
//   ZYK_cglayout.cpp routine frames, the main program, a unit's
//                    initialisation, the data sections
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "ZYK_asml.h"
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
// statement to statement; `eaxResult` that the epilogue loads the result
// into eax. It returns true when the list then leaves the result in eax on
// every way to its end (the epilogue must not load it). The pipeline
// installs the low-level optimizer; nil: none.
using ListOptimizer = bool (*)(int32_t resultSlot, bool esiKept, bool eaxResult);
void SetListOptimizer(ListOptimizer f);
// The initialised and the uninitialised data section of the module.
void DumpConstants();
void DumpSymbols();


// ------------------------------------------------------------------- state
// Everything the generator keeps between nodes. ResetCodeGen returns it to
// its start values (start of a compilation, or after an abandoned one).
struct CodeGenState {
  uint32_t freereg = 0;       // bit (1 << reg) set while the register is free
  int32_t CurrentLevel = 0;   // lexical level of the routine being generated

  // Label numbers, 0 = none. A condition generated through GenerateCode
  // with current_label set jumps there when it is false and falls through
  // when it is true; current_label 0 asks for the value in a register.
  int32_t current_label = 0;
  int32_t break_label = 0;
  int32_t continue_label = 0;
  int32_t exit_label = 0;

  // Locations waiting in GenerateHolding, innermost last.
  struct Held {
    location* loc;
    TypeRecord* typ;
    pAsmRecord mark;          // last entry when the wait began (nil: none yet)
    location temp;            // l == undef until moved to the frame
    location original;
  };
  std::vector<Held> held;

  int32_t debugline = 0;      // line of the last "; line: " comment
  int32_t line = 0;           // line of the node being generated (errors)

  // The line table of the module (Sw.LineTable): a label before the first
  // instruction of each run of one source line, and one after each
  // routine (line 0), so that the environment can name the line of a code
  // address. Written with the module's initialised data.
  struct LineMark {
    int32_t label, line, file;
  };
  std::vector<LineMark> lineMarks;
  std::vector<std::string> lineFiles;  // the sources the marks' files index
  int32_t lineLabels = 0;

  // Enumeration -> the first entry of its name table (for write); a table
  // already written belongs to an earlier module of the run.
  std::unordered_map<const TypeRecord*, const ConstantRecord*> enumNames;

  // The bytes each call of the current list takes off the stack, where the
  // callee's convention says so (NoteCallPops).
  std::unordered_map<const AsmRecord*, int32_t> callPops;
};
extern CodeGenState CG;

void ResetCodeGen();

// Fatal error at the line of the node being generated.
[[noreturn]] void GenError(const std::string& message);

// --------------------------------------------------------- register allocator
void InitRegisters();
// eax, edx, ecx, ebx; when all four are taken, a held location gives its
// registers up (below); "Out of registers!" when none can.
regs GetRegister();
void ReleaseRegister(regs x);   // ignores anything but the four work registers
bool RegisterFree(regs x);
void TakeRegister(regs x);      // marks a given register taken (a call's eax)
void ReleaseLocRegs(location& l);
// The 32-bit register of a work register given in any width (al -> eax).
regs Reg32(regs x);

// An operand generated first waits in its location while the other operand
// (`t`) is generated. When that one runs out of work registers, the waiting
// operand moves to a frame temporary: its value (an ordinal) or its address
// (anything else), stored right where it was computed, so that every path
// through `t` sees it; afterwards an address or a register value comes back
// into a register, a memory value stays in the temporary.
void GenerateHolding(location& held, TypeRecord* typ, pTree& t);

// -------------------------------------------------------------- locations
void SetLoc(location& l, regs base, regs idx, int32_t offset, int32_t factor);
void Fill_Loc(location& l, SymbolRecord* sym, regs base, regs idx, int32_t offset, int32_t factor);
void CheckLevel(pTree& p);
void SwapLoc(location& l1, location& l2);
bool IsMemLoc(const location& l);   // memref, port or directmem
bool IsMem(const location& l);      // memref or directmem
location MemAt(regs base, int32_t offset);  // [base + offset]
location RegisterLoc(regs x);               // a value in register x

// ------------------------------------------------------------ type shorthands
// (KindOf, SizeOf, IsReal, ... are the symbol table's.)
int32_t NodeSize(pTree p);           // SizeOf(p->return_)

// Runs `gen` with current_label 0, so that every condition inside it is
// evaluated as a value (an operand, or an argument of a call that sits in a
// condition).
template <class F>
void AsValue(F gen) {
  const int32_t saved = CG.current_label;
  CG.current_label = 0;
  gen();
  CG.current_label = saved;
}

// ------------------------------------------------------------------- labels
int32_t NewLabel();                  // next number of Symb.LabelCount
std::string LabelString(int32_t n);  // "L" + n
void PutLabel(int32_t n);            // label entry
void EmitJump(opcode_num jcc, int32_t n);  // jmp: size 0, conditional: 16

// --------------------------------------------------------------- dispatcher
// Line comment (AddLineNumbers), then the operator's handler from the
// generator's one dispatch table (ZYK_code.cpp); a nil node does nothing;
// an operator without a handler aborts "Code-generator: <n>".
void GenerateCode(pTree& p);

// ------------------------------------------------------- expression handlers
void DoAdd(pTree& p);
void DoSub(pTree& p);
void DoMul(pTree& p);
void DoSlash(pTree& p);
void DoDiv(pTree& p);        // div and mod
void DoShlShr(pTree& p);
void DoMinus(pTree& p);
void DoNot(pTree& p);
void DoAnd(pTree& p);
void DoOr(pTree& p);
void DoXor(pTree& p);
void DoComparison(pTree& p);  // the six comparisons

void DoLoadOrdConst(pTree& p);
void DoLoadCharConst(pTree& p);
void DoNil(pTree& p);
void DoLoadStrConst(pTree& p);
void DoLoadRealConst(pTree& p);
void DoLoadSetConst(pTree& p);
void DoVar(pTree& p);
void DoField(pTree& p);
void DoPtr(pTree& p);
void DoAddress(pTree& p);
void DoIndex(pTree& p);
void DoTypeConversion(pTree& p);
void DoAssignment(pTree& p);

// ------------------------------------------------------- conditions (jumps)
// Jumps to falseLabel when the boolean expression p is false, falls through
// when it is true. Any nesting of and, or, not, xor, comparisons and leaves.
// The statements (if, while, repeat) call this with their false target.
void GenCondJump(pTree& p, int32_t falseLabel);
// The mirror: jumps to trueLabel when p is true, falls through when false.
void GenCondJumpTrue(pTree& p, int32_t trueLabel);
// A boolean leaf (constant, variable, conversion, element, field, call) is
// generated, tested against current_label and destroyed (p becomes nil);
// operators are left alone for GenerateCode, which jumps by itself.
void CheckShortBoolean(pTree& p);
// The value of a boolean expression in a register (0 or 1); p->loc names it.
void GenBoolValue(pTree& p);

// -------------------------------------------------------------------- sets
// ZYK_cgset.cpp. A set of members below 32 is a dword in a register, any
// other a 32-byte bitmap in memory.
bool IsSetNode(pTree p);                  // an expression of a set type
// The value of set expression p as `width` (4 or 32) bytes: a register
// for 4, memory for 32.
location SetValue(pTree& p, int32_t width);
void GenSetOperation(pTree& p);           // + - * of sets
// The flags of a set comparison, ZF set when it holds; FlagsRelation is
// the comparison whose condition codes read them.
void CompareSets(pTree& p);
TreeType FlagsRelation(pTree p);
void InJump(pTree& p, int32_t target, bool jumpWhenTrue);
void DoIn(pTree& p);
void SetAssignment(pTree& p);
void DoIncludeExclude(pTree& p, bool include);

// --------------------------------------------------------------- arithmetic
void EmitConstMultiply(regs r, int32_t n);
int32_t DivByTwo(int32_t n);    // largest k <= 30 with 2^k dividing n, else 0
int32_t PowerOfTwo(int32_t n);  // k in 0..29 with 2^k = n, else 0
// floor(2^33 / d) + floor(d / (2^33 mod d)): the multiplier of the short
// imul / sar division sequence. It is exact only for small non-negative
// dividends, so DoDiv does not use it: it divides by a constant with an
// exact multiplier and shift, corrected for negative dividends.
int32_t GetMagicNumber(int32_t Divisor);

// ---------------------------------------------------------- loads and stores
void EmitIntegerLoad(regs r, TypeRecord* typ, location& l);
void EmitIntegerAdd(location& left, location& right, TypeRecord* typ);
void EmitPushAddress(location& l);
void EmitPushRegister(TypeRecord* typ, location& l);
void EmitPushMemory(TypeRecord* typ, location& l);
void EmitPushImmediate(int32_t n);
void EmitMemMem(int32_t size, location& dest, location& src);
// mov of the constant n into a place of `size` bytes: only n's low part,
// as a narrower place keeps it (Byte := -500 stores 12).
void EmitStoreConst(int16_t size, location& dest, int32_t n);
void EmitPortIn(regs r, TypeRecord* typ, location& l);
// Writes the value node to the port node (both generated).
void EmitPortOut(pTree port, pTree value);
std::string AddRealConstant(double d);
// The memory operand of a real constant (AddRealConstant's label).
location RealConstantLoc(double d);
// An integer value (memory or register, of type typ, not an unsigned dword)
// onto the floating-point stack as a signed dword; l's registers released.
void EmitFild(TypeRecord* typ, location& l);

// String run-time calls (addresses pushed with EmitPushAddress).
void EmitStringCopy(location& dest, location& src, int32_t length);
void EmitStringCompare(location& left, location& right);
void EmitStringAdd(location& left, location& right);
// `+` of strings (and of a character with a string) into a frame temporary.
void EmitStringConcat(pTree& p);
// Looks the run-time symbol up (marks it used, so it is declared external)
// and emits call label.
void EmitRuntimeCall(const std::string& symbol, const std::string& label);

// A new frame temporary of `size` bytes: StackSize grows, [ebp - StackSize].
location NewFrameTemp(int32_t size);
// Wraps `arg` in a conversion to `type` (an integer passed where a real is
// expected, an array of characters where a string is) and types the new node.
void ConvertTo(pTree& arg, TypeRecord* type);
// The value of a generated scalar `arg` (ordinal, pointer, real) stored into
// a new frame temporary of `type`'s size; returns the temporary.
location ValueInTemp(pTree& arg, TypeRecord* type);
// Pushes the last index of the open array parameter `array` (an op_var of
// one) plus `add`.
void PushOpenArrayHigh(pTree array, int32_t add);

// ------------------------------------------------------- routine being made
// What the statement and call handlers need to know about the routine whose
// code is being generated, and what the data sections of the module need.
// StartRoutineGen resets it at the start and end of every routine, main
// block and unit initialisation (except resultsFromInside).
struct RoutineGenState {
  SymbolRecord* CurrentProc = nullptr;  // null in the main block and unit init
  pAsmRecord lineComment = nullptr;     // the last "; line: " entry of this routine's list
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
// The bytes of arguments a routine takes off the stack as it returns (its
// `ret n`), and the note of them for a call of it just emitted (calls of
// register-convention routines have none: they return with plain `ret`
// or pop only a static link, as their body decides; nor have calls of
// EXTERNAL routines, made elsewhere).
int32_t StackArgs(SymbolRecord* sym);
void NoteCallPops(pAsmRecord call, SymbolRecord* callee);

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
// Where a call takes Self from: none (no method), the object expression of
// the call, the caller's own Self, or esi set already (New, Dispose).
enum class SelfFrom { none, object, ownSelf, esi };
// The whole call of `routine`: saved registers, hidden result address,
// arguments, static link, Self, the call and the result's location.
void GenRoutineCall(pTree& p, SymbolRecord* routine, SelfFrom self);
// sub esp, size; fstp [esp]: the value on top of the FPU stack pushed.
void EmitPushFpu(int32_t size);
bool IsTypedFile(TypeRecord* t);
// A typed file handed to a file routine carries the size of its component
// (dword 2 of the file variable), which the run-time routines divide by.
void StoreRecordSize(const location& file, TypeRecord* type);
void DoFunctionResult(pTree& p);
void DoInternalProcs(pTree& p);  // ZYK_cgintern.cpp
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
