// Statement parser (with the optimizer's statement checks): tree shapes of
// every statement form, case arms newest first, WITH scopes, labels and
// GOTO, FOR end tests, and each error message at its line.
#include "tree_fixture.h"

namespace {

using namespace treetest;

// Adds to the base scope the names that the statements below use: variables of several types, a
// record, an object, an enumeration, routines and labels. Tests that place a label or change the
// scanner's routine name affect only themselves, because the scope is rebuilt for each test.
class StmtTest : public FrontEnd {
 protected:
  // This variable and the field below have the same stored name, _A. A dumped tree prints just the
  // name, so tests compare these pointers to learn which of the two a lookup found.
  SymbolRecord* outerA = nullptr;
  SymbolRecord* fieldA = nullptr;
  TypeRecord* rec = nullptr;

  void SetUp() override {
    // Must come first: it clears the symbol table and creates the integer, longint, real and
    // boolean types used below.
    FrontEnd::SetUp();
    outerA = Var("A", integer);
    Var("B", integer);
    Var("I", longint);
    Var("X", real);
    Var("FLAG", boolean);
    // Field A hides the variable A inside WITH, and field Q hides the procedure Q.
    rec = Record({"A", "Q"});
    fieldA = FindSymbolInList(rec->RecordTable, "_A");
    Var("R", rec);
    // An object instead of a record, for the case where WITH must refuse it.
    Var("O", Record({"COUNT"}, true));
    TypeRecord* colour = NewType();
    colour->TypeDef = def_Enumerated;
    Var("COL", colour);
    Routine("P");
    Routine("Q");
    // With a result type this becomes a function, so "f := 1" can assign its result. P and Q have
    // none and are procedures.
    Routine("F", longint);
    Label("L");
    Label("10");
    Label("VERYLONGLABEL");
  }
};

// One statement and the dump expected after parsing and optimizing.
struct Shape {
  const char* source;
  const char* tree;
};

TEST_F(StmtTest, TreeShapes) {
  const Shape cases[] = {
      {"BEGIN END", "(block)"},
      {"BEGIN ; ; END", "(block - -)"},
      {"BEGIN p END", "(block (call _P))"},
      {"BEGIN a := 1 b := 2 END", "(block (assign _A (type s16 1)) (assign _B (type s16 2)))"},
      {"BEGIN BEGIN END; p; END", "(block (block) (call _P))"},
      {";", "-"},
      {"IF flag THEN p", "(if _FLAG (call _P) -)"},
      {"IF flag THEN p ELSE q", "(if _FLAG (call _P) (call _Q))"},
      {"IF flag THEN ELSE q", "(if _FLAG - (call _Q))"},
      {"IF 1 THEN p", "(if 1 (call _P) -)"},
      {"IF flag THEN IF a < b THEN p ELSE q", "(if _FLAG (if (less _A _B) (call _P) (call _Q)) -)"},
      {"WHILE a < b DO ;", "(while (less _A _B) -)"},
      {"WHILE flag DO p", "(while _FLAG (call _P))"},
      {"REPEAT p; q UNTIL flag", "(repeat _FLAG (block (call _P) (call _Q)))"},
      {"REPEAT UNTIL flag", "(repeat _FLAG (block))"},
      {"FOR i := 1 TO 10 DO p", "(for (assign _I 1) (less _I 10) (call _P))"},
      {"FOR i := 10 DOWNTO a DO ;",
       "(downto (assign _I 10) (greater _I (type s32 _A)) -)"},
      {"FOR a := 1 TO 2 + 3 DO p",
       "(for (assign _A (type s16 1)) (less (type s32 _A) 5) (call _P))"},
      {"FOR col := 0 TO 2 DO ;", "(for (assign _COL (type enum 0)) (less (type s32 _COL) 2) -)"},
      {"CASE a OF 1: p; 2, 3: q END",
       "(case _A (arm 3 (call _Q)) (arm 2 -) (arm 1 (call _P)) -)"},
      {"CASE a OF 1: p END", "(case _A (arm 1 (call _P)) -)"},
      {"CASE a OF 1: p ELSE q END", "(case _A (arm 1 (call _P)) (block (call _Q)))"},
      {"CASE a OF 1: p; ELSE q; END", "(case _A (arm 1 (call _P)) (block (call _Q)))"},
      {"CASE a OF 1: p ELSE q; p END", "(case _A (arm 1 (call _P)) (block (call _Q) (call _P)))"},
      {"CASE a OF 1: p ELSE END", "(case _A (arm 1 (call _P)) (block))"},
      {"CASE a OF 1..5: p; 'A': q END", "(case _A (arm 'A' (call _Q)) (arm (subrange 1 5) (call _P)) -)"},
      {"WITH r DO a := 1", "(with _R (assign _A (type s16 1)))"},
      {"WITH r DO ;", "(with _R -)"},
      {"GOTO L", "(goto _L)"},
      {"GOTO 10", "(goto _10)"},
      {"BREAK", "break"},
      {"CONTINUE", "continue"},
      {"EXIT", "exit"},
      {"ASM END", "(asm)"},
      {"ASM mov eax, 1\n  int 80h\nEND", "(asm)"},
      {"f := 1", "(assign (result _F) 1)"},
  };
  // A statement that fails to parse yields "error <line>: <message>" in place of a tree, so the
  // mismatch shows the reason.
  for (const Shape& c : cases) EXPECT_EQ(Stmt(c.source), c.tree) << c.source;
}

TEST_F(StmtTest, RawAsmLinesBecomeTextEntriesOfTheBlocksList) {
  Sw.DirectAsm = true;
  // Empties the current list first, so that the check further down proves this statement added
  // nothing to it.
  ResetAsmList();
  // Both lines contain a single unpaired quote. Scanned as Pascal strings they would run past
  // their ends; as raw text each must be kept up to its line break.
  Source("ASM\n  mov eax, [ebx+4] ; it's raw\n  db 'x\nEND");
  pTree t = Statement();
  ASSERT_EQ(t->op, op_asm);
  std::string lines;
  for (AsmRecord* a = t->asmblock.First; a; a = a->next) lines += a->s + "|";
  EXPECT_EQ(lines, "mov eax, [ebx+4] ; it's raw|db 'x|");
  // The walk above follows First and next, so the Rear pointer needs a check of its own.
  EXPECT_EQ(t->asmblock.Rear->s, "db 'x");
  EXPECT_EQ(Asml.AsmList.First, nullptr);  // the current list is untouched
  // The token after the block is the semicolon that Source appends, which shows that END was
  // consumed and nothing beyond it.
  EXPECT_EQ(Scan.current_token, _separator);
  DestroyTree(t);
  ResetAsmList();
}

TEST_F(StmtTest, LabelsArePlacedOnceAndStandAlone) {
  // A label becomes a node of its own in the block, beside the statement it marks, so 10 may stand
  // directly before END with no statement after it.
  EXPECT_EQ(Stmt("BEGIN L: a := 1; 10: END"), "(block (label _L) (assign _A (type s16 1)) (label _10))");
  EXPECT_TRUE(GetSymbol("_L")->attr & attr_placed);
  Label("M");
  EXPECT_EQ(StmtError("BEGIN\n M: p;\n M: q\nEND"), "3: Label already defined");
}

TEST_F(StmtTest, LabelNamesCarryTheRoutineAndStayWhole) {
  EXPECT_EQ(Stmt("BEGIN VeryLongLabel: GOTO VERYLONGLABEL END"),
            "(block (label _VERYLONGLABEL) (goto _VERYLONGLABEL))");
  // Inside routine _R the program-level label _L is not found.
  Scan.ProcName = "_R";
  // LabelName builds the name from the routine set just before, so the order matters: the result
  // is _R_L, beside the _L of the fixture.
  SymbolRecord* local = Label("L");
  EXPECT_EQ(local->name, "_R_L");
  EXPECT_EQ(Stmt("GOTO L"), "(goto _R_L)");
  // In _S neither _L nor _R_L fits, although both are still in the list.
  Scan.ProcName = "_S";
  EXPECT_EQ(StmtError("GOTO L"), "1: unknown label");
}

TEST_F(StmtTest, WithMakesFieldsVisibleOnlyInTheBody) {
  // Remembers the end of the scope chain, where WITH hangs its record's fields while the body is
  // parsed.
  tSymbols* last = Symb.LastList;
  Source("WITH r DO a := 1 ;");
  pTree t = Statement();
  ASSERT_EQ(t->op, op_with);
  // The right side of the WITH node is the body, here an assignment whose left side is the target.
  EXPECT_EQ(t->right->left->sym, fieldA);
  EXPECT_EQ(Symb.LastList, last);
  DestroyTree(t);
  Source("a");
  t = Expression();
  EXPECT_EQ(t->sym, outerA);
  DestroyTree(t);
  // Nested WITH on the same record type, and an error inside the body,
  // leave the scope chain as it was.
  EXPECT_EQ(Stmt("WITH r DO WITH r DO q := 2"), "(with _R (with _R (assign _Q (type s16 2))))");
  EXPECT_EQ(Symb.LastList, last);
  // The error leaves the body early, so the scope has to be removed on that path as well as on the
  // normal one.
  EXPECT_EQ(StmtError("WITH r DO q := )"), "1: Error in expression");
  EXPECT_EQ(Symb.LastList, last);
  EXPECT_EQ(Symb.LastList->next, nullptr);
  // So does the list of open WITH statements kept for the inline assembler.
  EXPECT_TRUE(Stmts.withs.empty());
}

TEST_F(StmtTest, CaseArmsAreChainedNewestFirst) {
  Source("CASE a OF 1: p; 2, 3: q; 4: ; END");
  pTree t = Statement();
  std::string order;
  // Arms are linked through left; an arm's right is its selector and its elsetree the statement.
  // In "2, 3: q" the statement hangs on 3, and 2 has none. The dump writes "-" both for no
  // statement and for an empty one, so the pointers are examined here.
  for (pTree arm = t->right; arm; arm = arm->left)
    order += std::to_string(arm->right->n) + (arm->elsetree ? "s " : "- ");
  // "4: ;" has its (empty) statement: it must not share another arm's.
  EXPECT_EQ(order, "4s 3s 2- 1s ");
  DestroyTree(t);
}

TEST_F(StmtTest, ForEndTestIsACopyOfTheControlVariable) {
  Source("FOR i := 1 TO a DO p ;");
  pTree t = Statement();
  OptimizeTree(t);
  ASSERT_EQ(t->right->op, op_less);
  // A shared node would be reached from two parents, so converting it for the comparison would
  // alter the assignment too, and destroying the tree would free it twice.
  EXPECT_NE(t->right->left, t->left->left);  // a copy, not shared
  EXPECT_EQ(t->right->left->sym, t->left->left->sym);
  EXPECT_TRUE(t->right->signed_);
  DestroyTree(t);
  // Zero is reached when the copy is freed along with the rest.
  EXPECT_EQ(Tree.count, 0);
}

TEST_F(StmtTest, StatementsKeepTheLineOfTheirKeyword) {
  Source("\n\nWHILE flag\nDO\np ;");
  pTree t = Statement();
  EXPECT_EQ(t->line, 3);
  DestroyTree(t);
}

struct ErrorCase {
  const char* source;
  const char* error;
};

TEST_F(StmtTest, ErrorMessagesAtTheirLines) {
  const ErrorCase cases[] = {
      {"BEGIN\n a + 1\nEND", "3: Error in expression"},
      {"\n\na", "3: Error in expression"},
      {"FOR i TO 10 DO ;", "1: assignment expected"},
      {"WITH a DO ;", "1: Error in WITH expression"},
      {"WITH o DO ;", "1: Error in WITH expression"},
      {"GOTO ;", "1: label identifier expected"},
      {"GOTO\n99", "2: unknown label"},
      {"GOTO p", "1: unknown label"},
      {"IF i\n THEN\n p", "1: Boolean expression expected"},
      {"WHILE a DO p", "1: Boolean expression expected"},
      {"REPEAT p UNTIL x", "1: Boolean expression expected"},
      {"FOR x := 1 TO 2 DO ;", "1: Invalid FOR control variable"},
      {"FOR flag := 0 TO 1 DO ;", "1: Type mismatch"},  // a Boolean counts, from a truth value
      {"1 := 2", "1: Variable expected"},
      {"WHILE flag p", "1: DO expected"},
      {"IF flag p", "1: THEN expected"},
      {"CASE a 1: p END", "1: OF expected"},
      {"CASE a OF 1 p END", "1: : expected"},
      {"CASE a OF 1: p 2: q END", "1: ; expected"},
      {"CASE a OF 1: p ELSE q", "1: Error in expression"},
      {"REPEAT p", "1: Error in expression"},
      {"FOR i := 1 10 DO ;", "1: TO expected"},
      {"WITH r p", "1: DO expected"},
  };
  for (const ErrorCase& c : cases) EXPECT_EQ(StmtError(c.source), c.error) << c.source;
}

TEST_F(StmtTest, LongStatementListsAndDeepNesting) {
  std::string body = "BEGIN\n";
  // Gives 40000 statements in one block. Code that recursed from each statement to the next would
  // go that deep, so lists have to be handled by loops.
  for (int i = 0; i < 20000; ++i) body += "a := a + 1; p;\n";
  EXPECT_EQ(StmtError(body + "END"), "no error");
  EXPECT_EQ(Tree.count, 0);
  std::string deep;
  // Nested blocks do recurse, so a limit must stop them before the stack runs out. No END is
  // needed, as the error comes first.
  for (int i = 0; i < 3000; ++i) deep += "BEGIN ";
  EXPECT_EQ(StmtError(deep), "1: Nesting too deep");
  // The error skips out of every open level at once. A counter left above 0 would bring the next
  // parse closer to the limit.
  EXPECT_EQ(Parse.nesting, 0);
}

}  // namespace
