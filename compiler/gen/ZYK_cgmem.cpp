// Code generator, values and memory: the type and location shorthands,
// variable locations (frames and static links), constants, elements, fields,
// pointers, addresses, type conversions, assignments, argument pushes, block
// moves, string run-time calls and ports.
#include "ZYK_code.h"
#include "ZYK_err.h"
#include "ZYK_opt.h"
#include "ZYK_scan.h"
#include "ZYK_symb.h"

namespace zyk {

namespace {

bool IsOrdinalRep(TypeRecord* t) {
  return t && (t->TypeDef == def_SubRange || t->TypeDef == def_Boolean) && t->SubRangeTyp <= uchar;
}

location Displaced(const location& l, int32_t by) {
  location d = l;
  d.offset += by;
  return d;
}

bool HasRegisters(const location& l) { return l.base != none || l.index != none; }

}  // namespace

// ------------------------------------------------------------ type shorthands

int32_t NodeSize(pTree p) { return SizeOf(p->return_); }

// -------------------------------------------------------------- locations

void SetLoc(location& l, regs base, regs idx, int32_t offset, int32_t factor) {
  l.l = memref;
  ClearLoc(l);
  l.base = base;
  l.index = idx;
  l.offset = offset;
  l.factor = static_cast<uint8_t>(factor);
}

location MemAt(regs base, int32_t offset) {
  location l;
  SetLoc(l, base, none, offset, 1);
  return l;
}

location RegisterLoc(regs x) {
  location l;
  l.l = register_;
  l.reg = x;
  return l;
}

void Fill_Loc(location& l, SymbolRecord* sym, regs base, regs idx, int32_t offset, int32_t factor) {
  const auto set = [&](regs b, int32_t off) {
    l.base = b;
    l.index = idx;
    l.offset = off;
    l.factor = static_cast<uint8_t>(factor);
  };
  if (PassedByAddress(sym)) {
    if (Scan.asmmode) {
      l.base = ebp;
      l.offset = offset + sym->Offset;
      return;
    }
    const regs x = GetRegister();
    l.base = ebp;
    l.index = none;
    l.offset = sym->Offset;
    l.factor = 1;
    emit_reg_loc(_mov_, 4, x, 4, l);
    set(x, offset);
    return;
  }
  switch (sym->VarType) {
    case var_Global: set(base, offset); return;
    case var_Local: set(ebp, offset - sym->Offset); return;
    case var_ParmValue: set(ebp, offset + sym->Offset); return;
    case var_ObjField: set(SelfBase(), offset + sym->Offset); return;
    default: break;
  }
  GenError("[fill_loc] -> invalid identifier");
}

void CheckLevel(pTree& p) {
  SymbolRecord* sym = p->sym;
  const int32_t d = CG.CurrentLevel - sym->vLevel;
  if (d <= 0) return;
  const bool byAddress = PassedByAddress(sym);
  if (!byAddress && sym->VarType != var_Local && sym->VarType != var_ParmValue) return;
  if (byAddress) ReleaseRegister(p->loc.base);  // a load through our own frame is dead
  const regs x = GetRegister();
  emit_reg_loc(_mov_, 4, x, 4, MemAt(ebp, 8));
  for (int32_t i = 1; i < d; ++i) emit_reg_loc(_mov_, 4, x, 4, MemAt(x, 8));
  if (byAddress) {
    emit_reg_loc(_mov_, 4, x, 4, MemAt(x, sym->Offset));
    p->loc.offset = 0;
  }
  p->loc.base = x;
}

location NewFrameTemp(int32_t size) {
  Symb.StackSize += size;
  return MemAt(ebp, -Symb.StackSize);
}

// ---------------------------------------------------------------- variables

namespace {

void VariableLoc(pTree& p) {
  SymbolRecord* sym = p->sym;
  location& l = p->loc;
  location record;
  if (WithFieldLoc(sym, record)) {
    l = record;
    l.offset += sym->Offset;
    return;
  }
  if (!IsMemLoc(l)) l.l = memref;
  ClearLoc(l);
  if (sym->Alias && sym->Alias->VarType == var_Global) {
    l.name = sym->Alias->name;
    // Used through its other name: declared external like any used variable.
    sym->Alias->attr |= attr_referenced;
  } else if (sym->VarType == var_Global || sym->TypedConst) {
    if (!sym->TypedConst)
      l.name = sym->name;
    else
      l.name = sym->VarType == var_Global ? "$" + sym->name : sym->DataLabel;
  } else {
    const bool outerByAddress = CG.CurrentLevel - sym->vLevel > 0 && PassedByAddress(sym);
    // An outer var parameter's address is fetched through the static link
    // alone; loading our own frame's slot first would waste a register.
    if (!outerByAddress) Fill_Loc(l, sym, none, none, 0, 1);
    CheckLevel(p);
  }
  if (sym->AbsReference) l.offset = sym->Offset;
}

}  // namespace

void DoVar(pTree& p) {
  SymbolRecord* sym = p->sym;
  if (!sym) GenError("[fill_loc] -> invalid identifier");
  switch (sym->Symbol) {
    case sym_Variable: return VariableLoc(p);
    case sym_Proc:
    case sym_Func:
      if (!IsMemLoc(p->loc)) p->loc.l = memref;
      ClearLoc(p->loc);
      p->loc.name = sym->OverLoadedName;
      return;
    case sym_Reg: p->loc = RegisterLoc(static_cast<regs>(sym->r)); return;
    default: GenError("[fill_loc] -> invalid identifier");
  }
}

// ---------------------------------------------------------------- constants

void DoLoadOrdConst(pTree& p) {
  p->loc = location{};
  p->loc.l = ordconst;
  p->loc.value = p->n;
}

void DoLoadCharConst(pTree& p) {
  p->loc = location{};
  p->loc.l = ordconst;
  p->loc.value = static_cast<unsigned char>(p->c);
}

void DoNil(pTree& p) {
  p->loc = location{};
  p->loc.l = ordconst;
  p->loc.value = 0;
}

// The empty string gets its data too (a single length byte), so that its
// address can be passed to the run-time routines like any other string.
// Equal literals of one module share their data.
void DoLoadStrConst(pTree& p) {
  ConstantRecord* con = NewConstant();
  con->c = const_String;
  con->s = p->s;
  con->size = static_cast<int32_t>(p->s.size());
  // An equal literal whose data was already written belongs to another
  // module (a unit compiled in this run): this one gets its own.
  const ConstantRecord* same = GetConstant(Symb.ConstantTable, p->s);
  const std::string label = AddConstant(Symb.ConstantTable, con, !(same && same->dumped));
  p->loc = MemAt(none, 0);
  p->loc.name = label;
}

std::string AddRealConstant(double d) {
  ConstantRecord* con = NewConstant();
  con->c = const_Real;
  con->size = 8;
  con->d = d;
  return AddConstant(Symb.ConstantTable, con, false);
}

void DoLoadRealConst(pTree& p) {
  emit_loc(_fld_, 8, RealConstantLoc(p->d));
  p->loc = location{};
  p->loc.l = fpu;
}

// ------------------------------------------------- fields, pointers, address

void DoField(pTree& p) {
  GenerateCode(p->left);
  if (p->left) p->loc = p->left->loc;
  if (p->sym_field) p->loc.offset += p->sym_field->Offset;
}

namespace {

// The memory a pointer value points to: [its register], or [a new register
// loaded with the pointer].
void PointedTo(location& q) {
  regs r;
  if (q.l == register_) {
    r = q.reg;
  } else if (q.l == ordconst) {  // a constant pointer (PRec(nil)^.field): its value, not memory at it
    r = GetRegister();
    emit_reg_ord(_mov_, 4, r, q.value);
  } else {
    ReleaseLocRegs(q);
    r = GetRegister();
    emit_reg_loc(_mov_, 4, r, 4, q);
  }
  q = MemAt(r, 0);
}

}  // namespace

void DoPtr(pTree& p) {
  GenerateCode(p->left);
  p->loc = p->left->loc;
  PointedTo(p->loc);
}

// The address goes to a work register of its own, so that two addresses in
// one expression, or an address next to a multiplication (which borrows
// edi), do not overwrite each other.
void DoAddress(pTree& p) {
  GenerateCode(p->left);
  location& q = p->left->loc;
  ReleaseLocRegs(q);
  const regs x = GetRegister();
  if (HasRegisters(q) || q.l == directmem)
    emit_reg_loc(_lea_, 4, x, 0, q);
  else
    emit_reg_loc(_mov_, 4, x, -1, q);
  p->loc = RegisterLoc(x);
}

// ------------------------------------------------------------------ indexing

namespace {

// Adds the element register a, scaled by `factor`, to the address l.
void PlaceIndex(location& l, regs a, int32_t factor) {
  if (l.index == none) {
    l.index = a;
  } else if (l.base == none && l.factor == 1) {
    l.base = l.index;
    l.index = a;
  } else {
    const regs x = l.index;
    location whole = l;
    whole.prefix = none;
    emit_reg_loc(_lea_, 4, x, 0, whole);
    ReleaseRegister(l.base);
    l.name.clear();
    l.offset = 0;
    l.base = x;
    l.index = a;
  }
  l.factor = static_cast<uint8_t>(factor);
}

// Displacements are 32-bit address arithmetic: they wrap modulo 2^32 as the
// processor's do, so bounds near the integer limits give the right address
// without overflowing here.
int32_t WrapOffset(int64_t v) { return static_cast<int32_t>(static_cast<uint32_t>(v)); }

}  // namespace

void DoIndex(pTree& p) {
  GenerateCode(p->left);
  p->loc = p->left->loc;
  TypeRecord* at = p->left->return_;
  const bool isArray = at && at->TypeDef == def_Array;
  int32_t lo = 0, hi = 0;
  if (isArray) OrdinalBounds(at->Range, lo, hi);
  // An open array runs from 0 to a bound known only when the program runs.
  const bool open = IsOpenArray(at);
  const bool zeroRange = lo == 0 && hi == 0 && !open;
  const int32_t e = NodeSize(p);
  const bool isPointer = at && at->TypeDef == def_Pointer;
  if (isPointer) PointedTo(p->loc);
  if (isArray) p->loc.offset = WrapOffset(p->loc.offset - int64_t{lo} * e);
  if (!IsMemLoc(p->loc)) GenError("Error in expression (array)");
  // A char or enumeration index is widened by the indexing itself, not
  // by a conversion the program wrote.
  if (p->right && p->right->op == op_type) p->right->forced = true;
  GenerateHolding(p->loc, nullptr, p->right);
  location& ix = p->right->loc;
  if (ix.l == ordconst) {
    if (isPointer) {
      p->loc.offset = WrapOffset(p->loc.offset + int64_t{ix.value} * e);
      return;
    }
    if (zeroRange) {
      p->loc.offset = WrapOffset(int64_t{p->loc.offset} + ix.value);
      return;
    }
    if (!open && (ix.value < lo || ix.value > hi)) GenError("Constant out of range");
    p->loc.offset = WrapOffset(p->loc.offset + int64_t{ix.value} * e);
    return;
  }
  regs a;
  if (ix.l == register_) {
    a = Reg32(ix.reg);
  } else {
    ReleaseLocRegs(ix);
    a = GetRegister();
    EmitIntegerLoad(a, p->right->return_, ix);
  }
  int32_t factor = 1;
  if (e == 1 || e == 2 || e == 4 || e == 8)
    factor = e;
  else
    EmitConstMultiply(a, e);
  // Port numbers are byte addresses and never scaled.
  if (p->loc.l == port) factor = 1;
  PlaceIndex(p->loc, a, factor);
  if (p->loc.l == directmem && zeroRange) p->loc.factor = 1;
}

// --------------------------------------------------------------- conversions

namespace {

// What a conversion between two ordinal representations does to a value
// in a register and to one in memory.
enum ConvAction : uint8_t {
  kSame,        // the same representation: nothing
  kSignExtend,  // movsx to the target width
  kZeroExtend,  // and in a register, movzx from memory
  kCharToInt,   // movzx to the target width
  kNarrow,      // nothing in a register, the source's load from memory
};

constexpr ConvAction kConversion[7][7] = {
    // to: s8, s16, s32, u8, u16, u32, uchar
    {kSame, kSignExtend, kSignExtend, kSame, kSignExtend, kSignExtend, kNarrow},        // s8
    {kNarrow, kSame, kSignExtend, kNarrow, kSame, kSignExtend, kNarrow},                // s16
    {kNarrow, kNarrow, kSame, kNarrow, kNarrow, kSame, kNarrow},                        // s32
    {kSame, kZeroExtend, kZeroExtend, kSame, kZeroExtend, kZeroExtend, kNarrow},        // u8
    {kNarrow, kSame, kZeroExtend, kNarrow, kSame, kZeroExtend, kNarrow},                // u16
    {kNarrow, kNarrow, kSame, kNarrow, kNarrow, kSame, kNarrow},                        // u32
    {kCharToInt, kCharToInt, kCharToInt, kCharToInt, kCharToInt, kCharToInt, kSame},  // uchar
};

void ConvertInRegister(ConvAction a, regs r, int16_t from, int16_t to) {
  switch (a) {
    case kSignExtend: emit_reg_reg(_movsx_, to, r, from, r); break;
    case kZeroExtend:
      if (to == 2)
        emit_reg_reg(_movzx_, 2, r, 1, r);
      else
        emit_reg_ord(_and_, 4, r, from == 1 ? 255 : 65535);
      break;
    case kCharToInt:
      if (to > 1) emit_reg_reg(_movzx_, to, r, 1, r);
      break;
    default: break;
  }
}

void ConvertFromMemory(ConvAction a, regs r, TypeRecord* src, int16_t from, int16_t to, location& m) {
  switch (a) {
    case kSignExtend: emit_reg_loc(_movsx_, to, r, from, m); break;
    case kZeroExtend: emit_reg_loc(_movzx_, to == 2 ? 2 : 4, r, from, m); break;
    case kCharToInt: emit_reg_loc(_movzx_, to > 1 ? to : 4, r, 1, m); break;
    default: EmitIntegerLoad(r, src, m); break;
  }
}

bool IsNarrowInteger(TypeRecord* t) {
  if (!t || t->TypeDef != def_SubRange) return false;
  const auto k = t->SubRangeTyp;
  return k == s8bit || k == u8bit || k == s16bit || k == u16bit;
}

// A narrow integer in a register is held extended as its type's sign
// says, a truth value only in its low byte (a set instruction wrote it).
// So a value of the same size changes its upper bits where it becomes a
// number (Byte(b), Ord(b)) or a cast changes the sign (Word(SmallInt(x))).
bool Reextends(TypeRecord* src, TypeRecord* dst, bool forced) {
  if (!IsNarrowInteger(dst)) return false;
  if (src->TypeDef == def_Boolean) return true;
  const auto isSigned = [](TypeRecord* t) { return t->SubRangeTyp == s8bit || t->SubRangeTyp == s16bit; };
  return forced && IsNarrowInteger(src) && isSigned(src) != isSigned(dst);
}

void OrdinalConversion(pTree& p) {
  TypeRecord* src = p->left->return_;
  TypeRecord* dst = p->return_;
  const ConvAction a = kConversion[src->SubRangeTyp][dst->SubRangeTyp];
  location& l = p->loc;
  if (a == kSame && l.l == register_ && Reextends(src, dst, p->forced)) {
    const bool toSigned = dst->SubRangeTyp == s8bit || dst->SubRangeTyp == s16bit;
    l.reg = Reg32(l.reg);
    emit_reg_reg(toSigned ? _movsx_ : _movzx_, 4, l.reg, static_cast<int16_t>(SizeOf(dst)), l.reg);
    return;
  }
  // A constant the generator made (Byte(-Ord('Q'))) is cast here.
  if (l.l == ordconst) {
    if (p->forced && IsNarrowInteger(dst)) l.value = CastValue(dst, l.value);
    return;
  }
  if (a == kSame) return;
  if (l.l == port) {
    p->return_ = src;
    return;
  }
  // To or from a character only when the program wrote the conversion.
  if ((src->SubRangeTyp == uchar || dst->SubRangeTyp == uchar) && !p->forced) GenError("Invalid type conversion");
  const int16_t from = static_cast<int16_t>(SizeOf(src));
  const int16_t to = static_cast<int16_t>(SizeOf(dst));
  // A cast the program wrote to a narrower integer keeps only the target's
  // bits, extended as the target's sign says, as any value of that type is
  // held (ShortInt(200) is -56 wherever it is used). Implicit narrowing
  // only feeds stores, which take the low part anyway.
  const bool cast = p->forced && a == kNarrow && to < from && IsNarrowInteger(dst);
  const opcode_num extend = dst->SubRangeTyp == s8bit || dst->SubRangeTyp == s16bit ? _movsx_ : _movzx_;
  // A byte cast to a 16-bit type is extended through all 32 bits (and a
  // signed byte cut to 16 for Word), where a store uses only the low word.
  const bool toWord = p->forced && (a == kSignExtend || a == kZeroExtend) && to == 2;
  const opcode_num widen = a == kSignExtend ? _movsx_ : _movzx_;
  if (l.l == register_) {
    l.reg = Reg32(l.reg);
    if (cast)
      emit_reg_reg(extend, 4, l.reg, to, l.reg);
    else if (toWord)
      emit_reg_reg(widen, 4, l.reg, from, l.reg);
    else
      ConvertInRegister(a, l.reg, from, to);
  } else {
    if (!IsMemLoc(l)) GenError("Invalid type conversion");
    ReleaseLocRegs(l);
    const regs r = GetRegister();
    if (cast)
      emit_reg_loc(extend, 4, r, to, l);
    else if (toWord)
      emit_reg_loc(widen, 4, r, from, l);
    else
      ConvertFromMemory(a, r, src, from, to, l);
    l = RegisterLoc(r);
  }
  if (toWord && a == kSignExtend && dst->SubRangeTyp == u16bit) emit_reg_ord(_and_, 4, l.reg, 65535);
}

// Integer to real on the floating-point stack.
void RealConversion(pTree& p) {
  location& l = p->loc;
  TypeRecord* src = p->left->return_;
  if (l.l == ordconst) {
    location c = RealConstantLoc(static_cast<double>(l.value));
    if (NodeSize(p) != 8) {
      emit_loc(_fld_, 8, c);
      l = location{};
      l.l = fpu;
    } else {
      l = c;
    }
    return;
  }
  if (!IsMemLoc(l) && l.l != register_) GenError("Cannot convert variable to real");
  // A dword above 2^31 - 1 is no negative number: it is loaded as the low
  // half of a 64-bit integer.
  if (src->SubRangeTyp == u32bit) {
    if (l.l == register_)
      emit_reg_reg(_mov_, 4, edi, 4, l.reg);
    else
      EmitIntegerLoad(edi, src, l);
    ReleaseLocRegs(l);
    emit_ord(_push_, 4, 0);
    emit_reg(_push_, 4, edi);
    emit_loc(_fild_, 8, MemAt(esp, 0));
    emit_reg_ord(_add_, 4, esp, 8);
  } else {
    EmitFild(src, l);
  }
  l = location{};
  l.l = fpu;
}

// An array of characters where a string is wanted: its characters (from
// an array indexed from 0, those before the first #0) in a string
// temporary.
// An open array of characters is indexed from 0 and has as many as its
// last index + 1.
void CharArrayConversion(pTree& p) {
  TypeRecord* array = p->left->return_;
  location& l = p->left->loc;
  if (!IsMem(l)) LineError(p->line, "Invalid type conversion");
  location temp = NewFrameTemp(256);
  EmitPushImmediate(IsZeroBased(array) ? 1 : 0);
  if (IsOpenArray(array))
    PushOpenArrayHigh(p->left, 1);
  else
    EmitPushImmediate(GetSize(array));
  EmitPushAddress(l);
  ReleaseLocRegs(l);
  EmitPushAddress(temp);
  EmitRuntimeCall("_CHARARRAYSTR", "chararraystr");
  p->loc = temp;
}

}  // namespace

void PushOpenArrayHigh(pTree array, int32_t add) {
  SymbolRecord* v = array->op == op_var ? array->sym : nullptr;
  if (!v || !v->highBound) LineError(array->line, "Error in processing parameters");
  pTree high = GenVarNode(v->highBound);
  high->line = array->line;
  high->return_ = v->highBound->TypeDef;
  GenerateCode(high);
  if (add == 0) {
    EmitPushMemory(high->return_, high->loc);
  } else {
    ReleaseLocRegs(high->loc);
    const regs r = GetRegister();
    EmitIntegerLoad(r, high->return_, high->loc);
    emit_reg_ord(_add_, 4, r, add);
    emit_reg(_push_, 4, r);
    ReleaseRegister(r);
  }
  ReleaseLocRegs(high->loc);
  DestroyTree(high);
}

void DoTypeConversion(pTree& p) {
  if (!p->left) return;
  GenerateCode(p->left);
  p->loc = p->left->loc;
  if (Scan.asmmode) return;
  TypeRecord* src = p->left->return_;
  TypeRecord* dst = p->return_;
  if (!src || !dst) return;
  if (IsString(dst) && IsCharType(src)) {
    p->return_ = src;
    return;
  }
  if (IsString(dst) && IsCharArray(src)) return CharArrayConversion(p);
  if (IsReal(dst) && src->TypeDef == def_SubRange && src->SubRangeTyp <= uchar)
    return RealConversion(p);
  // A real of another width is brought onto the stack, where all widths
  // are the same; left in memory it would be read with the wrong size.
  if (IsReal(dst) && IsReal(src) && GetSize(dst) != GetSize(src) && IsMemLoc(p->loc)) {
    emit_loc(_fld_, static_cast<int16_t>(GetSize(src)), p->loc);
    ReleaseLocRegs(p->loc);
    p->loc = location{};
    p->loc.l = fpu;
    return;
  }
  if (IsOrdinalRep(dst) && IsOrdinalRep(src)) OrdinalConversion(p);
}

// --------------------------------------------------------------- assignments

namespace {

// array of characters := string: its characters, cut to the array's
// length or padded with #0.
void CharArrayAssignment(pTree& p) {
  location& left = p->left->loc;
  location& right = p->right->loc;
  if (!IsMem(left) || !IsMem(right)) LineError(p->line, "Invalid type conversion");
  EmitPushImmediate(1);
  EmitPushImmediate(GetSize(p->left->return_));
  EmitPushAddress(right);
  ReleaseLocRegs(right);
  EmitPushAddress(left);
  ReleaseLocRegs(left);
  EmitRuntimeCall("_STRCHARARRAY", "strchararray");
}

void StringAssignment(pTree& p) {
  location& left = p->left->loc;
  pTree right = p->right;
  location& r = right->loc;
  if (right->op == op_stringconst && right->s.empty()) {
    if (left.l == register_)
      emit_reg_ord(_mov_, 1, left.reg, 0);
    else
      emit_loc_ord(_mov_, 1, left, 0);
  } else if (IsCharType(right->return_)) {
    if (r.l == ordconst) {
      emit_loc_ord(_mov_, 2, left, r.value * 256 + 1);
    } else {
      regs k;
      if (r.l == register_) {
        k = r.reg;
      } else {
        ReleaseLocRegs(r);
        k = GetRegister();
        emit_reg_loc(_mov_, 1, k, 1, r);
      }
      emit_loc_ord(_mov_, 1, left, 1);
      emit_loc_reg(_mov_, 1, Displaced(left, 1), 1, k);
      ReleaseRegister(k);
    }
  } else {
    EmitStringCopy(left, r, p->left->return_ ? p->left->return_->Length : 255);
  }
}

void StoreValue(pTree& p) {
  location& left = p->left->loc;
  location& r = p->right->loc;
  const int16_t s = static_cast<int16_t>(NodeSize(p->left));
  switch (r.l) {
    case register_:
      if (left.l == register_)
        emit_reg_reg(_mov_, s, left.reg, s, r.reg);
      else
        emit_loc_reg(_mov_, s, left, s, r.reg);
      break;
    case memref:
    case directmem: EmitMemMem(s, left, r); break;
    case ordconst: EmitStoreConst(s, left, r.value); break;
    case fpu: emit_loc(_fstp_, s, left); break;
    case port: {
      const regs k = GetRegister();
      EmitPortIn(k, p->right->return_, r);
      emit_loc_reg(_mov_, s, left, s, k);
      ReleaseRegister(k);
      break;
    }
    default: GenError("Error in expression");
  }
}

}  // namespace

namespace {

void AppendChar(const location& dest, pTree ch);  // below, with the concatenation

pTree WithoutStringConversions(pTree t) {
  while (t && t->op == op_type && t->left && IsString(t->return_) && IsString(t->left->return_)) t = t->left;
  return t;
}

// Whether evaluating t could read or change the variable v other than by a
// plain value: a call (may change it), a pointer or an address (may reach
// it), v itself, a variable it overlays or that overlays it, or a reference
// parameter (may be it).
bool MayTouch(pTree t, SymbolRecord* v) {
  if (!t) return false;
  switch (t->op) {
    case op_call: case op_ptr: case op_address: case op_asm: case op_result: return true;
    default: break;
  }
  if (SymbolRecord* s = t->sym) {
    if (s == v || s->Alias == v || v->Alias == s) return true;
    if (s->Symbol == sym_Variable && s->VarType != var_Global && s->VarType != var_Local &&
        s->VarType != var_ParmValue)
      return true;
  }
  return MayTouch(t->left, v) || MayTouch(t->right, v);
}

// s := s + x, s a string variable of 255 characters that x cannot touch:
// appending x where s is gives the text that s + x built in a temporary and
// copied back would (both stop at 255 characters), without the two copies.
bool AppendsInPlace(pTree p) {
  pTree target = p->left;
  pTree value = WithoutStringConversions(p->right);
  if (!target || target->op != op_var || !target->sym || target->sym->Symbol != sym_Variable) return false;
  SymbolRecord* v = target->sym;
  if ((v->VarType != var_Global && v->VarType != var_Local) || SizeOf(target->return_) != 256) return false;
  if (!value || value->op != op_add || !IsString(value->return_)) return false;
  pTree left = WithoutStringConversions(value->left);
  return left && left->op == op_var && left->sym == v && !MayTouch(value->right, v);
}

void AppendInPlace(pTree& p) {
  GenerateCode(p->left);
  pTree& x = WithoutStringConversions(p->right)->right;
  GenerateCode(x);
  if (IsCharType(x->return_))
    AppendChar(p->left->loc, x);
  else
    EmitStringAdd(p->left->loc, x->loc);
  ReleaseLocRegs(x->loc);
  ReleaseLocRegs(p->left->loc);
}

}  // namespace

void DoAssignment(pTree& p) {
  if (IsSetNode(p->left)) return SetAssignment(p);
  if (AppendsInPlace(p)) return AppendInPlace(p);
  // A narrowing cast stored into a variable no wider than its type needs
  // no extension: the store takes the low part.
  pTree r = p->right;
  const bool cast = r && r->op == op_type && r->forced && IsNarrowInteger(r->return_) && p->left &&
                    SizeOf(p->left->return_) <= SizeOf(r->return_);
  if (cast) r->forced = false;
  AsValue([&] { GenerateCode(p->right); });
  if (cast) r->forced = true;
  GenerateHolding(p->right->loc, p->right->return_, p->left);
  if (p->left->loc.l == port) return EmitPortOut(p->left, p->right);
  if (IsCharArray(p->left->return_) && !IsOpenArray(p->left->return_) && IsString(p->right->return_))
    return CharArrayAssignment(p);
  if (IsString(p->left->return_))
    StringAssignment(p);
  else
    StoreValue(p);
  ReleaseLocRegs(p->left->loc);
  ReleaseLocRegs(p->right->loc);
}

// ------------------------------------------------------------ loads, pushes

void EmitIntegerLoad(regs r, TypeRecord* typ, location& l) {
  if (l.l == port) return EmitPortIn(r, typ, l);
  if (l.l == ordconst) {
    emit_reg_ord(_mov_, 4, r, l.value);
    return;
  }
  if (l.l == register_) {
    if (Reg32(l.reg) != r || SizeOf(typ) < 4) {
      const int16_t s = static_cast<int16_t>(SizeOf(typ));
      const bool sgn = typ && typ->SubRangeTyp <= s32bit && typ->TypeDef == def_SubRange;
      if (s == 4)
        emit_reg_reg(_mov_, 4, r, 4, l.reg);
      else
        emit_reg_reg(sgn ? _movsx_ : _movzx_, 4, r, s, l.reg);
    }
    return;
  }
  const TypeDefinition kind = typ ? typ->TypeDef : def_Empty;
  if (kind == def_SubRange || kind == def_Boolean) {
    const int16_t s = static_cast<int16_t>(GetSize(typ));
    switch (typ->SubRangeTyp) {
      case s8bit: case s16bit: emit_reg_loc(_movsx_, 4, r, s, l); return;
      case s32bit: case u32bit: emit_reg_loc(_mov_, 4, r, 4, l); return;
      case u8bit: case u16bit: case uchar: emit_reg_loc(_movzx_, 4, r, s, l); return;
      default: return;  // a real subrange has no integer value
    }
  }
  if (kind == def_Enumerated || kind == def_Pointer || kind == def_Procedure) {
    emit_reg_loc(_mov_, 4, r, 4, l);
    return;
  }
  GenError("EmitIntegerLoad: cannot load variable (" + std::to_string(CG.line) + ")");
}

void EmitPushAddress(location& l) {
  if (!HasRegisters(l) && l.l != directmem) {
    emit_loc(_push_, -1, l);
    return;
  }
  const bool plain = l.name.empty() && l.offset == 0 && l.prefix == none;
  if (plain && l.base != none && l.index == none) {
    emit_reg(_push_, 4, l.base);
    return;
  }
  if (plain && l.base == none && l.index != none && l.factor == 1) {
    emit_reg(_push_, 4, l.index);
    return;
  }
  location a = l;
  a.prefix = none;
  emit_reg_loc(_lea_, 4, edi, 0, a);
  emit_reg(_push_, 4, edi);
}

void EmitPushRegister(TypeRecord* typ, location& l) {
  const TypeDefinition kind = typ ? typ->TypeDef : def_Empty;
  if (kind == def_Enumerated || kind == def_Pointer || kind == def_Procedure) {
    emit_reg(_push_, static_cast<int16_t>(GetSize(typ)), l.reg);
    return;
  }
  if (kind == def_SubRange || kind == def_Boolean) {
    const int32_t s = GetSize(typ);
    if (s != 1 && s != 2 && s != 4) GenError("invalid register size");
    emit_reg(_push_, 4, Reg32(l.reg));
    return;
  }
  GenError("EmitPushRegister: unsupported type");
}

void EmitPushMemory(TypeRecord* typ, location& l) {
  const TypeDefinition kind = typ ? typ->TypeDef : def_Empty;
  if (kind == def_SubRange || kind == def_Boolean) {
    const int32_t s = GetSize(typ);
    if (s == 1 || s == 2) {
      EmitIntegerLoad(edi, typ, l);
      emit_reg(_push_, 4, edi);
    } else if (s == 4) {
      emit_loc(_push_, 4, l);
    } else {
      GenError("invalid immediate");
    }
    return;
  }
  if (kind == def_Real) {
    const int32_t s = GetSize(typ);
    if (s == 8) {
      emit_loc(_push_, 4, Displaced(l, 4));
      emit_loc(_push_, 4, l);
      return;
    }
    emit_loc(_fld_, static_cast<int16_t>(s), l);
    emit_reg_ord(_sub_, 4, esp, 8);
    emit_loc(_fstp_, 8, MemAt(esp, 0));
    return;
  }
  if (kind == def_Enumerated || kind == def_Pointer || kind == def_Procedure) {
    emit_loc(_push_, 4, l);
    return;
  }
  GenError("EmitPushMemory: unsupported type");
}

void EmitPushImmediate(int32_t n) { emit_ord(_push_, 4, n); }

// ---------------------------------------------------------------- block moves

void EmitStoreConst(int16_t size, location& dest, int32_t n) {
  if (size == 1) n = static_cast<int8_t>(n);
  if (size == 2) n = static_cast<int16_t>(n);
  if (dest.l == register_)
    emit_reg_ord(_mov_, size, dest.reg, n);
  else
    emit_loc_ord(_mov_, size, dest, n);
}

location RealConstantLoc(double d) {
  location l = MemAt(none, 0);
  l.name = AddRealConstant(d);
  return l;
}

// fild reads a signed word or dword in memory itself; a value in a register
// is pushed and popped back, so the register keeps it; anything else goes
// through edi as a dword.
void EmitFild(TypeRecord* typ, location& l) {
  const bool signedWord = typ && typ->TypeDef == def_SubRange &&
                          (typ->SubRangeTyp == s32bit || typ->SubRangeTyp == s16bit);
  if ((l.l == memref || l.l == directmem) && signedWord) {
    emit_loc(_fild_, static_cast<int16_t>(typ->SubRangeTyp == s32bit ? 4 : 2), l);
    ReleaseLocRegs(l);
    return;
  }
  const regs via = l.l == register_ ? Reg32(l.reg) : edi;
  if (l.l != register_) EmitIntegerLoad(edi, typ, l);
  ReleaseLocRegs(l);
  emit_reg(_push_, 4, via);
  emit_loc(_fild_, 4, MemAt(esp, 0));
  emit_reg(_pop_, 4, via);
}

namespace {

// A variable at a fixed address: a global by its name, or a frame slot.
bool FixedAddress(const location& l) {
  return l.l == memref && l.prefix == none && l.index == none &&
         ((l.base == ebp && l.name.empty()) || (l.base == none && !l.name.empty()));
}

// Two fixed locations of `size` bytes that are the same or share no byte:
// copying through registers then gives what a forward byte copy gives.
bool SameOrApart(const location& a, const location& b, int32_t size) {
  if (!FixedAddress(a) || !FixedAddress(b)) return false;
  if (a.base != b.base || a.name != b.name || a.offset == b.offset) return true;
  const int64_t d = static_cast<int64_t>(a.offset) - b.offset;
  return d >= size || -d >= size;
}

}  // namespace

void EmitMemMem(int32_t size, location& dest, location& src) {
  // Eight bytes between fixed variables (a real): read whole before they
  // are written whole, as a 64-bit integer through the FPU. fild and fistp
  // of a qword are exact for every bit pattern and raise nothing, and a
  // single 8-byte store is what a later fld of the variable reads fastest.
  if (size == 8 && SameOrApart(dest, src, size)) {
    emit_loc(_fild_, 8, src);
    emit_loc(_fistp_, 8, dest);
    return;
  }
  if (size == 1 || size == 2 || size == 4) {
    const int16_t s = static_cast<int16_t>(size);
    ReleaseLocRegs(src);
    const regs r = GetRegister();
    emit_reg_loc(_mov_, s, r, s, src);
    emit_loc_reg(_mov_, s, dest, s, r);
    ReleaseLocRegs(dest);
    ReleaseRegister(r);
    return;
  }
  const bool pushEdi = !RegisterFree(edi);
  const bool pushEsi = !RegisterFree(esi);
  if (pushEdi) emit_reg(_push_, 4, edi);
  if (pushEsi) emit_reg(_push_, 4, esi);
  location s = src;
  location d = dest;
  s.prefix = none;
  d.prefix = none;
  // A destination addressed through esi (an object field) must be taken
  // before esi is overwritten with the source address.
  if (d.base == esi || d.index == esi) {
    emit_reg_loc(_lea_, 4, edi, 0, d);
    emit_reg_loc(_lea_, 4, esi, 0, s);
  } else {
    emit_reg_loc(_lea_, 4, esi, 0, s);
    emit_reg_loc(_lea_, 4, edi, 0, d);
  }
  const bool pushEcx = !RegisterFree(ecx);
  if (pushEcx) emit_reg(_push_, 4, ecx);
  emit_non(_cld_);
  emit_reg_ord(_mov_, 4, ecx, size);
  emit_lab(_rep_, 0, "movsb");
  if (pushEcx) emit_reg(_pop_, 4, ecx);
  if (pushEsi) emit_reg(_pop_, 4, esi);
  if (pushEdi) emit_reg(_pop_, 4, edi);
}

// --------------------------------------------------------------------- ports

namespace {

int16_t PortWidth(TypeRecord* typ) {
  const int32_t s = SizeOf(typ);
  return static_cast<int16_t>(s == 1 || s == 2 ? s : 4);
}

bool ConstantPort(const location& l) { return !HasRegisters(l); }

// The port number of l (registers and offset; the name only labels the
// port array) into r.
void PortNumberInto(regs r, const location& l) {
  if (ConstantPort(l)) {
    emit_reg_ord(_mov_, 4, r, l.offset);
    return;
  }
  if (l.offset == 0 && l.index == none) {
    if (l.base != r) emit_reg_reg(_mov_, 4, r, 4, l.base);
    return;
  }
  if (l.offset == 0 && l.base == none && l.factor == 1) {
    if (l.index != r) emit_reg_reg(_mov_, 4, r, 4, l.index);
    return;
  }
  location a = l;
  a.l = memref;
  a.name.clear();
  a.prefix = none;
  emit_reg_loc(_lea_, 4, r, 0, a);
}

}  // namespace

void EmitPortIn(regs r, TypeRecord* typ, location& l) {
  const bool pushEax = r != eax && !RegisterFree(eax);
  const bool pushEdx = r != edx && !RegisterFree(edx);
  if (pushEax) emit_reg(_push_, 4, eax);
  if (pushEdx) emit_reg(_push_, 4, edx);
  const int16_t w = PortWidth(typ);
  if (ConstantPort(l) && l.offset >= 0 && l.offset < 256) {
    emit_reg_ord(_in_, w, eax, l.offset);
  } else {
    PortNumberInto(edx, l);
    emit_reg_reg(_in_, w, eax, 2, edx);
  }
  if (typ && (typ->TypeDef == def_SubRange || typ->TypeDef == def_Boolean)) {
    switch (typ->SubRangeTyp) {
      case s8bit: case s16bit: emit_reg_reg(_movsx_, 4, eax, w, eax); break;
      case u8bit: case uchar: emit_reg_ord(_and_, 4, eax, 255); break;
      case u16bit: emit_reg_ord(_and_, 4, eax, 65535); break;
      default: break;
    }
  }
  if (r != eax) emit_reg_reg(_mov_, 4, r, 4, eax);
  if (pushEdx) emit_reg(_pop_, 4, edx);
  if (pushEax) emit_reg(_pop_, 4, eax);
}

// The port number is settled first (into edi when it needs registers), then
// the value moves to eax, and only then edx is loaded: a value computed into
// edx is still there when it is taken.
void EmitPortOut(pTree port, pTree value) {
  location& pl = port->loc;
  location& v = value->loc;
  pl.name.clear();
  const bool constant = ConstantPort(pl);
  // A port number that is edx alone can stay there: the value is in other
  // registers and goes to eax.
  const bool inEdx = !constant && pl.offset == 0 &&
                     ((pl.base == edx && pl.index == none) ||
                      (pl.base == none && pl.index == edx && pl.factor == 1));
  const bool viaEdi = !constant && !inEdx;
  const bool pushEdi = viaEdi && !RegisterFree(edi);
  if (pushEdi) emit_reg(_push_, 4, edi);
  if (viaEdi) PortNumberInto(edi, pl);
  ReleaseLocRegs(pl);
  const bool inEax = v.l == register_ && Reg32(v.reg) == eax;
  const bool pushEax = !inEax && !RegisterFree(eax);
  if (pushEax) emit_reg(_push_, 4, eax);
  if (v.l == ordconst)
    emit_reg_ord(_mov_, 4, eax, v.value);
  else if (v.l == register_ && !inEax)
    emit_reg_reg(_mov_, 4, eax, 4, Reg32(v.reg));
  else if (!inEax)
    EmitIntegerLoad(eax, value->return_, v);
  ReleaseLocRegs(v);
  const bool pushEdx = !inEdx && !RegisterFree(edx);
  if (pushEdx) emit_reg(_push_, 4, edx);
  if (constant)
    emit_reg_ord(_mov_, 4, edx, pl.offset);
  else if (viaEdi)
    emit_reg_reg(_mov_, 4, edx, 4, edi);
  emit_reg_reg(_out_, 2, edx, PortWidth(port->return_), eax);
  if (pushEdx) emit_reg(_pop_, 4, edx);
  if (pushEax) emit_reg(_pop_, 4, eax);
  if (pushEdi) emit_reg(_pop_, 4, edi);
}

// ------------------------------------------------------------------ strings

void EmitRuntimeCall(const std::string& symbol, const std::string& label) {
  SymbolRecord* routine = GetSymbol(symbol);  // marks it used: declared external at the end
  pAsmRecord call = emit_lab(_call_, 0, label);
  if (routine && routine->OverLoadedName == label) NoteCallPops(call, routine);
}

void EmitStringCopy(location& dest, location& src, int32_t length) {
  EmitPushImmediate(length);
  EmitPushAddress(src);
  EmitPushAddress(dest);
  EmitRuntimeCall("_SYS_STRCOPY", "strcopy");
}

void EmitStringCompare(location& left, location& right) {
  EmitPushAddress(right);
  EmitPushAddress(left);
  EmitRuntimeCall("_SYS_STRCMP", "strcmp");
}

void EmitStringAdd(location& left, location& right) {
  EmitPushAddress(right);
  EmitPushAddress(left);
  EmitRuntimeCall("_SYS_STRCAT", "strcat");
}

namespace {

// Stores the character value `ch` (constant, register or memory) at m.
void StoreChar(const location& m, location& ch, TypeRecord* typ, regs scratch) {
  if (ch.l == ordconst) {
    emit_loc_ord(_mov_, 1, m, ch.value);
  } else if (ch.l == register_) {
    emit_loc_reg(_mov_, 1, m, 1, ch.reg);
  } else {
    EmitIntegerLoad(scratch, typ, ch);
    emit_loc_reg(_mov_, 1, m, 1, scratch);
  }
}

// Appends a character unless the string is full (255 characters).
void AppendChar(const location& dest, pTree ch) {
  const regs r = GetRegister();
  const int32_t full = NewLabel();
  emit_loc_ord(_cmp_, 1, dest, 255);
  emit_lab(_jz_, 0, LabelString(full));
  emit_loc(_inc_, 1, dest);
  emit_reg_loc(_lea_, 4, edi, 0, dest);
  emit_reg_loc(_movzx_, 4, r, 1, dest);
  emit_reg_reg(_add_, 4, edi, 4, r);
  StoreChar(MemAt(edi, 0), ch->loc, ch->return_, r);
  PutLabel(full);
  ReleaseRegister(r);
}

}  // namespace

namespace {

// A concatenation, possibly behind conversions to another string type:
// its result already is a temporary that can be appended to.
bool IsConcatenation(pTree t) {
  while (t && t->op == op_type && t->left && IsString(t->return_)) t = t->left;
  return t && t->op == op_add && IsString(t->return_);
}

}  // namespace

// Every concatenation works in a 256-byte frame temporary, also one that
// starts with a single character: the appends after it may fill it.
void EmitStringConcat(pTree& p) {
  pTree& left = p->left;
  GenerateCode(left);
  if (IsConcatenation(left)) {
    p->loc = left->loc;
  } else {
    location temp = NewFrameTemp(256);
    if (IsCharType(left->return_)) {
      emit_loc_ord(_mov_, 1, temp, 1);
      ReleaseLocRegs(left->loc);
      const regs w = left->loc.l == register_ ? left->loc.reg : GetRegister();
      TakeRegister(w);
      StoreChar(Displaced(temp, 1), left->loc, left->return_, w);
      ReleaseRegister(w);
    } else {
      EmitStringCopy(temp, left->loc, 255);
      ReleaseLocRegs(left->loc);
    }
    p->loc = temp;
  }
  GenerateCode(p->right);
  if (IsCharType(p->right->return_))
    AppendChar(p->loc, p->right);
  else
    EmitStringAdd(p->loc, p->right->loc);
  ReleaseLocRegs(p->right->loc);
}

}  // namespace zyk
