// Test scaffolding for the parser and optimizer tests: a hand-made global
// scope (the built-in symbols plus a few system-unit-like types and
// variables), a source fed straight to the scanner, and a sink that records
// the first error instead of printing it.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "ZYK_err.h"
#include "ZYK_expr.h"
#include "ZYK_opt.h"
#include "ZYK_pdef.h"
#include "ZYK_scan.h"
#include "ZYK_stmt.h"
#include "ZYK_switch.h"
#include "ZYK_symb.h"
#include "ZYK_tdump.h"
#include "ZYK_tree.h"
#include "report_capture.h"

namespace treetest {

using namespace zyk;

// Builds the scope, and frees everything (tree store, symbols) at the end.
class FrontEnd : public ::testing::Test {
 protected:
  zyktest::RecordingSink sink;
  TypeRecord* integer = nullptr;  // s16
  TypeRecord* longint = nullptr;  // s32
  TypeRecord* byte = nullptr;     // u8
  TypeRecord* chr = nullptr;      // uchar
  TypeRecord* str = nullptr;      // string[255]
  TypeRecord* real = nullptr;     // f64
  TypeRecord* single = nullptr;   // f32
  TypeRecord* boolean = nullptr;  // _BOOLEAN
  TypeRecord* dword = nullptr;    // _DWORD (unsigned)

  void SetUp() override {
    ResetSymbolTable();
    ResetScanner();
    InitTree();
    Sw = Switches{};
    SetDiagnosticsSink(&sink);
    CreateMainList();
    CreateSymbolList(Symb.GlobalList);
    AddList(Symb.GlobalList);
    Symb.CurrentList = Symb.GlobalList;
    AddDefaultSymbols();
    InitOptimizer();
    dword = Opt.dwordtyp;
    boolean = Opt.booleantyp;
    real = Opt.realtyp;
    integer = TypeSym("INTEGER", Subrange(s16bit, -32768, 32767));
    longint = TypeSym("LONGINT", Subrange(s32bit, INT32_MIN, INT32_MAX));
    byte = TypeSym("BYTE", Subrange(u8bit, 0, 255));
    chr = TypeSym("CHAR", Subrange(uchar, 0, 255));
    str = TypeSym("STRING", StringType(255));
    single = NewType();
    single->TypeDef = def_Real;
    single->FP_Type = f32bit;
    TypeSym("SINGLE", single);
    Const("TRUE", 1, boolean);
    Const("FALSE", 0, boolean);
  }

  void TearDown() override {
    SetDiagnosticsSink(nullptr);
    InitTree();
    ResetSymbolTable();
    ResetScanner();
    Sw = Switches{};
  }

  // ---------------------------------------------------------------- scope
  static TypeRecord* Subrange(StandardType rep, int32_t lo, int32_t hi) {
    TypeRecord* t = NewType();
    t->TypeDef = def_SubRange;
    t->SubRangeTyp = rep;
    t->LowerLimit = lo;
    t->UpperLimit = hi;
    return t;
  }
  static TypeRecord* StringType(int length) {
    TypeRecord* t = NewType();
    t->TypeDef = def_String;
    t->Length = static_cast<uint8_t>(length);
    return t;
  }
  SymbolRecord* Add(const std::string& name, SymbolType kind, SymbolList* list = nullptr) {
    SymbolRecord* s = NewSymbol();
    s->name = StoredName(name);
    s->Symbol = kind;
    AppendSymbol(list ? list : Symb.CurrentList, s);
    return s;
  }
  TypeRecord* TypeSym(const std::string& name, TypeRecord* t) {
    Add(name, sym_Type)->TypeDef = t;
    return t;
  }
  SymbolRecord* Var(const std::string& name, TypeRecord* t, SymbolList* list = nullptr) {
    SymbolRecord* s = Add(name, sym_Variable, list);
    s->TypeDef = t;
    return s;
  }
  SymbolRecord* Const(const std::string& name, int32_t n, TypeRecord* t = nullptr) {
    SymbolRecord* s = Add(name, sym_Constant);
    s->c = const_Ordinal;
    s->n = n;
    s->ConstTyp = t;
    return s;
  }
  SymbolRecord* Routine(const std::string& name, TypeRecord* result = nullptr) {
    SymbolRecord* s = Add(name, result ? sym_Func : sym_Proc);
    s->ReturnType = result;
    s->OverLoadedName = s->name + "$";
    return s;
  }
  SymbolRecord* Label(const std::string& text) {
    SymbolRecord* s = NewSymbol();
    s->name = LabelName(text);
    s->Symbol = sym_Label;
    AppendSymbol(Symb.CurrentList, s);
    return s;
  }
  // RECORD or OBJECT with the given integer-typed fields.
  TypeRecord* Record(std::initializer_list<const char*> fields, bool object = false) {
    TypeRecord* t = NewType();
    t->TypeDef = object ? def_Object : def_Record;
    CreateSymbolList(t->RecordTable);
    for (const char* f : fields) Var(f, integer, t->RecordTable)->VarType = var_ObjField;
    return t;
  }
  TypeRecord* PointerTo(const std::string& typeName) {
    TypeRecord* t = NewType();
    t->TypeDef = def_Pointer;
    t->PointerTo = GetSymbol(StoredName(typeName));
    return t;
  }
  TypeRecord* Array(TypeRecord* index, TypeRecord* element) {
    TypeRecord* t = NewType();
    t->TypeDef = def_Array;
    t->Range = index;
    t->Definition = element;
    return t;
  }

  // ---------------------------------------------------------------- parsing
  // A ";" ends every source, so that nothing runs into the "." tokens
  // the scanner delivers after the end.
  void Source(const std::string& text) {
    OpenSourceText(text + " ;");
    Diag.LineCount = 1;
    GetChar();
    GetChar();
    GetToken();
  }
  // The dump of what `parse` builds from `text`, or the error it stops with.
  template <typename Parse>
  std::string DumpOf(const std::string& text, bool types, Parse parse) {
    std::string s;
    bool returned = zyktest::Returns([&] {
      Source(text);
      pTree t = parse();
      s = DumpTree(t, types);
      DestroyTree(t);
    });
    return returned ? s : "error " + LastError();
  }
  // "<line>: <message>" of the latest report.
  std::string LastError() const { return std::to_string(sink.last.line) + ": " + sink.last.message; }
  std::string Expr(const std::string& text, bool types = false) {
    return DumpOf(text, types, [] { return Expression(); });
  }
  // One statement, then the whole-body pass of the optimizer over it.
  std::string Stmt(const std::string& text, bool types = false, bool optimize = true) {
    return DumpOf(text, types, [optimize] {
      pTree t = Statement();
      if (optimize) OptimizeTree(t);
      return t;
    });
  }
  // The error a source gives: "<line>: <message>", or "no error".
  template <typename Parse>
  std::string ErrorOf(const std::string& text, Parse parse) {
    bool returned = zyktest::Returns([&] {
      Source(text);
      pTree t = parse();
      DestroyTree(t);
    });
    return returned ? "no error" : LastError();
  }
  std::string StmtError(const std::string& text) {
    return ErrorOf(text, [] {
      pTree t = Statement();
      OptimizeTree(t);
      return t;
    });
  }
  std::string ExprError(const std::string& text) {
    return ErrorOf(text, [] { return Expression(); });
  }
};

}  // namespace treetest
