// Symbol table and types: scope chain, symbol lists with their name index,
// sizes and kinds of types, and the literal pool.
#include "ZYK_symb.h"

#include <cctype>

#include "ZYK_err.h"

namespace zyk {

// Holds the tables of a compilation: the chain of open scopes, the symbol lists they point to,
// type descriptors and the pool of constants. Records come from the pools in Symb, while lists and
// the chain link them by plain pointers, so freeing a record means unlinking it first. A
// declaration enters through AddSymbol, which tests for duplicates and hands over to AppendSymbol;
// a name is found by GetSymbol, which asks each list from the innermost scope outwards. Long lists
// also carry a name index that appending and removing must keep in step with the links. Sizes are
// worked out recursively from the type descriptors and checked in 64 bits.
SymbState Symb;

namespace {
// Lists shorter than this are searched from the rear; longer ones get a
// name index so that a program with tens of thousands of globals stays linear.
constexpr int32_t kIndexThreshold = 12;

// Walks from the oldest symbol to the newest, so each slot ends at the newest symbol of its name.
// A new slot starts as null, which ends the olderSameName chain at the oldest one.
void BuildIndex(SymbolList* l) {
  l->index = std::make_unique<std::unordered_map<std::string, SymbolRecord*>>();
  for (SymbolRecord* s = l->First; s; s = s->next) {
    auto& slot = (*l->index)[s->name];
    s->olderSameName = slot;
    slot = s;
  }
}

// Only the overloads that follow `s` in its chain are marked with it; those before it are not
// reached from here.
void MarkReferenced(SymbolRecord* s) {
  s->attr |= attr_referenced;
  if (s->Symbol != sym_Proc && s->Symbol != sym_Func) return;
  for (SymbolRecord* o = s->NextOverloaded; o; o = o->NextOverloaded) o->attr |= attr_referenced;
}

// A symbol whose kind records a storage class and level (variables, types,
// labels, registers) is a duplicate when both match the current ones.
// Constants, routines and units have no storage class: they are compared by
// the level at which they were added, so any redeclaration in the same list
// at the same level is caught. A used unit's global symbol is one only
// where the new symbol cannot hide it (HidesOtherModule): the units form
// an outer scope that the module's own declarations hide.
bool IsDuplicate(const SymbolRecord* old, const SymbolRecord* sym) {
  // The kind and level tests below apply only to symbols of this module, so another module's
  // symbol has to be settled first.
  if (OfOtherModule(old)) return !HidesOtherModule(old, sym);
  switch (old->Symbol) {
    case sym_Constant:
    case sym_Proc:
    case sym_Func:
    case sym_Unit:
    case sym_Object:
      return old->declLevel == Symb.LexLevel;
    default:
      return old->VarType == Symb.vt && old->vLevel == Symb.LexLevel;
  }
}
}  // namespace

uint8_t PublicAttr() { return Symb.makesymbolspublic ? attr_public : 0; }

void ResetSymbolTable() {
  Symb.FirstList = Symb.LastList = nullptr;
  Symb.CurrentList = Symb.GlobalList = nullptr;
  Symb.ConstantTable = ConstantList{};
  Symb.ConstantCount = 0;
  Symb.LabelCount = 0;
  Symb.UnitCount = 0;
  Symb.vt = var_Global;
  Symb.StackSize = 0;
  Symb.LexLevel = 0;
  Symb.makesymbolspublic = false;
  // The pools own the records, so from here on a pointer still held to a symbol, type, list, scope
  // node or constant is dangling.
  Symb.symbols.Clear();
  Symb.types.Clear();
  Symb.lists.Clear();
  Symb.scopes.Clear();
  Symb.constants.Clear();
}

std::string CutName(const std::string& text) {
  return text.size() > kMaxNameLength ? text.substr(0, kMaxNameLength) : text;
}

std::string QualifiedName(const std::string& text) {
  if (text.size() <= kMaxNameLength) return text;
  uint64_t h = 14695981039346656037ull;  // FNV-1a
  for (unsigned char c : text) h = (h ^ c) * 1099511628211ull;
  static const char kHex[] = "0123456789ABCDEF";
  // 47 characters, the tilde and 16 digits make exactly 64, so cutting or qualifying the result
  // again leaves it unchanged.
  std::string name = text.substr(0, kMaxNameLength - 17) + "~";
  // Runs from the top four bits to the lowest and keeps leading zeros, so the hash part has a
  // fixed width.
  for (int shift = 60; shift >= 0; shift -= 4) name += kHex[(h >> shift) & 15];
  return name;
}

std::string StoredName(const std::string& identifier) {
  std::string s = "_";
  // toupper is undefined for negative values, hence the cast for characters above 127. The leading
  // underscore counts towards the limit, so identifiers that agree in their first 63 characters
  // get the same stored name.
  for (char ch : identifier) s += static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  return CutName(s);
}

// ---------------------------------------------------------------- scopes

void CreateMainList() {
  Symb.FirstList = nullptr;
  Symb.LastList = nullptr;
}

// Makes `list` the innermost scope. Nothing stops a list from being entered twice; each entry gets
// its own node, and RemoveList takes out one at a time.
void AddList(SymbolList* list) {
  tSymbols* node = Symb.scopes.New();
  node->list = list;
  node->prev = Symb.LastList;
  if (Symb.LastList)
    Symb.LastList->next = node;
  else
    Symb.FirstList = node;
  Symb.LastList = node;
}

tSymbols* GetList(SymbolList* list) {
  tSymbols* node = Symb.FirstList;
  if (!node) return nullptr;
  while (node->list != list && node->next) node = node->next;
  return node;
}

void RemoveList(SymbolList* list) {
  if (!list) return;
  tSymbols* node = GetList(list);
  // GetList answers the last node when the list is not in the chain;
  // unlinking that would drop an unrelated scope.
  if (!node || node->list != list) return;
  if (node->prev)
    node->prev->next = node->next;
  else
    Symb.FirstList = node->next;
  if (node->next)
    node->next->prev = node->prev;
  else
    Symb.LastList = node->prev;
  // Only the chain node goes; the list and its symbols live on until DestroySymbolList.
  Symb.scopes.Free(node);
}

// ---------------------------------------------------------------- lists

void CreateSymbolList(SymbolList*& list) { list = Symb.lists.New(); }

// Frees the list with its symbols, but not the type descriptors they refer to, which may be
// shared. The caller's pointer is set to null; other copies of it are left dangling.
void DestroySymbolList(SymbolList*& list) {
  if (!list) return;
  // A list still in the scope chain must not leave a dangling node.
  while (true) {
    tSymbols* node = GetList(list);
    if (!node || node->list != list) break;
    RemoveList(list);
  }
  SymbolRecord* s = list->Rear;
  while (s) {
    // Read before the symbol is freed, since Free destroys the record that holds the link.
    SymbolRecord* p = s->prev;
    Symb.symbols.Free(s);
    s = p;
  }
  if (Symb.CurrentList == list) Symb.CurrentList = nullptr;
  Symb.lists.Free(list);
  list = nullptr;
}

void RemoveLastSymbol(SymbolList*& list) {
  if (!list || !list->Rear) return;
  SymbolRecord* s = list->Rear;
  if (list->index) {
    auto it = list->index->find(s->name);
    // The index may only be changed while it points to the symbol being removed. With X, Y, X in
    // the list, removing the last X puts the first X back in the slot; removing Y erases its
    // entry.
    if (it != list->index->end() && it->second == s) {
      if (s->olderSameName)
        it->second = s->olderSameName;
      else
        list->index->erase(it);
    }
  }
  list->Rear = s->prev;
  if (list->Rear)
    list->Rear->next = nullptr;
  else
    list->First = nullptr;
  list->count--;
  Symb.symbols.Free(s);
}

SymbolRecord* NewSymbol() { return Symb.symbols.New(); }
TypeRecord* NewType() { return Symb.types.New(); }

// Links `sym` in as the newest symbol. The name must be final by now, because the index files the
// symbol under it and a later change would make it unfindable there.
void AppendSymbol(SymbolList* list, SymbolRecord* sym) {
  sym->next = nullptr;
  sym->prev = list->Rear;
  if (list->Rear)
    list->Rear->next = sym;
  else
    list->First = sym;
  list->Rear = sym;
  sym->declLevel = Symb.LexLevel;
  // An owner set beforehand is kept, so a symbol can be added on behalf of another unit. In a
  // program ownUnit is null and so the owner stays null.
  if (list == Symb.GlobalList && !sym->ownerUnit) sym->ownerUnit = FileSym.ownUnit;
  list->count++;
  if (list->index) {
    auto& slot = (*list->index)[sym->name];
    sym->olderSameName = slot;
    // Taking over the slot makes the new symbol hide older ones of its name, just as the search
    // from the rear does in a short list.
    slot = sym;
  } else if (list->count >= kIndexThreshold) {
    // Happens on the twelfth symbol, which is already linked and counted, so the index covers it
    // too. The index is then kept even if the list shrinks again.
    BuildIndex(list);
  }
}

void AddSymbol(SymbolList* list, SymbolRecord* sym) {
  // Only the newest symbol of the name in this list is tested. If it is no duplicate, both stay in
  // the list and the new one hides it. The lookup also marks the old symbol as referenced.
  SymbolRecord* old = GetSymbolFromList(list, sym->name);
  if (old && IsDuplicate(old, sym)) LineError(Diag.LineCount, "Duplicate identifier (" + sym->name + ")");
  AppendSymbol(list, sym);
}

// The newest symbol of a name wins on both paths, so a list behaves the same before and after it
// gets its index.
SymbolRecord* FindSymbolInList(SymbolList* list, const std::string& name) {
  if (!list || !list->Rear) return nullptr;
  if (list->index) {
    auto it = list->index->find(name);
    return it == list->index->end() ? nullptr : it->second;
  }
  for (SymbolRecord* s = list->Rear; s; s = s->prev)
    if (s->name == name) return s;
  return nullptr;
}

SymbolRecord* GetSymbolFromList(SymbolList* list, const std::string& name) {
  SymbolRecord* s = FindSymbolInList(list, name);
  if (s) MarkReferenced(s);
  return s;
}

// The first hit ends the search, so only the visible symbol is marked referenced and the hidden
// ones further out are not.
SymbolRecord* GetSymbol(const std::string& name) {
  for (tSymbols* node = Symb.LastList; node; node = node->prev)
    if (SymbolRecord* s = GetSymbolFromList(node->list, name)) return s;
  return nullptr;
}

namespace {
// A function whose ReturnType is still null does not count, so callers of the lookups below can
// rely on the result type being there.
bool IsFunction(const SymbolRecord* s) { return s->Symbol == sym_Func && s->ReturnType; }

// The function whose outermost own scope is `list`, if one is being read.
SymbolRecord* FunctionOfScope(const SymbolList* list) {
  for (const RoutineBody& b : Symb.bodies)
    if (b.scope == list && IsFunction(b.routine)) return b.routine;
  return nullptr;
}
}  // namespace

SymbolRecord* FunctionBeingRead(const SymbolRecord* routine) {
  for (auto b = Symb.bodies.rbegin(); b != Symb.bodies.rend(); ++b) {
    const SymbolRecord* f = b->routine;
    // Compared by name and object rather than by pointer, so another record of the same name, such
    // as an overload, also finds the body being read.
    if (f->name == routine->name && f->ownerObject == routine->ownerObject && IsFunction(f)) return b->routine;
  }
  return nullptr;
}

SymbolRecord* ImplicitResultOwner() {
  for (tSymbols* node = Symb.LastList; node; node = node->prev) {
    // Tested before the function of the same scope, so a Result declared among its own parameters
    // hides the implicit one as well. FindSymbolInList is used so that merely asking marks nothing
    // referenced.
    if (FindSymbolInList(node->list, "_RESULT")) return nullptr;
    if (SymbolRecord* f = FunctionOfScope(node->list)) return f;
  }
  return nullptr;
}

// ---------------------------------------------------------------- units' parts

bool OfOtherModule(const SymbolRecord* s) { return s->fromUnit || (s->ownerUnit && s->ownerUnit != FileSym.ownUnit); }

// The names of variables are not compared here, so the caller must pass two symbols of one name.
// An alias or a variable at a fixed address never matches. For routines one common assembler name
// anywhere in the two overload chains is enough.
bool SameLabel(const SymbolRecord* a, const SymbolRecord* b) {
  if (a->Symbol == sym_Variable && b->Symbol == sym_Variable)
    return a->VarType == var_Global && b->VarType == var_Global && a->TypedConst == b->TypedConst &&
           !a->Alias && !b->Alias && !a->AbsReference && !b->AbsReference;
  bool routines = (a->Symbol == sym_Proc || a->Symbol == sym_Func) && (b->Symbol == sym_Proc || b->Symbol == sym_Func);
  for (const SymbolRecord* x = a; routines && x; x = x->NextOverloaded)
    for (const SymbolRecord* y = b; y; y = y->NextOverloaded)
      if (x->OverLoadedName == y->OverLoadedName) return true;
  return false;
}

// A program's own labels stay inside its module; a unit's public ones would
// be defined twice.
bool HidesOtherModule(const SymbolRecord* old, const SymbolRecord* sym) {
  // In a program ownUnit is null, so its declarations may hide any other module's symbol.
  return OfOtherModule(old) && !(FileSym.ownUnit && SameLabel(old, sym));
}

void OpenUnitPart(SymbolRecord* unit) {
  FileSym.ownUnit = unit;
  // Reaches only the symbols in front of `unit` that have no owner yet. Those added later get
  // theirs in AppendSymbol, through ownUnit.
  for (SymbolRecord* s = Symb.GlobalList->First; s && s != unit; s = s->next)
    if (!s->ownerUnit) s->ownerUnit = unit;
}

void CloseUnitPart(SymbolRecord* unit) {
  unit->partSize = 0;
  // Counts everything up to the end of the global list, so this has to run before any symbol
  // outside the unit's part is appended.
  for (SymbolRecord* s = unit->next; s; s = s->next) unit->partSize++;
}

// `unit` is null when the program's own name matched. After a false result it may still point to a
// symbol of another kind, so use it only when the answer is true.
bool IsModuleName(const std::string& identifier, SymbolRecord*& unit) {
  unit = nullptr;
  if (!FileSym.programName.empty() && identifier == FileSym.programName) return true;
  // Units are stored without the underscore, so "_ABC" is looked up as "ABC". The length test
  // keeps substr from throwing on an empty name.
  unit = identifier.size() > 1 ? GetSymbol(identifier.substr(1)) : nullptr;
  return unit && unit->Symbol == sym_Unit;
}

SymbolRecord* GetModuleSymbol(SymbolRecord* unit, const std::string& name) {
  SymbolList* l = Symb.GlobalList;
  if (!l) return nullptr;
  // Newest first: the index's chain of one name, or the whole short list.
  SymbolRecord* s = FindSymbolInList(l, name);
  while (s && s->ownerUnit != unit) {
    if (l->index) {
      // The olderSameName links are filled in only when a list has an index; a short list has to
      // be walked by name instead.
      s = s->olderSameName;
      continue;
    }
    do s = s->prev;
    while (s && s->name != name);
  }
  // Reached only when the global list has no match, so an interface declaration is preferred to
  // one in the implementation part.
  if (!s && unit && unit == FileSym.ownUnit) s = FindSymbolInList(FileSym.implementationList, name);
  if (s) MarkReferenced(s);
  return s;
}

// ---------------------------------------------------------------- types

namespace {
int32_t SubRangeSize(StandardType t) {
  switch (t) {
    case s8bit: case u8bit: case uchar: return 1;
    case s16bit: case u16bit: return 2;
    case s32bit: case u32bit: return 4;
    default: return 0;
  }
}

int32_t RealSize(StandardType t) {
  switch (t) {
    case f32bit: return 4;
    case f64bit: return 8;
    case f80bit: return 10;
    default: return 0;
  }
}

// A typed file has the untyped file's layout (its record size in dword 2):
// it takes room like any other variable.
int32_t FileSize(FileType t) {
  switch (t) {
    case file_Text: return 512;
    default: return 256;
  }
}

int32_t ArraySize(TypeRecord* t) {
  // An open array has no size of its own here and counts as 0, as does an index range without
  // values.
  if (!t->Range) return 0;
  const int64_t count = IndexCount(t->Range);
  if (count <= 0) return 0;
  // For 3 rows of 10 two-byte elements the inner call gives 20 and this one 60. At most 2^32
  // values times 0x7FFFFFFF bytes stays below 2^63, so the product cannot overflow before it is
  // checked.
  return CheckedDataSize(count * GetSize(t->Definition));
}
}  // namespace

int32_t CheckedDataSize(int64_t size) {
  if (size < 0 || size > kMaxDataSize) LineError(Diag.LineCount, "Data too large");
  return static_cast<int32_t>(size);
}

int32_t GetSize(TypeRecord* t) {
  // The switch reads `t` at once, so this counts on LineError not returning; the default case does
  // the same.
  if (!t) LineError(Diag.LineCount, "GetSize: error determining type");
  switch (t->TypeDef) {
    case def_SubRange: return SubRangeSize(t->SubRangeTyp);
    case def_Boolean: return 1;
    case def_Enumerated:
    case def_Pointer: return 4;
    // One byte more than the declared length: a string of length 255 takes 256.
    case def_String: return t->Length + 1;
    case def_Array: return ArraySize(t);
    case def_Record:
    case def_Object: return t->RecordSize;
    case def_Real: return RealSize(t->FP_Type);
    case def_File: return FileSize(t->FileTyp);
    case def_Set: return t->SetSize;
    case def_Procedure: return 4;
    default: LineError(Diag.LineCount, "GetSize: error determining type");
  }
}

TypeDefinition GetType(TypeRecord* t) {
  if (!t) Error("[GetType] -> Cannot determine variable type");
  switch (t->TypeDef) {
    case def_SubRange: case def_Enumerated: case def_Real: case def_File:
    case def_String: case def_Pointer: case def_Record:
      return t->TypeDef;
    // Peels off every dimension down to the element type, so an array of array of strings answers
    // def_String. KindOf, by contrast, answers def_Array.
    case def_Array: return GetType(t->Definition);
    default: Error("[GetType] -> Cannot determine variable type");
  }
}

int32_t ParameterCount(SymbolRecord* routine) { return routine->Parameter ? routine->Parameter->count : 0; }

TypeDefinition KindOf(TypeRecord* t) { return t ? t->TypeDef : def_Empty; }
int32_t SizeOf(TypeRecord* t) { return t ? GetSize(t) : 4; }
bool IsReal(TypeRecord* t) { return KindOf(t) == def_Real; }
bool IsString(TypeRecord* t) { return KindOf(t) == def_String; }
bool IsCharType(TypeRecord* t) { return KindOf(t) == def_SubRange && t->SubRangeTyp == uchar; }
bool IsIntegerType(TypeRecord* t) { return KindOf(t) == def_SubRange && t->SubRangeTyp != uchar; }
bool IsCharArray(TypeRecord* t) { return KindOf(t) == def_Array && IsCharType(t->Definition); }

int64_t IndexCount(const TypeRecord* range) {
  switch (range->TypeDef) {
    case def_SubRange:
    // Widened before subtracting: the full 32-bit range has 4294967296 values, which no int32_t
    // holds. Reversed bounds such as 5..3 give -1, so callers must expect results below 1.
    case def_Boolean: return int64_t{range->UpperLimit} - range->LowerLimit + 1;
    case def_Enumerated: return int64_t{LastMember(range)} + 1;
    default: return 0;
  }
}

bool IsOpenArray(const TypeRecord* t) { return t && t->TypeDef == def_Array && !t->Range; }

bool PassedByAddress(const SymbolRecord* v) {
  return v->VarType == var_ParmVar || v->VarType == var_ParmConst ||
         (v->VarType == var_ParmValue && IsOpenArray(v->TypeDef));
}

void ShiftParameterOffsets(SymbolRecord* routine, int32_t by) {
  if (!routine->Parameter) return;
  for (SymbolRecord* p = routine->Parameter->First; p; p = p->next) {
    p->Offset += by;
    // The hidden last index is in no list, so the loop would not reach it by itself.
    if (p->highBound) p->highBound->Offset += by;
  }
}

// `array` must be an array type and not null. Arrays indexed by characters, Booleans or
// enumerations answer false even where their first index is 0.
bool IsZeroBased(TypeRecord* array) {
  if (IsOpenArray(array)) return true;
  const TypeRecord* range = array->Range;
  return range->TypeDef == def_SubRange && range->SubRangeTyp != uchar && range->LowerLimit == 0;
}
bool IsSignedType(TypeRecord* t) {
  TypeDefinition k = KindOf(t);
  // SubRangeTyp starts as s8bit in every descriptor, so without this test a real or a record would
  // pass for signed.
  if (k != def_SubRange && k != def_Boolean) return false;
  return t->SubRangeTyp == s8bit || t->SubRangeTyp == s16bit || t->SubRangeTyp == s32bit;
}

// Follows the chain to its end: three members numbered 0, 1 and 2 give 2. A null type gives 0.
int32_t LastMember(const TypeRecord* enumeration) {
  int32_t n = 0;
  for (const TypeRecord* m = enumeration; m; m = m->Definition) n = m->Number;
  return n;
}

void OrdinalBounds(const TypeRecord* t, int32_t& lo, int32_t& hi) {
  lo = hi = 0;
  if (!t) return;
  if (t->TypeDef == def_Enumerated) {
    hi = LastMember(t);
    return;
  }
  lo = t->LowerLimit;
  hi = t->UpperLimit;
}

// ---------------------------------------------------------------- literal pool

void CreateConstantList(ConstantList& l) { l = ConstantList{}; }

ConstantRecord* NewConstant() { return Symb.constants.New(); }

// Only literals are shared: the data of a typed constant is a variable and
// must not become the storage of an unrelated string literal.
ConstantRecord* GetConstant(ConstantList& l, const std::string& text) {
  auto it = l.strings.find(text);
  return it == l.strings.end() ? nullptr : it->second;
}

// Returns the label under which the data can be reached. When an equal literal exists, `con` is
// not linked in and the caller must use the returned label instead of the record.
std::string AddConstant(ConstantList& l, ConstantRecord* con, bool dup) {
  if (con->c == const_String && dup) {
    ConstantRecord* same = GetConstant(l, con->s);
    if (same && !same->id.empty()) return same->id;
  }
  con->next = nullptr;
  con->prev = l.rear;
  if (l.rear)
    l.rear->next = con;
  else
    l.first = con;
  l.rear = con;
  // Entries that bring their own label are counted too, so the numbers can have gaps: after one
  // labelled entry the first literal becomes "C2".
  Symb.ConstantCount++;
  if (con->id.empty()) {
    con->id = "C" + std::to_string(Symb.ConstantCount);
    con->literal = true;
    // Done even when `dup` is false: the entry itself is not merged, but later equal strings may
    // share it.
    if (con->c == const_String) l.strings[con->s] = con;
  }
  return con->id;
}

void AddIntegerConst(ConstantList&, const std::string& label, int32_t value, int32_t size) {
  ConstantRecord* con = NewConstant();
  con->c = const_Integer;
  con->n = value;
  con->size = size;
  // A label set beforehand keeps AddConstant from numbering the entry or treating it as a
  // shareable literal. Repeated calls with one label add the parts of one data object in the order
  // of the calls.
  con->id = label;
  AddConstant(Symb.ConstantTable, con, false);
}

void AddVirtualProcConst(ConstantList&, const std::string& label, const std::string& routine) {
  ConstantRecord* con = NewConstant();
  con->c = const_VMT;
  con->size = 4;
  // Holds a routine name, not string data; as the kind is const_VMT, it never enters the index of
  // shared strings.
  con->s = routine;
  con->id = label;
  AddConstant(Symb.ConstantTable, con, false);
}

// Counts up before answering, so the first label after a reset is 1 and 0 is never handed out.
int32_t NextLabelNumber() { return ++Symb.LabelCount; }

}  // namespace zyk
