// Tree optimizer: gives every node its type, folds constants, inserts
// conversions and checks conditions and loops. Runs on each expression as it
// is parsed and again on each routine body; optimized input stays as it is.
#pragma once

#include <vector>

#include "ZYK_tree.h"

namespace zyk {

// Descriptors cached by InitOptimizer once the system unit is present.
struct OptState {
  TypeRecord* realtyp = nullptr;     // _DOUBLE
  // Integer constants and integer arithmetic are signed 32-bit; _DWORD
  // itself (Cardinal) is unsigned, and only operations whose operands are
  // all unsigned (one of them a dword) stay unsigned.
  TypeRecord* s32bit_typ = nullptr;  // a signed 32-bit type of its own
  TypeRecord* dwordtyp = nullptr;    // _DWORD
  TypeRecord* booleantyp = nullptr;  // _BOOLEAN
  TypeRecord* stringtyp = nullptr;   // a string type of its own
  int32_t depth = 0;                 // handlers active right now
};
// Trees deeper than this (long operator chains) stop with "Expression too
// complex" rather than exhausting the stack of the recursive handlers.
constexpr int32_t kMaxOptimizeDepth = 20000;
extern OptState Opt;

void InitOptimizer();
// Forgets the cached descriptors (their store was reset); InitTree calls it.
void ResetOptimizer();
void OptimizeTree(pTree& t);
// Folds a binary node whose operands are both constants.
bool CalculateConstants(pTree& t);
void MaybeTypeConversion(pTree& left, pTree& right);
bool IsBoolean(TreeType kind);
// The value n cast to the integer type t: a narrower type keeps its own
// bits, extended as its sign says (ShortInt(200) is -56).
int32_t CastValue(TypeRecord* t, int32_t n);

// ------------------------------------------------------------ overloads
// The arguments of a call in source order (the chain holds the last first).
std::vector<pTree> InSourceOrder(pTree list);
// The overload of `sym` that the arguments of call p (typed already)
// select: exact descriptors first, then the same kinds, then assignment
// compatible types; null when none fits. The optimizer gives a call of an
// overloaded function the chosen result type; the generator passes the
// arguments to the chosen routine.
SymbolRecord* ChooseOverload(SymbolRecord* sym, pTree p);
// The type of a value before it is generated: a call of an overloaded
// function has the type of the overload its arguments select.
TypeRecord* ValueType(pTree v);
// Element types an open array accepts: the same descriptor, or equal
// ordinal, real, string or pointer types.
bool SameElementType(TypeRecord* a, TypeRecord* b);
// Whether `arg` can be passed for the open array parameter `formal`: an
// array (static or open) of the same element type; or, unless the formal is
// VAR, an array constructor whose elements the element type can hold, or
// a string or character constant for an array of Char.
bool OpenArrayArgument(SymbolRecord* formal, pTree arg);

}  // namespace zyk
