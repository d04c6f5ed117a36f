// Tree store and utilities: constructors, ReverseTree, DestroyTree, CopyTree,
// and that an abandoned or long tree neither leaks nor exhausts the stack.
#include <gtest/gtest.h>

#include "ZYK_err.h"
#include "ZYK_symb.h"
#include "ZYK_tdump.h"
#include "ZYK_tree.h"

namespace {

using namespace zyk;

class TreeStore : public ::testing::Test {
 protected:
  // The fixed line number 7 gives the tests a value to find in each node that NewNode stamps,
  // apart from a zero left by default.
  void SetUp() override {
    ResetSymbolTable();
    InitTree();
    Diag.LineCount = 7;
  }
  // Trees go before the symbol table, since label nodes hold pointers into its records.
  void TearDown() override {
    InitTree();
    ResetSymbolTable();
  }
};

TEST_F(TreeStore, NewNodeTakesTheCurrentLineAndAFreshLocation) {
  pTree t = NewNode();
  EXPECT_EQ(t->line, 7);
  EXPECT_EQ(t->loc.factor, 1);
  EXPECT_EQ(t->loc.l, undef);
  EXPECT_EQ(t->left, nullptr);
  EXPECT_EQ(t->return_, nullptr);
  EXPECT_EQ(Tree.count, 1);
  DestroyTree(t);
  EXPECT_EQ(t, nullptr);
  EXPECT_EQ(Tree.count, 0);
}

TEST_F(TreeStore, ConstructorsFillTheirFields) {
  SymbolRecord* label = NewSymbol();
  label->name = "_MAIN_VERYLONG";
  pTree l = GenLabelNode(label);
  EXPECT_EQ(l->op, op_label);
  EXPECT_EQ(l->sym, label);
  EXPECT_EQ(l->glab, "_MAIN_VERYLONG");  // whole: "_MAIN_VERYLONG2" stays another label
  pTree g = GenGotoNode(label->name);
  EXPECT_EQ(g->glab, l->glab);
  pTree other = GenGotoNode("_MAIN_VERYLONG2");
  EXPECT_NE(other->glab, l->glab);
  DestroyTree(other);

  pTree f = GenForNode(GenOrdConstNode(1, nullptr), GenOrdConstNode(2, nullptr), GenBreakNode(), true);
  EXPECT_EQ(f->op, op_for);
  EXPECT_TRUE(f->down_to);
  EXPECT_EQ(f->block->op, op_break);

  // 300 characters go in and 255 stay, the most that a one-byte length can count.
  pTree s = GenStrConstNode(std::string(300, 'x'));
  EXPECT_EQ(s->s.size(), 255u);
  pTree n = GenNilNode();
  EXPECT_EQ(n->op, op_ordconst);
  EXPECT_EQ(n->n, 0);
  pTree p = GenParamNode(GenCharConstNode('A'), nullptr);
  EXPECT_FALSE(p->colon);
  EXPECT_EQ(DumpTree(p), "(param 'A')");
  // The label record belongs to the symbol table, so freeing the six trees is enough to bring the
  // node count to 0.
  for (pTree* t : {&l, &g, &f, &s, &n, &p}) DestroyTree(*t);
  EXPECT_EQ(Tree.count, 0);
}

TEST_F(TreeStore, ReverseTreeReversesARightChain) {
  pTree list = nullptr;
  // Each new node takes the list so far as its tail, so the chain starts out as 4 3 2 1 and one
  // reversal gives 1234.
  for (int i = 1; i <= 4; ++i) list = GenParamNode(GenOrdConstNode(i, nullptr), list);
  list = ReverseTree(list);
  std::string order;
  for (pTree p = list; p; p = p->right) order += std::to_string(p->left->n);
  EXPECT_EQ(order, "1234");
  EXPECT_EQ(ReverseTree(nullptr), nullptr);
  DestroyTree(list);
}

// Every owned part: left, right, block of a FOR, elsetree of IF/CASE/arm.
pTree OwningTree() {
  // Twelve nodes in all: the arm with its constant and exit makes 3, and the case, the if and the
  // for each add themselves and two leaves.
  pTree arm = GenCaseBlockNode(nullptr, GenOrdConstNode(1, nullptr), GenExitNode());
  pTree cs = GenCaseNode(GenOrdConstNode(2, nullptr), arm, GenStrConstNode("else"));
  pTree iff = GenIfNode(GenOrdConstNode(1, nullptr), cs, GenContinueNode());
  return GenForNode(GenOrdConstNode(3, nullptr), GenOrdConstNode(4, nullptr), iff, false);
}

TEST_F(TreeStore, DestroyTreeFreesEveryOwnedPart) {
  pTree t = OwningTree();
  EXPECT_EQ(Tree.count, 12);
  DestroyTree(t);
  EXPECT_EQ(Tree.count, 0);
  DestroyTree(t);  // null: nothing
}

TEST_F(TreeStore, CopyTreeIsDeepAndIndependent) {
  pTree t = OwningTree();
  pTree c = CopyTree(t);
  EXPECT_EQ(Tree.count, 24);
  EXPECT_EQ(DumpTree(c), DumpTree(t));
  EXPECT_NE(c->block, t->block);
  // The second path goes from the if through its right branch to the case and its else part, so a
  // shared subtree deep down would show as well.
  EXPECT_NE(c->block->right->elsetree, t->block->right->elsetree);
  DestroyTree(t);
  EXPECT_EQ(DumpTree(c), "(for 3 4 (if 1 (case 2 (arm 1 exit) \"else\") continue))");
  DestroyTree(c);
  EXPECT_EQ(Tree.count, 0);
  EXPECT_EQ(CopyTree(nullptr), nullptr);
}

TEST_F(TreeStore, LongChainsAreCopiedAndFreedWithoutRecursion) {
  constexpr int kStatements = 100000;
  pTree first = nullptr;
  // Each round adds a statement and an exit node and nests the chain so far one level deeper. With
  // the block on top that is 200001 nodes, and 400002 with the copy.
  for (int i = 0; i < kStatements; ++i) first = GenExpNode(op_statement, first, GenExitNode());
  pTree block = GenLeftNode(op_block, first);
  pTree copy = CopyTree(block);
  EXPECT_EQ(Tree.count, 2 * (2 * kStatements + 1));
  DestroyTree(block);
  DestroyTree(copy);
  EXPECT_EQ(Tree.count, 0);
}

TEST_F(TreeStore, InitTreeFreesWhatAnAbandonedCompilationLeft) {
  // The results are dropped on purpose: with no root left to destroy, InitTree has to find the 300
  // nodes, three per round, through the store itself.
  for (int i = 0; i < 100; ++i) GenExpNode(op_add, GenOrdConstNode(i, nullptr), NewNode());
  NewSetBits();
  EXPECT_EQ(Tree.count, 300);
  InitTree();
  EXPECT_EQ(Tree.count, 0);
  EXPECT_TRUE(Tree.sets.empty());
}

}  // namespace
