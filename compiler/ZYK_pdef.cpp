// Predefined symbols, as two tables: the types with their descriptors and
// the built-in routines with their `internal` codes.
#include "ZYK_pdef.h"

#include "ZYK_symb.h"

namespace zyk {

namespace {

// Fills the global symbol list with the predefined types and routines. AddDefaultSymbols walks the
// two tables, makes one symbol per row and adds it to `Symb.GlobalList`; type rows also get a
// descriptor from DescriptorOf. A new built-in therefore needs a row here, and a routine also its
// `internal` code.
struct DefaultType {
  const char* name;
  TypeDefinition def;
  StandardType repr;  // SubRangeTyp or FP_Type
  int32_t lower, upper;
  FileType file;
};

// _DWORD has an unsigned representation but the signed extremes as bounds.
const DefaultType kTypes[] = {
    {"_POINTER", _PointerDef, s8bit, 0, 0, _Text},
    {"_BOOLEAN", _BooleanDef, u8bit, 0, 1, _Text},
    {"_DWORD", _SubRangeDef, u32bit, INT32_MIN, INT32_MAX, _Text},
    {"_DOUBLE", _RealDef, f64bit, 0, 0, _Text},
    {"_TEXT", _FileDef, s8bit, 0, 0, _Text},
};

struct DefaultRoutine {
  const char* name;
  SymbolType kind;
  int_proc internal;
};

// `kind` separates procedures from functions, and `internal` is what tells one built-in from
// another once the symbol exists.
const DefaultRoutine kRoutines[] = {
    {"_WRITELN", _Proc, in_writeln}, {"_WRITE", _Proc, in_write},
    {"_READLN", _Proc, in_readln},   {"_READ", _Proc, in_read},
    {"_INC", _Proc, in_inc},         {"_DEC", _Proc, in_dec},
    {"_SUCC", _Func, in_succ},       {"_PRED", _Func, in_pred},
    {"_ORD", _Func, in_ord},         {"_CHR", _Func, in_chr},
    {"_SIZEOF", _Func, in_sizeof},   {"_NEW", _Proc, in_new},
    {"_DISPOSE", _Proc, in_dispose}, {"_LENGTH", _Func, in_length},
    {"_ASSIGNED", _Func, in_assigned},
};

// Copies only the fields that suit the kind: _BOOLEAN gets u8bit with limits 0 and 1, _DOUBLE gets
// f64bit and no limits, and the s8bit in the _POINTER and _TEXT rows is never used.
TypeRecord* DescriptorOf(const DefaultType& d) {
  TypeRecord* t = NewType();
  t->TypeDef = d.def;
  if (d.def == _RealDef) {
    t->FP_Type = d.repr;
  } else if (d.def == _BooleanDef || d.def == _SubRangeDef) {
    t->SubRangeTyp = d.repr;
    t->LowerLimit = d.lower;
    t->UpperLimit = d.upper;
  }
  t->FileTyp = d.file;
  return t;
}

}  // namespace

void AddDefaultSymbols() {
  for (const DefaultType& d : kTypes) {
    SymbolRecord* s = NewSymbol();
    s->name = d.name;
    s->Symbol = _Type;
    s->TypeDef = DescriptorOf(d);
    AddSymbol(Symb.GlobalList, s);
  }
  for (const DefaultRoutine& r : kRoutines) {
    SymbolRecord* s = NewSymbol();
    s->name = r.name;
    s->Symbol = r.kind;
    s->internal = r.internal;
    AddSymbol(Symb.GlobalList, s);
  }
}

}  // namespace zyk
