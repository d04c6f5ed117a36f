// Tree optimizer: folding in 32-bit two's complement and in reals, the
// inverse comparisons, inserted conversions, the op_add rules, built-ins,
// assignments to the function result, and that a second run changes nothing.
#include <cmath>

#include "tree_fixture.h"

namespace {

using namespace treetest;

// Each test feeds Pascal text to the inherited front end and compares a dump of the optimized tree
// with expected text, so a change to the dump format touches nearly every table below. The tests
// share the symbols declared in SetUp. Passing true as second argument to Expr or Stmt adds the
// type of each node to the dump, which shows conversions and result types that the plain form
// hides.
class OptTest : public FrontEnd {
 protected:
  void SetUp() override {
    FrontEnd::SetUp();
    for (const char* n : {"A", "B"}) Var(n, integer);
    Var("I", longint);
    Var("D", dword);
    Var("X", real);
    Var("Y", single);
    Var("S", str);
    Var("C", chr);
    Var("B8", byte);
    Var("B9", byte);
    Var("SH", Subrange(s8bit, -128, 127));
    Var("COUNTS", Array(Subrange(uchar, 'a', 'z'), byte));
    Var("FLAG", boolean);
    Var("ARR", Array(Subrange(u8bit, 1, 10), integer));
    Routine("F", longint);
    Routine("FR", real);
    Routine("P");
    // PINT has to be declared before PI, whose type is read from the stored symbol. Stored names
    // carry a leading underscore, hence the lookup of _PINT.
    TypeSym("PINT", PointerTo("INTEGER"));
    Var("PI", GetSymbol("_PINT")->TypeDef);
  }

