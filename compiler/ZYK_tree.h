// Syntax tree: the node record that expressions and statements become, the
// node constructors (Gen...Node) and the tree utilities. Every node of a
// compilation belongs to the tree store in `Tree`; InitTree starts a fresh one.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <string>

#include "ZYK_asml.h"
#include "ZYK_regs.h"

namespace zyk {

struct SymbolRecord;
struct TypeRecord;

// Node kinds; the numbers (declaration order, 0..55) appear in the
// optimizer's "Optimizer: <n>" abort. `__asm` is a compiler keyword in C++,
// hence `__asm_`.
enum TreeType : uint8_t {
  __subrange, __assign, __less, __less_eq, __greater, __greater_eq, __equal, __not_eq,
  __add, __sub, __or, __xor, __in, __mul, __slash, __div, __mod, __and, __shl, __shr,
  __minus, __not, __nil, __float, __for, __while, __repeat, __if, __asm_, __with,
  __break, __continue, __exit, __block, __statement, __var, __type, __label, __goto,
  __proc, __call, __result, __param, __index, __ptr, __case, __caseblock, __caseval,
  __address, __field, __ordconst, __charconst, __stringconst, __realconst, __setconst,
  __empty,
};
constexpr int kTreeTypeCount = __empty + 1;

// Members of a set constant: bit k of byte k div 8 is member k.
using SetBits = std::array<uint8_t, 32>;

struct tree_record;
using pTree = tree_record*;

// One node. `op` says which fields mean something:
//
//   kind                   left                  right               sym          variant
//   __subrange, __float    lower end             upper end           -            -
//   __assign               target                value               -            -
//   comparisons, __in      left operand          right operand       -            signed_
//   __add .. __shr         left operand          right operand       -            signed_
//   __minus, __not,        operand               -                   -            -
//   __address, __ptr
//   __ordconst             -                     -                   named const  n (0 for nil)
//   __charconst            -                     -                   named const  c
//   __stringconst          -                     -                   named const  s (owned)
//   __realconst            -                     -                   named const  d
//   __setconst             -                     -                   -            cset
//   __var, __result        -                     -                   variable     -
//   __type                 operand / null        -                   -            convtype, forced
//   __field                record expression     -                   start var    sym_field
//   __index                array/string/pointer  index               -            index_reg
//   __call (routine)       __param chain / null  -                   routine      -
//   __call (method)        __param chain / null  object expression   start var    sym_method
//   __param                argument              rest of the list    -            colon
//   __block                first __statement     -                   -            -
//   __statement            next __statement      statement / null    -            -
//   __if                   condition             then / null         -            lab, elsetree=else
//   __while                condition             body / null         -            -
//   __repeat               condition             body (__block)      -            -
//   __for                  control := start      final value, then   -            block=body, down_to,
//                                                the end test                     endtest
//   __case                 selector              newest __caseblock  -            lab, elsetree=else
//   __caseblock            older __caseblock     label               -            elsetree=statement
//   __with                 record expression     body / null         -            -
//   __asm_                 -                     -                   -            asmblock
//   __label                -                     -                   label        glab
//   __goto                 -                     -                   -            glab
//   __break, __continue,   -                     -                   -            -
//   __exit
//
// `return` and `signed` are C++ keywords, hence `return_` and `signed_`.
// A node owns left, right, the block of a __for, the elsetree of __if,
// __case and __caseblock, and its string; symbols, types, the set bitmap (the
// store's) and the assembly list are not owned.
struct tree_record {
  pTree left = nullptr;
  pTree right = nullptr;
  int32_t line = 0;             // source line when the node was made
  SymbolRecord* sym = nullptr;
  TypeRecord* return_ = nullptr;  // type of the value; null until known
  location loc;
  TreeType op = __subrange;

  bool signed_ = false;
  int32_t n = 0;
  char c = 0;
  std::string s;                // at most 255 characters
  double d = 0.0;
  SetBits* cset = nullptr;
  SymbolRecord* sym_method = nullptr;
  TypeRecord* convtype = nullptr;
  bool forced = false;
  SymbolRecord* sym_field = nullptr;
  bool colon = false;
  regs index_reg = none;
  int32_t lab = 0;              // code labels are counted in 32 bits
  pTree elsetree = nullptr;
  pTree block = nullptr;
  bool down_to = false;
  bool endtest = false;         // __for: right already holds the end test
  tAsmList asmblock;
  // The label's whole name: cut short, two labels of one routine that
  // share a long prefix (or a label and its routine) would be one.
  std::string glab;

  // Links of the store's list of live nodes.
  pTree store_prev = nullptr;
  pTree store_next = nullptr;
};

// The tree store: every live node is on its list, so an abandoned
// compilation's nodes are freed by the next InitTree (or at exit).
struct TreeState {
  pTree live = nullptr;   // most recently made node
  int64_t count = 0;      // live nodes
  std::deque<SetBits> sets;  // bitmaps of set constants
  ~TreeState();
};
extern TreeState Tree;

void InitTree();
pTree NewNode();
SetBits* NewSetBits();  // zeroed, owned by the store

pTree GenExpNode(TreeType kind, pTree left, pTree right);
pTree GenLeftNode(TreeType kind, pTree left);
pTree GenVarNode(SymbolRecord* sym);
pTree GenTypeConvNode(pTree operand, TypeRecord* type, bool forced);
pTree GenFieldNode(SymbolRecord* base, SymbolRecord* field, pTree record);
pTree GenCallNode(SymbolRecord* routine);
pTree GenMethodCallNode(SymbolRecord* base, SymbolRecord* method, pTree object);
pTree GenOrdConstNode(int32_t value, TypeRecord* type);
pTree GenCharConstNode(char c);
pTree GenRealConstNode(double d);
pTree GenNilNode();
pTree GenStrConstNode(const std::string& s);
pTree GenAsmNode(const tAsmList& list);
pTree GenIfNode(pTree condition, pTree then_part, pTree else_part);
pTree GenCaseNode(pTree selector, pTree arms, pTree else_part);
pTree GenCaseBlockNode(pTree older, pTree label, pTree statement);
pTree GenRepeatNode(pTree condition, pTree body);
pTree GenWhileNode(pTree condition, pTree body);
pTree GenBreakNode();
pTree GenContinueNode();
pTree GenExitNode();
pTree GenGotoNode(const std::string& label);
pTree GenLabelNode(SymbolRecord* label);
pTree GenForNode(pTree assign, pTree final_value, pTree body, bool down_to);
pTree GenWithNode(pTree record, pTree body);
pTree GenParamNode(pTree argument, pTree rest);

// Reverses a chain linked through `right`; returns the new head.
pTree ReverseTree(pTree list);
// Frees the tree and everything it owns; t becomes null.
void DestroyTree(pTree& t);
// Deep copy of the tree and everything it owns.
pTree CopyTree(pTree t);

// Frees one node without its children (for rewrites that keep them).
void FreeNode(pTree& t);

}  // namespace zyk
