// Dumps of the symbol table's records as short lines of text.
#include "ZYK_dump.h"

#include <sstream>

namespace zyk {

namespace {

// The name tables here are indexed directly with the enumerator held in a record, so the order of
// the entries has to follow the numeric values of those enums.
const char* const kStandard[] = {"s8bit", "s16bit", "s32bit", "u8bit", "u16bit", "u32bit", "uchar", "f32bit", "f64bit", "f80bit"};
const char* const kVarTypes[] = {"Global", "Local", "ParmVar", "ParmConst", "ParmValue", "ObjField"};
const char* const kFileTypes[] = {"text", "untyped", "typed"};
const char* const kConstTypes[] = {"int", "char", "ord", "string", "real", "vmt"};

// Calls DumpType for each variable's type, and DumpType calls back here for records and objects,
// so nested records are written out in full. A null or empty list gives "{}".
std::string Fields(const SymbolList* l) {
  std::string s = "{";
  for (const SymbolRecord* f = l ? l->First : nullptr; f; f = f->next) {
    // The size is 1 only while s holds just the opening brace, so the first field gets no comma.
    if (s.size() > 1) s += ",";
    if (f->Symbol == sym_Variable)
      s += f->name + "@" + std::to_string(f->Offset) + ":" + DumpType(f->TypeDef);
    else
      s += f->name + "()";
  }
  return s + "}";
}

// A default stream keeps six significant digits and drops trailing zeros: 0.5 gives "0.5", where
// std::to_string would give "0.500000".
std::string Real(double d) {
  std::ostringstream o;
  o << d;
  return o.str();
}

}  // namespace

std::string DumpType(const TypeRecord* t) {
  if (!t) return "nil";
  switch (t->TypeDef) {
    case def_SubRange:
    case def_Boolean:
      return std::string(t->TypeDef == def_Boolean ? "boolean " : "") + kStandard[t->SubRangeTyp] + " " +
             std::to_string(t->LowerLimit) + ".." + std::to_string(t->UpperLimit);
    case def_Enumerated: {
      int n = 0;
      // The members hang together through Definition and t itself counts as one, so a chain of
      // three records gives "enum(3)".
      for (const TypeRecord* m = t; m; m = m->Definition) n++;
      return "enum(" + std::to_string(n) + ")";
    }
    case def_String: return "string[" + std::to_string(t->Length) + "]";
    case def_Array:
      // An array without an index type is an open array.
      if (!t->Range) return "array of " + DumpType(t->Definition);
      return "array[" + DumpType(t->Range) + "] of " + DumpType(t->Definition);
    case def_Record: return "record" + Fields(t->RecordTable);
    case def_Object: return "object" + Fields(t->RecordTable);
    case def_File:
      return std::string("file ") + kFileTypes[t->FileTyp] + (t->FileTypeRec ? " of " + DumpType(t->FileTypeRec) : "");
    // Only the target's name is written, never its type. This ends the recursion for a record
    // holding a pointer to its own type.
    case def_Pointer: return "^" + (t->PointerTo ? t->PointerTo->name : std::string());
    // A null SetOf, as the constructor "[]" leaves it, comes out as "set32 of nil".
    case def_Set: return "set" + std::to_string(t->SetSize) + " of " + DumpType(t->SetOf);
    case def_Real:
      return std::string(kStandard[t->FP_Type]) + " " + Real(t->FP_LowerLimit) + ".." + Real(t->FP_UpperLimit);
    case def_Procedure: return "procedure";
    default: return "empty";
  }
}

std::string DumpSymbol(const SymbolRecord* s) {
  if (!s) return "nil";
  switch (s->Symbol) {
    case sym_Label: return "label " + s->name;
    case sym_Constant: {
      // A character is printed as its code, and the cast keeps that in 0..255: a char of value -1
      // prints 255.
      std::string v = s->c == const_String ? "'" + s->s + "'"
                      : s->c == const_Real ? Real(s->d)
                      : s->c == const_Char ? std::to_string(static_cast<uint8_t>(s->x))
                                           : std::to_string(s->n);
      return "const " + s->name + " " + kConstTypes[s->c] + " " + v + (s->ConstTyp ? " : " + DumpType(s->ConstTyp) : "");
    }
    case sym_Variable: {
      // An absolute reference wins over an alias when both are set.
      std::string how = s->AbsReference ? " abs" : s->Alias ? " alias " + s->Alias->name : "";
      return std::string(s->TypedConst ? "tconst " : "var ") + s->name + ": " + DumpType(s->TypeDef) + " @" +
             std::to_string(s->Offset) + " " + kVarTypes[s->VarType] + " L" + std::to_string(s->vLevel) + how;
    }
    case sym_Type: return "type " + s->name + (s->forwardtype ? " forward" : " = " + DumpType(s->TypeDef));
    case sym_Proc:
    case sym_Func:
      // L is the size of the locals here, but the nesting level on a variable's line; a routine's
      // level follows "lvl".
      return std::string(s->Symbol == sym_Func ? "func " : "proc ") + s->OverLoadedName + " P" +
             std::to_string(s->ParamSize) + " L" + std::to_string(s->LocalSize) + " lvl" +
             std::to_string(s->pLevel) + " prop" + std::to_string(s->prop) +
             (s->ReturnType ? " -> " + DumpType(s->ReturnType) : "");
    case sym_Unit: return "unit " + s->name;
    case sym_Reg: return "reg " + s->name;
    default: return "? " + s->name;
  }
}

std::string DumpList(const SymbolList* l) {
  std::string out;
  for (const SymbolRecord* s = l ? l->First : nullptr; s; s = s->next) out += DumpSymbol(s) + "\n";
  return out;
}

std::string DumpPool(const ConstantList& l) {
  std::string out;
  for (const ConstantRecord* c = l.first; c; c = c->next) {
    // Unlike in DumpSymbol, a VMT entry prints its quoted text and a character its n.
    std::string v = c->c == const_String || c->c == const_VMT ? "'" + c->s + "'"
                    : c->c == const_Real                      ? Real(c->d)
                                                              : std::to_string(c->n);
    out += c->id + " " + kConstTypes[c->c] + " " + std::to_string(c->size) + " " + v + "\n";
  }
  return out;
}

}  // namespace zyk
