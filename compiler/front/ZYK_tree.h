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

// Node kinds (the design's `__add`, `__if`, ... spelled `op_add`, `op_if`:
// names with two leading underscores are reserved in C++); the numbers
// (declaration order, 0..56) appear in the optimizer's "Optimizer: <n>" abort.
enum TreeType : uint8_t {
  op_subrange, op_assign, op_less, op_less_eq, op_greater, op_greater_eq, op_equal, op_not_eq,
  op_add, op_sub, op_or, op_xor, op_in, op_mul, op_slash, op_div, op_mod, op_and, op_shl, op_shr,
  op_minus, op_not, op_nil, op_float, op_for, op_while, op_repeat, op_if, op_asm, op_with,
  op_break, op_continue, op_exit, op_block, op_statement, op_var, op_type, op_label, op_goto,
  op_proc, op_call, op_result, op_param, op_index, op_ptr, op_case, op_caseblock, op_caseval,
  op_address, op_field, op_ordconst, op_charconst, op_stringconst, op_realconst, op_setconst,
  op_empty, op_arrayconst,
};
constexpr int kTreeTypeCount = op_arrayconst + 1;

// Members of a set constant: bit k of byte k div 8 is member k.
using SetBits = std::array<uint8_t, 32>;

struct tree_record;
using pTree = tree_record*;

// One node. `op` says which fields mean something:
//
//   kind                   left                  right               sym          variant
//   op_subrange, op_float    lower end             upper end           -            -
//   op_assign               target                value               -            -
//   comparisons, op_in      left operand          right operand       -            signed_
//   op_add .. op_shr         left operand          right operand       -            signed_
//   op_minus, op_not,        operand               -                   -            -
//   op_address, op_ptr
//   op_ordconst             -                     -                   named const  n (0 for nil)
//   op_charconst            -                     -                   named const  c
//   op_stringconst          -                     -                   named const  s (owned)
//   op_realconst            -                     -                   named const  d
//   op_setconst             -                     -                   -            cset
//   op_arrayconst           op_param chain / null  -                   -            n (elements)
//   op_var                   -                     -                   variable     -
//   op_result                -                     -                   function     -
//   op_type                 operand / null        -                   -            convtype, forced
//   op_field                record expression     -                   start var    sym_field
//   op_index                array/string/pointer  index               -            index_reg
//   op_call (routine)       op_param chain / null  -                   routine      -
//   op_call (method)        op_param chain / null  object expression   start var    sym_method
//   op_param                argument              rest of the list    -            colon
//   op_block                first op_statement     -                   -            -
//   op_statement            next op_statement      statement / null    -            -
//   op_if                   condition             then / null         -            lab, elsetree=else
//   op_while                condition             body / null         -            -
//   op_repeat               condition             body (op_block)      -            -
//   op_for                  control := start      final value, then   -            block=body, down_to,
//                                                the end test                     endtest
//   op_case                 selector              newest op_caseblock  -            lab, elsetree=else
//   op_caseblock            older op_caseblock     label               -            elsetree=statement
//   op_with                 record expression     body / null         -            -
//   op_asm                 -                     -                   -            asmblock
//   op_label                -                     -                   label        glab
//   op_goto                 -                     -                   -            glab
//   op_break, op_continue,   -                     -                   -            -
//   op_exit
//
// `return` and `signed` are C++ keywords, hence `return_` and `signed_`.
// A node owns left, right, the block of a op_for, the elsetree of op_if,
// op_case and op_caseblock, and its string; symbols, types, the set bitmap (the
// store's) and the assembly list are not owned.
struct tree_record {
  pTree left = nullptr;
  pTree right = nullptr;
  int32_t line = 0;             // source line when the node was made
  int32_t stmtLine = 0;         // a statement's node: the line it starts on
  SymbolRecord* sym = nullptr;
  TypeRecord* return_ = nullptr;  // type of the value; null until known
  location loc;
  TreeType op = op_subrange;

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
  bool nocheck = false;         // op_call: made under {$I-}
  bool indirect = false;        // op_call: through the procedural value in `right`
  bool direct = false;          // op_call of a method: no virtual dispatch (inherited)
  regs index_reg = none;
  int32_t lab = 0;              // code labels are counted in 32 bits
  pTree elsetree = nullptr;
  pTree block = nullptr;
  bool down_to = false;
  bool endtest = false;         // op_for: right already holds the end test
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
// The result of `function`, a function whose body is being read.
pTree GenResultNode(SymbolRecord* function);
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
