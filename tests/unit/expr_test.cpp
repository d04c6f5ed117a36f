// Expression parser: tree shapes of the operator levels, factors,
// selectors, set constructors and argument lists, and its error messages.
#include "tree_fixture.h"

namespace {

using namespace treetest;

// Names are entered in upper case and stored with a leading underscore, so "a" in a source text
// finds A and is shown as _A. The variables declared as integer are s16; arithmetic widens them,
// which the trees show as (type s32 _A).
class ExprTest : public FrontEnd {
 protected:
  SymbolRecord* p = nullptr;
  SymbolRecord* outerA = nullptr;
  TypeRecord* rec = nullptr;
  TypeRecord* obj = nullptr;

  void SetUp() override {
    FrontEnd::SetUp();
    for (const char* n : {"A", "B", "Z"}) Var(n, integer);
    Var("I", longint);
    Var("X", real);
    Var("S", str);
    Var("C", chr);
    Var("B8", byte);
    Var("ARR", Array(Subrange(u8bit, 1, 10), integer));
    Var("GRID", Array(Subrange(u8bit, 1, 3), Array(Subrange(u8bit, 1, 3), chr)));
    rec = Record({"X", "Y"});
    TypeSym("TREC", rec);
    Var("R", rec);
    // TYPE PNODE = ^NODE; NODE = RECORD NEXT: PNODE; DATA: INTEGER END
    TypeRecord* node = Record({"DATA"});
    TypeSym("NODE", node);
    TypeRecord* pnode = PointerTo("NODE");
    // NODE and PNODE refer to each other, so the record is made with DATA alone and NEXT is added
    // to its table once the pointer type exists.
    Var("NEXT", pnode, node->RecordTable);
    p = Var("P", pnode);
    Var("PI", PointerTo("INTEGER"));
    obj = Record({"COUNT"}, true);
    TypeSym("TOBJ", obj);
    // INIT goes into the object's own table, not into the global list. That is why o.init finds it
    // while a bare init is an unknown identifier.
    SymbolRecord* init = Add("INIT", sym_Proc, obj->RecordTable);
    init->OverLoadedName = "_TOBJ_INIT$";
    Var("O", obj);
    TypeSym("POBJ", PointerTo("TOBJ"));
    // GetSymbol wants the stored form of the name, with the underscore that TypeSym was not given.
    Var("Q", GetSymbol("_POBJ")->TypeDef);
    Routine("PR");
    Routine("F", integer);
    Routine("G", rec);
    Routine("H", obj);
    // The mark makes @absv fail, which the error table below relies on.
    Var("ABSV", integer)->AbsReference = true;
    Label("L");
  }
};

struct Shape {
  const char* source;
  const char* tree;
};

// Operator levels, factors and ranges (the expression is folded as parsed).
TEST_F(ExprTest, TreeShapes) {
  // Chains of one level lean to the left, so a - b - z subtracts z last. The sign binds tighter
  // than the operators: -a * b negates a first. Parentheses and a unary plus leave no node of
  // their own. A literal of one character is shown in single quotes, a longer one in double
  // quotes, and #65 counts as the character 'A'.
  const Shape cases[] = {
      {"a - b - z", "(sub (sub (type s32 _A) (type s32 _B)) (type s32 _Z))"},
      // (a < b) = z with an integer z compares a Boolean with an integer:
      // the chain is shown with a Boolean on the right.
      {"a < b = (z > a)", "(equal (less _A _B) (greater _Z _A))"},
      {"-a * b", "(mul (minus (type s32 _A)) (type s32 _B))"},
      {"a + b * z", "(add (type s32 _A) (mul (type s32 _B) (type s32 _Z)))"},
      {"(a + b) * z", "(mul (add (type s32 _A) (type s32 _B)) (type s32 _Z))"},
      {"a or b and z", "(or (type s32 _A) (and (type s32 _B) (type s32 _Z)))"},
      {"a xor +b", "(xor (type s32 _A) (type s32 _B))"},
      {"a shl 2 shr b", "(shr (shl (type s32 _A) 2) (type s32 _B))"},
      {"'A'..'Z'", "(subrange 'A' 'Z')"},
      {"1..10", "(subrange 1 10)"},
      {"1.0..2.5", "(float 1 2.5)"},
      {"1..a", "(float 1 _A)"},
      {"nil", "0"},
      {"'It''s'", "\"It's\""},
      {"#65", "'A'"},
      {"TRUE", "1"},
      {"byte(a)", "(cast u8 _A)"},
      {"integer", "(type s16 -)"},
      {"@a", "(address _A)"},
      {"@o.init", "(address _INIT)"},
      {"@pr", "(address _PR)"},
      {"pr", "(call _PR)"},
      {"f(1)", "(call _F 1)"},
      {"p^.next^.data", "(field (ptr (field (ptr _P) _NEXT)) _DATA)"},
      {"pi[3]", "(index _PI 3)"},
      {"arr[a]", "(index _ARR (type s32 _A))"},
      {"grid[1, 2]", "(index (index _GRID 1) 2)"},
      {"grid[1][2]", "(index (index _GRID 1) 2)"},
      {"r.y", "(field _R _Y)"},
      {"o.init", "(method _O _INIT)"},
      // A function's designator goes on with its result.
      {"g.x", "(field (call _G) _X)"},
      {"h.count", "(field (call _H) _COUNT)"},
      {"a := b := 1", "(assign _A (assign _B 1))"},
  };
  for (const Shape& c : cases) EXPECT_EQ(Expr(c.source), c.tree) << c.source;
}

TEST_F(ExprTest, SetConstructors) {
  // Members are kept to one byte: 256 + 2 becomes 2 and -1 becomes 255. A range whose end lies
  // before its start adds nothing, and one that runs far past 255 gives each value from 0 to 255
  // once.
  const Shape cases[] = {
      {"[1, 3..5, 'A']", "[1,3,4,5,65]"},
      {"[5..3]", "[]"},
      {"[a]", "[]"},
      {"[]", "[]"},
      {"[256 + 2, -1]", "[2,255]"},
      {"[0..100000]", "[0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,26,27,"
                      "28,29,30,31,32,33,34,35,36,37,38,39,40,41,42,43,44,45,46,47,48,49,50,51,52,"
                      "53,54,55,56,57,58,59,60,61,62,63,64,65,66,67,68,69,70,71,72,73,74,75,76,77,"
                      "78,79,80,81,82,83,84,85,86,87,88,89,90,91,92,93,94,95,96,97,98,99,100,101,"
                      "102,103,104,105,106,107,108,109,110,111,112,113,114,115,116,117,118,119,120,"
                      "121,122,123,124,125,126,127,128,129,130,131,132,133,134,135,136,137,138,139,"
                      "140,141,142,143,144,145,146,147,148,149,150,151,152,153,154,155,156,157,158,"
                      "159,160,161,162,163,164,165,166,167,168,169,170,171,172,173,174,175,176,177,"
                      "178,179,180,181,182,183,184,185,186,187,188,189,190,191,192,193,194,195,196,"
                      "197,198,199,200,201,202,203,204,205,206,207,208,209,210,211,212,213,214,215,"
                      "216,217,218,219,220,221,222,223,224,225,226,227,228,229,230,231,232,233,234,"
                      "235,236,237,238,239,240,241,242,243,244,245,246,247,248,249,250,251,252,253,"
                      "254,255]"},
  };
  for (const Shape& c : cases) EXPECT_EQ(Expr(c.source), c.tree) << c.source;
  Source("['a', 'b']");
  pTree t = Expression();
  ASSERT_EQ(t->op, op_setconst);
  ASSERT_EQ(t->return_->TypeDef, def_Set);
  // With characters as members the element type is uchar, which the printed list of numbers would
  // not show.
  EXPECT_EQ(TypeText(t->return_->SetOf), "uchar");
  DestroyTree(t);
}

TEST_F(ExprTest, ArgumentsAreChainedNewestFirstWithColonWidths) {
  Source("f(x:8:2, b)");
  pTree t = Expression();
  std::string chain;
  // The right link leads from an argument to the one written before it, so the walk meets b, then
  // the widths 2 and 8, then x. A width is a link of its own, marked by colon. DumpTree turns the
  // chain round and prints it in source order.
  for (pTree a = t->left; a; a = a->right)
    chain += (a->colon ? ":" : "") + DumpTree(a->left) + " ";
  EXPECT_EQ(chain, "_B :2 :8 _X ");
  EXPECT_EQ(DumpTree(t), "(call _F _X :8 :2 _B)");
  DestroyTree(t);
}

TEST_F(ExprTest, StringIndexGivesACharacterDesignator) {
  // The second argument adds the type of each node to the text. An index appears as s32, constants
  // included.
  EXPECT_EQ(Expr("s[i]", true), "(index _S:str255 _I:s32):uchar");
  EXPECT_EQ(Expr("grid[1, 2]", true), "(index (index _GRID:arr 1:s32):arr 2:s32):uchar");
}

TEST_F(ExprTest, FieldNodesCarryTheStartVariable) {
  Source("p^.next^.data");
  pTree t = Expression();
  int fields = 0;
  // The left links run from .data through both dereferences down to P. Both field nodes must name
  // P in sym, not the field or the inner pointer.
  for (pTree n = t; n; n = n->left)
    if (n->op == op_field) {
      EXPECT_EQ(n->sym, p);
      ++fields;
    }
  // Without the count the loop would also pass if it met no field node at all.
  EXPECT_EQ(fields, 2);
  EXPECT_EQ(TypeText(t->return_), "s16");
  DestroyTree(t);
}

TEST_F(ExprTest, NewAndDisposeSeeTheObjectsMethodsOnlyInTheirArguments) {
  // For an object pointer such as Q the second argument is looked up among the object's methods.
  // LastList must be back at its old value after each call, or INIT would stay visible to the code
  // that follows.
  tSymbols* last = Symb.LastList;
  EXPECT_EQ(Expr("new(pi)"), "(call _NEW _PI)");
  EXPECT_EQ(Symb.LastList, last);
  EXPECT_EQ(Expr("new(q, init)"), "(call _NEW _Q (call _INIT))");
  EXPECT_EQ(Symb.LastList, last);
  EXPECT_EQ(Expr("dispose(q, init)"), "(call _DISPOSE _Q (call _INIT))");
  EXPECT_EQ(Symb.LastList, last);
  EXPECT_EQ(ExprError("init"), "1: Unknown identifier");
}

// A nested routine is stored under its own name in the list of the routine
// that holds it; names are compared whole, so an underscore in the current
// routine's name never makes a part of it stand for another identifier.
TEST_F(ExprTest, NestedRoutinesAreFoundByTheirOwnName) {
  // The global INNER and the nested one differ in type and in record, so comparing sym shows which
  // of them was found. CALC_PHI ends in the name of another variable to catch a lookup that splits
  // names at the underscore.
  SymbolRecord* global = Var("INNER", longint);
  SymbolRecord* phi = Var("PHI", longint);
  Routine("CALC_PHI", integer);
  SymbolList* outer = nullptr;
  CreateSymbolList(outer);
  AddList(outer);
  SymbolRecord* nested = Add("INNER", sym_Func, outer);  // INNER declared inside OUTER
  nested->ReturnType = integer;
  // The list of OUTER stays open throughout, so the nested routine must be found whichever of
  // these is the current one.
  for (const char* proc : {"_OUTER", "_OUTER_INNER", "_OUTER_SIBLING", "_CALC_PHI"}) {
    Scan.ProcName = proc;
    Source("inner");
    pTree t = Expression();
    EXPECT_EQ(t->sym, nested) << proc;
    DestroyTree(t);
    EXPECT_EQ(Expr("phi"), "_PHI") << proc;
    EXPECT_EQ(Expr("a"), "_A") << proc;
  }
  // With the list out of the search, the same source text must find the global INNER. The list
  // itself is destroyed only at the end, after its last use.
  RemoveList(outer);
  Scan.ProcName = "_CALC_PHI";
  Source("inner");
  pTree t = Expression();
  EXPECT_EQ(t->sym, global);
  DestroyTree(t);
  Source("phi");
  t = Expression();
  EXPECT_EQ(t->sym, phi);
  DestroyTree(t);
  Scan.ProcName = "";
  DestroySymbolList(outer);
}

// Inside a function (here G, with a record result) its name without an
// argument list is its result; with one, and any other function's name,
// is a call.
TEST_F(ExprTest, AFunctionsNameInsideItIsItsResult) {
  // The last entry of bodies is the routine being read. While G is there, its bare name is the
  // result; F and H are not, so their names remain calls.
  Symb.bodies.push_back({GetSymbol("_G"), nullptr});
  const Shape cases[] = {
      {"g", "(result _G)"},
      {"g.y", "(field (result _G) _Y)"},
      {"g()", "(call _G)"},
      {"g().y", "(field (call _G) _Y)"},
      {"h.count", "(field (call _H) _COUNT)"},
      {"f", "(call _F)"},
  };
  for (const Shape& c : cases) EXPECT_EQ(Expr(c.source), c.tree) << c.source;
  Symb.bodies.pop_back();
}

// Result names the result of the innermost function being read, also from
// a procedure nested in it; a declaration named Result hides it in scopes
// inside the function, while one outside is hidden by it.
TEST_F(ExprTest, ResultInsideAFunctionIsItsResult) {
  EXPECT_EQ(ExprError("result"), "1: Unknown identifier");
  Var("RESULT", longint);
  EXPECT_EQ(Expr("result"), "_RESULT");
  SymbolList* own = nullptr;
  CreateSymbolList(own);
  AddList(own);
  // G is entered with its own list, which lies above the global RESULT in the search order; so the
  // function's result wins over that variable.
  Symb.bodies.push_back({GetSymbol("_G"), own});
  EXPECT_EQ(Expr("result"), "(result _G)");
  EXPECT_EQ(Expr("result.y"), "(field (result _G) _Y)");
  // PR is a procedure and has no result, so the search goes on outward to G.
  Symb.bodies.push_back({GetSymbol("_PR"), nullptr});
  EXPECT_EQ(Expr("result.x"), "(field (result _G) _X)");
  Symb.bodies.pop_back();
  SymbolList* inner = nullptr;
  CreateSymbolList(inner);
  AddList(inner);
  // This list was opened after that of G, so its RESULT lies inside the function and hides the
  // result.
  Var("RESULT", integer, inner);
  EXPECT_EQ(Expr("result"), "_RESULT");
  // The lists come off in the reverse of the order in which they were added.
  RemoveList(inner);
  Symb.bodies.pop_back();
  RemoveList(own);
}

TEST_F(ExprTest, ParenthesesSwitchDemandsAnArgumentList) {
  EXPECT_EQ(Expr("pr"), "(call _PR)");
  Sw.Parentheses = true;
  EXPECT_EQ(Expr("pr()"), "(call _PR)");
  EXPECT_EQ(ExprError("pr"), "1: ( expected");
}

TEST_F(ExprTest, IdentifierLists) {
  Source("alpha, Beta , z;");
  EXPECT_EQ(GetStringList(), (std::vector<std::string>{"_ALPHA", "_BETA", "_Z"}));
  // The list ends at the semicolon and leaves it as the current token for the caller.
  EXPECT_EQ(Scan.current_token, _separator);
  Source("10, Exit2, 007;");
  // Numeric labels are stored by value, so 007 and 7 name the same label; others are treated like
  // identifiers.
  EXPECT_EQ(GetLabelList(), (std::vector<std::string>{"_10", "_EXIT2", "_7"}));
}

struct ErrorCase {
  const char* source;
  const char* error;
};

TEST_F(ExprTest, ErrorMessagesAtTheirLines) {
  const ErrorCase cases[] = {
      {"a +\n)", "2: Error in expression"},
      {"\n\nnosuchname", "3: Unknown identifier"},
      {"a + L", "1: Error in expression"},
      {"a\n[1]", "2: Invalid qualifier"},
      {"r.\nnofield", "2: Field expected"},
      {"(a + b", "1: ) expected"},
      {"arr[1", "1: ] expected"},
      {"r.3", "1: identifier expected"},
      {"@absv", "1: Error while loading address of variable"},
      {"trec(1).x", "1: invalid record"},
      {"sizeof(pr)", "1: GetSize: error determining type"},
  };
  for (const ErrorCase& c : cases) EXPECT_EQ(ExprError(c.source), c.error) << c.source;
}

TEST_F(ExprTest, DeepNestingStopsWithAMessage) {
  std::string deep(5000, '(');
  EXPECT_EQ(ExprError(deep + "1"), "1: Nesting too deep");
  // The message leaves the parser in the midst of its recursion, so the counter must be reset on
  // that way out too; otherwise the next expression would start with part of the limit used up.
  EXPECT_EQ(Parse.nesting, 0);
  std::string fine = std::string(200, '(') + "1" + std::string(200, ')');
  EXPECT_EQ(Expr(fine), "1");
}

TEST_F(ExprTest, LongExpressionsFoldWithoutTrouble) {
  std::string sum = "0";
  for (int i = 0; i < 5000; ++i) sum += " + 1";
  // Each step folds two constants into one, so the tree stays small however long the sum is and
  // never meets the limit that stops the chain of variables below.
  EXPECT_EQ(Expr(sum), "5000");
  // No node is left over: those that folding replaced are released as well as the final one.
  EXPECT_EQ(Tree.count, 0);
  // Widening every step: linear, not quadratic, in the chain's length.
  std::string chain = "a";
  for (int i = 0; i < 15000; ++i) chain += " + a";
  EXPECT_EQ(ExprError(chain), "no error");
  std::string huge = "a";
  for (int i = 0; i < 30000; ++i) huge += " - a";
  // Variables cannot be folded, so the tree grows with each term. 15000 additions still pass, but
  // 30000 subtractions must end in a message and not exhaust the stack.
  EXPECT_EQ(ExprError(huge), "1: Expression too complex");
  // As with Parse.nesting, the depth must be back at zero after the error.
  EXPECT_EQ(Opt.depth, 0);
}

}  // namespace
