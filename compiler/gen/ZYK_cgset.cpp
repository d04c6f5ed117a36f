// Code generator for sets: constructors, +, -, *, the comparisons, IN,
// assignment, Include and Exclude. Member k is bit k. A set whose members
// all lie below 32 is a dword kept in a register; any other is the 32-byte
// bitmap of 0..255 in memory, combined and compared by routines of the
// system unit (setcombine, setrelation, setrange).
#include <algorithm>
#include <utility>
#include <vector>

#include "ZYK_code.h"
#include "ZYK_err.h"

namespace zyk {

namespace {

constexpr int32_t kSmall = 4;   // bytes of a set in a register
constexpr int32_t kLarge = 32;  // bytes of a set in memory

// setcombine's operation codes.
constexpr int32_t kUnion = 0, kIntersection = 1, kDifference = 2;
// setrelation's.
constexpr int32_t kEqual = 0, kSubset = 1;

bool IsConstantSet(pTree p) { return p->op == op_setconst && !p->left; }

uint32_t DwordOf(const SetBits* bits, int32_t at) {
  if (!bits) return 0;
  const SetBits& b = *bits;
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}

bool OnlyLowMembers(const SetBits* bits) {
  if (!bits) return true;
  return std::all_of(bits->begin() + kSmall, bits->end(), [](uint8_t b) { return b == 0; });
}

// The largest value a member of type t can have.
int32_t HighestValue(TypeRecord* t) {
  switch (KindOf(t)) {
    case def_SubRange:
    case def_Boolean: return t->UpperLimit;
    case def_Enumerated: return LastMember(t);
    default: return 255;
  }
}

// A constructor fits a register when its constant members and the types
// of its other members stay below 32; a range with a variable end is
// always built in memory.
int32_t ConstructorWidth(pTree p) {
  if (!OnlyLowMembers(p->cset)) return kLarge;
  for (pTree m = p->left; m; m = m->right) {
    pTree e = m->left;
    if (!e) continue;
    if (e->op == op_float || e->op == op_subrange) return kLarge;
    if (HighestValue(e->return_) >= 32) return kLarge;
  }
  return kSmall;
}

// The width a set expression is computed in.
int32_t SetWidth(pTree p) {
  switch (p->op) {
    case op_setconst: return ConstructorWidth(p);
    case op_add:
    case op_sub:
    case op_mul: return std::max(SetWidth(p->left), SetWidth(p->right));
    default: return SizeOf(p->return_) <= kSmall ? kSmall : kLarge;
  }
}

location Displaced(const location& l, int32_t by) {
  location d = l;
  d.offset += by;
  return d;
}

// A member value as 32 bits in a register.
regs MemberInRegister(pTree& e) {
  AsValue([&] { GenerateCode(e); });
  location& l = e->loc;
  if (l.l == register_ && SizeOf(e->return_) == 4) return Reg32(l.reg);
  ReleaseLocRegs(l);
  const regs r = GetRegister();
  EmitIntegerLoad(r, e->return_, l);
  return r;
}

// Jumps to `label` when member value m (unsigned) lies beyond the set.
void JumpBeyond(regs m, int32_t width, int32_t label) {
  emit_reg_ord(_cmp_, 4, m, width * 8 - 1);
  EmitJump(_ja_, label);
}

// bt, bts or btr of bit m of the set in a register or in memory.
void EmitBitOp(opcode_num op, const location& set, regs m) {
  if (set.l == register_)
    emit_reg_reg(op, 4, set.reg, 4, m);
  else
    emit_loc_reg(op, 4, set, 4, m);
}

// Sets or clears bit m; members beyond the set's width are left out
// (they would write beyond the set).
void SetBit(opcode_num op, const location& set, regs m, int32_t width) {
  const int32_t skip = NewLabel();
  JumpBeyond(m, width, skip);
  EmitBitOp(op, set, m);
  PutLabel(skip);
}

// lo..hi added to the bitmap at `set` by the system unit.
void AddRange(location& set, pTree range) {
  const regs hi = MemberInRegister(range->right);
  emit_reg(_push_, 4, hi);
  ReleaseRegister(hi);
  const regs lo = MemberInRegister(range->left);
  emit_reg(_push_, 4, lo);
  ReleaseRegister(lo);
  EmitPushAddress(set);
  EmitRuntimeCall("_SETRANGE", "setrange");
}

// The 32 data bytes of a constant set, as memory at their label.
location ConstantSetData(pTree p) {
  const std::string label = LabelString(NewLabel());
  for (int i = 0; i < kLarge; ++i) {
    ConstantRecord* con = NewConstant();
    con->c = const_Ordinal;
    con->size = 1;
    con->id = label;
    con->n = p->cset ? (*p->cset)[i] : 0;
    AddConstant(Symb.ConstantTable, con, false);
  }
  location l = MemAt(none, 0);
  l.name = label;
  return l;
}

// A value of width kSmall brought into a register.
location InRegister(location l) {
  if (l.l == register_) return l;
  ReleaseLocRegs(l);
  const regs r = GetRegister();
  if (l.l == ordconst)
    emit_reg_ord(_mov_, 4, r, l.value);
  else
    emit_reg_loc(_mov_, 4, r, 4, l);
  return RegisterLoc(r);
}

// The value of set expression p in `width` bytes: a register for 4,
// memory for 32; a narrower value is widened with zeros, a wider one cut to
// its low dword.
}  // namespace

location SetValue(pTree& p, int32_t width) {
  if (width == kLarge && IsConstantSet(p)) return ConstantSetData(p);
  AsValue([&] { GenerateCode(p); });
  location l = p->loc;
  const int32_t own = SetWidth(p);
  if (width == kSmall) return InRegister(l);
  if (own == kLarge) return l;
  const location small = InRegister(l);
  location temp = NewFrameTemp(kLarge);
  emit_loc_reg(_mov_, 4, temp, 4, small.reg);
  ReleaseRegister(small.reg);
  for (int32_t at = kSmall; at < kLarge; at += 4) emit_loc_ord(_mov_, 4, Displaced(temp, at), 0);
  return temp;
}

namespace {

void ReleaseBoth(location& a, location& b) {
  ReleaseLocRegs(a);
  ReleaseLocRegs(b);
}

}  // namespace

bool IsSetNode(pTree p) { return p && KindOf(p->return_) == def_Set; }

// A constructor: its constant bitmap, then the other members one by one.
void DoLoadSetConst(pTree& p) {
  const int32_t width = ConstructorWidth(p);
  if (width == kSmall) {
    p->loc = location{};
    p->loc.l = ordconst;
    p->loc.value = static_cast<int32_t>(DwordOf(p->cset, 0));
    if (!p->left) return;
    p->loc = InRegister(p->loc);
    for (pTree m = p->left; m; m = m->right) {
      const regs v = MemberInRegister(m->left);
      SetBit(_bts_, p->loc, v, kSmall);
      ReleaseRegister(v);
    }
    return;
  }
  if (!p->left) {
    p->loc = ConstantSetData(p);
    return;
  }
  location temp = NewFrameTemp(kLarge);
  for (int32_t at = 0; at < kLarge; at += 4)
    emit_loc_ord(_mov_, 4, Displaced(temp, at), static_cast<int32_t>(DwordOf(p->cset, at)));
  for (pTree m = p->left; m; m = m->right) {
    pTree e = m->left;
    if (!e) continue;
    if (e->op == op_float || e->op == op_subrange) {
      AddRange(temp, e);
      continue;
    }
    const regs v = MemberInRegister(e);
    SetBit(_bts_, temp, v, kLarge);
    ReleaseRegister(v);
  }
  p->loc = temp;
}

// + (union), * (intersection), - (difference).
void GenSetOperation(pTree& p) {
  if (SetWidth(p) == kSmall) {
    location a = SetValue(p->left, kSmall);
    location b = SetValue(p->right, kSmall);
    if (p->op == op_sub) {
      emit_reg(_not_, 4, b.reg);
      emit_reg_reg(_and_, 4, a.reg, 4, b.reg);
    } else {
      emit_reg_reg(p->op == op_add ? _or_ : _and_, 4, a.reg, 4, b.reg);
    }
    ReleaseRegister(b.reg);
    p->loc = a;
    return;
  }
  location a = SetValue(p->left, kLarge);
  location b = SetValue(p->right, kLarge);
  location result = NewFrameTemp(kLarge);
  EmitPushImmediate(p->op == op_add ? kUnion : p->op == op_mul ? kIntersection : kDifference);
  EmitPushAddress(b);
  EmitPushAddress(a);
  EmitPushAddress(result);
  ReleaseBoth(a, b);
  EmitRuntimeCall("_SETCOMBINE", "setcombine");
  p->loc = result;
}

// The flags of a set comparison: ZF set when the relation holds (for <=
// and >=: when one set is contained in the other).
void CompareSets(pTree& p) {
  const bool swap = p->op == op_greater_eq;
  pTree& sub = swap ? p->right : p->left;
  pTree& super = swap ? p->left : p->right;
  const bool subset = p->op == op_less_eq || p->op == op_greater_eq;
  if (std::max(SetWidth(sub), SetWidth(super)) == kSmall) {
    location a = SetValue(sub, kSmall);
    location b = SetValue(super, kSmall);
    if (subset) {
      emit_reg(_not_, 4, b.reg);
      emit_reg_reg(_and_, 4, b.reg, 4, a.reg);  // members of a missing in b
    } else {
      emit_reg_reg(_cmp_, 4, a.reg, 4, b.reg);
    }
    ReleaseBoth(a, b);
    p->loc = location{};
    return;
  }
  location a = SetValue(sub, kLarge);
  location b = SetValue(super, kLarge);
  EmitPushImmediate(subset ? kSubset : kEqual);
  EmitPushAddress(b);
  EmitPushAddress(a);
  ReleaseBoth(a, b);
  EmitRuntimeCall("_SETRELATION", "setrelation");
  p->loc = location{};
}

TreeType FlagsRelation(pTree p) {
  if (!IsSetNode(p->left) && !IsSetNode(p->right)) return p->op;
  return p->op == op_not_eq ? op_not_eq : op_equal;
}

// x IN s jumps to target when its truth is jumpWhenTrue. Against a
// constant set the members' runs are compared one after another (x minus
// the run's start, compared unsigned with its length); otherwise the bit
// is tested, after a check that x lies within the set's width.
void InJump(pTree& p, int32_t target, bool jumpWhenTrue) {
  pTree& s = p->right;
  const int32_t yes = jumpWhenTrue ? target : NewLabel();
  const int32_t no = jumpWhenTrue ? NewLabel() : target;
  const regs x = MemberInRegister(p->left);
  if (IsConstantSet(s)) {
    int32_t subtracted = 0;
    for (int32_t v = 0; v < 256; ++v) {
      if (!((*s->cset)[v / 8] >> (v % 8) & 1)) continue;
      int32_t end = v;
      while (end < 255 && ((*s->cset)[(end + 1) / 8] >> ((end + 1) % 8) & 1)) ++end;
      if (v != subtracted) emit_reg_ord(_sub_, 4, x, v - subtracted);
      subtracted = v;
      if (end == v)
        emit_reg_reg(_test_, 4, x, 4, x);
      else
        emit_reg_ord(_cmp_, 4, x, end - v);
      EmitJump(end == v ? _jz_ : _jbe_, yes);
      v = end;
    }
    ReleaseRegister(x);
    if (!jumpWhenTrue) EmitJump(_jmp_, no);
  } else {
    const int32_t width = SetWidth(s);
    location set = SetValue(s, width);
    JumpBeyond(x, width, no);
    EmitBitOp(_bt_, set, x);
    ReleaseRegister(x);
    ReleaseLocRegs(set);
    EmitJump(jumpWhenTrue ? _jb_ : _jae_, target);
  }
  PutLabel(jumpWhenTrue ? no : yes);
}

void DoIn(pTree& p) {
  if (CG.current_label != 0) return GenCondJump(p, CG.current_label);
  GenBoolValue(p);
}

// A set variable gets the value in its own width.
void SetAssignment(pTree& p) {
  const int32_t width = SizeOf(p->left->return_) <= kSmall ? kSmall : kLarge;
  location v = SetValue(p->right, width);
  GenerateCode(p->left);
  location& dest = p->left->loc;
  if (!IsMemLoc(dest)) GenError("Variable identifier expected");
  if (width == kSmall)
    emit_loc_reg(_mov_, 4, dest, 4, v.reg);
  else
    EmitMemMem(kLarge, dest, v);
  ReleaseBoth(dest, v);
}

// Include(s, x), Exclude(s, x): the bit set or cleared in the variable.
void DoIncludeExclude(pTree& p, bool include) {
  pTree second = p->left;
  pTree first = second ? second->right : nullptr;
  if (!first || first->right || !first->left || !second->left) GenError("Wrong number of parameters");
  pTree& s = first->left;
  const regs x = MemberInRegister(second->left);
  GenerateCode(s);
  if (!IsSetNode(s) || !IsMemLoc(s->loc)) GenError("Set variable expected");
  SetBit(include ? _bts_ : _btr_, s->loc, x, SizeOf(s->return_) <= kSmall ? kSmall : kLarge);
  ReleaseRegister(x);
  ReleaseLocRegs(s->loc);
}

}  // namespace zyk
