// Symbol table operations without the parser: lists, scopes, lookup,
// duplicates, sizes and kinds of types, the literal pool.
#include <gtest/gtest.h>

#include "ZYK_err.h"
#include "symb_fixture.h"

using namespace zyk;

namespace {

// Works on the real global symbol table with no source behind it. Each test starts with one empty
// global list as the whole scope chain, and sets the storage class and level that the parser would
// otherwise keep up to date.
class SymbTable : public ::testing::Test {
 protected:
  symbtest::RecordingSink sink;
  void SetUp() override {
    SetDiagnosticsSink(&sink);
    ResetSymbolTable();
    CreateSymbolList(Symb.GlobalList);
    AddList(Symb.GlobalList);
    Symb.CurrentList = Symb.GlobalList;
    // Nothing is scanned, so the current line is set by hand; the "line:7:" in the expected errors
    // comes from here.
    Diag.LineCount = 7;
  }
  void TearDown() override {
    ResetSymbolTable();
    // The sink is a member of the test object, so the global pointer to it must be cleared before
    // the object goes away.
    SetDiagnosticsSink(nullptr);
  }
  // Takes the name in its stored form, with the underscore. Class and level are filled in before
  // AddSymbol because the duplicate test there depends on them.
  SymbolRecord* Var(const std::string& name, SymbolList* list, VarType vt = var_Global, int32_t level = 0) {
    SymbolRecord* s = NewSymbol();
    s->name = name;
    s->Symbol = sym_Variable;
    s->VarType = vt;
    s->vLevel = level;
    AddSymbol(list, s);
    return s;
  }
  // For symbols without a storage class, such as constants and routines; class and level stay as
  // NewSymbol left them.
  SymbolRecord* Of(SymbolType kind, const std::string& name, SymbolList* list) {
    SymbolRecord* s = NewSymbol();
    s->name = name;
    s->Symbol = kind;
    AddSymbol(list, s);
    return s;
  }
  // The line error the call reports, or "" when it returns.
  template <class F>
  std::string ErrorOf(F f) {
    // Forgets earlier reports, because the first one recorded is what gets returned, as
    // "kind:line:message".
    sink.Clear();
    if (zyktest::Returns(f)) return "";
    return sink.first.kind + ":" + std::to_string(sink.first.line) + ":" + sink.first.message;
  }
};

TEST_F(SymbTable, DuplicateInOneListIsReportedWithTheStoredName) {
  Var("_X", Symb.GlobalList);
  EXPECT_EQ(ErrorOf([&] { Var("_X", Symb.GlobalList); }), "line:7:Duplicate identifier (_X)");
}

TEST_F(SymbTable, InnerScopeHidesOuterAndLookupMarksReferenced) {
  SymbolRecord* global = Var("_X", Symb.GlobalList);
  SymbolList* local = nullptr;
  CreateSymbolList(local);
  AddList(local);
  // Class and level of the scope being compiled, set to match the symbol added next.
  Symb.vt = var_Local;
  Symb.LexLevel = 1;
  SymbolRecord* inner = Var("_X", local, var_Local, 1);
  EXPECT_EQ(GetSymbol("_X"), inner);
  EXPECT_TRUE(inner->attr & attr_referenced);
  // A lookup marks the symbol it finds and leaves the hidden one alone, so the unused global can
  // still be told apart.
  EXPECT_FALSE(global->attr & attr_referenced);
  // Unlink first, then destroy; the other way round the chain would still lead to a destroyed
  // list.
  RemoveList(local);
  DestroySymbolList(local);
  EXPECT_EQ(local, nullptr);
  EXPECT_EQ(GetSymbol("_X"), global);
}

TEST_F(SymbTable, SameNameUnderAnotherStorageClassIsAddedAndWins) {
  Symb.vt = var_Local;
  Symb.LexLevel = 1;
  SymbolList* l = nullptr;
  CreateSymbolList(l);
  // The list is not in the scope chain; it is searched directly. A value parameter and a local of
  // the same name are no duplicates, and the newer one is found.
  Var("_A", l, var_ParmValue, 1);
  SymbolRecord* later = Var("_A", l, var_Local, 1);
  EXPECT_EQ(GetSymbolFromList(l, "_A"), later);
}

TEST_F(SymbTable, DuplicateTestMarksTheOldSymbolReferenced) {
  Symb.vt = var_Local;
  SymbolRecord* old = Var("_A", Symb.GlobalList, var_ParmValue, 0);
  // The class differs, so nothing is reported, yet looking for a duplicate already counts as a
  // reference to the older symbol.
  Var("_A", Symb.GlobalList, var_Local, 0);
  EXPECT_TRUE(old->attr & attr_referenced);
}

// Constants and routines carry no storage class: the level at which they
// were added decides.
TEST_F(SymbTable, ConstantsAndRoutinesAreDuplicatesAtTheirOwnLevel) {
  struct Case {
    SymbolType first;
    SymbolType second;
  } cases[] = {{sym_Constant, sym_Constant}, {sym_Constant, sym_Variable}, {sym_Func, sym_Variable}, {sym_Proc, sym_Constant}, {sym_Unit, sym_Unit}};
  for (const Case& c : cases) {
    // Each pair gets a new list, so symbols of the previous pair cannot clash with it.
    SymbolList* l = nullptr;
    CreateSymbolList(l);
    Symb.LexLevel = 1;
    Symb.vt = var_Local;
    SymbolRecord* first = Of(c.first, "_K", l);
    first->n = 12345;  // a value that must not be read as a storage class
    // The second symbol is built by hand because Of sets no class or level, and here both must
    // equal the current ones, local and 1, to count as a duplicate.
    EXPECT_EQ(ErrorOf([&] {
                SymbolRecord* s = NewSymbol();
                s->name = "_K";
                s->Symbol = c.second;
                s->VarType = var_Local;
                s->vLevel = 1;
                AddSymbol(l, s);
              }),
              "line:7:Duplicate identifier (_K)")
        << c.first << " then " << c.second;
    // Added at another level, it is a new declaration that hides the old.
    Symb.LexLevel = 2;
    SymbolRecord* s = Of(c.second, "_K", l);
    EXPECT_EQ(FindSymbolInList(l, "_K"), s);
  }
}

TEST_F(SymbTable, RemoveListFromTheMiddleKeepsTheOthersInOrder) {
  SymbolList *a = nullptr, *b = nullptr, *c = nullptr;
  CreateSymbolList(a);
  CreateSymbolList(b);
  CreateSymbolList(c);
  AddList(a);
  AddList(b);
  AddList(c);
  RemoveList(b);
  std::vector<SymbolList*> order;
  // Follows the next links from the front. The prev links are checked separately below, since a
  // stale one would not show in this walk.
  for (tSymbols* n = Symb.FirstList; n; n = n->next) order.push_back(n->list);
  EXPECT_EQ(order, (std::vector<SymbolList*>{Symb.GlobalList, a, c}));
  EXPECT_EQ(Symb.LastList->list, c);
  EXPECT_EQ(Symb.LastList->prev->list, a);
  // Removing a list that is not in the chain leaves the chain alone.
  RemoveList(b);
  RemoveList(nullptr);
  EXPECT_EQ(Symb.LastList->list, c);
  // Removing the front list must move FirstList on to a and clear the prev link of a.
  RemoveList(Symb.GlobalList);
  EXPECT_EQ(Symb.FirstList->list, a);
  EXPECT_EQ(Symb.FirstList->prev, nullptr);
}

// Long lists are indexed; newest-first lookup, and removal of the rear,
// must behave exactly as the linear search does.
TEST_F(SymbTable, IndexedListKeepsNewestFirstAndRemoveLastSymbol) {
  SymbolList* l = nullptr;
  CreateSymbolList(l);
  Symb.LexLevel = 1;
  std::vector<SymbolRecord*> xs;
  // Adds 80 symbols: 40 different names with an _X after each, so _X has many entries and the last
  // symbol of all is xs[39].
  for (int i = 0; i < 40; i++) {
    Var("_N" + std::to_string(i), l, var_Global, 9);
    xs.push_back(Var("_X", l, i % 2 ? var_Local : var_ParmVar, 9));  // alternate classes: no duplicate
  }
  EXPECT_EQ(GetSymbolFromList(l, "_X"), xs.back());
  EXPECT_EQ(GetSymbolFromList(l, "_N0")->name, "_N0");
  // Takes off xs[39]. The newest _X is then xs[38], and the rear of the list is _N39, which was
  // added between the two. An index that still held the removed symbol would return it here.
  RemoveLastSymbol(l);
  EXPECT_EQ(GetSymbolFromList(l, "_X"), xs[38]);
  EXPECT_EQ(l->Rear->name, "_N39");
  EXPECT_EQ(GetSymbolFromList(l, "_MISSING"), nullptr);
}

TEST_F(SymbTable, OverloadsAreMarkedReferencedWithTheirFirst) {
  SymbolRecord* p = Of(sym_Proc, "_P", Symb.GlobalList);
  SymbolRecord* q = NewSymbol();
  q->Symbol = sym_Proc;
  // q is in no list and can be reached only through p, so the mark has to follow the overload
  // chain.
  p->NextOverloaded = q;
  GetSymbol("_P");
  EXPECT_TRUE(q->attr & attr_referenced);
}

TEST_F(SymbTable, SizesOfEveryKind) {
  // Sets the kind and nothing more; the fields that decide a size are filled in afterwards.
  auto T = [](TypeDefinition d) {
    TypeRecord* t = NewType();
    t->TypeDef = d;
    return t;
  };
  TypeRecord* word = T(def_SubRange);
  word->SubRangeTyp = u16bit;
  // The limits are inclusive, so 1..10 gives 10 elements of 2 bytes: 20.
  TypeRecord* range = T(def_SubRange);
  range->LowerLimit = 1;
  range->UpperLimit = 10;
  TypeRecord* arr = T(def_Array);
  arr->Range = range;
  arr->Definition = word;
  TypeRecord* arrBool = T(def_Array);
  arrBool->Range = T(def_Boolean);
  arrBool->Range->UpperLimit = 1;
  arrBool->Definition = word;
  // The members of an enumeration are chained through Definition. Two members, numbered 0 and 1,
  // make two elements of 2 bytes: 4.
  TypeRecord* arrEnum = T(def_Array);
  arrEnum->Range = T(def_Enumerated);
  arrEnum->Range->Definition = T(def_Empty);  // a second member
  arrEnum->Range->Definition->Number = 1;
  arrEnum->Definition = word;
  // A length of 10 takes 11 bytes, one of them for the length itself.
  TypeRecord* str = T(def_String);
  str->Length = 10;
  TypeRecord* text = T(def_File);
  TypeRecord* untyped = T(def_File);
  untyped->FileTyp = file_Untyped;
  TypeRecord* typed = T(def_File);
  typed->FileTyp = file_Typed;
  TypeRecord* ext = T(def_Real);
  ext->FP_Type = f80bit;
  TypeRecord* set = T(def_Set);
  set->SetSize = 32;
  struct Case {
    TypeRecord* t;
    int32_t size;
  } cases[] = {{word, 2}, {arr, 20}, {arrBool, 4}, {arrEnum, 4}, {str, 11}, {text, 512}, {untyped, 256}, {typed, 256},
               {ext, 10}, {set, 32}, {T(def_Boolean), 1}, {T(def_Enumerated), 4}, {T(def_Pointer), 4}};
  for (const Case& c : cases) EXPECT_EQ(GetSize(c.t), c.size) << static_cast<int>(c.t->TypeDef);
  EXPECT_EQ(ErrorOf([&] { GetSize(T(def_Empty)); }), "line:7:GetSize: error determining type");
  EXPECT_EQ(GetType(arr), def_SubRange);
  EXPECT_EQ(ErrorOf([&] { GetType(T(def_Set)); }), "error:0:[GetType] -> Cannot determine variable type");
}

TEST_F(SymbTable, LiteralPoolLabelsAndSharing) {
  auto Str = [](const std::string& s) {
    ConstantRecord* c = NewConstant();
    c->c = const_String;
    c->s = s;
    return c;
  };
  // The last argument allows sharing: an equal literal already in the pool gives back its label,
  // and the count stays at 1. With false a new entry is made even for equal text.
  EXPECT_EQ(AddConstant(Symb.ConstantTable, Str("abc"), true), "C1");
  EXPECT_EQ(AddConstant(Symb.ConstantTable, Str("abc"), true), "C1");
  EXPECT_EQ(Symb.ConstantCount, 1);
  EXPECT_EQ(AddConstant(Symb.ConstantTable, Str("abc"), false), "C2");
  // A typed constant's data is a variable: never shared with a literal.
  ConstantRecord* typed = Str("xyz");
  // The entry keeps the id it came with but still uses up number 3, so the next literal is C4.
  typed->id = "$_S";
  AddConstant(Symb.ConstantTable, typed, false);
  EXPECT_EQ(AddConstant(Symb.ConstantTable, Str("xyz"), true), "C4");
  // The value does not fit in 16 bits, so it shows that all 4 bytes are kept. Both VMT_T entries
  // keep the given id and stay in the order they were added.
  AddIntegerConst(Symb.ConstantTable, "VMT_T", -70000, 4);
  AddVirtualProcConst(Symb.ConstantTable, "VMT_T", "_T_M$");
  EXPECT_EQ(DumpPool(Symb.ConstantTable),
            "C1 string 0 'abc'\nC2 string 0 'abc'\n$_S string 0 'xyz'\nC4 string 0 'xyz'\n"
            "VMT_T int 4 -70000\nVMT_T vmt 4 '_T_M$'\n");
}

// Counters are 32-bit: a large program does not wrap its "C" labels.
TEST_F(SymbTable, PoolCounterDoesNotWrap) {
  // Starts beyond 32767, where a signed 16-bit counter would already be negative.
  Symb.ConstantCount = 40000;
  ConstantRecord* c = NewConstant();
  c->c = const_Integer;
  EXPECT_EQ(AddConstant(Symb.ConstantTable, c, false), "C40001");
  // The last signed 16-bit value; the next label must be 32768 and not -32768.
  Symb.LabelCount = 32767;
  EXPECT_EQ(NextLabelNumber(), 32768);
}

TEST_F(SymbTable, ResetReleasesEverything) {
  for (int i = 0; i < 100; i++) Var("_V" + std::to_string(i), Symb.GlobalList);
  // These two are linked to nothing, so the reset cannot find them by walking lists and must
  // release whole stores.
  NewType();
  NewConstant();
  ResetSymbolTable();
  EXPECT_EQ(Symb.symbols.Live(), 0u);
  EXPECT_EQ(Symb.types.Live(), 0u);
  EXPECT_EQ(Symb.lists.Live(), 0u);
  EXPECT_EQ(Symb.scopes.Live(), 0u);
  EXPECT_EQ(Symb.constants.Live(), 0u);
  // Left set, this would point to a scope that no longer exists.
  EXPECT_EQ(Symb.FirstList, nullptr);
}

TEST(SymbNames, StoredNamesAreUpperCasedAndCut) {
  EXPECT_EQ(StoredName("Count"), "_COUNT");
  // The cut applies to the stored form: the underscore and 63 letters, 64 characters in all.
  EXPECT_EQ(StoredName(std::string(80, 'a')), "_" + std::string(63, 'A'));
}

}  // namespace