  // One overload of `name` per entry (parameter type, result type), in
  // declaration order, the way routine declarations chain them.
  void Overloads(const std::string& name, std::initializer_list<std::pair<TypeRecord*, TypeRecord*>> sigs) {
    SymbolRecord* last = nullptr;
    int n = 0;
    for (auto [param, result] : sigs) {
      // Only the first overload is made by Routine. The later ones are bare symbols reached
      // through NextOverloaded, so name, kind and result type are filled in below for every entry.
      // An empty signature list declares nothing.
      SymbolRecord* r = last ? NewSymbol() : Routine(name, result);
      r->name = StoredName(name);
      r->Symbol = sym_Func;
      r->ReturnType = result;
      // The number keeps the stored names of the overloads apart: three entries for TWICE end in
      // $1, $2 and $3.
      r->OverLoadedName = r->name + "$" + std::to_string(++n);
      CreateSymbolList(r->Parameter);
      // The formal goes into the routine's own parameter list, so every overload can reuse the
      // name V without a clash.
      SymbolRecord* formal = Var("V", param, r->Parameter);
      formal->VarType = var_ParmValue;
      if (last) last->NextOverloaded = r;
      last = r;
    }
  }
};

struct Case {
  const char* source;
  const char* tree;  // with types where they matter
};

// Division truncates toward zero and the remainder keeps the dividend's sign: 7 div -2 is -3,
// which leaves 7 - 6 = 1. Shift counts are taken modulo 32, so 33 shifts by 1, and shr fills with
// zeros, so -1 shr 28 leaves the top four bits, 15.
TEST_F(OptTest, FoldsOrdinalsIn32BitTwosComplement) {
  // Results keep their low 32 bits: 65536 * 65536 is 2^32 and becomes 0. The smallest integer is
  // written as -2147483647 - 1, and dividing it by -1 must wrap, since the true quotient does not
  // fit and the plain C++ division is undefined. On integers not flips bits, on booleans it is
  // logical, and chr(321) keeps 321 - 256 = 65.
  const Case cases[] = {
      {"7 div -2", "-3"},
      {"7 mod -2", "1"},
      {"-7 div 2", "-3"},
      {"-7 mod 2", "-1"},
      {"1 shl 33", "2"},
      {"-1 shr 28", "15"},
      {"2147483647 + 1", "-2147483648"},
      {"-2147483647 - 2", "2147483647"},
      {"65536 * 65536", "0"},
      {"(-2147483647 - 1) div -1", "-2147483648"},
      {"(-2147483647 - 1) mod -1", "0"},
      {"-(-2147483647 - 1)", "-2147483648"},
      {"12 and 10", "8"},
      {"12 or 3", "15"},
      {"12 xor 10", "6"},
      {"3 < 4", "1"},
      {"-1 < 0", "1"},
      {"3 >= 4", "0"},
      {"3 <> 4", "1"},
      {"not 5", "-6"},
      {"not true", "0"},
      {"not false", "1"},
      {"not (3 < 4)", "0"},
      {"succ(5)", "6"},
      {"pred(-2147483647 - 1)", "2147483647"},
      {"sizeof(longint)", "4"},
      {"sizeof(s)", "256"},
      {"sizeof(i)", "4"},
      {"length('abc')", "3"},
      {"length('')", "0"},
      {"length('x')", "1"},
      {"ord(65)", "65"},
      {"chr(65)", "'A'"},
      {"chr(321)", "'A'"},
  };
  for (const Case& c : cases) EXPECT_EQ(Expr(c.source), c.tree) << c.source;
}

TEST_F(OptTest, FoldedValuesHaveTheirTypes) {
  // The type is what tells some results apart: 1.5 * 2 prints 3 just as 1 + 2 does, but is f64.
  // The operator "and" yields s32 for numbers (5 and 3 is 1) and bool for truth values. The length
  // of a variable stays a call because its value is unknown here.
  const Case cases[] = {
      {"1 + 2", "3:s32"},
      {"1 / 2", "0.5:f64"},
      {"1.5 < 2", "1:bool"},
      {"2 = 2.0", "1:bool"},
      {"1.5 * 2", "3:f64"},
      {"0.5 + 0.25", "0.75:f64"},
      {"-1.5", "-1.5:f64"},
      {"3 < 4", "1:bool"},
      {"'AB' + 'C'", "\"ABC\":str255"},
      {"'A' + 'BC'", "\"ABC\":str255"},
      {"'AB' + 'CD'", "\"ABCD\":str255"},
      {"'X'", "'X':uchar"},
      {"true and true", "1:bool"},
      {"not (true and true)", "0:bool"},
      {"false or true", "1:bool"},
      {"true xor true", "0:bool"},
      {"(false and true) = (not true)", "1:bool"},
      {"5 and 3", "1:s32"},
      {"length(s)", "(call _LENGTH _S:str255):s32"},
  };
  for (const Case& c : cases) EXPECT_EQ(Expr(c.source, true), c.tree) << c.source;
}

// Division by a constant zero is left to the compiled program.
// Integer constants are signed; arithmetic widens narrow operands to 32
// bits and stays unsigned only where a dword meets no value that could be
// negative.
TEST_F(OptTest, IntegerArithmeticIsSigned32BitUnlessAllUnsigned) {
  const Case cases[] = {
      {"-5", "-5:s32"},
      {"17 div -5", "-3:s32"},
      {"succ(-1)", "0:s32"},
      {"pred(0)", "-1:s32"},
      {"b8 + b9", "(add (type s32 _B8:u8):s32 (type s32 _B9:u8):s32):s32"},
      {"b8 * b9", "(mul (type s32 _B8:u8):s32 (type s32 _B9:u8):s32):s32"},
      {"b8 - 1", "(sub (type s32 _B8:u8):s32 1:s32):s32"},
      {"sh - a", "(sub (type s32 _SH:s8):s32 (type s32 _A:s16):s32):s32"},
      {"-b8", "(minus (type s32 _B8:u8):s32):s32"},
      {"-sh", "(minus (type s32 _SH:s8):s32):s32"},
      {"-d", "(minus (type s32 _D:u32):s32):s32"},
      {"-i", "(minus _I:s32):s32"},
      {"d + 1", "(add _D:u32 1:u32):u32"},
      {"d div b8", "(div _D:u32 (cast u32 _B8:u8):u32):u32"},
      {"d - i", "(sub (type s32 _D:u32):s32 _I:s32):s32"},
      {"d - 1 < 0", "(less (sub _D:u32 1:u32):u32 0:u32):bool"},
  };
  for (const Case& c : cases) EXPECT_EQ(Expr(c.source, true), c.tree) << c.source;
  // Comparisons of one narrow type need no widening.
  EXPECT_EQ(Expr("b8 < b9"), "(less _B8 _B9)");
}

TEST_F(OptTest, CharactersStayCharacters) {
  // Adding two characters gives a string although both operands stay uchar. As an index a
  // character is cast to s32, even where the array is declared over 'a' to 'z'.
  const Case cases[] = {
      {"c = s[1]", "(equal _C:uchar (index _S:str255 1:s32):uchar):bool"},
      {"c + c", "(add _C:uchar _C:uchar):str255"},
      {"c + 'x'", "(add _C:uchar 'x':uchar):str255"},
      {"counts[c]", "(index _COUNTS:arr (cast s32 _C:uchar):s32):u8"},
  };
  for (const Case& c : cases) EXPECT_EQ(Expr(c.source, true), c.tree) << c.source;
  // A string meets no number in "+" (an ordinal constant from 'A' included).
  EXPECT_EQ(ExprError("s + 65"), "1: Invalid type conversion");
  // The leading line break proves that the message carries the line of the expression and not a
  // fixed 1.
  EXPECT_EQ(ExprError("\n'ab' + i"), "2: Invalid type conversion");
  EXPECT_EQ(ExprError("x + s"), "1: Invalid type conversion");
}

// The overload the arguments select types the call, also inside a larger
// expression.
TEST_F(OptTest, OverloadedCallsTakeTheChosenResultType) {
  Overloads("TWICE", {{integer, integer}, {real, real}, {str, boolean}});
  const Case cases[] = {
      {"twice(a) + 1", "(add (type s32 (call _TWICE _A:s16):s16):s32 1:s32):s32"},
      {"twice(x) + 1", "(add (call _TWICE _X:f64):f64 (type f64 1:s32):f64):f64"},
      {"twice(i)", "(call _TWICE _I:s32):s16"},
      {"twice(y)", "(call _TWICE _Y:f32):f64"},
      {"twice(s)", "(call _TWICE _S:str255):bool"},
      {"twice(c)", "(call _TWICE _C:uchar):bool"},
  };
  for (const Case& c : cases) EXPECT_EQ(Expr(c.source, true), c.tree) << c.source;
  // The location must follow the chosen overload too. The first one declared returns an integer,
  // so a location taken from it would not be fpu.
  Source("twice(x)");
  pTree t = Expression();
  EXPECT_EQ(t->loc.l, fpu);
  DestroyTree(t);
}

TEST_F(OptTest, NegatedRealConstantsKeepTheSign) {
  struct Sign {
    const char* source;
    bool negative;
  };
  // The sign bit is tested because 0.0 and -0.0 compare equal. Folding the minus as 0 - 0.0 would
  // give +0.0 and fail the first case, while a double negation has to bring the positive zero
  // back.
  for (const Sign& c : {Sign{"-0.0", true}, Sign{"-(-0.0)", false}, Sign{"-1.5", true}}) {
    Source(c.source);
    pTree t = Expression();
    ASSERT_EQ(t->op, op_realconst) << c.source;
    EXPECT_EQ(std::signbit(t->d), c.negative) << c.source;
    DestroyTree(t);
  }
}

TEST_F(OptTest, DivisionByConstantZeroIsNotFolded) {
  // The conversion to real is still inserted around integer operands of the slash, but it is kept
  // as a node and not folded into the constant.
  const Case cases[] = {
      {"7 div 0", "(div 7 0)"},
      {"7 mod 0", "(mod 7 0)"},
      {"7 / 0", "(slash (type f64 7) (type f64 0))"},
      {"7.5 / 0", "(slash 7.5 (type f64 0))"},
      {"7.5 / 0.0", "(slash 7.5 0)"},
  };
  for (const Case& c : cases) EXPECT_EQ(Expr(c.source), c.tree) << c.source;
}

TEST_F(OptTest, RewritesAndConversions) {
  // Each inverted comparison must also hold for equal operands: with a = b, not (a < b) is true
  // and so is a >= b. A constant on the left of + or * moves to the right, and adding a variable
  // to itself becomes a multiplication by 2. In mixed real sums the right operand takes the left
  // one's type, so y + x and x + y convert in opposite directions. The @ operator takes the
  // routine itself, where a bare f would be a call.
  const Case cases[] = {
      {"not (a < b)", "(greater_eq _A _B)"},
      {"not (a <= b)", "(greater _A _B)"},
      {"not (a > b)", "(less_eq _A _B)"},
      {"not (a >= b)", "(less _A _B)"},
      {"not (a = b)", "(not_eq _A _B)"},
      {"not (a <> b)", "(equal _A _B)"},
      {"not flag", "(not _FLAG)"},
      {"'X' + 'Y'", "(add 'X' 'Y')"},
      {"i + i", "(mul _I 2)"},
      {"a + a", "(mul (type s32 _A) 2)"},
      {"i + 1", "(add _I 1)"},
      {"1 + i", "(add _I 1)"},
      {"d + 1", "(add _D 1)"},
      {"3 * a", "(mul (type s32 _A) 3)"},
      {"a - b", "(sub (type s32 _A) (type s32 _B))"},
      {"a - b8", "(sub (type s32 _A) (type s32 _B8))"},
      {"x + 1", "(add _X (type f64 1))"},
      {"y + x", "(add _Y (type f32 _X))"},
      {"x + y", "(add _X (type f64 _Y))"},
      {"a / b", "(slash (type f64 _A) (type f64 _B))"},
      {"x / 2", "(slash _X (type f64 2))"},
      {"c + s", "(add _C _S)"},
      {"s + c", "(add _S _C)"},
      {"s = c", "(equal _S _C)"},
      {"c <> s", "(not_eq _C _S)"},
      {"ord(c)", "(cast s32 _C)"},
      {"ord('A')", "(cast s32 'A')"},
      {"chr(a)", "(cast uchar _A)"},
      {"-a", "(minus (type s32 _A))"},
      {"a < 1", "(less (type s32 _A) 1)"},
      {"flag = (a < b)", "(equal _FLAG (less _A _B))"},
      {"arr[b8]", "(index _ARR (type s32 _B8))"},
      {"arr[d]", "(index _ARR _D)"},
      {"pi^", "(ptr _PI)"},
      {"@p", "(address _P)"},
      {"@f", "(address _F)"},
  };
  for (const Case& c : cases) EXPECT_EQ(Expr(c.source), c.tree) << c.source;
}

TEST_F(OptTest, TypesAndLocations) {
  const Case cases[] = {
      {"c + s", "(add _C:uchar _S:str255):str255"},
      {"s + c", "(add _S:str255 _C:uchar):str255"},
      {"a - b", "(sub (type s32 _A:s16):s32 (type s32 _B:s16):s32):s32"},
      {"x / 2", "(slash _X:f64 (type f64 2:s32):f64):f64"},
      {"pi^", "(ptr _PI:ptr):s16"},
      {"@a", "(address _A:s16):ptr"},
      {"f", "(call _F):s32"},
      {"succ(a)", "(call _SUCC _A:s16):s16"},
      {"assigned(pi)", "(call _ASSIGNED _PI:ptr):bool"},
  };
  for (const Case& c : cases) EXPECT_EQ(Expr(c.source, true), c.tree) << c.source;

  struct Loc {
    const char* source;
    loc_type l;
  };
  // One character is an ordinal constant, but a longer string and a set live in memory. Real
  // values, constants and function results alike, are on the fpu.
  const Loc locs[] = {
      {"5", ordconst}, {"'A'", ordconst}, {"'AB'", memref}, {"1.5", fpu}, {"[1]", memref},
      {"a", memref},   {"f", register_},  {"fr", fpu},      {"pi^", memref},
  };
  for (const Loc& c : locs) {
    Source(c.source);
    pTree t = Expression();
    EXPECT_EQ(t->loc.l, c.l) << c.source;
    DestroyTree(t);
  }
  Source("f");
  pTree t = Expression();
  // The table compares only the kind of location, so the register of an integer result is checked
  // here.
  EXPECT_EQ(t->loc.reg, eax);
  DestroyTree(t);
}

TEST_F(OptTest, ComparisonSignednessFollowsTheOperandTypes) {
  struct Signed {
    const char* source;
    bool signed_;
  };
  // A constant counts by its value, not by its signed type: 0 < b8 and d < 5 stay unsigned. In b8
  // < -1 an unsigned comparison would read -1 as 4294967295 and be true for every byte.
  const Signed cases[] = {
      {"a < b", true}, {"i < i", true}, {"b8 < b8", false}, {"d < d", false},
      {"c < c", false}, {"0 < i", true}, {"0 < b8", false},
      // Unsigned only when neither side can be negative.
      {"b8 < -1", true}, {"b8 < a", true}, {"d < 5", false}, {"d < b8", false},
      {"d < i", true}, {"c < 'x'", false},
  };
  for (const Signed& c : cases) {
    Source(c.source);
    pTree t = Expression();
    ASSERT_TRUE(IsBoolean(t->op)) << c.source;
    EXPECT_EQ(t->signed_, c.signed_) << c.source;
    OptimizeTree(t);  // the whole-body pass keeps it
    EXPECT_EQ(t->signed_, c.signed_) << c.source;
    DestroyTree(t);
  }
}

TEST_F(OptTest, PortAndAbsoluteVariablesGetTheirLocations) {
  // The three names share one array type, so the port location can only come from the name.
  TypeRecord* ports = Array(Subrange(u16bit, 0, 65535), byte);
  for (const char* n : {"PORT", "PORTW", "PORTL"}) Var(n, ports);
  Var("SCREEN", byte)->AbsReference = true;
  for (const char* n : {"port[1]", "portw[1]", "portl[1]"}) {
    Source(n);
    pTree t = Expression();
    // Both the array variable and the indexed element must be marked as port.
    EXPECT_EQ(t->left->loc.l, port) << n;
    EXPECT_EQ(t->loc.l, port) << n;
    DestroyTree(t);
  }
  Source("screen");
  pTree t = Expression();
  EXPECT_EQ(t->loc.l, directmem);
  DestroyTree(t);
}

TEST_F(OptTest, AssignmentsConvertTheValueAndFunctionResultsBecomeResult) {
  // Equal types get no conversion, while i := d gets one although both are 32 bits wide, because
  // the signedness differs. A function name on the left becomes a result node instead of a call,
  // and the value is converted to the function's result type, as in fr := 2.
  const Case cases[] = {
      {"b8 := i", "(assign _B8 (type u8 _I))"},
      {"a := b", "(assign _A _B)"},
      {"i := d", "(assign _I (type s32 _D))"},
      {"x := a", "(assign _X (type f64 _A))"},
      {"y := x", "(assign _Y (type f32 _X))"},
      {"s := 'abc'", "(assign _S \"abc\")"},
      {"c := 'A'", "(assign _C 'A')"},
      {"s := c", "(assign _S (type str255 _C))"},
      {"f := 1", "(assign (result _F) 1)"},
      {"f := i", "(assign (result _F) _I)"},
      {"fr := 2", "(assign (result _FR) (type f64 2))"},
  };
  for (const Case& c : cases) EXPECT_EQ(Stmt(c.source), c.tree) << c.source;
  EXPECT_EQ(Stmt("f := i", true), "(assign (result _F):s32 _I:s32)");
}

TEST_F(OptTest, OptimizingTwiceChangesNothing) {
  // The sources pick statements that trigger rewrites and inserted conversions. A pass that
  // wrapped an already widened operand again would show up in the second dump.
  const char* sources[] = {
      "b8 := i + a * 2", "x := a / b + 1",      "if not (a < b) then f := arr[b8]",
      "for a := 1 to 10 do i := i + i", "case i of 1: x := 2; 2..3: ; end", "s := c + s",
      "while a < 1 do ;", "repeat a := a - 1 until a = 0",
      "i := b8 + b9 * -b8", "s := c + c", "b8 := counts[c]", "flag := d + 1 < b8",
  };
  for (const char* src : sources) {
    Source(src);
    pTree t = Statement();
    OptimizeTree(t);
    std::string once = DumpTree(t, true);
    // The node count is compared as well, because a node created by the second run but not linked
    // into the tree would not appear in the dump.
    int64_t nodes = Tree.count;
    OptimizeTree(t);
    EXPECT_EQ(DumpTree(t, true), once) << src;
    EXPECT_EQ(Tree.count, nodes) << src;
    DestroyTree(t);
  }
}

TEST_F(OptTest, UnsupportedKindsAbortWithTheirNumber) {
  // The node is built by hand and given a line of its own, to show that the report takes its line
  // from the node.
  pTree t = GenExpNode(op_param, nullptr, nullptr);
  t->line = 42;
  EXPECT_FALSE(zyktest::Returns([&] { OptimizeTree(t); }));
  EXPECT_EQ(sink.last.line, 42);
  EXPECT_EQ(sink.last.message, "Optimizer: 42");
  DestroyTree(t);
  pTree n = nullptr;
  OptimizeTree(n);  // a null tree does nothing
  EXPECT_EQ(n, nullptr);
}

}  // namespace
