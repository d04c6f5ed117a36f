// Declarations: type denoters, record and object layout, VMTs, the CONST,
// TYPE, VAR and LABEL sections, and routine headings with their parameter
// lists (an object's method headings are part of its type). Values come from the expression
// parser, already folded; their trees are destroyed as soon as read.
#include "ZYK_decl.h"

#include <algorithm>
#include <vector>

#include "ZYK_err.h"
#include "ZYK_expr.h"
#include "ZYK_opt.h"
#include "ZYK_scan.h"
#include "ZYK_switch.h"

namespace zyk {

DeclState Decl;

const char* const kTypedConstNotConstant = "Constant value expected in typed constant";

void ResetDeclarations() { Decl = DeclState{}; }

void CheckMethodBodies() {
  auto& all = Decl.slotMethods;
  for (const DeclState::SlotMethod& s : all) {
    const SymbolRecord* m = s.method;
    if (s.module == Diag.SourceName && (m->prop & prop_heading) && !(m->prop & prop_external))
      LineError(m->headingLine, "Method without body (" + m->name.substr(1) + ")");
  }
  std::erase_if(all, [](const DeclState::SlotMethod& s) { return s.module == Diag.SourceName; });
}

void CheckForwardBodies(size_t mark) {
  auto& all = Decl.forwards;
  for (size_t i = mark; i < all.size(); ++i)
    if (all[i]->prop & prop_heading)
      LineError(all[i]->headingLine, "Forward declaration not solved (" + all[i]->name.substr(1) + ")");
  all.resize(mark);
}

namespace {

bool IsOrdinalType(const TypeRecord* t) {
  return t && (t->TypeDef == def_Boolean || t->TypeDef == def_SubRange || t->TypeDef == def_Enumerated);
}

// Strips the conversions written around a constant (`Byte(5)`).
tree_record* SkipCasts(tree_record* t) {
  while (t && t->op == op_type && t->left) t = t->left;
  return t;
}

bool OrdinalValue(const tree_record* t, int32_t& v) {
  if (!t) return false;
  if (t->op == op_ordconst) {
    v = t->n;
    return true;
  }
  if (t->op == op_charconst) {
    v = static_cast<unsigned char>(t->c);
    return true;
  }
  return false;
}

bool RealValue(const tree_record* t, double& d) {
  if (!t) return false;
  if (t->op == op_realconst) {
    d = t->d;
    return true;
  }
  if (t->op != op_ordconst) return false;
  d = t->n;
  return true;
}

SymbolRecord* NewVariable(const std::string& name, TypeRecord* type) {
  SymbolRecord* s = NewSymbol();
  s->name = name;
  s->Symbol = sym_Variable;
  s->TypeDef = type;
  s->vLevel = Symb.LexLevel;
  s->VarType = Symb.vt;
  return s;
}

// ------------------------------------------------------------ type denoters

// Where names declared by a type denoter go: the current list, or around
// an object whose members are being read.
SymbolList* DeclaringList() { return Decl.enclosingList ? Decl.enclosingList : Symb.CurrentList; }

// ^string: STRING is a word, not a name, so the pointer gets a symbol of
// its own (in no list) that holds the string type.
TypeRecord* StringPointerType() {
  TypeRecord* t = NewType();
  t->TypeDef = def_Pointer;
  t->PointerTo = NewSymbol();
  t->PointerTo->name = "STRING";
  t->PointerTo->Symbol = sym_Type;
  t->PointerTo->TypeDef = GetStringType();
  return t;
}

// "^" ( name | string-type ): a named target may be declared later in the
// same TYPE section.
TypeRecord* PointerType() {
  Match(_ptr);
  if (Scan.current_token == _string) return StringPointerType();
  std::string target = GetName();
  TypeRecord* t = NewType();
  t->TypeDef = def_Pointer;
  SymbolRecord* sym = GetSymbol(target);
  if (!sym) {
    sym = NewSymbol();
    sym->name = target;
    sym->Symbol = sym_Type;
    sym->forwardtype = true;
    sym->VarType = Symb.vt;
    SymbolList* list = DeclaringList();
    AddSymbol(list, sym);
    list->placeholders.push_back(sym);
  }
  t->PointerTo = sym;
  return t;
}

// The name of a member as written, which write prints.
SymbolRecord* MemberName(const std::string& stored, const std::string& written) {
  SymbolRecord* n = NewSymbol();
  n->name = stored;
  n->Symbol = sym_Constant;
  n->c = const_String;
  n->s = CutName(written);
  return n;
}

// "(" name { "," name } ")": members are constants 0, 1, 2, ... of the
// new type.
TypeRecord* EnumeratedType() {
  Match(_lparen);
  TypeRecord* first = nullptr;
  TypeRecord* last = nullptr;
  std::vector<SymbolRecord*> members;
  int32_t number = 0;
  while (true) {
    const std::string written = Scan.current_string;
    SymbolRecord* c = NewSymbol();
    c->name = GetName();
    c->Symbol = sym_Constant;
    c->c = const_Integer;
    c->n = number;
    c->attr = PublicAttr();
    AddSymbol(DeclaringList(), c);
    members.push_back(c);
    TypeRecord* t = NewType();
    t->TypeDef = first ? def_Empty : def_Enumerated;
    t->Number = number++;
    t->Member = MemberName(c->name, written);
    if (last) last->Definition = t;
    if (!first) first = t;
    last = t;
    if (Scan.current_token != _comma) break;
    Match(_comma);
  }
  Match(_rparen);
  for (SymbolRecord* c : members) c->ConstTyp = first;
  return first;
}

// The largest ordinal value of a set's base type (255 for one the set
// cannot tell).
int32_t HighestMember(const TypeRecord* base) {
  if (!base) return 255;
  if (base->TypeDef == def_SubRange || base->TypeDef == def_Boolean) return base->UpperLimit;
  if (base->TypeDef != def_Enumerated) return 255;
  return LastMember(base);
}

// procedural-type = PROCEDURE [ parameters ] | FUNCTION [ parameters ] ":" type
// The signature is laid out like a routine of the outermost level.
TypeRecord* ProceduralType() {
  SymbolRecord* sig = NewSymbol();
  sig->Symbol = Scan.current_token == _function ? sym_Func : sym_Proc;
  sig->pLevel = 1;
  GetToken();
  const int32_t savedLevel = Symb.LexLevel;
  const std::string savedProcName = Scan.ProcName;
  Symb.LexLevel = 1;
  Scan.ProcName.clear();
  if (Scan.current_token == _lparen) {
    sig->ParamSize = DoParameterList(sig);
    RemoveList(sig->Parameter);
  }
  Symb.LexLevel = savedLevel;
  Scan.ProcName = savedProcName;
  if (sig->Symbol == sym_Func) {
    Match(_colon);
    sig->ReturnType = GetTypeDef("");
    if (sig->ReturnType && sig->ReturnType->TypeDef == def_String)
      sig->ParamSize += 4;
    else
      sig->LocalSize = GetSize(sig->ReturnType);
  }
  TypeRecord* t = NewType();
  t->TypeDef = def_Procedure;
  t->Signature = sig;
  return t;
}

// SET OF type
// Member k is bit k: a set whose members are all below 32 is one dword
// (kept in a register), any other the 32-byte bitmap of 0..255.
TypeRecord* SetType() {
  Match(_set);
  Match(_of);
  TypeRecord* t = NewType();
  t->TypeDef = def_Set;
  t->SetOf = GetTypeDef("");
  if (t->SetOf && t->SetOf->TypeDef == def_SubRange &&
      (t->SetOf->LowerLimit < 0 || t->SetOf->UpperLimit > 255))
    LineError(Diag.LineCount, "Set base type out of range");
  t->SetSize = HighestMember(t->SetOf) < 32 ? 4 : 32;
  return t;
}

// ARRAY "[" index { "," index } "]" OF element, after ARRAY
TypeRecord* StaticArrayType() {
  Match(_lbracket);
  TypeRecord* outer = nullptr;
  TypeRecord* inner = nullptr;
  while (true) {
    TypeRecord* index = GetTypeDef("");
    if (!IsOrdinalType(index)) Expected("ordinal type");
    TypeRecord* a = NewType();
    a->TypeDef = def_Array;
    a->Range = index;
    if (inner) inner->Definition = a;
    if (!outer) outer = a;
    inner = a;
    if (Scan.current_token != _comma) break;
    Match(_comma);
  }
  Match(_rbracket);
  Match(_of);
  inner->Definition = GetTypeDef("");
  GetSize(outer);  // a type too large for the target stops at its declaration
  return outer;
}

// RECORD fields END
TypeRecord* RecordType() {
  Match(_record);
  TypeRecord* t = NewType();
  t->TypeDef = def_Record;
  CreateSymbolList(t->RecordTable);
  int32_t offset = 0;
  DoRecordField(t, offset, false);
  if (t->RecordSize == 0) LineError(Diag.LineCount, "Empty records not allowed");
  Match(_end);
  return t;
}

// FILE [ OF type ]
TypeRecord* FileTypeDef() {
  Match(_file);
  TypeRecord* t = NewType();
  t->TypeDef = def_File;
  t->FileTyp = file_Untyped;
  if (Scan.current_token == _of) {
    Match(_of);
    t->FileTyp = file_Typed;
    t->FileTypeRec = GetTypeDef("");
  }
  return t;
}

StandardType SubRangeRepresentation(int32_t lo, int32_t hi) {
  if (lo >= 0 && hi <= 255) return u8bit;
  if (lo >= -128 && hi <= 127) return s8bit;
  if (lo >= 0 && hi <= 65535) return u16bit;
  if (lo >= -32768 && hi <= 32767) return s16bit;
  return s32bit;
}

StandardType RealRepresentation(double lo, double hi) {
  if (lo >= 1.5E-45 && hi <= 3.4E38) return f32bit;
  if (lo >= 5.0E-324 && hi <= 1.7E308) return f64bit;
  return f80bit;
}

// A bound of a range type: a simple expression, folded. The relational
// level is left out so that the "=" after an inline range in a typed
// constant (const c: 1..9 = 5) ends the bound instead of comparing it.
pTree RangeBound() {
  pTree t = simple_expression();
  OptimizeTree(t);
  return t;
}

bool SameOrdinalKind(const tree_record* a, const tree_record* b) {
  return a && b && a->op == b->op && (a->op == op_ordconst || a->op == op_charconst);
}

// range = bound ".." bound: an ordinal subrange (both ends integer or both
// character constants) or a real range.
TypeRecord* RangeType() {
  pTree lo = RangeBound();
  pTree hi = nullptr;
  if (Scan.current_token == _period2) {
    GetToken();
    hi = RangeBound();
  }
  TypeRecord* t = NewType();
  int32_t l = 0, h = 0;
  double dl = 0, dh = 0;
  if (SameOrdinalKind(lo, hi) && OrdinalValue(lo, l) && OrdinalValue(hi, h)) {
    t->TypeDef = def_SubRange;
    t->LowerLimit = l;
    t->UpperLimit = h;
    t->SubRangeTyp = lo->op == op_charconst ? uchar : SubRangeRepresentation(l, h);
    // Members of one enumeration keep it, for their names.
    if (KindOf(lo->return_) == def_Enumerated && lo->return_ == hi->return_) t->Definition = lo->return_;
  } else if (hi && RealValue(lo, dl) && RealValue(hi, dh)) {
    t->TypeDef = def_Real;
    t->FP_LowerLimit = dl;
    t->FP_UpperLimit = dh;
    t->FP_Type = RealRepresentation(dl, dh);
  }
  DestroyTree(lo);
  DestroyTree(hi);
  if (t->TypeDef == def_Empty) LineError(Diag.LineCount, "Error in expression");
  if (t->TypeDef == def_SubRange && l > h) LineError(Diag.LineCount, "Lower bound greater than upper bound");
  return t;
}

// A type name, or a constant or built-in function (Low, High, Ord, ...)
// that starts a subrange.
TypeRecord* NamedType() {
  SymbolRecord* sym = GetSymbol("_" + Scan.upcase_string);
  if (sym && (sym->Symbol == sym_Constant || (sym->Symbol == sym_Func && sym->internal != no))) return RangeType();
  if (!sym || sym->Symbol != sym_Type) Expected("type");
  // A name known only from a pointer (^R) has no descriptor yet; taking its
  // null descriptor would leave the new type without one for good.
  if (sym->forwardtype) LineError(Diag.LineCount, "Type not yet defined (" + sym->name + ")");
  GetToken();
  return sym->TypeDef;
}

// ------------------------------------------------------------ records

void AddField(TypeRecord* type, const std::string& name, TypeRecord* ft, int32_t offset) {
  SymbolRecord* f = NewVariable(name, ft);
  f->Offset = offset;
  AddSymbol(type->RecordTable, f);
}

// names ":" type
void FieldGroup(TypeRecord* type, int32_t& offset) {
  std::vector<std::string> names = GetStringList();
  Match(_colon);
  TypeRecord* ft = GetTypeDef("");
  int32_t size = GetSize(ft);
  for (const std::string& n : names) {
    AddField(type, n, ft, offset);
    offset = CheckedDataSize(int64_t{offset} + size);
  }
}

// CASE selector: a known ordinal type or typed name, or a new tag field.
void VariantSelector(TypeRecord* type, int32_t& offset) {
  SymbolRecord* sym = Scan.current_token == _name ? GetSymbol("_" + Scan.upcase_string) : nullptr;
  if (sym) {
    bool ok = sym->Symbol == sym_Type ||
              (sym->TypeDef && (sym->TypeDef->TypeDef == def_Enumerated || sym->TypeDef->TypeDef == def_SubRange));
    if (!ok) LineError(Diag.LineCount, "Ordinal type expected");
    GetToken();
    return;
  }
  if (Scan.current_token != _name) LineError(Diag.LineCount, "Identifier expected");
  std::string tag = GetName();
  Match(_colon);
  TypeRecord* ft = GetTypeDef("");
  AddField(type, tag, ft, offset);
  offset = CheckedDataSize(int64_t{offset} + GetSize(ft));
}

// label { "," label } ":"
void VariantLabels() {
  while (true) {
    pTree label = Expression();
    bool ok = label && (label->op == op_ordconst || label->op == op_charconst);
    DestroyTree(label);
    if (!ok) LineError(Diag.LineCount, "Ordinal constant expected");
    if (Scan.current_token != _comma) break;
    Match(_comma);
  }
  Match(_colon);
}

// CASE selector OF labels ":" "(" fields ")" { ";" labels ":" "(" fields ")" }
void VariantPart(TypeRecord* type, int32_t& offset) {
  Match(_case);
  VariantSelector(type, offset);
  Match(_of);
  const int32_t v = offset;
  int32_t largest = v;
  while (true) {
    VariantLabels();
    Match(_lparen);
    if (Scan.current_token != _rparen) {
      int32_t variant = v;
      DoRecordField(type, variant, false);
      largest = std::max(largest, type->RecordSize);
      type->RecordSize = v;
    }
    Match(_rparen);
    if (Scan.current_token != _separator) break;
    Match(_separator);
    if (Scan.current_token == _end || Scan.current_token == _rparen) break;
  }
  type->RecordSize = largest;
  offset = largest;
}

// Method heading inside OBJECT ... END, with an optional VIRTUAL.
void MethodHeading() {
  const int32_t line = Diag.LineCount;
  RoutineHeading h = BeginRoutine(true);
  EndRoutine(h);
  SymbolRecord* m = h.sym;
  if (m) m->headingLine = line;
  if (Scan.current_token != _virtual) return;
  Match(_virtual);
  Match(_separator);
  if (m) m->prop |= prop_virtual;
}

// ------------------------------------------------------------ routine headings

// The routine keyword gives the kind and the constructor/destructor flag.
void ReadRoutineKeyword(SymbolRecord* sym) {
  switch (Scan.current_token) {
    case _function: sym->Symbol = sym_Func; break;
    case _constructor: sym->Symbol = sym_Proc; sym->prop = prop_constructor; break;
    case _destructor: sym->Symbol = sym_Proc; sym->prop = prop_destructor; break;
    default: sym->Symbol = sym_Proc; break;
  }
  GetToken();
}

// Bytes a parameter takes in the frame: addresses for VAR and CONST, small
// ordinals (subranges and booleans, which a call pushes as a double word)
// widened to 4, everything else copied whole.
int32_t ParameterBytes(VarType mode, TypeRecord* type) {
  if (IsOpenArray(type)) return 8;  // the elements' address and the last index
  if (mode != var_ParmValue) return 4;
  int32_t size = GetSize(type);
  bool pushed = type->TypeDef == def_SubRange || type->TypeDef == def_Boolean || type->TypeDef == def_Enumerated;
  if (pushed && size < 4) return 4;
  return size;
}

// ARRAY OF element (an open array, named ARRAYOF + the element's name in
// the assembler name), or a static array.
TypeRecord* ParameterArrayType(std::string& typeText) {
  Match(_array);
  if (Scan.current_token != _of) return StaticArrayType();
  Match(_of);
  if (Scan.current_token == _const) LineError(Diag.LineCount, "ARRAY OF CONST not supported");
  typeText = "ARRAYOF" + Scan.upcase_string;
  TypeRecord* t = NewType();
  t->TypeDef = def_Array;
  t->Definition = GetTypeDef("");
  return t;
}

// The hidden value parameter of an open array's last index, in the slot
// after its address.
SymbolRecord* HighBoundParameter(const SymbolRecord* array) {
  SymbolRecord* h = NewVariable(array->name + "$HIGH", Opt.s32bit_typ);
  h->vLevel = array->vLevel;
  h->VarType = var_ParmValue;
  h->Offset = array->Offset + 4;
  return h;
}

// [ VAR | CONST ] names ( ":" type | untyped )
void ParameterGroup(SymbolRecord* routine, int32_t& offset, std::string& asmName) {
  VarType mode = var_ParmValue;
  if (Scan.current_token == _var) {
    mode = var_ParmVar;
    GetToken();
  } else if (Scan.current_token == _const) {
    mode = var_ParmConst;
    GetToken();
  }
  std::vector<std::string> names = GetStringList();
  TypeRecord* type;
  std::string typeText;
  if (Scan.current_token == _colon) {
    Match(_colon);
    typeText = Scan.upcase_string;
    type = Scan.current_token == _array ? ParameterArrayType(typeText) : GetTypeDef("");
  } else if (Sw.OpenParameters) {
    type = NewType();
  } else {
    Expected("type definition");
  }
  for (const std::string& n : names) {
    SymbolRecord* p = NewSymbol();
    p->name = n;
    p->Symbol = sym_Variable;
    p->TypeDef = type;
    p->vLevel = Symb.LexLevel;
    p->VarType = mode;
    p->Offset = offset;
    p->attr = PublicAttr();
    AddSymbol(routine->Parameter, p);
    if (IsOpenArray(type)) p->highBound = HighBoundParameter(p);
    offset = CheckedDataSize(int64_t{offset} + ParameterBytes(mode, type));
    asmName += "$" + typeText;
  }
}

// Looks the routine's name up where a declaration of it could be: the
// object's own table for a method heading, every scope otherwise.
SymbolRecord* FindDeclared(const std::string& name, bool headingOnly) {
  if (headingOnly && Decl.objectTable) return GetSymbolFromList(Decl.objectTable, name);
  return GetSymbol(name);
}

// Fits the new declaration to what the name already denotes. Returns the
// routine symbol to go on with (the new one, or the earlier heading it
// completes).
// A method heading with the name of an inherited method overrides it: the
// inherited copy becomes the child's method in its place (and so keeps
// its slot in the method table).
SymbolRecord* Override(SymbolRecord* inherited, SymbolRecord* sym) {
  SymbolRecord* next = inherited->next;
  SymbolRecord* prev = inherited->prev;
  SymbolRecord* older = inherited->olderSameName;
  const int32_t slot = inherited->virtualindex;
  const bool wasVirtual = inherited->prop & prop_virtual;
  *inherited = *sym;
  inherited->next = next;
  inherited->prev = prev;
  inherited->olderSameName = older;
  inherited->virtualindex = slot;
  if (wasVirtual) inherited->prop |= prop_virtual;
  inherited->NextOverloaded = nullptr;
  return inherited;
}

SymbolRecord* ResolveDeclaration(SymbolRecord* sym, bool headingOnly) {
  SymbolRecord* found = FindDeclared(sym->name, headingOnly);
  if (found && headingOnly && Decl.objectType && (found->Symbol == sym_Proc || found->Symbol == sym_Func) &&
      found->ownerObject && found->ownerObject != Decl.objectType)
    return Override(found, sym);
  // A routine of a used unit is hidden by the new one, not overloaded.
  if (!found || HidesOtherModule(found, sym)) {
    sym->NextOverloaded = nullptr;
    AddSymbol(Symb.CurrentList, sym);
    return sym;
  }
  if (found->Symbol == sym_Type && (!found->TypeDef || found->TypeDef->TypeDef == def_Object))
    return sym;  // the body of a method: its name is the object type's
  if (found->Symbol != sym_Proc && found->Symbol != sym_Func) LineError(Diag.LineCount, "Duplicate identifier");
  SymbolRecord* last = found;
  for (SymbolRecord* r = found; r; r = r->NextOverloaded) {
    last = r;
    if (r->OverLoadedName != sym->OverLoadedName) continue;
    // Only a heading is completed: a routine that already has its body (or
    // is external) would get its assembler label defined twice, be it by a
    // second body here or by another unit's heading and body.
    if (!(r->prop & prop_heading)) LineError(Diag.LineCount, "Duplicate identifier");
    RemoveList(sym->Parameter);
    DestroySymbolList(sym->Parameter);
    if (r->Parameter) AddList(r->Parameter);
    return r;
  }
  last->NextOverloaded = sym;
  sym->NextOverloaded = nullptr;
  return sym;
}

// The parameter part of an assembler name: from its first "$" on.
std::string ParameterSuffix(const std::string& asmName) {
  size_t dollar = asmName.find('$');
  return dollar == std::string::npos ? std::string() : asmName.substr(dollar);
}

// The overload of `method` whose parameters the body repeats (its assembler
// name ends the same way); the first one when none does.
SymbolRecord* MatchingOverload(SymbolRecord* method, const std::string& bodyAsmName) {
  const std::string suffix = ParameterSuffix(bodyAsmName);
  for (SymbolRecord* r = method; r; r = r->NextOverloaded)
    if (ParameterSuffix(r->OverLoadedName) == suffix) return r;
  return method;
}

bool IsMethodKeyword(Token t) {
  return t == _procedure || t == _function || t == _constructor || t == _destructor;
}

// PACKED before a structured type: fields and elements are never padded,
// so the word changes nothing.
void SkipPacked() {
  if (Scan.current_token != _name || Scan.upcase_string != "PACKED") return;
  GetToken();
  const Token t = Scan.current_token;
  if (t != _array && t != _record && t != _set && t != _file && t != _object_) Expected("type");
}

}  // namespace

TypeRecord* GetTypeDef(const std::string& name) {
  SkipPacked();
  switch (Scan.current_token) {
    case _ptr: return PointerType();
    case _lparen: return EnumeratedType();
    case _set: return SetType();
    case _procedure:
    case _function: return ProceduralType();
    case _object_: return Object_Declaration(name);
    case _array:
      Match(_array);
      return StaticArrayType();
    case _record: return RecordType();
    case _string: return GetStringType();
    case _file: return FileTypeDef();
    case _name: return NamedType();
    default: return RangeType();
  }
}

TypeRecord* GetStringType() {
  Match(_string);
  TypeRecord* t = NewType();
  t->TypeDef = def_String;
  t->Length = 255;
  if (Scan.current_token != _lbracket) return t;
  Match(_lbracket);
  pTree e = Expression();
  bool ordinal = e && e->op == op_ordconst;
  int32_t n = ordinal ? e->n : 0;
  DestroyTree(e);
  if (!ordinal) Expected("ordinal constant");
  if (n < 1 || n > 255) LineError(Diag.LineCount, "string too long");
  t->Length = static_cast<uint8_t>(n & 0xFF);
  Match(_rbracket);
  return t;
}

void DoRecordField(TypeRecord* type, int32_t& offset, bool isobject) {
  while (Scan.current_token == _name) {
    FieldGroup(type, offset);
    if (Scan.current_token != _separator) break;
    Match(_separator);
  }
  type->RecordSize = offset;
  if (Scan.current_token == _case && !isobject) VariantPart(type, offset);
}

// "(" parent ")": the parent object type.
TypeRecord* ParentObject() {
  Match(_lparen);
  SymbolRecord* parent = GetSymbol(GetName());
  bool ok = parent && parent->Symbol == sym_Type && parent->TypeDef && parent->TypeDef->TypeDef == def_Object;
  if (!ok) Expected("Object type");
  Match(_rparen);
  return parent->TypeDef;
}

// The child starts with its parent's members, in the parent's order: the
// fields at their offsets, the methods (copies that keep the parent as
// their owner, so calls reach the parent's code and the method table
// gives them the parent's slots).
void InheritMembers(TypeRecord* child, TypeRecord* parent) {
  for (SymbolRecord* m = parent->RecordTable->First; m; m = m->next) {
    SymbolRecord* copy = NewSymbol();
    *copy = *m;
    copy->next = copy->prev = copy->olderSameName = nullptr;
    copy->attr &= static_cast<uint8_t>(~attr_referenced);
    AppendSymbol(child->RecordTable, copy);
  }
}

TypeRecord* Object_Declaration(const std::string& name) {
  Match(_object_);
  TypeRecord* parent = Scan.current_token == _lparen ? ParentObject() : nullptr;
  TypeRecord* t = NewType();
  t->TypeDef = def_Object;
  t->ChildOf = parent;
  CreateSymbolList(t->RecordTable);
  if (parent) InheritMembers(t, parent);
  if (Decl.declaringType) Decl.declaringType->TypeDef = t;
  Decl.declaringType = nullptr;

  DeclState savedDecl = Decl;
  SymbolList* savedList = Symb.CurrentList;
  VarType savedVt = Symb.vt;
  if (!Decl.enclosingList) Decl.enclosingList = savedList;
  Decl.objectTable = t->RecordTable;
  Decl.objectType = t;
  Decl.objectName = name;
  Symb.CurrentList = t->RecordTable;
  Symb.vt = var_ObjField;

  int32_t offset = parent ? std::max(4, parent->RecordSize) : 4;  // offset 0 holds the VMT pointer
  t->RecordSize = parent ? parent->RecordSize : 0;
  while (Scan.current_token != _end) {
    if (Scan.current_token == _name)
      DoRecordField(t, offset, true);
    else if (IsMethodKeyword(Scan.current_token))
      MethodHeading();
    else
      Match(_end);
  }
  Match(_end);

  Symb.CurrentList = savedList;
  Symb.vt = savedVt;
  Decl = savedDecl;
  CreateVMT(t, name);
  return t;
}

void CreateVMT(TypeRecord* type, const std::string& name) {
  const std::string label = "VMT" + name;
  const int32_t size = type->RecordSize;
  AddIntegerConst(Symb.ConstantTable, label, size, 4);
  AddIntegerConst(Symb.ConstantTable, label, -size, 4);
  AddIntegerConst(Symb.ConstantTable, label, 0, 4);
  int32_t slot = 12;
  for (SymbolRecord* m = type->RecordTable->First; m; m = m->next) {
    bool gets = m->Symbol == sym_Func || (m->Symbol == sym_Proc && (m->prop & prop_virtual));
    if (!gets) continue;
    AddVirtualProcConst(Symb.ConstantTable, label, m->OverLoadedName);  // carries the type's name
    // An inherited method has its body where its own object type is.
    if (m->ownerObject == type) Decl.slotMethods.push_back({Diag.SourceName, m});
    m->virtualindex = slot;
    slot += 4;
  }
}

// ------------------------------------------------------------ sections

namespace {

// name "=" OBJECT ...: the type's symbol is entered first (or the forward
// placeholder of that name taken), so that the object's own name is known
// inside it.
void DeclareObjectType(const std::string& name) {
  SymbolRecord* sym = GetSymbol(name);
  if (sym && sym->Symbol == sym_Type && sym->forwardtype) {
    sym->forwardtype = false;
    sym->attr |= PublicAttr();
  } else {
    sym = NewSymbol();
    sym->name = name;
    sym->Symbol = sym_Type;
    sym->attr = PublicAttr();
    AddSymbol(Symb.CurrentList, sym);
  }
  Decl.declaringType = sym;
  sym->TypeDef = GetTypeDef(name);
}

}  // namespace

void Type_Declaration() {
  Match(_type_);
  while (Scan.current_token == _name) {
    std::string name = GetName();
    Match(_equal);
    if (Scan.current_token == _object_) {
      DeclareObjectType(name);
      Match(_separator);
      continue;
    }
    SymbolRecord* sym = NewSymbol();
    sym->name = name;
    sym->Symbol = sym_Type;
    sym->attr = PublicAttr();
    sym->TypeDef = GetTypeDef(name);
    SymbolRecord* old = GetSymbol(name);
    if (old && old->Symbol == sym_Type && old->forwardtype) {
      old->TypeDef = sym->TypeDef;
      old->forwardtype = false;
      old->attr |= sym->attr;  // the declaration's public flag
      Symb.symbols.Free(sym);
    } else {
      AddSymbol(Symb.CurrentList, sym);
    }
    Match(_separator);
  }
  std::vector<SymbolRecord*>& pending = Symb.CurrentList->placeholders;
  for (SymbolRecord* p : pending)
    if (p->forwardtype) LineError(Diag.LineCount, "Undefined type in pointer definition (" + p->name + ")");
  pending.clear();
}

namespace {

struct AbsoluteClause {
  SymbolRecord* alias = nullptr;
  bool fixed = false;
  int32_t address = 0;
};

bool StartsConstantExpression(Token t) {
  switch (t) {
    case _integer_constant: case _real_constant: case _string_constant: case _char_constant:
    case _minus: case _plus: case _lparen:
      return true;
    default:
      return false;
  }
}

// ABSOLUTE ( variable | integer-constant-expression ). The variable is
// found through the scopes like any name the routine can see.
AbsoluteClause ReadAbsolute() {
  AbsoluteClause a;
  Match(_absolute);
  SymbolRecord* sym = Scan.current_token == _name ? GetSymbol("_" + Scan.upcase_string) : nullptr;
  bool constant = sym && sym->Symbol == sym_Constant;
  if (Scan.current_token == _name && !constant) {
    GetToken();
    if (!sym || sym->Symbol != sym_Variable) LineError(Diag.LineCount, "Unknown identifier referenced");
    a.alias = sym;
    return a;
  }
  if (!constant && !StartsConstantExpression(Scan.current_token))
    LineError(Diag.LineCount, "Variable or memory address expected");
  pTree e = Expression();
  bool ok = e && e->op == op_ordconst;
  a.address = ok ? e->n : 0;
  DestroyTree(e);
  if (!ok) LineError(Diag.LineCount, "Integer constant expected");
  a.fixed = true;
  return a;
}

int64_t AlignedSize(int64_t z) {
  int64_t a = Sw.AlignData > 0 ? Sw.AlignData : 1;
  if ((z & (a - 1)) == 0) return z;
  return z + a - (z & (a - 1));
}

SymbolRecord* DeclareVariable(const std::string& name, TypeRecord* type, const AbsoluteClause& a) {
  SymbolRecord* v = NewVariable(name, type);
  v->attr = PublicAttr();
  if (a.alias) {
    v->vLevel = a.alias->vLevel;
    v->Offset = a.alias->Offset;
    v->Alias = a.alias;
    v->attr |= attr_placed;
  } else if (a.fixed) {
    v->Offset = a.address;
    v->AbsReference = true;
  } else {
    // The variables of a module (or of a routine's frame) together.
    Symb.StackSize = CheckedDataSize(Symb.StackSize + AlignedSize(GetSize(type)));
    v->Offset = Symb.StackSize;
  }
  AddSymbol(Symb.CurrentList, v);
  return v;
}

}  // namespace

void Var_Declaration() {
  Match(_var);
  while (Scan.current_token == _name) {
    std::vector<std::string> names = GetStringList();
    Match(_colon);
    TypeRecord* type = GetTypeDef("");
    AbsoluteClause a;
    if (Scan.current_token == _absolute) a = ReadAbsolute();
    // Declared before the ";" so that a duplicate is reported on its line.
    std::vector<SymbolRecord*> vars;
    for (const std::string& n : names) vars.push_back(DeclareVariable(n, type, a));
    Match(_separator);
    if (Scan.current_token != _external) continue;
    Match(_external);
    Match(_separator);
    for (SymbolRecord* v : vars) v->attr = static_cast<uint8_t>((v->attr & attr_placed) | attr_extvar);
  }
}

namespace {

// name "=" expression: the folded value decides the kind.
void UntypedConstant(SymbolRecord* sym) {
  Match(_equal);
  pTree e = Expression();
  pTree v = e;
  while (v && v->op == op_type) {
    sym->ConstTyp = v->convtype;
    v = v->left;
  }
  bool ok = v != nullptr;
  // A literal above the signed range stays a Cardinal constant, a comparison
  // a Boolean one, a member an enumeration's.
  if (ok && v->op == op_ordconst && !sym->ConstTyp && v->return_ &&
      (v->return_ == Opt.dwordtyp || v->return_->TypeDef == def_Boolean ||
       v->return_->TypeDef == def_Enumerated))
    sym->ConstTyp = v->return_;
  if (ok) {
    switch (v->op) {
      case op_ordconst: sym->c = const_Ordinal; sym->n = v->n; break;
      case op_charconst:  // a character also where it is used
        sym->c = const_Char;
        sym->x = v->c;
        break;
      case op_stringconst: sym->c = const_String; sym->s = CutName(v->s); break;
      case op_realconst: sym->c = const_Real; sym->d = v->d; break;
      case op_setconst:
        // Only a constructor of constant members; its bitmap is kept whole.
        ok = !v->left && v->cset;
        sym->c = const_Set;
        if (ok) sym->s.assign(reinterpret_cast<const char*>(v->cset->data()), v->cset->size());
        sym->ConstTyp = v->return_;
        break;
      default: ok = false;
    }
  }
  DestroyTree(e);
  if (!ok) LineError(Diag.LineCount, "Error in expression");
  AddSymbol(Symb.CurrentList, sym);
  Match(_separator);
}

// name ":" type "=" value: a variable whose data lies in the pool.
void TypedConstant(SymbolRecord* sym) {
  Match(_colon);
  TypeRecord* type = GetTypeDef("");
  Match(_equal);
  sym->Symbol = sym_Variable;
  sym->TypeDef = type;
  sym->vLevel = Symb.LexLevel;
  sym->VarType = Symb.vt;
  sym->TypedConst = true;
  sym->attr = 0;
  sym->DataLabel = QualifiedName(Scan.ProcName + "$" + sym->name);
  TypedConst_Declaration(type, sym->DataLabel);
  AddSymbol(Symb.CurrentList, sym);
  Match(_separator);
}

}  // namespace

void Const_Declaration() {
  Match(_const);
  while (Scan.current_token == _name) {
    SymbolRecord* sym = NewSymbol();
    sym->name = GetName();
    sym->Symbol = sym_Constant;
    sym->attr = PublicAttr();
    if (Scan.current_token == _equal)
      UntypedConstant(sym);
    else if (Scan.current_token == _colon)
      TypedConstant(sym);
    else
      Expected("=");
  }
}

// ------------------------------------------------------------ typed constants

namespace {

using Entries = std::vector<ConstantRecord*>;

ConstantRecord* NewEntry(ConstType c, int32_t size, const std::string& label) {
  ConstantRecord* e = NewConstant();
  e->c = c;
  e->size = size;
  e->id = label;
  return e;
}

// Zero bytes for fields a record constant leaves out: a few as integer
// entries (sizes 1, 2 and 4 are what the data writer knows), a longer run as
// one empty string part (its length byte and padding are all zeros), so a
// missing large array costs one entry, not one per byte.
void ZeroFill(int32_t bytes, const std::string& label, Entries& out) {
  if (bytes > 8) {
    out.push_back(NewEntry(const_String, bytes - 1, label));
    return;
  }
  for (int32_t size : {4, 2, 1})
    while (bytes >= size) {
      out.push_back(NewEntry(const_Integer, size, label));
      bytes -= size;
    }
}

void ReadTypedValue(TypeRecord* type, const std::string& label, Entries& out);

void OrdinalEntry(TypeRecord* type, const std::string& label, Entries& out) {
  pTree e = Expression();
  int32_t v = 0;
  bool ok = OrdinalValue(SkipCasts(e), v);
  DestroyTree(e);
  if (!ok) LineError(Diag.LineCount, kTypedConstNotConstant);
  ConstantRecord* c = NewEntry(const_Integer, GetSize(type), label);
  c->n = v;
  out.push_back(c);
}

// The text of a string or character constant expression.
std::string ConstantText() {
  pTree e = Expression();
  pTree v = SkipCasts(e);
  bool ok = v && (v->op == op_stringconst || v->op == op_charconst);
  std::string text = !ok ? "" : v->op == op_stringconst ? v->s : std::string(1, v->c);
  DestroyTree(e);
  if (!ok) LineError(Diag.LineCount, kTypedConstNotConstant);
  return text;
}

void StringEntry(TypeRecord* type, const std::string& label, Entries& out) {
  std::string text = ConstantText();
  // The data block holds at most the declared length.
  if (text.size() > type->Length) text.resize(type->Length);
  ConstantRecord* c = NewEntry(const_String, type->Length, label);
  c->s = text;
  out.push_back(c);
}

void RealEntry(TypeRecord* type, const std::string& label, Entries& out) {
  pTree e = Expression();
  double d = 0;
  bool ok = RealValue(SkipCasts(e), d);
  DestroyTree(e);
  if (!ok) LineError(Diag.LineCount, kTypedConstNotConstant);
  ConstantRecord* c = NewEntry(const_Real, GetSize(type), label);
  c->d = d;
  out.push_back(c);
}

// An array of characters given as a string: its characters, then zeros up
// to the array's length; a longer string does not fit.
void CharArrayValue(int32_t count, const std::string& label, Entries& out) {
  std::string text = ConstantText();
  if (static_cast<int32_t>(text.size()) > count)
    LineError(Diag.LineCount, "String length is larger than array of char length");
  text.resize(static_cast<size_t>(count), '\0');
  for (char ch : text) {
    ConstantRecord* c = NewEntry(const_Integer, 1, label);
    c->n = static_cast<uint8_t>(ch);
    out.push_back(c);
  }
}

// "(" value { "," value } ")", or a string for an array of characters
void ArrayValue(TypeRecord* type, const std::string& label, Entries& out) {
  // The array's size was checked at its declaration: the count fits.
  const int32_t count = static_cast<int32_t>(IndexCount(type->Range));
  if (Scan.current_token != _lparen && IsCharType(type->Definition))
    return CharArrayValue(count, label, out);
  Match(_lparen);
  for (int32_t i = 0; i < count; i++) {
    if (i > 0) Match(_comma);
    ReadTypedValue(type->Definition, label, out);
  }
  Match(_rparen);
}

// "(" field ":" value { ";" field ":" value } ")". Fields may come in any
// order and some may be missing: the data block is laid out in field order
// with zeros for the missing ones, so every value lands at its field.
void RecordValue(TypeRecord* type, const std::string& label, Entries& out) {
  struct Part {
    SymbolRecord* field;
    Entries entries;
  };
  std::vector<Part> parts;
  Match(_lparen);
  while (Scan.current_token != _rparen) {
    std::string name = GetName();
    SymbolRecord* f = FindSymbolInList(type->RecordTable, name);
    if (!f || f->Symbol != sym_Variable) LineError(Diag.LineCount, "Record field not found");
    Match(_colon);
    Part p{f, {}};
    ReadTypedValue(f->TypeDef, label, p.entries);
    parts.push_back(std::move(p));
    if (Scan.current_token != _separator) break;
    Match(_separator);
  }
  Match(_rparen);
  std::stable_sort(parts.begin(), parts.end(),
                   [](const Part& a, const Part& b) { return a.field->Offset < b.field->Offset; });
  int32_t at = 0;
  for (Part& p : parts) {
    if (p.field->Offset < at)
      LineError(Diag.LineCount, "Overlapping fields in typed constant (" + p.field->name + ")");
    ZeroFill(p.field->Offset - at, label, out);
    out.insert(out.end(), p.entries.begin(), p.entries.end());
    at = p.field->Offset + GetSize(p.field->TypeDef);
  }
  ZeroFill(type->RecordSize - at, label, out);
}

// A set constructor of constant members: the dwords of its bitmap that the
// set's size holds.
void SetEntry(TypeRecord* type, const std::string& label, Entries& out) {
  pTree e = Expression();
  pTree v = SkipCasts(e);
  bool ok = v && v->op == op_setconst && !v->left && v->cset;
  SetBits bits{};
  if (ok) bits = *v->cset;
  DestroyTree(e);
  if (!ok) LineError(Diag.LineCount, kTypedConstNotConstant);
  for (int32_t at = 0; at < GetSize(type); at += 4) {
    ConstantRecord* c = NewEntry(const_Integer, 4, label);
    c->n = static_cast<int32_t>(bits[at] | bits[at + 1] << 8 | bits[at + 2] << 16 |
                                static_cast<uint32_t>(bits[at + 3]) << 24);
    out.push_back(c);
  }
}

void ReadTypedValue(TypeRecord* type, const std::string& label, Entries& out) {
  if (!type) LineError(Diag.LineCount, "Invalid typed constant");
  switch (type->TypeDef) {
    case def_Enumerated: case def_Boolean: case def_SubRange: case def_Pointer:
      return OrdinalEntry(type, label, out);
    case def_String: return StringEntry(type, label, out);
    case def_Real: return RealEntry(type, label, out);
    case def_Array: return ArrayValue(type, label, out);
    case def_Record: return RecordValue(type, label, out);
    case def_Set: return SetEntry(type, label, out);
    default: LineError(Diag.LineCount, "Invalid typed constant");
  }
}

}  // namespace

void TypedConst_Declaration(TypeRecord* type, const std::string& label) {
  Entries entries;
  ReadTypedValue(type, label, entries);
  for (ConstantRecord* c : entries) AddConstant(Symb.ConstantTable, c, false);
}

void Label_Declaration() {
  Match(_label_);
  do {
    for (const std::string& l : GetLabelList()) {
      SymbolRecord* sym = NewSymbol();
      sym->name = QualifiedName(Scan.ProcName + l);
      sym->Symbol = sym_Label;
      sym->attr = PublicAttr();
      AddSymbol(Symb.CurrentList, sym);
    }
    Match(_separator);
  } while (MaybeLabel(Scan.current_token));
}

// ------------------------------------------------------------ routine headings

RoutineHeading BeginRoutine(bool headingOnly) {
  RoutineHeading h;
  Symb.LexLevel++;
  h.savedVt = Symb.vt;
  h.savedStack = Symb.StackSize;
  SymbolRecord* sym = NewSymbol();
  sym->attr = PublicAttr();
  sym->pLevel = static_cast<uint8_t>(Symb.LexLevel);
  Symb.StackSize = 0;
  ReadRoutineKeyword(sym);

  h.savedProcName = Scan.ProcName;
  h.written = Scan.current_string;
  // The symbol is found by its own name; the qualified name (the outer
  // routines' names in front) keeps nested labels and assembler names apart.
  const std::string own = GetName();
  Scan.ProcName += own;
  SymbolRecord* method = headingOnly ? nullptr : CheckForMethod(own, &h.methodTable);
  sym->name = own;

  if (Scan.current_token == _lparen) {
    sym->ParamSize = DoParameterList(sym);
  } else {
    sym->ParamSize = Symb.LexLevel >= 2 ? 4 : 0;
    sym->OverLoadedName = QualifiedName(Scan.ProcName + "$");
  }
  // The body belongs to the overload whose parameters it repeats.
  if (method) method = MatchingOverload(method, sym->OverLoadedName);
  // A method body finds Self at [ebp + 8]: its parameters lie 4 bytes
  // further up (ParamSize stays without Self; the generator adds it).
  if (method && sym->Parameter) ShiftParameterOffsets(sym, 4);
  if (sym->Symbol == sym_Func) {
    Match(_colon);
    sym->ReturnType = GetTypeDef("");
    if (sym->ReturnType && sym->ReturnType->TypeDef == def_String)
      sym->ParamSize += 4;  // the caller passes the result's address
    else
      sym->LocalSize = GetSize(sym->ReturnType);
  }
  Match(_separator);
  // FORWARD ";": a heading now, completed by a later body of the same block.
  h.forward = !headingOnly && !method && Scan.current_token == _name && Scan.upcase_string == "FORWARD";
  const int32_t forwardLine = Diag.TokenLine;
  if (h.forward) {
    GetToken();
    Match(_separator);
  }

  if (headingOnly && Decl.objectType) {
    // A method's assembler name carries its object's name from the start,
    // as its VMT slot does, so calls compiled before the body use it too.
    sym->ownerObject = Decl.objectType;
    sym->OverLoadedName = QualifiedName(Decl.objectName + sym->OverLoadedName);
  }
  if (method) sym->ownerObject = method->ownerObject;
  sym = ResolveDeclaration(sym, headingOnly || h.forward);
  if (h.forward) {
    sym->prop |= prop_heading;
    sym->headingLine = forwardLine;
    Decl.forwards.push_back(sym);
  } else if (headingOnly) {
    sym->prop |= prop_heading;
    sym->attr |= attr_public;
  } else {
    sym->prop &= static_cast<uint8_t>(~prop_heading);
    if (method) method->prop &= static_cast<uint8_t>(~prop_heading);  // its VMT slot has a body now
  }
  // A method's body is found by the type's name above; from here on it goes
  // by the method's names: its code, its result and the names below.
  if (method) {
    sym->name = method->name;
    sym->OverLoadedName = method->OverLoadedName;
  }
  h.sym = sym;
  h.method = method;
  // Inside the body, labels, local typed constants and nested routines are
  // named after the routine's own assembler name: unlike the joined
  // routine names, it tells overloads and same-named methods apart.
  Scan.ProcName = sym->OverLoadedName;
  return h;
}

void EndRoutine(const RoutineHeading& h) {
  RemoveList(h.sym->Parameter);
  Scan.ProcName = h.savedProcName;
  Symb.LexLevel--;
  Symb.vt = h.savedVt;
  Symb.StackSize = h.savedStack;
  RemoveList(h.methodTable);
}


int32_t DoParameterList(SymbolRecord* routine) {
  std::string asmName = Scan.ProcName + "$";
  CreateSymbolList(routine->Parameter);
  Match(_lparen);
  int32_t offset = Symb.LexLevel >= 2 ? 12 : 8;  // 8..11 of a nested frame: the outer frame link
  while (true) {
    ParameterGroup(routine, offset, asmName);
    if (Scan.current_token != _separator) break;
    Match(_separator);
  }
  AddList(routine->Parameter);
  Match(_rparen);
  routine->OverLoadedName = QualifiedName(asmName);
  return offset - 8;
}

SymbolRecord* CheckForMethod(const std::string& name, SymbolList** table) {
  if (table) *table = nullptr;
  if (Scan.current_token != _period) return nullptr;
  Match(_period);
  SymbolRecord* type = GetSymbol(name);
  if (!type || type->Symbol != sym_Type || !type->TypeDef || type->TypeDef->TypeDef != def_Object)
    LineError(Diag.LineCount, "Object type expected");
  SymbolList* fields = type->TypeDef->RecordTable;
  SymbolRecord* method = GetSymbolFromList(fields, GetName());
  if (!method || (method->Symbol != sym_Proc && method->Symbol != sym_Func))
    LineError(Diag.LineCount, "Method identifier expected");
  AddList(fields);
  if (table) *table = fields;
  return method;
}

}  // namespace zyk
