// Code generator, internal interface shared by its modules: the generator's
// state `CG`, the register allocator, labels, the per-node dispatcher
// `GenerateCode`, the expression handlers (Do + operator), the jumping code
// for conditions, the loads, stores, pushes and run-time calls, and the type
// and location shorthands every generator module uses.
//
// Ownership: ZYK_cgexpr.cpp (registers, labels, dispatcher, arithmetic,
// comparisons, conditions) and ZYK_cgmem.cpp (shorthands, variables,
// constants, indexing, conversions, assignments, pushes, block moves,
// strings, ports) define what
// is declared here; the statement, call and layout modules (ZYK_cgstmt.cpp,
// ZYK_cgcall.cpp, ZYK_cglayout.cpp, ZYK_code.cpp) put their handlers into the
// dispatch table with SetGenHandler.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ZYK_asml.h"
#include "ZYK_regs.h"
#include "ZYK_symb.h"
#include "ZYK_tree.h"

namespace zyk {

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

  // The innermost `with`: the record's location (l == undef: none) and its
  // field list.
  location withloc;
  SymbolList* withtable = nullptr;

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
using GenHandler = void (*)(pTree& p);
// Installs the handler of one operator; the expression handlers are present
// from the start, the statement and call modules add theirs.
void SetGenHandler(TreeType op, GenHandler h);
// Line comment (AddLineNumbers), then the operator's handler; a nil node
// does nothing; an operator without a handler aborts "Code-generator: <n>".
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
void EmitPortIn(regs r, TypeRecord* typ, location& l);
// Writes the value node to the port node (both generated).
void EmitPortOut(pTree port, pTree value);
std::string AddRealConstant(double d);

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

}  // namespace zyk
