// Predefined symbols, as two tables: the types with their descriptors and
// the built-in routines with their `internal` codes.
#include "ZYK_pdef.h"

#include "ZYK_symb.h"

namespace zyk {

namespace {

// One row per predefined type. The def field decides which other fields count: DescriptorOf drops
// repr and the bounds for pointer and file rows, so the values there are only fillers.
struct DefaultType {
  const char* name;
  TypeDefinition def;
  StandardType repr;  // SubRangeTyp or FP_Type
  int32_t lower, upper;
  FileType file;
};

// _DWORD has an unsigned representation but the signed extremes as bounds.
const DefaultType kTypes[] = {
    {"_POINTER", def_Pointer, s8bit, 0, 0, file_Text},
    {"_BOOLEAN", def_Boolean, u8bit, 0, 1, file_Text},
    {"_DWORD", def_SubRange, u32bit, INT32_MIN, INT32_MAX, file_Text},
    {"_DOUBLE", def_Real, f64bit, 0, 0, file_Text},
    {"_TEXT", def_File, s8bit, 0, 0, file_Text},
};

// A routine row carries no parameter or result types; the internal code is all that tells one
// built-in from another of the same kind.
struct DefaultRoutine {
  const char* name;
  SymbolType kind;
  int_proc internal;
};

const DefaultRoutine kRoutines[] = {
    {"_WRITELN", sym_Proc, in_writeln}, {"_WRITE", sym_Proc, in_write},
    {"_READLN", sym_Proc, in_readln},   {"_READ", sym_Proc, in_read},
    {"_INC", sym_Proc, in_inc},         {"_DEC", sym_Proc, in_dec},
    {"_SUCC", sym_Func, in_succ},       {"_PRED", sym_Func, in_pred},
    {"_ORD", sym_Func, in_ord},         {"_CHR", sym_Func, in_chr},
    {"_SIZEOF", sym_Func, in_sizeof},   {"_NEW", sym_Proc, in_new},
    {"_DISPOSE", sym_Proc, in_dispose}, {"_LENGTH", sym_Func, in_length},
    {"_ASSIGNED", sym_Func, in_assigned}, {"_INCLUDE", sym_Proc, in_include},
    {"_EXCLUDE", sym_Proc, in_exclude}, {"_STR", sym_Proc, in_str},
    {"_VAL", sym_Proc, in_val},         {"_HIGH", sym_Func, in_high},
    {"_LOW", sym_Func, in_low},         {"_HI", sym_Func, in_hi},
    {"_LO", sym_Func, in_lo},           {"_SWAP", sym_Func, in_swap},
    {"_CONCAT", sym_Func, in_concat},   {"_ADDR", sym_Func, in_addr},
    {"_SETLENGTH", sym_Proc, in_setlength},
};

// Builds a fresh descriptor on each call, so no two predefined types share one. The _BOOLEAN row
// gives SubRangeTyp u8bit with limits 0 and 1, while _DOUBLE gives FP_Type f64bit and leaves the
// limits as NewType set them.
TypeRecord* DescriptorOf(const DefaultType& d) {
  TypeRecord* t = NewType();
  t->TypeDef = d.def;
  if (d.def == def_Real) {
    t->FP_Type = d.repr;
  } else if (d.def == def_Boolean || d.def == def_SubRange) {
    t->SubRangeTyp = d.repr;
    t->LowerLimit = d.lower;
    t->UpperLimit = d.upper;
  }
  // Copied for every row, whatever its def, so non-file types get file_Text too.
  t->FileTyp = d.file;
  return t;
}

}  // namespace

// Enters the types first, then the routines, each in table order. Every call makes new records
// without looking for existing names.
void AddDefaultSymbols() {
  for (const DefaultType& d : kTypes) {
    SymbolRecord* s = NewSymbol();
    s->name = d.name;
    s->Symbol = sym_Type;
    s->TypeDef = DescriptorOf(d);
    AddSymbol(Symb.GlobalList, s);
  }
  for (const DefaultRoutine& r : kRoutines) {
    SymbolRecord* s = NewSymbol();
    s->name = r.name;
    s->Symbol = r.kind;
    // Set before AddSymbol, so the record is complete when it enters the list.
    s->internal = r.internal;
    AddSymbol(Symb.GlobalList, s);
  }
}

}  // namespace zyk
