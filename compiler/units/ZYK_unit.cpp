// Unit files: numbering the records a unit exports, their byte images, the
// checks that keep a damaged file from reaching the compiler, and where the
// units of a compilation live on disk (for the batch file).
#include "ZYK_unit.h"

#include <algorithm>
#include <cstring>

#include "ZYK_asml.h"
#include "ZYK_err.h"
#include "ZYK_host.h"
#include "ZYK_rle.h"
#include "ZYK_scan.h"

namespace zyk {

UnitState Unit;

namespace {

constexpr size_t kUnitNameMax = 8;

// Offsets of the symbol image.
enum SymbolImage : size_t {
  symName = 0, symNext = 65, symPrev = 69, symAttr = 73, symKind = 74,
  // sym_Constant
  conType = 75, conKind = 79, conValue = 80,
  // sym_Variable, sym_Type, sym_Reg
  varType = 75, varOffset = 79, varLevel = 83, varClass = 87, varAbs = 88, varAlias = 89,
  varTyped = 93, varForward = 94, varReg = 95,
  // sym_Proc, sym_Func
  procAsmName = 75, procNextOverloaded = 140, procParameter = 144, procLocalSize = 148,
  procParamSize = 152, procReturnType = 156, procLevel = 160, procProp = 161, procInlineFirst = 162,
  procInlineRear = 166, procInternal = 170, procVirtualIndex = 171,
  // sym_Unit
  unitLoaded = 75, unitName = 76, unitInitRank = 85, unitPartSize = 89,
};

// Offsets of the type image after the kind byte at 0.
enum TypeImage : size_t {
  arrLength = 1, arrRange = 2, arrDefinition = 6, arrOpen = 10,
  recSize = 1, recTable = 5, recChildOf = 9,
  fileKind = 1, fileComponent = 2,
  ptrTo = 1,
  procSignature = 1,
  subLower = 1, subUpper = 5, subKind = 9, subBase = 10,
  strLength = 1,
  realLower = 1, realUpper = 9, realKind = 17,
  enumNumber = 1, enumNext = 6, enumMember = 10,
  setOf = 1, setSize = 5,
};

// ------------------------------------------------------------ byte images

void Put16(uint8_t* p, size_t at, uint16_t v) {
  p[at] = static_cast<uint8_t>(v);
  p[at + 1] = static_cast<uint8_t>(v >> 8);
}

void Put32(uint8_t* p, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

void PutDouble(uint8_t* p, size_t at, double d) {
  uint64_t bits;
  std::memcpy(&bits, &d, sizeof bits);
  for (int i = 0; i < 8; ++i) p[at + i] = static_cast<uint8_t>(bits >> (8 * i));
}

// A length byte and `max` character bytes; longer text is cut.
void PutString(uint8_t* p, size_t at, const std::string& s, size_t max) {
  size_t n = std::min(s.size(), max);
  p[at] = static_cast<uint8_t>(n);
  std::memcpy(p + at + 1, s.data(), n);
}

uint16_t Get16(const uint8_t* p, size_t at) { return static_cast<uint16_t>(p[at] | p[at + 1] << 8); }

uint32_t Get32(const uint8_t* p, size_t at) {
  uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(p[at + i]) << (8 * i);
  return v;
}

double GetDouble(const uint8_t* p, size_t at) {
  uint64_t bits = 0;
  for (int i = 0; i < 8; ++i) bits |= static_cast<uint64_t>(p[at + i]) << (8 * i);
  double d;
  std::memcpy(&d, &bits, sizeof d);
  return d;
}

[[noreturn]] void Damaged() { Error("Unit file " + Unit.name + " is damaged or truncated"); }

std::string GetString(const uint8_t* p, size_t at, size_t max) {
  size_t n = p[at];
  if (n > max) Damaged();
  return std::string(reinterpret_cast<const char*>(p + at + 1), n);
}

bool GetBool(const uint8_t* p, size_t at) {
  if (p[at] > 1) Damaged();
  return p[at] == 1;
}

// An enumeration value stored in one byte; `last` is its highest member.
template <class E>
E GetEnum(const uint8_t* p, size_t at, E last) {
  if (p[at] > static_cast<uint8_t>(last)) Damaged();
  return static_cast<E>(p[at]);
}

bool IsRoutine(const SymbolRecord& s) { return s.Symbol == sym_Proc || s.Symbol == sym_Func; }
bool HasInlineList(const SymbolRecord& s) { return IsRoutine(s) && (s.prop & prop_inline) != 0; }

[[noreturn]] void TooLarge(const std::string& what) {
  Error("Unit file " + Unit.name + ": too many " + what + " (at most 65535)");
}

// ------------------------------------------------------------ numbering

// One step of the depth-first walk: a symbol or a type still to number.
struct Reach {
  SymbolRecord* sym;
  TypeRecord* type;
};

void ListMembers(SymbolList* list, std::vector<Reach>& out) {
  if (!list) return;
  for (SymbolRecord* s = list->First; s; s = s->next) out.push_back({s, nullptr});
}

// What a symbol reaches, in the order it is numbered. Alias and the
// register's type are numbered too, so that they survive the file.
std::vector<Reach> Reached(SymbolRecord* s) {
  std::vector<Reach> r;
  switch (s->Symbol) {
    case sym_Constant: r.push_back({nullptr, s->ConstTyp}); break;
    case sym_Variable:
    case sym_Type:
      r.push_back({nullptr, s->TypeDef});
      r.push_back({s->Alias, nullptr});
      break;
    case sym_Reg: r.push_back({nullptr, s->TypeDef}); break;
    case sym_Proc:
    case sym_Func:
      ListMembers(s->Parameter, r);
      r.push_back({s->NextOverloaded, nullptr});
      r.push_back({nullptr, s->ReturnType});
      break;
    default: break;
  }
  return r;
}

// What a type reaches. Enumerations, sets and objects keep their links
// too (numbered like the others) so that they can be read back.
std::vector<Reach> Reached(TypeRecord* t) {
  std::vector<Reach> r;
  switch (t->TypeDef) {
    case def_Array:
      r.push_back({nullptr, t->Range});
      r.push_back({nullptr, t->Definition});
      break;
    case def_Record:
    case def_Object:
      ListMembers(t->RecordTable, r);
      r.push_back({nullptr, t->ChildOf});
      break;
    case def_File: r.push_back({nullptr, t->FileTypeRec}); break;
    case def_Pointer: r.push_back({t->PointerTo, nullptr}); break;
    case def_Procedure: r.push_back({t->Signature, nullptr}); break;
    case def_Empty:
    case def_Enumerated:
      r.push_back({t->Member, nullptr});
      r.push_back({nullptr, t->Definition});
      break;
    case def_Set: r.push_back({nullptr, t->SetOf}); break;
    case def_SubRange: r.push_back({nullptr, t->Definition}); break;
    default: break;
  }
  return r;
}

// Numbers `from` and everything it reaches, depth-first in the order things
// are first reached. An explicit stack: enumeration chains can be long.
void NumberReach(Reach from) {
  std::vector<Reach> stack = {from};
  while (!stack.empty()) {
    Reach at = stack.back();
    stack.pop_back();
    std::vector<Reach> next;
    if (at.sym) {
      if (Unit.symbolNumber.count(at.sym)) continue;
      if (Unit.symbolTable.size() > kMaxUnitNumbers) TooLarge("symbols");
      Unit.symbolNumber[at.sym] = static_cast<uint32_t>(Unit.symbolTable.size());
      Unit.symbolTable.push_back(at.sym);
      next = Reached(at.sym);
    } else if (at.type) {
      if (Unit.typeNumber.count(at.type)) continue;
      if (Unit.typeTable.size() > kMaxUnitNumbers) TooLarge("types");
      Unit.typeNumber[at.type] = static_cast<uint32_t>(Unit.typeTable.size());
      Unit.typeTable.push_back(at.type);
      next = Reached(at.type);
    }
    for (auto it = next.rbegin(); it != next.rend(); ++it) stack.push_back(*it);
  }
}

void ClearTables() {
  Unit.symbolTable.assign(1, nullptr);
  Unit.typeTable.assign(1, nullptr);
  Unit.symbolNumber.clear();
  Unit.typeNumber.clear();
}

void NumberUnit(SymbolRecord* first) {
  ClearTables();
  for (SymbolRecord* s = first; s; s = s->next) NumberReach({s, nullptr});
}

// A record's number; 0 for null and for a link to something not saved
// (the neighbours of a symbol of another unit that was only reached).
uint32_t SymbolNo(const SymbolRecord* s) {
  auto it = s ? Unit.symbolNumber.find(s) : Unit.symbolNumber.end();
  return it == Unit.symbolNumber.end() ? 0 : it->second;
}

uint32_t TypeNo(const TypeRecord* t) {
  auto it = t ? Unit.typeNumber.find(t) : Unit.typeNumber.end();
  return it == Unit.typeNumber.end() ? 0 : it->second;
}

uint32_t FirstNo(const SymbolList* l) { return l ? SymbolNo(l->First) : 0; }

// ------------------------------------------------------------ writing

void StoreConstant(const SymbolRecord& s, uint8_t* out) {
  Put32(out, conType, TypeNo(s.ConstTyp));
  out[conKind] = s.c;
  switch (s.c) {
    case const_Char: out[conValue] = static_cast<uint8_t>(s.x); break;
    case const_String:
    case const_Set: PutString(out, conValue, s.s, kMaxNameLength); break;
    case const_Real: PutDouble(out, conValue, s.d); break;
    default: Put32(out, conValue, static_cast<uint32_t>(s.n)); break;
  }
}

void StoreVariable(const SymbolRecord& s, uint8_t* out) {
  Put32(out, varType, TypeNo(s.TypeDef));
  Put32(out, varOffset, static_cast<uint32_t>(s.Offset));
  Put32(out, varLevel, static_cast<uint32_t>(s.vLevel));
  out[varClass] = s.VarType;
  out[varAbs] = s.AbsReference;
  Put32(out, varAlias, SymbolNo(s.Alias));
  out[varTyped] = s.TypedConst;
  out[varForward] = s.forwardtype;
  Put16(out, varReg, static_cast<uint16_t>(s.r));
}

void StoreRoutine(const SymbolRecord& s, uint8_t* out) {
  if (s.virtualindex < INT16_MIN || s.virtualindex > INT16_MAX) TooLarge("virtual methods");
  PutString(out, procAsmName, s.OverLoadedName, kMaxNameLength);
  Put32(out, procNextOverloaded, SymbolNo(s.NextOverloaded));
  Put32(out, procParameter, FirstNo(s.Parameter));
  Put32(out, procLocalSize, static_cast<uint32_t>(s.LocalSize));
  Put32(out, procParamSize, static_cast<uint32_t>(s.ParamSize));
  Put32(out, procReturnType, TypeNo(s.ReturnType));
  out[procLevel] = s.pLevel;
  out[procProp] = s.prop;
  out[procInternal] = s.internal;
  Put16(out, procVirtualIndex, static_cast<uint16_t>(s.virtualindex));
}

void StoreSymbol(const SymbolRecord& s, uint8_t* out) {
  std::memset(out, 0, kSymbolImageSize);
  PutString(out, symName, s.name, kMaxNameLength);
  Put32(out, symNext, SymbolNo(s.next));
  Put32(out, symPrev, SymbolNo(s.prev));
  out[symAttr] = s.attr;
  out[symKind] = s.Symbol;
  switch (s.Symbol) {
    case sym_Constant: StoreConstant(s, out); break;
    case sym_Variable:
    case sym_Type:
    case sym_Reg: StoreVariable(s, out); break;
    case sym_Proc:
    case sym_Func: StoreRoutine(s, out); break;
    case sym_Unit:
      out[unitLoaded] = s.loaded;
      PutString(out, unitName, s.unitname, kUnitNameMax);
      Put32(out, unitInitRank, static_cast<uint32_t>(s.initRank));
      Put32(out, unitPartSize, static_cast<uint32_t>(s.partSize));
      break;
    default: break;
  }
}

void StoreType(const TypeRecord& t, uint8_t* out) {
  std::memset(out, 0, kTypeImageSize);
  out[0] = t.TypeDef;
  switch (t.TypeDef) {
    case def_Array:
      out[arrLength] = t.Length;
      Put32(out, arrRange, TypeNo(t.Range));
      Put32(out, arrDefinition, TypeNo(t.Definition));
      out[arrOpen] = t.Range ? 0 : 1;
      break;
    case def_Record:
    case def_Object:
      Put32(out, recSize, static_cast<uint32_t>(t.RecordSize));
      Put32(out, recTable, FirstNo(t.RecordTable));
      Put32(out, recChildOf, TypeNo(t.ChildOf));
      break;
    case def_File:
      out[fileKind] = t.FileTyp;
      Put32(out, fileComponent, TypeNo(t.FileTypeRec));
      break;
    case def_Pointer: Put32(out, ptrTo, SymbolNo(t.PointerTo)); break;
    case def_Procedure: Put32(out, procSignature, SymbolNo(t.Signature)); break;
    case def_SubRange:
    case def_Boolean:
      Put32(out, subLower, static_cast<uint32_t>(t.LowerLimit));
      Put32(out, subUpper, static_cast<uint32_t>(t.UpperLimit));
      out[subKind] = t.SubRangeTyp;
      Put32(out, subBase, TypeNo(t.Definition));
      break;
    case def_String: out[strLength] = t.Length; break;
    case def_Real:
      PutDouble(out, realLower, t.FP_LowerLimit);
      PutDouble(out, realUpper, t.FP_UpperLimit);
      out[realKind] = t.FP_Type;
      break;
    case def_Empty:
    case def_Enumerated:
      if (t.Number < 0 || t.Number > 0xFFFF) TooLarge("enumeration members");
      Put16(out, enumNumber, static_cast<uint16_t>(t.Number));
      Put32(out, enumNext, TypeNo(t.Definition));
      Put32(out, enumMember, SymbolNo(t.Member));
      break;
    case def_Set:
      Put32(out, setOf, TypeNo(t.SetOf));
      out[setSize] = t.SetSize;
      break;
    default: break;
  }
}

// The entries of an inline routine follow its image: a 16-bit count, then
// one image per entry.
void WriteInlineList(const SymbolRecord& s) {
  std::vector<const AsmRecord*> entries;
  for (const AsmRecord* a = s.inlinefirst; a; a = a->next) {
    entries.push_back(a);
    if (a == s.inlinerear) break;
  }
  if (entries.size() > 0xFFFF) TooLarge("inline instructions in " + s.name);
  uint8_t count[2];
  Put16(count, 0, static_cast<uint16_t>(entries.size()));
  BlockWriteRLE(count, 2);
  uint8_t image[kAsmEntryImageSize];
  for (const AsmRecord* a : entries) {
    StoreAsmEntry(*a, image);
    BlockWriteRLE(image, kAsmEntryImageSize);
  }
}

std::string UnitHeader(uint32_t symbols, uint32_t types) {
  uint8_t h[kUnitHeaderSize] = {};
  std::memcpy(h, "ZYK", 3);
  h[3] = 26;
  Put16(h, 4, static_cast<uint16_t>(kUnitVersion));
  Put16(h, 10, static_cast<uint16_t>(symbols));
  Put16(h, 12, static_cast<uint16_t>(types));
  return std::string(reinterpret_cast<const char*>(h), kUnitHeaderSize);
}

// The unit's own symbol: the first unit symbol from `first` on (for the
// system unit the built-in symbols come before it).
SymbolRecord* OwnUnitSymbol(SymbolRecord* first) {
  for (SymbolRecord* s = first; s; s = s->next)
    if (s->Symbol == sym_Unit) return s;
  return nullptr;
}

// ------------------------------------------------------------ reading

// What the reader keeps besides the records: the raw links that are
// checked before anything is linked.
struct Links {
  std::vector<uint32_t> next, overloaded, alias;
  std::vector<std::pair<SymbolList*, uint32_t>> lists;  // list, number of its first symbol
};

uint32_t SymbolCount() { return static_cast<uint32_t>(Unit.symbolTable.size() - 1); }
uint32_t TypeCount() { return static_cast<uint32_t>(Unit.typeTable.size() - 1); }

uint32_t GetSymbolNo(const uint8_t* p, size_t at) {
  uint32_t n = Get32(p, at);
  if (n > SymbolCount()) Damaged();
  return n;
}

// Records are made when first named, so a damaged count costs no memory
// beyond what the file really holds.
SymbolRecord* SymbolAt(uint32_t n) {
  if (n == 0) return nullptr;
  if (n > SymbolCount()) Damaged();
  if (!Unit.symbolTable[n]) Unit.symbolTable[n] = NewSymbol();
  return Unit.symbolTable[n];
}

TypeRecord* TypeAt(uint32_t n) {
  if (n == 0) return nullptr;
  if (n > TypeCount()) Damaged();
  if (!Unit.typeTable[n]) {
    Unit.typeTable[n] = NewType();
    Unit.typeNumber[Unit.typeTable[n]] = n;
  }
  return Unit.typeTable[n];
}

TypeRecord* GetTypeRef(const uint8_t* p, size_t at) { return TypeAt(Get32(p, at)); }

SymbolList* NewListFrom(uint32_t first, Links& links) {
  if (first == 0) return nullptr;
  SymbolList* l = nullptr;
  CreateSymbolList(l);
  links.lists.push_back({l, first});
  return l;
}

void ReadConstant(const uint8_t* in, SymbolRecord& s) {
  s.ConstTyp = GetTypeRef(in, conType);
  s.c = GetEnum(in, conKind, const_Set);
  switch (s.c) {
    case const_Char: s.x = static_cast<char>(in[conValue]); break;
    case const_String: s.s = GetString(in, conValue, kMaxNameLength); break;
    case const_Set:
      s.s = GetString(in, conValue, kMaxNameLength);
      if (s.s.size() != 32) Damaged();  // the bitmap of 0..255
      break;
    case const_Real: s.d = GetDouble(in, conValue); break;
    default: s.n = static_cast<int32_t>(Get32(in, conValue)); break;
  }
}

void ReadVariable(const uint8_t* in, uint32_t no, SymbolRecord& s, Links& links) {
  s.TypeDef = GetTypeRef(in, varType);
  s.Offset = static_cast<int32_t>(Get32(in, varOffset));
  s.vLevel = static_cast<int32_t>(Get32(in, varLevel));
  s.VarType = GetEnum(in, varClass, var_ObjField);
  s.AbsReference = GetBool(in, varAbs);
  links.alias[no] = GetSymbolNo(in, varAlias);
  s.Alias = SymbolAt(links.alias[no]);
  s.TypedConst = GetBool(in, varTyped);
  s.forwardtype = GetBool(in, varForward);
  s.r = static_cast<int16_t>(Get16(in, varReg));
  // Everything that uses a variable takes its type for granted.
  if (s.Symbol == sym_Variable && !s.TypeDef) Damaged();
}

void ReadRoutine(const uint8_t* in, uint32_t no, SymbolRecord& s, Links& links) {
  s.OverLoadedName = GetString(in, procAsmName, kMaxNameLength);
  links.overloaded[no] = GetSymbolNo(in, procNextOverloaded);
  s.NextOverloaded = SymbolAt(links.overloaded[no]);
  s.Parameter = NewListFrom(GetSymbolNo(in, procParameter), links);
  s.LocalSize = static_cast<int32_t>(Get32(in, procLocalSize));
  s.ParamSize = static_cast<int32_t>(Get32(in, procParamSize));
  s.ReturnType = GetTypeRef(in, procReturnType);
  s.pLevel = in[procLevel];
  s.prop = in[procProp];
  s.internal = GetEnum(in, procInternal, kLastInternal);
  s.virtualindex = static_cast<int16_t>(Get16(in, procVirtualIndex));
}

// The entries are rebuilt into a list of their own; the current assembly
// list is not touched.
void ReadInlineList(SymbolRecord& s) {
  uint8_t count[2];
  BlockReadRLE(count, 2);
  uint8_t image[kAsmEntryImageSize];
  for (uint16_t n = Get16(count, 0); n > 0; --n) {
    BlockReadRLE(image, kAsmEntryImageSize);
    AsmRecord* a = NewAsmEntry();
    if (!LoadAsmEntry(image, *a)) Damaged();
    a->prev = s.inlinerear;
    a->next = nullptr;
    if (s.inlinerear)
      s.inlinerear->next = a;
    else
      s.inlinefirst = a;
    s.inlinerear = a;
  }
}

void ReadSymbol(const uint8_t* in, uint32_t no, SymbolRecord& s, Links& links) {
  s.name = GetString(in, symName, kMaxNameLength);
  links.next[no] = GetSymbolNo(in, symNext);
  GetSymbolNo(in, symPrev);  // lists are relinked from `next`
  s.attr = static_cast<uint8_t>(in[symAttr] & ~attr_referenced);
  s.Symbol = GetEnum(in, symKind, sym_Reg);
  switch (s.Symbol) {
    case sym_Constant: ReadConstant(in, s); break;
    case sym_Variable:
    case sym_Type:
    case sym_Reg: ReadVariable(in, no, s, links); break;
    case sym_Proc:
    case sym_Func: ReadRoutine(in, no, s, links); break;
    case sym_Unit:
      GetBool(in, unitLoaded);
      // It comes from a unit file in this compilation, whatever it was
      // when the file was written: the batch file links it, it does not
      // assemble it again.
      s.loaded = true;
      s.unitname = GetString(in, unitName, kUnitNameMax);
      s.initRank = static_cast<int32_t>(Get32(in, unitInitRank));
      s.partSize = static_cast<int32_t>(std::min<uint32_t>(Get32(in, unitPartSize), 0xFFFF));
      break;
    default: break;
  }
}

void ReadType(const uint8_t* in, TypeRecord& t, Links& links) {
  t.TypeDef = GetEnum(in, 0, def_Real);
  switch (t.TypeDef) {
    case def_Array:
      t.Length = in[arrLength];
      t.Range = GetTypeRef(in, arrRange);
      t.Definition = GetTypeRef(in, arrDefinition);
      // Only an open array parameter's type has no index type.
      if (!t.Definition || in[arrOpen] > 1 || !t.Range != (in[arrOpen] == 1)) Damaged();
      break;
    case def_Record:
    case def_Object:
      t.RecordSize = static_cast<int32_t>(Get32(in, recSize));
      t.RecordTable = NewListFrom(GetSymbolNo(in, recTable), links);
      t.ChildOf = GetTypeRef(in, recChildOf);
      break;
    case def_File:
      t.FileTyp = GetEnum(in, fileKind, file_Typed);
      t.FileTypeRec = GetTypeRef(in, fileComponent);
      break;
    case def_Pointer: t.PointerTo = SymbolAt(GetSymbolNo(in, ptrTo)); break;
    case def_Procedure:
      t.Signature = SymbolAt(GetSymbolNo(in, procSignature));
      if (!t.Signature || (t.Signature->Symbol != sym_Proc && t.Signature->Symbol != sym_Func)) Damaged();
      break;
    case def_SubRange:
    case def_Boolean:
      t.LowerLimit = static_cast<int32_t>(Get32(in, subLower));
      t.UpperLimit = static_cast<int32_t>(Get32(in, subUpper));
      t.SubRangeTyp = GetEnum(in, subKind, f80bit);
      t.Definition = GetTypeRef(in, subBase);
      break;
    case def_String: t.Length = in[strLength]; break;
    case def_Real:
      t.FP_LowerLimit = GetDouble(in, realLower);
      t.FP_UpperLimit = GetDouble(in, realUpper);
      t.FP_Type = GetEnum(in, realKind, f80bit);
      break;
    case def_Empty:
    case def_Enumerated:
      t.Number = Get16(in, enumNumber);
      t.Definition = GetTypeRef(in, enumNext);
      t.Member = SymbolAt(GetSymbolNo(in, enumMember));
      if (t.Member && (t.Member->Symbol != sym_Constant || t.Member->c != const_String)) Damaged();
      break;
    case def_Set:
      t.SetOf = GetTypeRef(in, setOf);
      t.SetSize = in[setSize];
      break;
    default: break;
  }
}

// The symbols of one list, from its first by `next`. A symbol belongs to
// one list at most, which also ends a cycle.
std::vector<SymbolRecord*> Chain(uint32_t first, const Links& links, std::vector<bool>& inList) {
  std::vector<SymbolRecord*> chain;
  for (uint32_t n = first; n != 0; n = links.next[n]) {
    if (inList[n]) Damaged();
    inList[n] = true;
    chain.push_back(SymbolAt(n));
  }
  return chain;
}

// A chain of single links (overloads, aliases) must end.
void CheckEnds(const std::vector<uint32_t>& link) {
  std::vector<uint32_t> walk(link.size(), 0);
  for (uint32_t start = 1; start < link.size(); ++start) {
    uint32_t n = start;
    while (n != 0 && walk[n] == 0) {
      walk[n] = start;
      n = link[n];
    }
    if (n != 0 && walk[n] == start) Damaged();
  }
}

// Types contain other types (elements, index and base types, components,
// fields) but never themselves: sizes and dumps recurse along these links.
// Only a pointer, which names a symbol, may lead back.
std::vector<TypeRecord*> Contained(const TypeRecord* t) {
  std::vector<TypeRecord*> c = {t->Range, t->Definition, t->FileTypeRec, t->SetOf, t->ChildOf};
  if (t->RecordTable)
    for (SymbolRecord* f = t->RecordTable->First; f; f = f->next)
      if (f->Symbol == sym_Variable) c.push_back(f->TypeDef);
  return c;
}

void CheckTypesAcyclic() {
  enum : uint8_t { unseen, open, done };
  std::vector<uint8_t> state(Unit.typeTable.size(), unseen);
  for (uint32_t root = 1; root <= TypeCount(); ++root) {
    if (state[root] != unseen) continue;
    // (type number, its contained types, next one to visit)
    struct Frame {
      uint32_t no;
      std::vector<TypeRecord*> inner;
      size_t at;
    };
    std::vector<Frame> stack;
    state[root] = open;
    stack.push_back({root, Contained(TypeAt(root)), 0});
    while (!stack.empty()) {
      Frame& f = stack.back();
      if (f.at == f.inner.size()) {
        state[f.no] = done;
        stack.pop_back();
        continue;
      }
      TypeRecord* t = f.inner[f.at++];
      if (!t) continue;
      uint32_t n = Unit.typeNumber.at(t);
      if (state[n] == open) Damaged();
      if (state[n] == unseen) {
        state[n] = open;
        stack.push_back({n, Contained(t), 0});
      }
    }
  }
}

// A method knows its object type; the file does not keep that link, the
// object's field list does.
// The object type whose code a method of t's table is: the farthest
// ancestor whose table has a method of the same assembler name (an
// inherited method keeps its parent's), else t itself.
TypeRecord* OwnerOf(TypeRecord* t, const SymbolRecord& m) {
  TypeRecord* owner = t;
  uint32_t steps = 0;
  for (TypeRecord* a = t->ChildOf; a && a->RecordTable && steps++ < TypeCount(); a = a->ChildOf)
    for (SymbolRecord* s = a->RecordTable->First; s; s = s->next)
      if (IsRoutine(*s) && s->OverLoadedName == m.OverLoadedName) {
        owner = a;
        break;
      }
  return owner;
}

void SetMethodOwners() {
  for (uint32_t n = 1; n <= TypeCount(); ++n) {
    TypeRecord* t = Unit.typeTable[n];
    if (t->TypeDef != def_Object || !t->RecordTable) continue;
    for (SymbolRecord* m = t->RecordTable->First; m; m = m->next)
      if (IsRoutine(*m))
        for (SymbolRecord* o = m; o; o = o->NextOverloaded) o->ownerObject = OwnerOf(t, *o);
  }
}

void ReadHeader(uint32_t& symbols, uint32_t& types) {
  const std::string& f = Unit.image;
  const uint8_t* h = reinterpret_cast<const uint8_t*>(f.data());
  if (f.size() < kUnitHeaderSize || f.compare(0, 3, "ZYK") != 0 || static_cast<int16_t>(Get16(h, 4)) != kUnitVersion)
    Error("Not a ZYK unit or incorrect unit version");
  symbols = Get16(h, 10);
  types = Get16(h, 12);
  if (symbols == 0) Damaged();  // symbol 1 starts the loaded chain
}

std::string PlaceOf(const std::string& file) {
  std::string real = host::ResolveExisting(file);
  std::string name = host::NormalizeSeparators(real.empty() ? file : real);
  size_t slash = name.rfind('/');
  size_t start = slash == std::string::npos ? 0 : slash + 1;
  size_t dot = name.rfind('.');
  if (dot == std::string::npos || dot < start) dot = name.size();
  return name.substr(0, start) + ToUpper(name.substr(start, dot - start));
}

// The units of a file keep the order of initialisation they had when it
// was written, after every unit of this compilation.
void RankLoadedUnits(const std::vector<SymbolRecord*>& loaded) {
  std::vector<SymbolRecord*> units;
  for (SymbolRecord* s : loaded)
    if (s->Symbol == sym_Unit) units.push_back(s);
  std::stable_sort(units.begin(), units.end(),
                   [](const SymbolRecord* a, const SymbolRecord* b) { return a->initRank < b->initRank; });
  for (SymbolRecord* u : units) u->initRank = ++Symb.UnitCount;
}

// Each symbol of a file's chain belongs to the innermost unit whose part
// holds it; the symbols before the first unit (the predefined ones ahead of
// the system unit) to the file's own.
void SetUnitOwners(const std::vector<SymbolRecord*>& loaded) {
  auto first = std::find_if(loaded.begin(), loaded.end(), [](const SymbolRecord* s) { return s->Symbol == sym_Unit; });
  SymbolRecord* own = first == loaded.end() ? nullptr : *first;
  std::vector<std::pair<SymbolRecord*, size_t>> open;  // unit, index of its part's last symbol
  for (size_t i = 0; i < loaded.size(); ++i) {
    while (!open.empty() && i > open.back().second) open.pop_back();
    SymbolRecord* s = loaded[i];
    s->ownerUnit = open.empty() ? own : open.back().first;
    if (s->Symbol == sym_Unit && s->partSize > 0) open.push_back({s, i + static_cast<size_t>(s->partSize)});
  }
}

}  // namespace

// ------------------------------------------------------------ entry points

void SaveUnit(const std::string& base, SymbolRecord* first) {
  Unit.name = base + ".ZYK";
  NumberUnit(first);
  Unit.image = UnitHeader(SymbolCount(), TypeCount());
  RLEInit(true, Unit.image, Unit.name);
  uint8_t image[kSymbolImageSize];
  for (uint32_t n = 1; n <= SymbolCount(); ++n) {
    const SymbolRecord& s = *Unit.symbolTable[n];
    StoreSymbol(s, image);
    BlockWriteRLE(image, kSymbolImageSize);
    if (HasInlineList(s)) WriteInlineList(s);
  }
  for (uint32_t n = 1; n <= TypeCount(); ++n) {
    StoreType(*Unit.typeTable[n], image);
    BlockWriteRLE(image, kTypeImageSize);
  }
  RLEDone(true);
  ClearTables();
  bool written = host::WriteWholeFile(Unit.name, Unit.image);
  Unit.image.clear();
  if (!written) {
    host::RemoveFile(Unit.name);  // a partial file must not be loaded later
    RuntimeFailure(101);
  }
  if (SymbolRecord* own = OwnUnitSymbol(first)) Unit.places[own->name] = base;
}

void LoadUnit(const std::string& fileName) {
  Unit.name = fileName;
  Unit.image.clear();
  if (!host::ReadWholeFile(fileName, Unit.image)) Error("Couldn't open " + fileName);
  uint32_t symbols, types;
  ReadHeader(symbols, types);
  ClearTables();
  Unit.symbolTable.resize(symbols + 1, nullptr);
  Unit.typeTable.resize(types + 1, nullptr);
  Links links;
  links.next.assign(symbols + 1, 0);
  links.overloaded.assign(symbols + 1, 0);
  links.alias.assign(symbols + 1, 0);

  RLEInit(false, Unit.image, fileName);
  uint8_t image[kSymbolImageSize];
  for (uint32_t n = 1; n <= symbols; ++n) {
    BlockReadRLE(image, kSymbolImageSize);
    SymbolRecord& s = *SymbolAt(n);
    ReadSymbol(image, n, s, links);
    if (HasInlineList(s)) ReadInlineList(s);
  }
  for (uint32_t n = 1; n <= types; ++n) {
    BlockReadRLE(image, kTypeImageSize);
    ReadType(image, *TypeAt(n), links);
  }
  RLEDone(false);
  Unit.image.clear();

  // Links are checked before the global list sees anything of the file.
  std::vector<bool> inList(symbols + 1, false);
  std::vector<SymbolRecord*> loaded = Chain(1, links, inList);
  for (auto& [list, first] : links.lists)
    for (SymbolRecord* s : Chain(first, links, inList)) AppendSymbol(list, s);
  CheckEnds(links.overloaded);
  CheckEnds(links.alias);
  CheckTypesAcyclic();
  SetMethodOwners();
  // `next` and `prev` are set by the lists alone: a symbol in no list (a
  // copy of another unit's symbol that was only reached) keeps none.

  if (!Symb.GlobalList) CreateSymbolList(Symb.GlobalList);
  SetUnitOwners(loaded);
  for (SymbolRecord* s : loaded) {
    s->fromUnit = true;
    AppendSymbol(Symb.GlobalList, s);
  }
  RankLoadedUnits(loaded);
  if (SymbolRecord* own = OwnUnitSymbol(loaded.front())) Unit.places[own->name] = PlaceOf(fileName);
  ClearTables();
}

bool Recompile(const std::string& source, const std::string& unitFile) {
  // A unit file that cannot be read is as good as none.
  if (!host::CanReadFile(unitFile)) return true;
  return !(host::FileDate(source) < host::FileDate(unitFile));
}

void ResetUnitFiles() {
  ClearTables();
  Unit.image.clear();
  Unit.name.clear();
  Unit.places.clear();
}

namespace {

std::vector<std::string> PathWith(const std::vector<std::string>& middle) {
  std::vector<std::string> dirs = {"."};
  dirs.insert(dirs.end(), middle.begin(), middle.end());
  for (const std::string& p : host::EnvPathEntries("PATH")) dirs.push_back(p);
  return dirs;
}

}  // namespace

std::vector<std::string> SystemUnitPath() { return PathWith(host::EnvPathEntries("ZYK")); }

std::vector<std::string> UnitPath() {
  std::vector<std::string> middle = host::EnvPathEntries("ZYK");
  // %ZYK%\RTL\ only when ZYK is set: an empty value would name /RTL.
  for (const std::string& z : host::EnvPathEntries("ZYK")) middle.push_back(host::JoinPath(z, "RTL"));
  return PathWith(middle);
}

std::vector<ProgramUnit> ProgramUnits() {
  std::vector<ProgramUnit> units;
  if (!Symb.GlobalList || !Symb.GlobalList->First) return units;
  for (SymbolRecord* s = Symb.GlobalList->First->next; s; s = s->next) {
    if (s->Symbol != sym_Unit) continue;
    std::string place;
    if (auto it = Unit.places.find(s->name); it != Unit.places.end()) {
      place = it->second;
    } else {
      // Carried in another unit's file: where a uses clause would find it.
      std::vector<std::string> dirs = UnitPath();
      std::string found = host::SearchFile(s->name + ".PAS", dirs);
      if (found.empty()) found = host::SearchFile(s->name + ".ZYK", dirs);
      place = found.empty() ? s->name : PlaceOf(found);
    }
    units.push_back({place, s->loaded});
  }
  return units;
}

}  // namespace zyk
