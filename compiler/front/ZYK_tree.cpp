// Syntax tree store and node constructors. Nodes are kept on one list of
// live nodes so that DestroyTree frees a node in constant time and a new
// store (InitTree) frees whatever an abandoned compilation left behind.
#include "ZYK_tree.h"

#include <utility>
#include <vector>

#include "ZYK_err.h"
#include "ZYK_switch.h"
#include "ZYK_symb.h"

namespace zyk {

// Owns the nodes of all syntax trees, builds the node shapes, and copies and frees subtrees. The
// constructors go through NewNode, which puts the node on the doubly linked list headed by
// Tree.live; that list is independent of the tree links, so a node detached from its tree is still
// found by InitTree. DestroyTree and CopyTree both rely on ForOwnedChildren to know which slots of
// a node hold children. Set constants live in Tree.sets and last until the whole store is emptied.
TreeState Tree;

namespace {

constexpr size_t kMaxString = 255;

// The node must be on the list: the count drops regardless, and a head node hands Tree.live to its
// successor.
void Unlink(pTree t) {
  if (t->store_prev) t->store_prev->store_next = t->store_next;
  if (t->store_next) t->store_next->store_prev = t->store_prev;
  if (Tree.live == t) Tree.live = t->store_next;
  t->store_prev = t->store_next = nullptr;
  --Tree.count;
}

// Overwrites both links without reading them, which lets CopyTree pass a node that still carries
// the links of its source.
void Link(pTree t) {
  t->store_prev = nullptr;
  t->store_next = Tree.live;
  if (Tree.live) Tree.live->store_prev = t;
  Tree.live = t;
  ++Tree.count;
}

void FreeAll() {
  pTree t = Tree.live;
  while (t) {
    // Read before the delete, since the link is inside the node. Following the store list and not
    // the children frees a node once, however the trees share it.
    pTree next = t->store_next;
    delete t;
    t = next;
  }
  Tree.live = nullptr;
  Tree.count = 0;
  // Pointers handed out by NewSetBits end here, together with the nodes that use them.
  Tree.sets.clear();
}

// The parts a node owns besides its string, as slots in the node.
template <typename F>
void ForOwnedChildren(pTree t, F f) {
  f(t->left);
  f(t->right);
  // block and elsetree count as children for these kinds only. A kind that keeps a child in
  // another slot has to be added here, or DestroyTree would leave that child on the live list and
  // CopyTree would share it with the source.
  if (t->op == op_for) f(t->block);
  if (t->op == op_if || t->op == op_case || t->op == op_caseblock) f(t->elsetree);
}

}  // namespace

TreeState::~TreeState() { FreeAll(); }

void InitTree() { FreeAll(); }

pTree NewNode() {
  pTree t = new tree_record;
  // The line of the token being looked at, not the scanner's line, which
  // has moved on past the line end behind a token that ends its line.
  t->line = Diag.TokenLine > 0 ? Diag.TokenLine : Diag.LineCount;
  Link(t);
  return t;
}

SetBits* NewSetBits() {
  Tree.sets.emplace_back();
  Tree.sets.back().fill(0);
  return &Tree.sets.back();
}

// Frees this one node and clears the caller's pointer; its children stay on the live list.
// DestroyTree takes a whole subtree.
void FreeNode(pTree& t) {
  if (!t) return;
  Unlink(t);
  delete t;
  t = nullptr;
}

pTree GenExpNode(TreeType kind, pTree left, pTree right) {
  pTree t = NewNode();
  t->op = kind;
  t->left = left;
  t->right = right;
  return t;
}

pTree GenLeftNode(TreeType kind, pTree left) { return GenExpNode(kind, left, nullptr); }

pTree GenVarNode(SymbolRecord* sym) {
  pTree t = GenExpNode(op_var, nullptr, nullptr);
  t->sym = sym;
  return t;
}

pTree GenTypeConvNode(pTree operand, TypeRecord* type, bool forced) {
  pTree t = GenLeftNode(op_type, operand);
  // Conversions the optimizer inserts are made later: they belong to the
  // operand's line.
  if (operand && operand->line > 0) t->line = operand->line;
  t->convtype = type;
  t->forced = forced;
  return t;
}

pTree GenFieldNode(SymbolRecord* base, SymbolRecord* field, pTree record) {
  pTree t = GenLeftNode(op_field, record);
  t->sym = base;
  t->sym_field = field;
  return t;
}

pTree GenCallNode(SymbolRecord* routine) {
  pTree t = GenExpNode(op_call, nullptr, nullptr);
  t->sym = routine;
  // Taken from the switch as it stands when the node is built, so a later change of IOChecks does
  // not affect this call.
  t->nocheck = !Sw.IOChecks;
  return t;
}

pTree GenResultNode(SymbolRecord* function) {
  pTree t = GenExpNode(op_result, nullptr, nullptr);
  t->sym = function;
  // The symbol is read here, so function must not be null.
  t->return_ = function->ReturnType;
  t->loc.l = memref;
  return t;
}

pTree GenMethodCallNode(SymbolRecord* base, SymbolRecord* method, pTree object) {
  // The object goes in right, which leaves left free for the argument list, as in a plain call.
  pTree t = GenExpNode(op_call, nullptr, object);
  t->sym = base;
  t->sym_method = method;
  return t;
}

pTree GenOrdConstNode(int32_t value, TypeRecord* type) {
  pTree t = GenExpNode(op_ordconst, nullptr, nullptr);
  t->n = value;
  t->return_ = type;
  return t;
}

pTree GenCharConstNode(char c) {
  pTree t = GenExpNode(op_charconst, nullptr, nullptr);
  t->c = c;
  return t;
}

pTree GenRealConstNode(double d) {
  pTree t = GenExpNode(op_realconst, nullptr, nullptr);
  t->d = d;
  return t;
}

// Nil is the ordinal constant 0 without a type, not an op_nil node, so it dumps as 0.
pTree GenNilNode() { return GenOrdConstNode(0, nullptr); }

pTree GenStrConstNode(const std::string& s) {
  pTree t = GenExpNode(op_stringconst, nullptr, nullptr);
  // Cuts without a message: of 300 characters the first 255 stay.
  t->s = s.substr(0, kMaxString);
  return t;
}

pTree GenAsmNode(const tAsmList& list) {
  pTree t = GenExpNode(op_asm, nullptr, nullptr);
  t->asmblock = list;
  return t;
}

pTree GenIfNode(pTree condition, pTree then_part, pTree else_part) {
  pTree t = GenExpNode(op_if, condition, then_part);
  t->elsetree = else_part;
  return t;
}

pTree GenCaseNode(pTree selector, pTree arms, pTree else_part) {
  pTree t = GenExpNode(op_case, selector, arms);
  t->elsetree = else_part;
  return t;
}

pTree GenCaseBlockNode(pTree older, pTree label, pTree statement) {
  // Arms chain through left to the older ones, the label sits in right and the statement in
  // elsetree.
  pTree t = GenExpNode(op_caseblock, older, label);
  t->elsetree = statement;
  return t;
}

// The condition is in left and the body in right, the same as for while, although the body runs
// first.
pTree GenRepeatNode(pTree condition, pTree body) { return GenExpNode(op_repeat, condition, body); }
pTree GenWhileNode(pTree condition, pTree body) { return GenExpNode(op_while, condition, body); }
pTree GenBreakNode() { return GenExpNode(op_break, nullptr, nullptr); }
pTree GenContinueNode() { return GenExpNode(op_continue, nullptr, nullptr); }
pTree GenExitNode() { return GenExpNode(op_exit, nullptr, nullptr); }

pTree GenGotoNode(const std::string& label) {
  pTree t = GenExpNode(op_goto, nullptr, nullptr);
  t->glab = label;
  return t;
}

pTree GenLabelNode(SymbolRecord* label) {
  pTree t = GenExpNode(op_label, nullptr, nullptr);
  t->sym = label;
  t->glab = label->name;
  return t;
}

pTree GenForNode(pTree assign, pTree final_value, pTree body, bool down_to) {
  pTree t = GenExpNode(op_for, assign, final_value);
  t->block = body;
  t->down_to = down_to;
  return t;
}

pTree GenWithNode(pTree record, pTree body) { return GenExpNode(op_with, record, body); }

pTree GenParamNode(pTree argument, pTree rest) { return GenExpNode(op_param, argument, rest); }

// Relinks in place through right: 1, 2, 3 becomes 3, 2, 1. The old head is now the tail, so
// callers must go on with the returned pointer.
pTree ReverseTree(pTree list) {
  pTree reversed = nullptr;
  while (list) {
    pTree next = list->right;
    list->right = reversed;
    reversed = list;
    list = next;
  }
  return reversed;
}

// Iterative, so that long statement chains and argument lists cannot
// exhaust the stack.
void DestroyTree(pTree& t) {
  if (!t) return;
  std::vector<pTree> pending{t};
  t = nullptr;
  while (!pending.empty()) {
    pTree node = pending.back();
    pending.pop_back();
    // The children are queued before the node is freed, because their slots are inside it. A node
    // reachable by two paths would be queued, and freed, twice.
    ForOwnedChildren(node, [&](pTree& child) {
      if (child) pending.push_back(child);
    });
    FreeNode(node);
  }
}

pTree CopyTree(pTree t) {
  pTree result = nullptr;
  // Pairs a source node with the slot that is to receive its copy. Slots lie in heap nodes or in
  // result, so they stay valid while the vector grows.
  std::vector<std::pair<pTree, pTree*>> pending{{t, &result}};
  while (!pending.empty()) {
    auto [source, slot] = pending.back();
    pending.pop_back();
    if (!source) {
      *slot = nullptr;
      continue;
    }
    // Copies the fields directly instead of calling NewNode, so the copy keeps the source's line.
    // Symbols, types and the set behind cset remain shared.
    pTree copy = new tree_record(*source);
    Link(copy);
    *slot = copy;
    // The copy's slots still point at the source's children here; each is queued with its own
    // address and overwritten when its turn comes.
    ForOwnedChildren(copy, [&](pTree& child) {
      if (child) pending.emplace_back(child, &child);
    });
  }
  return result;
}

}  // namespace zyk
