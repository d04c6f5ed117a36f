// Code generator, expressions: the generator's state and register allocator,
// labels, integer and real arithmetic, constant multiplication and
// division, comparisons and the jumping code of conditions.
#include <array>
#include <climits>

#include "ZYK_code.h"
#include "ZYK_err.h"
#include "ZYK_opt.h"
#include "ZYK_scan.h"
#include "ZYK_switch.h"
#include "ZYK_symb.h"

namespace zyk {

CodeGenState CG;

namespace {

constexpr uint32_t Bit(regs x) { return 1u << x; }
constexpr uint32_t kAllFree = Bit(eax) | Bit(edx) | Bit(ecx) | Bit(ebx) | Bit(esi) | Bit(edi);
constexpr std::array<regs, 4> kWorkRegs = {eax, edx, ecx, ebx};

bool IsWorkReg(regs x) { return x == eax || x == edx || x == ecx || x == ebx; }

bool IsBooleanType(TypeRecord* t) { return KindOf(t) == def_Boolean; }
bool IsComparison(TreeType op) { return op >= op_less && op <= op_not_eq; }

}  // namespace

void ResetCodeGen() { CG = CodeGenState{}; }

void GenError(const std::string& message) {
  if (CG.line > 0) Diag.TokenLine = CG.line;
  Abort(message);
}

// ------------------------------------------------------------- registers

void InitRegisters() { CG.freereg = kAllFree; }

namespace {

bool TakesWorkRegister(const location& l) {
  if (l.l == register_) return !RegisterFree(l.reg);
  if (l.l != memref) return false;
  return (IsWorkReg(Reg32(l.base)) && !RegisterFree(l.base)) ||
         (IsWorkReg(Reg32(l.index)) && !RegisterFree(l.index));
}

bool IsOrdinalValue(TypeRecord* t) {
  const TypeDefinition k = KindOf(t);
  return t && (k == def_SubRange || k == def_Boolean || k == def_Enumerated || k == def_Pointer || k == def_Procedure) &&
         SizeOf(t) <= 4 && !IsReal(t);
}

// Moves the entries appended after `from` to follow `mark` (nil: the front).
void MoveEntriesAfter(pAsmRecord from, pAsmRecord mark) {
  tAsmList& list = Asml.AsmList;
  pAsmRecord first = from ? from->next : list.First;
  if (!first || from == mark) return;
  pAsmRecord last = list.Rear;
  // unlink first..last from the rear
  if (from) from->next = nullptr; else list.First = nullptr;
  list.Rear = from;
  pAsmRecord after = mark ? mark->next : list.First;
  first->prev = mark;
  last->next = after;
  if (mark) mark->next = first; else list.First = first;
  if (after) after->prev = last; else list.Rear = last;
}

// Stores a waiting location to the frame, as its value or its address,
// right after the entry that was last when it began to wait.
void SpillHeld(CodeGenState::Held& h) {
  location& l = *h.loc;
  h.original = l;
  h.temp = NewFrameTemp(4);
  pAsmRecord from = Asml.AsmList.Rear;
  if (l.l == register_) {
    emit_loc_reg(_mov_, 4, h.temp, 4, Reg32(l.reg));
  } else {
    const regs x = IsWorkReg(Reg32(l.base)) ? Reg32(l.base) : Reg32(l.index);
    if (IsOrdinalValue(h.typ)) {
      EmitIntegerLoad(x, h.typ, l);
    } else {
      emit_reg_loc(_lea_, 4, x, 0, l);
    }
    emit_loc_reg(_mov_, 4, h.temp, 4, x);
  }
  MoveEntriesAfter(from, h.mark);
  ReleaseLocRegs(l);
  if (l.l == memref && IsOrdinalValue(h.typ)) l = h.temp;
}

// The register of the same width as `shape` (al, ax or eax) in work register x.
regs SameWidth(regs shape, regs x) {
  static constexpr regs k8[] = {al, dl, cl, bl}, k16[] = {ax, dx, cx, bx};
  int i = x == eax ? 0 : x == edx ? 1 : x == ecx ? 2 : 3;
  if (shape == al || shape == dl || shape == cl || shape == bl) return k8[i];
  if (shape == ax || shape == dx || shape == cx || shape == bx) return k16[i];
  return x;
}

bool SpillOneHeld() {
  for (auto& h : CG.held) {
    if (h.temp.l == undef && TakesWorkRegister(*h.loc)) {
      SpillHeld(h);
      return true;
    }
  }
  return false;
}

}  // namespace

regs GetRegister() {
  do {
    for (regs x : kWorkRegs) {
      if (CG.freereg & Bit(x)) {
        CG.freereg &= ~Bit(x);
        return x;
      }
    }
  } while (SpillOneHeld());
  GenError("Out of registers!");
}

void GenerateHolding(location& held, TypeRecord* typ, pTree& t) {
  CG.held.push_back({&held, typ, Asml.AsmList.Rear, location{}, location{}});
  GenerateCode(t);
  CodeGenState::Held h = CG.held.back();
  CG.held.pop_back();
  if (h.temp.l == undef || (held.l == memref && IsOrdinalValue(typ))) return;
  const regs x = GetRegister();
  emit_reg_loc(_mov_, 4, x, 4, h.temp);
  if (h.original.l == register_) {
    held = RegisterLoc(SameWidth(h.original.reg, x));
  } else {
    held = h.original;
    held.base = x;
    held.index = none;
    held.factor = 1;
    held.offset = 0;
    held.name.clear();
  }
}

void ReleaseRegister(regs x) {
  x = Reg32(x);
  if (IsWorkReg(x)) CG.freereg |= Bit(x);
}

bool RegisterFree(regs x) { return (CG.freereg & Bit(Reg32(x))) != 0; }

void TakeRegister(regs x) { CG.freereg &= ~Bit(Reg32(x)); }

regs Reg32(regs x) {
  switch (x) {
    case al: case ah: case ax: return eax;
    case dl: case dh: case dx: return edx;
    case cl: case ch: case cx: return ecx;
    case bl: case bh: case bx: return ebx;
    default: return x;
  }
}

bool IsMemLoc(const location& l) { return l.l == memref || l.l == port || l.l == directmem; }
bool IsMem(const location& l) { return l.l == memref || l.l == directmem; }

void ReleaseLocRegs(location& l) {
  if (l.l == register_) {
    ReleaseRegister(l.reg);
  } else if (IsMemLoc(l)) {
    ReleaseRegister(l.base);
    ReleaseRegister(l.index);
  }
}

void SwapLoc(location& l1, location& l2) { std::swap(l1, l2); }

// ---------------------------------------------------------------- labels

int32_t NewLabel() { return NextLabelNumber(); }
std::string LabelString(int32_t n) { return "L" + std::to_string(n); }
void PutLabel(int32_t n) { emit_label(LabelString(n)); }
void EmitJump(opcode_num jcc, int32_t n) { emit_lab(jcc, jcc == _jmp_ ? 0 : 16, LabelString(n)); }

// ------------------------------------------------------ operand set-up

namespace {

// Puts the value of a location (an operand of `typ`) into a fresh work
// register; the location's own registers are given back first, so the
// register may be one of them.
regs LoadIntoRegister(location& l, TypeRecord* typ, int32_t constSize = 4) {
  if (l.l == register_) return l.reg;
  ReleaseLocRegs(l);
  regs x = GetRegister();
  if (l.l == ordconst)
    emit_reg_ord(_mov_, static_cast<int16_t>(constSize), x, l.value);
  else
    EmitIntegerLoad(x, typ, l);
  l = location{};
  l.l = register_;
  l.reg = x;
  return x;
}

TypeRecord* TypeOr(pTree p, TypeRecord* fallback) { return p && p->return_ ? p->return_ : fallback; }

// An integer left operand addressed through two work registers (a deep
// element) is loaded before the right operand is generated: one register
// then holds it instead of two, which the right operand may need.
void LoadIfTwoRegisters(location& l, pTree operand) {
  if (!IsMemLoc(l) || !IsWorkReg(Reg32(l.base)) || !IsWorkReg(Reg32(l.index))) return;
  if (IsReal(operand->return_) || IsString(operand->return_)) return;
  TypeRecord* t = operand->return_;
  if (!t || (t->TypeDef != def_SubRange && t->TypeDef != def_Boolean &&
             t->TypeDef != def_Enumerated && t->TypeDef != def_Pointer))
    return;
  LoadIntoRegister(l, t);
}

// Left operand generated into p->loc, right operand generated; for the
// commutative operators the register side ends on the left. False when an
// operand turned out to be real (a call whose overload, chosen only now,
// returns a real): the caller then works on the floating-point stack.
bool SetUpOperands(pTree& p, bool commutative) {
  GenerateCode(p->left);
  p->loc = p->left->loc;
  LoadIfTwoRegisters(p->loc, p->left);
  GenerateHolding(p->loc, TypeOr(p->left, p->return_), p->right);
  if (IsReal(p->left->return_) || IsReal(p->right->return_)) return false;
  location& right = p->right->loc;
  if (p->loc.l != register_ && right.l == register_ && commutative) {
    SwapLoc(p->loc, right);
    return true;
  }
  if (p->loc.l != register_)
    LoadIntoRegister(p->loc, TypeOr(p->left, p->return_), NodeSize(p));
  return true;
}

// A port operand read into its own register y (released by the caller).
regs ReadPortOperand(location& l, TypeRecord* typ) {
  regs y = GetRegister();
  EmitPortIn(y, typ, l);
  ReleaseLocRegs(l);
  l = location{};
  l.l = register_;
  l.reg = y;
  return y;
}

// The integer combination table: one row per operator, by right kind.
struct CombineRow {
  opcode_num op;
  int16_t regSize;    // 0: result size; else fixed
  int16_t constSize;  // 0: result size; else fixed
  opcode_num byOne;   // instruction for the constant 1 (_none_: general form)
};

void CombineIntoRegister(pTree& p, const CombineRow& row) {
  const int16_t s = static_cast<int16_t>(NodeSize(p));
  const regs x = p->loc.reg;
  location& right = p->right->loc;
  TypeRecord* rtype = TypeOr(p->right, p->return_);
  if (right.l == port) ReadPortOperand(right, rtype);
  switch (right.l) {
    case register_:
      emit_reg_reg(row.op, row.regSize ? row.regSize : s, x, row.regSize ? row.regSize : s, right.reg);
      break;
    case ordconst:
      if (right.value == 1 && row.byOne != _none_)
        emit_reg(row.byOne, s, x);
      else
        emit_reg_ord(row.op, row.constSize ? row.constSize : s, x, right.value);
      break;
    default:
      if (!IsMemLoc(right)) GenError("Error in expression");
      emit_reg_loc(row.op, s, x, s, right);
      break;
  }
  ReleaseLocRegs(right);
}

void RealArithmetic(pTree& p, opcode_num normal, opcode_num reversed);
void RealCombine(pTree& p, opcode_num normal, opcode_num reversed);

}  // namespace

// ------------------------------------------------------------ arithmetic

void EmitIntegerAdd(location& left, location& right, TypeRecord* typ) {
  const int16_t s = static_cast<int16_t>(SizeOf(typ));
  if (right.l == port) ReadPortOperand(right, typ);
  switch (right.l) {
    case register_: emit_reg_reg(_add_, s, left.reg, s, right.reg); break;
    case ordconst:
      if (right.value == 1)
        emit_reg(_inc_, s, left.reg);
      else
        emit_reg_ord(_add_, 4, left.reg, right.value);
      break;
    default:
      if (!IsMemLoc(right)) GenError("Error in expression");
      emit_reg_loc(_add_, s, left.reg, s, right);
      break;
  }
  ReleaseLocRegs(right);
}

void DoAdd(pTree& p) {
  if (IsSetNode(p)) return GenSetOperation(p);
  // Characters have no arithmetic: two of them joined make a string.
  if (IsCharType(TypeOr(p->left, nullptr)) && IsCharType(TypeOr(p->right, nullptr)) && Opt.stringtyp)
    p->return_ = Opt.stringtyp;
  if (IsString(p->return_)) return EmitStringConcat(p);
  if (IsReal(p->return_)) return RealArithmetic(p, _faddp_, _faddp_);
  if (!SetUpOperands(p, true)) return RealCombine(p, _faddp_, _faddp_);
  EmitIntegerAdd(p->loc, p->right->loc, p->return_);
}

void DoSub(pTree& p) {
  if (IsSetNode(p)) return GenSetOperation(p);
  if (IsReal(p->return_)) return RealArithmetic(p, _fsubp_, _fsubrp_);
  if (!SetUpOperands(p, false)) return RealCombine(p, _fsubp_, _fsubrp_);
  CombineIntoRegister(p, {_sub_, 4, 0, _dec_});
}

void DoMul(pTree& p) {
  if (IsSetNode(p)) return GenSetOperation(p);
  if (IsReal(p->return_)) return RealArithmetic(p, _fmulp_, _fmulp_);
  if (!SetUpOperands(p, true)) return RealCombine(p, _fmulp_, _fmulp_);
  location& right = p->right->loc;
  if (right.l == ordconst) {
    EmitConstMultiply(p->loc.reg, right.value);
    return;
  }
  // imul has no 8-bit two-operand form: bytes are multiplied in 32 bits,
  // which leaves the same low byte.
  if (NodeSize(p) == 1) {
    const regs y = LoadIntoRegister(right, TypeOr(p->right, p->return_));
    emit_reg_reg(_imul_, 4, p->loc.reg, 4, y);
    ReleaseLocRegs(right);
    return;
  }
  CombineIntoRegister(p, {_imul_, 0, 0, _none_});
}

void DoSlash(pTree& p) {
  if (!IsReal(p->return_)) GenError("floating point number expected");
  RealArithmetic(p, _fdivp_, _fdivrp_);
}

namespace {

// Loads a real operand onto the floating-point stack unless it is there.
void LoadReal(pTree q) {
  location& l = q->loc;
  if (l.l == fpu) return;
  if (IsMemLoc(l)) {
    // Only a real can be loaded: anything else has no size the load could name.
    const int32_t size = NodeSize(q);
    if (size != 4 && size != 8 && size != 10) LineError(q->line, "Type mismatch");
    emit_loc(_fld_, static_cast<int16_t>(size), l);
    ReleaseLocRegs(l);
    l = location{};
    l.l = fpu;
    return;
  }
  GenError("floating point number expected");
}

bool HoldsWorkRegisters(const location& l) {
  if (l.l == register_) return true;
  return IsMemLoc(l) && (IsWorkReg(Reg32(l.base)) || IsWorkReg(Reg32(l.index)));
}

// An integer operand of a real operation onto the floating-point stack.
void LoadAsReal(pTree q) {
  if (q->loc.l == fpu || IsReal(q->return_)) return LoadReal(q);
  location& l = q->loc;
  if (l.l == ordconst)
    emit_loc(_fld_, 8, RealConstantLoc(static_cast<double>(l.value)));
  else
    EmitFild(q->return_, l);
  l = location{};
  l.l = fpu;
}

// Both operands generated: onto the stack in order (the reversed form when
// the right one got there first), then the operation.
void RealCombine(pTree& p, opcode_num normal, opcode_num reversed) {
  const bool rightFirst = p->right->loc.l == fpu && p->left->loc.l != fpu;
  LoadAsReal(p->left);
  LoadAsReal(p->right);
  emit_non(rightFirst ? reversed : normal);
  if (!IsReal(p->return_)) p->return_ = IsReal(p->left->return_) ? p->left->return_ : p->right->return_;
  p->loc = location{};
  p->loc.l = fpu;
}

bool ContainsCall(pTree t) {
  if (!t) return false;
  return t->op == op_call || ContainsCall(t->left) || ContainsCall(t->right);
}

// A value on the floating-point stack moves to a frame temporary while a
// call is made: recursion would otherwise pile up partial results beyond
// the eight stack registers.
void SpillReal(pTree q) {
  const int16_t s = static_cast<int16_t>(NodeSize(q));
  location temp = NewFrameTemp(s < 8 ? 8 : s);
  emit_loc(_fstp_, s, temp);
  q->loc = temp;
}

void RealArithmetic(pTree& p, opcode_num normal, opcode_num reversed) {
  GenerateCode(p->left);
  // A left operand addressed through work registers (an element, a var
  // parameter) goes onto the stack at once and gives them back, so that
  // the right operand has all four.
  if (HoldsWorkRegisters(p->left->loc)) LoadReal(p->left);
  if (p->left->loc.l == fpu && ContainsCall(p->right)) SpillReal(p->left);
  GenerateCode(p->right);
  RealCombine(p, normal, reversed);
}

}  // namespace

// ------------------------------------------------- constant multiplication

namespace {

enum MulCodes { mul_shl, mul_mov, mul_lea, mul_add, mul_sub, mul_imulmin, mul_imulmax };

// Clock cycles per processor model. The last two rows are estimates for
// processors with a fast multiplier.
constexpr int Timing[8][7] = {
    {3, 2, 2, 2, 2, 9, 38},   // i386
    {2, 1, 2, 1, 1, 11, 48},  // i486
    {1, 1, 1, 1, 1, 10, 10},  // Pentium
    {1, 1, 1, 1, 1, 10, 10},  // PMMX
    {1, 1, 1, 1, 1, 1, 2},    // PPro
    {1, 1, 1, 1, 1, 1, 2},    // PII
    {1, 1, 1, 1, 1, 2, 3},    // K6
    {1, 1, 1, 1, 1, 4, 6},    // C6x86
};

// An odd factor the decomposition knows: its cost and its instructions.
struct MulFactor {
  int32_t factor;
  std::array<MulCodes, 4> cost;
  int costCount;
};
constexpr MulFactor kFactors[] = {
    {13, {mul_mov, mul_shl, mul_lea, mul_add}, 4},
    {11, {mul_mov, mul_shl, mul_lea, mul_add}, 4},
    {9, {mul_lea}, 1},
    {7, {mul_mov, mul_shl, mul_sub}, 3},
    {5, {mul_lea}, 1},
    {3, {mul_lea}, 1},
};

const MulFactor* FactorOf(int32_t x) {
  for (const MulFactor& f : kFactors)
    if (x % f.factor == 0) return &f;
  return nullptr;
}

location Scaled(regs r, int32_t factor) {
  location l;
  l.l = memref;
  SetLoc(l, r, r, 0, factor);
  return l;
}

void EmitFactor(regs r, int32_t factor) {
  switch (factor) {
    case 13:
    case 11:
      emit_reg_reg(_mov_, 4, edi, 4, r);
      emit_reg_ord(_shl_, 4, r, factor == 13 ? 2 : 1);
      emit_reg_loc(_lea_, 4, r, 0, Scaled(r, factor == 13 ? 2 : 4));
      emit_reg_reg(_add_, 4, r, 4, edi);
      break;
    case 7:
      emit_reg_reg(_mov_, 4, edi, 4, r);
      emit_reg_ord(_shl_, 4, r, 3);
      emit_reg_reg(_sub_, 4, r, 4, edi);
      break;
    default:  // 9, 5, 3
      emit_reg_loc(_lea_, 4, r, 0, Scaled(r, factor - 1));
      break;
  }
}

// Cycles of the shift-and-add decomposition of n, or -1 when there is none.
int MulCost(int32_t n, const int* row) {
  int cycles = 0;
  int32_t x = n;
  while (x > 1) {
    const int32_t k = DivByTwo(x);
    if (k == 1) {
      cycles += row[mul_add];
      x /= 2;
    } else if (k > 1) {
      cycles += row[mul_shl];
      x >>= k;
    } else {
      const MulFactor* f = FactorOf(x);
      if (!f) return -1;
      for (int i = 0; i < f->costCount; ++i) cycles += row[f->cost[i]];
      x /= f->factor;
    }
  }
  return x == 1 ? cycles : -1;
}

}  // namespace

int32_t DivByTwo(int32_t n) {
  for (int32_t k = 30; k >= 1; --k)
    if ((n & ((int32_t{1} << k) - 1)) == 0) return k;
  return 0;
}

int32_t PowerOfTwo(int32_t n) {
  for (int32_t k = 0; k <= 29; ++k)
    if ((int32_t{1} << k) == n) return k;
  return 0;
}

int32_t GetMagicNumber(int32_t Divisor) {
  if (Divisor <= 0) return 0;
  const int64_t two33 = int64_t{1} << 33;
  const int64_t rest = two33 % Divisor;
  return static_cast<int32_t>(two33 / Divisor + (rest ? Divisor / rest : 0));
}

void EmitConstMultiply(regs r, int32_t n) {
  const bool saveEdi = !RegisterFree(edi);
  if (saveEdi) emit_reg(_push_, 4, edi);
  const int* row = Timing[CPU < 8 ? CPU : Pentium];
  const int maxcycles = (row[mul_imulmin] + row[mul_imulmax]) / 2;
  const int cycles = MulCost(n, row);
  if (cycles < 0 || cycles >= maxcycles) {
    emit_reg_ord(_imul_, 4, r, n);
  } else {
    while (n > 1) {
      const int32_t k = DivByTwo(n);
      if (k == 1) {
        emit_reg_reg(_add_, 4, r, 4, r);
        n /= 2;
      } else if (k > 1) {
        emit_reg_ord(_shl_, 4, r, k);
        n >>= k;
      } else {
        const int32_t f = FactorOf(n)->factor;
        EmitFactor(r, f);
        n /= f;
      }
    }
  }
  if (saveEdi) emit_reg(_pop_, 4, edi);
}

// --------------------------------------------------------------- division

namespace {

// Multiplier and shift for signed division by d (d >= 2, not a power of
// two): q = hi32(M * n) [+ n when M is negative] >> s, plus one for n < 0.
// Exact for every 32-bit n.
struct Magic {
  int32_t M;
  int32_t s;
};

Magic SignedMagic(int32_t d) {
  const uint32_t two31 = 0x80000000u;
  const uint32_t ad = static_cast<uint32_t>(d);
  const uint32_t t = two31;
  const uint32_t anc = t - 1 - t % ad;
  int32_t p = 31;
  uint32_t q1 = two31 / anc, r1 = two31 - q1 * anc;
  uint32_t q2 = two31 / ad, r2 = two31 - q2 * ad;
  uint32_t delta;
  do {
    ++p;
    q1 *= 2;
    r1 *= 2;
    if (r1 >= anc) {
      ++q1;
      r1 -= anc;
    }
    q2 *= 2;
    r2 *= 2;
    if (r2 >= ad) {
      ++q2;
      r2 -= ad;
    }
    delta = ad - r2;
  } while (q1 < delta || (q1 == delta && r1 == 0));
  return {static_cast<int32_t>(q2 + 1), p - 32};
}

// eax and edx around a division whose dividend is in x: saved when some
// other value holds them.
struct DivSave {
  bool eaxPushed = false;
  bool edxPushed = false;
};

DivSave SaveDivRegisters(regs x) {
  DivSave s;
  if (x != edx && !RegisterFree(edx)) {
    emit_reg(_push_, 4, edx);
    s.edxPushed = true;
  }
  if (x != eax && !RegisterFree(eax)) {
    emit_reg(_push_, 4, eax);
    s.eaxPushed = true;
  }
  return s;
}

void RestoreDivRegisters(const DivSave& s) {
  if (s.eaxPushed) emit_reg(_pop_, 4, eax);
  if (s.edxPushed) emit_reg(_pop_, 4, edx);
}

// Quotient by 2^k rounded toward zero: negative dividends get 2^k - 1
// added first, as idiv would truncate.
void EmitDivPowerOfTwo(regs x, int32_t k) {
  const bool saveEdi = !RegisterFree(edi);
  if (saveEdi) emit_reg(_push_, 4, edi);
  emit_reg_reg(_mov_, 4, edi, 4, x);
  if (k == 1) {
    emit_reg_ord(_shr_, 4, edi, 31);
  } else {
    emit_reg_ord(_sar_, 4, edi, 31);
    emit_reg_ord(_shr_, 4, edi, 32 - k);
  }
  emit_reg_reg(_add_, 4, x, 4, edi);
  emit_reg_ord(_sar_, 4, x, k);
  if (saveEdi) emit_reg(_pop_, 4, edi);
}

// edi := x, edx := the high part of x times d's multiplier, shifted: the
// quotient x div d before the correction for a negative x.
void EmitMagicHigh(regs x, const Magic& m) {
  emit_reg_reg(_mov_, 4, edi, 4, x);
  emit_reg_ord(_mov_, 4, eax, m.M);
  emit_reg(_imul_, 4, edi);
  if (m.M < 0) emit_reg_reg(_add_, 4, edx, 4, edi);
  if (m.s > 0) emit_reg_ord(_sar_, 4, edx, m.s);
}

void EmitMagicDivision(regs x, int32_t d) {
  DivSave saved = SaveDivRegisters(x);
  EmitMagicHigh(x, SignedMagic(d));
  emit_reg_ord(_shr_, 4, edi, 31);
  emit_reg_reg(_add_, 4, edx, 4, edi);
  if (x != edx) emit_reg_reg(_mov_, 4, x, 4, edx);
  RestoreDivRegisters(saved);
}

// x mod d as x - (x div d) * d, the quotient by the same exact multiplier
// as EmitMagicDivision: with q = x div d truncated toward zero, x - q * d is
// the remainder idiv leaves (sign of the dividend, |r| < d), and the 32-bit
// wrap of q * d cancels in the subtraction.
void EmitMagicModulo(regs x, int32_t d) {
  DivSave saved = SaveDivRegisters(x);
  EmitMagicHigh(x, SignedMagic(d));
  emit_reg_reg(_mov_, 4, eax, 4, edi);
  emit_reg_ord(_shr_, 4, eax, 31);
  emit_reg_reg(_add_, 4, edx, 4, eax);
  emit_reg_reg_ord(_imul_, 4, edx, 4, edx, d);
  emit_reg_reg(_sub_, 4, edi, 4, edx);
  emit_reg_reg(_mov_, 4, x, 4, edi);
  RestoreDivRegisters(saved);
}

// Divides x by the right operand with idiv, or with div for Cardinals.
void EmitIdiv(pTree& p, regs x, bool unsignedDivision) {
  location& right = p->right->loc;
  if (right.l == register_) {
    emit_reg_reg(_mov_, 4, edi, 4, right.reg);
  } else if (right.l == ordconst) {
    emit_reg_ord(_mov_, 4, edi, right.value);
  } else {
    EmitIntegerLoad(edi, TypeOr(p->right, p->return_), right);
  }
  ReleaseLocRegs(right);
  DivSave saved;
  if (x == edx) {
    if (!RegisterFree(eax)) {
      emit_reg(_push_, 4, eax);
      saved.eaxPushed = true;
    }
    emit_reg_reg(_mov_, 4, eax, 4, edx);
  } else {
    saved = SaveDivRegisters(x);
    if (x != eax) emit_reg_reg(_mov_, 4, eax, 4, x);
  }
  if (unsignedDivision) {
    emit_reg_reg(_xor_, 4, edx, 4, edx);
  } else if (CPU == i486 || CPU == Pentium) {
    emit_reg_reg(_mov_, 4, edx, 4, eax);
    emit_reg_ord(_sar_, 4, edx, 31);
  } else {
    emit_non(_cdq_);
  }
  emit_reg(unsignedDivision ? _div_ : _idiv_, 4, edi);
  const regs result = p->op == op_div ? eax : edx;
  if (x != result) emit_reg_reg(_mov_, 4, x, 4, result);
  RestoreDivRegisters(saved);
}

bool IsU32(TypeRecord* t) { return t && t->TypeDef == def_SubRange && t->SubRangeTyp == u32bit; }

// Whether a value is a Cardinal: its type comes from an unsigned 32-bit
// variable, element, field or result, or from an explicit cast. The type
// matching gives every value it widens the dword type whatever its sign,
// so a dword type alone says nothing.
bool IsCardinal(pTree t) {
  if (!t) return false;
  switch (t->op) {
    case op_type: return t->forced ? IsU32(t->return_) : IsCardinal(t->left);
    case op_var: case op_field: case op_index: case op_ptr: case op_call: case op_result:
      return IsU32(t->return_);
    case op_add: case op_sub: case op_mul: case op_div: case op_mod:
    case op_and: case op_or: case op_xor: case op_shl: case op_shr:
      return IsCardinal(t->left) || (t->left && t->left->op == op_ordconst && IsCardinal(t->right));
    default: return false;
  }
}

// A value of an unsigned type narrower than 32 bits: loaded zero-extended,
// so never negative.
bool ZeroExtended(pTree t) {
  // A widening conversion keeps such a value as it is.
  while (t && t->op == op_type && t->left && t->left->return_ && t->return_ &&
         GetSize(t->return_) >= GetSize(t->left->return_) && t->return_->TypeDef == def_SubRange)
    t = t->left;
  if (!t || !t->return_) return false;
  if (t->return_->TypeDef == def_Boolean) return true;
  if (t->return_->TypeDef != def_SubRange) return false;
  const StandardType rep = t->return_->SubRangeTyp;
  return rep == u8bit || rep == u16bit || rep == uchar;
}

bool UnsignedDivision(pTree p) {
  if (!IsU32(p->return_) || !IsCardinal(p->left)) return false;
  const pTree r = p->right;
  return (r->op == op_ordconst && r->n >= 0) || IsCardinal(r);
}

}  // namespace

void DoDiv(pTree& p) {
  const bool unsignedDivision = UnsignedDivision(p);
  GenerateCode(p->left);
  p->loc = p->left->loc;
  LoadIfTwoRegisters(p->loc, p->left);
  GenerateHolding(p->loc, TypeOr(p->left, p->return_), p->right);
  const regs x = LoadIntoRegister(p->loc, TypeOr(p->left, p->return_));
  const location& right = p->right->loc;
  if (p->op == op_div && right.l == ordconst) {
    const int32_t d = right.value;
    const int32_t k = PowerOfTwo(d);
    // Without a sign to round toward zero the shift alone is the quotient.
    if (k != 0 && (unsignedDivision || ZeroExtended(p->left))) {
      emit_reg_ord(unsignedDivision ? _shr_ : _sar_, 4, x, k);
      return;
    }
    if (k != 0) return EmitDivPowerOfTwo(x, k);
    if (d >= 5 && Sw.OptimizeLevel > 0 && !unsignedDivision) return EmitMagicDivision(x, d);
  }
  if (p->op == op_mod && right.l == ordconst && right.value >= 3 && PowerOfTwo(right.value) == 0 &&
      Sw.OptimizeLevel > 0 && !unsignedDivision)
    return EmitMagicModulo(x, right.value);
  EmitIdiv(p, x, unsignedDivision);
}

// ----------------------------------------------------------------- shifts

void DoShlShr(pTree& p) {
  GenerateCode(p->left);
  p->loc = p->left->loc;
  GenerateHolding(p->loc, TypeOr(p->left, p->return_), p->right);
  const int16_t s = static_cast<int16_t>(NodeSize(p));
  const opcode_num op = p->op == op_shl ? _shl_ : _shr_;
  if (p->loc.l == ordconst) {
    const regs b = GetRegister();
    emit_reg_ord(_mov_, s, b, p->loc.value);
    p->loc = RegisterLoc(b);
  } else {
    LoadIntoRegister(p->loc, TypeOr(p->left, p->return_));
  }
  regs b = p->loc.reg;
  location& count = p->right->loc;
  if (count.l == ordconst) {
    if (count.value != 0) emit_reg_ord(op, s, b, count.value);
    return;
  }
  TypeRecord* ctype = TypeOr(p->right, p->return_);
  // A count loaded from memory is widened by the load itself.
  const bool widen = count.l == register_;
  const regs e = LoadIntoRegister(count, ctype);
  if (widen && ctype->TypeDef == def_SubRange) {
    switch (ctype->SubRangeTyp) {
      case s8bit: case s16bit:
        emit_reg_reg(_movsx_, 4, e, static_cast<int16_t>(SizeOf(ctype)), e);
        break;
      case u8bit: case uchar: emit_reg_ord(_and_, 4, e, 255); break;
      case u16bit: emit_reg_ord(_and_, 4, e, 65535); break;
      default: break;
    }
  }
  if (e == ecx) {
    emit_reg_reg(op, s, b, 1, ecx);
    ReleaseRegister(e);
  } else if (b == ecx) {
    emit_reg_reg(_xchg_, 4, ecx, 4, e);
    emit_reg_reg(op, s, e, 1, ecx);
    ReleaseRegister(ecx);
    p->loc.reg = e;
  } else if (RegisterFree(ecx)) {
    emit_reg_reg(_mov_, 4, ecx, 4, e);
    ReleaseRegister(e);
    emit_reg_reg(op, s, b, 1, ecx);
  } else {
    emit_reg(_push_, 4, ecx);
    emit_reg_reg(_mov_, 4, ecx, 4, e);
    emit_reg_reg(op, s, b, 1, ecx);
    emit_reg(_pop_, 4, ecx);
    ReleaseRegister(e);
  }
}

// ------------------------------------------------------------ unary minus

void DoMinus(pTree& p) {
  pTree& q = p->left;
  if (IsReal(p->return_) || (q && IsReal(q->return_))) {
    if (q->op == op_realconst) {
      q->d = -q->d;
      GenerateCode(q);
      p->loc = q->loc;
      return;
    }
    GenerateCode(q);
    if (IsMemLoc(q->loc)) {
      LoadReal(q);
    } else if (q->loc.l != fpu) {
      GenError("Can't negate real");
    }
    emit_non(_fchs_);
    p->loc = location{};
    p->loc.l = fpu;
    return;
  }
  GenerateCode(q);
  p->loc = q->loc;
  if (!p->return_ || p->return_->TypeDef != def_SubRange) return;
  if (p->loc.l == ordconst) {
    p->loc.value = static_cast<int32_t>(0u - static_cast<uint32_t>(p->loc.value));
    return;
  }
  const regs x = LoadIntoRegister(p->loc, q->return_);
  emit_reg(_neg_, 4, x);
}

// ------------------------------------------------------- integer logic

namespace {

void IntegerLogic(pTree& p, opcode_num op) {
  SetUpOperands(p, true);
  CombineIntoRegister(p, {op, 0, 0, _none_});
}

bool IsLogic(TreeType op) { return op == op_and || op == op_or || op == op_xor || op == op_not; }

// The truth of a constant in a condition is its lowest bit: folding applies
// `not` to truth constants bitwise (not true = -2), which keeps that bit
// right.
bool TruthOf(int32_t value) { return (value & 1) != 0; }

// Whether a value is a truth value. Folding `true or true` leaves an
// integer-typed constant, and type matching may then give a logic node
// around it an integer type or wrap its boolean operand in a conversion:
// a logic node with a boolean operand anywhere below is still boolean.
bool BooleanNode(pTree p) {
  while (p && p->op == op_type && p->left) {
    if (IsBooleanType(p->return_)) return true;
    if (p->forced) return false;  // a cast the program wrote, or Ord: an integer
    p = p->left;
  }
  if (!p) return false;
  if (IsBooleanType(p->return_) || IsComparison(p->op)) return true;
  if (!IsLogic(p->op)) return false;
  return BooleanNode(p->left) || (p->op != op_not && BooleanNode(p->right));
}

}  // namespace

void DoAnd(pTree& p) {
  if (!BooleanNode(p)) return IntegerLogic(p, _and_);
  if (CG.current_label != 0) return GenCondJump(p, CG.current_label);
  GenBoolValue(p);
}

void DoOr(pTree& p) {
  if (!BooleanNode(p)) return IntegerLogic(p, _or_);
  if (CG.current_label != 0) return GenCondJump(p, CG.current_label);
  GenBoolValue(p);
}

void DoXor(pTree& p) {
  if (!BooleanNode(p)) return IntegerLogic(p, _xor_);
  if (CG.current_label != 0) return GenCondJump(p, CG.current_label);
  GenBoolValue(p);
}

void DoNot(pTree& p) {
  pTree& q = p->left;
  if (q && q->return_ && q->return_->TypeDef == def_Set) {
    GenerateCode(q);
    p->loc = q->loc;
    return;
  }
  if (BooleanNode(p)) {
    if (CG.current_label != 0) return GenCondJump(p, CG.current_label);
    AsValue([&] { GenerateCode(q); });
    p->loc = q->loc;
    if (p->loc.l == ordconst) {
      p->loc.value ^= 1;
      return;
    }
    const regs x = LoadIntoRegister(p->loc, q->return_);
    // A truth value typed wider than a byte (see BooleanNode) is used
    // with all its bits: the byte a set instruction left is widened first.
    const int16_t s = static_cast<int16_t>(NodeSize(p));
    if (s > 1) emit_reg_reg(_movzx_, 4, x, 1, x);
    emit_reg_ord(_xor_, s, x, 1);
    return;
  }
  GenerateCode(q);
  p->loc = q->loc;
  if (p->loc.l == ordconst) {
    p->loc.value = ~p->loc.value;
    return;
  }
  const regs x = LoadIntoRegister(p->loc, q->return_);
  // An unsigned byte or word stays zero-extended, as values of its type are
  // held in a register (not of Byte 200 is 55 also where it is pushed).
  TypeRecord* t = p->return_;
  const bool narrowUnsigned = t && t->TypeDef == def_SubRange && (t->SubRangeTyp == u8bit || t->SubRangeTyp == u16bit);
  if (narrowUnsigned)
    emit_reg_ord(_xor_, 4, x, t->SubRangeTyp == u8bit ? 255 : 65535);
  else
    emit_reg(_not_, 4, x);
}

// ------------------------------------------------------------ comparisons

namespace {

struct CompareCodes {
  opcode_num jfalseSigned, jfalseUnsigned, setSigned, setUnsigned;
  opcode_num jtrueSigned, jtrueUnsigned;
};

const CompareCodes& CodesOf(TreeType op) {
  static const CompareCodes kLess = {_jge_, _jae_, _setl_, _setb_, _jl_, _jb_};
  static const CompareCodes kLessEq = {_jg_, _ja_, _setle_, _setbe_, _jle_, _jbe_};
  static const CompareCodes kGreater = {_jle_, _jbe_, _setg_, _seta_, _jg_, _ja_};
  static const CompareCodes kGreaterEq = {_jl_, _jb_, _setge_, _setae_, _jge_, _jae_};
  static const CompareCodes kEqual = {_jnz_, _jnz_, _setz_, _setz_, _jz_, _jz_};
  static const CompareCodes kNotEq = {_jz_, _jz_, _setnz_, _setnz_, _jnz_, _jnz_};
  switch (op) {
    case op_less: return kLess;
    case op_less_eq: return kLessEq;
    case op_greater: return kGreater;
    case op_greater_eq: return kGreaterEq;
    case op_equal: return kEqual;
    default: return kNotEq;
  }
}

// How the flags of a comparison are read: signed forms for signed integer
// operands, unsigned forms for reals (sahf) and strings (strcmp).
bool SignedFlags(pTree p, bool integerPath) { return integerPath && p->signed_; }

// A character operand compared with a string: (code * 256 + 1) in r, the
// length byte and the character as one word.
void CharWordIntoRegister(regs r, location& ch) {
  if (ch.l == ordconst) {
    emit_reg_ord(_mov_, 4, r, ch.value * 256 + 1);
    return;
  }
  if (!IsMemLoc(ch)) GenError("invalid string comparison");
  emit_reg_loc(_mov_, 1, r, 1, ch);
  emit_reg_ord(_shl_, 4, r, 8);
  emit_reg_ord(_mov_, 1, r, 1);
}

// A string operand that the type matching converted to the other side's
// character type is compared as the string it is (length byte and first
// character), not as its length byte.
void KeepStringOperand(pTree& t) {
  if (!t || t->op != op_type || !t->left || !IsString(t->left->return_) || !IsCharType(t->return_))
    return;
  pTree inner = t->left;
  t->left = nullptr;
  DestroyTree(t);
  t = inner;
}

// A character as a one-character string in a frame temporary.
location CharAsString(location& ch) {
  location temp = NewFrameTemp(2);
  emit_loc_ord(_mov_, 1, temp, 1);
  location second = temp;
  second.offset += 1;
  if (ch.l == ordconst) {
    emit_loc_ord(_mov_, 1, second, ch.value);
  } else if (ch.l == register_) {
    emit_loc_reg(_mov_, 1, second, 1, ch.reg);
  } else if (IsMemLoc(ch)) {
    ReleaseLocRegs(ch);
    const regs k = GetRegister();
    emit_reg_loc(_mov_, 1, k, 1, ch);
    emit_loc_reg(_mov_, 1, second, 1, k);
    ReleaseRegister(k);
  } else {
    GenError("invalid string comparison");
  }
  return temp;
}

// The real operands compared on the floating-point stack; the flags come
// from the status word.
void CompareReals(pTree& p) {
  pTree& L = p->left;
  pTree& R = p->right;
  GenerateCode(R);
  LoadReal(R);
  const bool spilled = ContainsCall(L);
  if (spilled) SpillReal(R);
  GenerateCode(L);
  LoadReal(L);
  if (spilled) {
    LoadReal(R);
    emit_non(_fxch_);  // the left value back on top
  }
  emit_non(_fcompp_);
  const bool saveEax = !RegisterFree(eax);
  if (saveEax) emit_reg_reg(_mov_, 4, edi, 4, eax);
  emit_reg(_fstsw_, 2, eax);
  emit_non(_sahf_);
  if (saveEax) emit_reg_reg(_mov_, 4, eax, 4, edi);
  p->loc = location{};
}

// Strings (and a character with a string) through strcmp or, for equality
// with a character, as the length-and-character word.
void CompareStrings(pTree& p) {
  pTree& L = p->left;
  pTree& R = p->right;
  GenerateCode(L);
  GenerateCode(R);
  location& l = L->loc;
  location& r = R->loc;
  if ((IsCharType(R->return_) || IsCharType(L->return_)) && p->op != op_equal && p->op != op_not_eq) {
    // The length-and-character word orders by the character first and
    // equal characters by length, but an empty string has no character:
    // ordering goes through strcmp with the character as a string.
    if (IsCharType(R->return_)) {
      location t = CharAsString(r);
      EmitStringCompare(l, t);
    } else {
      location t = CharAsString(l);
      EmitStringCompare(t, r);
    }
  } else if (IsCharType(R->return_)) {
    if (r.l == ordconst) {
      emit_loc_ord(_cmp_, 2, l, r.value * 256 + 1);
    } else {
      if (!IsMemLoc(r)) GenError("invalid string comparison");
      const regs k = GetRegister();
      CharWordIntoRegister(k, r);
      emit_loc_reg(_cmp_, 2, l, 2, k);
      ReleaseRegister(k);
    }
  } else if (IsCharType(L->return_)) {
    if (l.l != ordconst && !IsMemLoc(l)) GenError("invalid string comparison");
    const regs k = GetRegister();
    CharWordIntoRegister(k, l);
    emit_reg_loc(_cmp_, 2, k, 2, r);
    ReleaseRegister(k);
  } else {
    EmitStringCompare(l, r);
  }
  ReleaseLocRegs(l);
  ReleaseLocRegs(r);
  p->loc = location{};
}

// Ordinals and pointers: the left operand in a register (or, in a
// condition, a memory operand against a constant) compared with the right.
void CompareIntegers(pTree& p, bool inCondition) {
  pTree& L = p->left;
  pTree& R = p->right;
  GenerateCode(L);
  p->loc = L->loc;
  LoadIfTwoRegisters(p->loc, L);
  GenerateHolding(p->loc, L->return_, R);
  location& r = R->loc;
  // A truth value against a folded truth constant (not true = -2): only
  // the constant's lowest bit is its truth.
  if (r.l == ordconst && BooleanNode(L)) r.value = TruthOf(r.value) ? 1 : 0;
  if (p->loc.l == ordconst && BooleanNode(R)) p->loc.value = TruthOf(p->loc.value) ? 1 : 0;
  if (p->loc.l != register_) {
    if (inCondition && IsMemLoc(p->loc) && p->loc.l != port && r.l == ordconst) {
      emit_loc_ord(_cmp_, static_cast<int16_t>(SizeOf(L->return_)), p->loc, r.value);
      ReleaseLocRegs(p->loc);
      p->loc = location{};
      return;
    }
    LoadIntoRegister(p->loc, L->return_);
  }
  const regs x = p->loc.reg;
  // Operands of different sizes were widened to 32 bits by the type
  // matching, so the left size is the width of both. A narrow value in a
  // register (a set instruction's byte, a byte product) has undefined upper
  // bits, which a 32-bit compare would include.
  const int16_t ls = static_cast<int16_t>(SizeOf(L->return_));
  if (r.l == port) ReadPortOperand(r, R->return_);
  switch (r.l) {
    case register_: emit_reg_reg(_cmp_, ls, x, ls, r.reg); break;
    case ordconst:
      if (r.value == 0)
        emit_reg_reg(_test_, ls, x, ls, x);
      else
        emit_reg_ord(_cmp_, ls, x, r.value);
      break;
    default:
      if (!IsMemLoc(r)) GenError("Error in expression");
      emit_reg_loc(_cmp_, static_cast<int16_t>(SizeOf(R->return_)), x,
                   static_cast<int16_t>(SizeOf(R->return_)), r);
      break;
  }
  ReleaseLocRegs(r);
}

// Emits the comparison; afterwards the flags hold the result. Returns
// whether the integer (signed-capable) path was taken.
bool EmitCompare(pTree& p, bool inCondition) {
  if (IsSetNode(p->left) || IsSetNode(p->right)) {
    CompareSets(p);
    return false;
  }
  KeepStringOperand(p->left);
  KeepStringOperand(p->right);
  if (IsReal(p->left->return_) || IsReal(p->right->return_)) {
    CompareReals(p);
    return false;
  }
  if (IsString(p->left->return_) || IsString(p->right->return_)) {
    CompareStrings(p);
    return false;
  }
  CompareIntegers(p, inCondition);
  return true;
}

void ComparisonJump(pTree& p, int32_t target, bool jumpWhenTrue) {
  bool integerPath = false;
  AsValue([&] { integerPath = EmitCompare(p, true); });
  ReleaseLocRegs(p->loc);
  const CompareCodes& c = CodesOf(FlagsRelation(p));
  const bool sgn = SignedFlags(p, integerPath);
  const opcode_num j = jumpWhenTrue ? (sgn ? c.jtrueSigned : c.jtrueUnsigned)
                                    : (sgn ? c.jfalseSigned : c.jfalseUnsigned);
  EmitJump(j, target);
}

void ComparisonValue(pTree& p) {
  bool integerPath = false;
  AsValue([&] { integerPath = EmitCompare(p, false); });
  if (p->loc.l != register_) {
    ReleaseLocRegs(p->loc);
    p->loc = location{};
    p->loc.l = register_;
    p->loc.reg = GetRegister();  // emits nothing, so the flags survive
  }
  const CompareCodes& c = CodesOf(FlagsRelation(p));
  const opcode_num set = SignedFlags(p, integerPath) ? c.setSigned : c.setUnsigned;
  emit_reg(set, 1, p->loc.reg);
}

}  // namespace

void DoComparison(pTree& p) {
  if (CG.current_label != 0) return ComparisonJump(p, CG.current_label, false);
  ComparisonValue(p);
}

// ------------------------------------------------------------ conditions

namespace {

// Inside a condition every value is a truth value, so `not` of a folded
// truth constant (typed as a dword by the folding) is logical there.
bool IsTruthConstant(pTree p) { return p && p->op == op_ordconst && (p->n == 0 || p->n == 1); }

bool IsConditionOperator(pTree p) {
  if (!p) return false;
  if (IsComparison(p->op) || p->op == op_in) return true;
  if (p->op == op_not && IsTruthConstant(p->left)) return true;
  return IsLogic(p->op) && BooleanNode(p);
}

void CondJump(pTree& p, int32_t target, bool jumpWhenTrue);

// A leaf: its value tested against zero.
void LeafJump(pTree& p, int32_t target, bool jumpWhenTrue) {
  AsValue([&] { GenerateCode(p); });
  location& l = p->loc;
  const opcode_num j = jumpWhenTrue ? _jnz_ : _jz_;
  if (l.l == ordconst) {
    if (TruthOf(l.value) == jumpWhenTrue) EmitJump(_jmp_, target);
    return;
  }
  const int16_t s = static_cast<int16_t>(NodeSize(p));
  if (l.l == register_) {
    emit_reg_reg(_test_, s, l.reg, s, l.reg);
  } else if (l.l == memref || l.l == directmem) {
    emit_loc_ord(_cmp_, s, l, 0);
  } else if (l.l == port) {
    const regs y = ReadPortOperand(l, p->return_);
    emit_reg_reg(_test_, s, y, s, y);
  } else {
    GenError("Error in expression");
  }
  ReleaseLocRegs(l);
  EmitJump(j, target);
}

// The standard functions that only compute a value from their arguments.
bool IsPureStandardFunction(const SymbolRecord* s) {
  if (!s) return false;
  switch (s->internal) {
    case in_ord: case in_chr: case in_length: case in_succ: case in_pred: case in_sizeof:
    case in_assigned: case in_swap:
      return true;
    default: break;
  }
  return s->name == "_ODD" || s->name == "_ABS" || s->name == "_SQR" || s->name == "_UPCASE";
}

// Whether evaluating t may do more than compute a value: call a routine,
// follow a pointer, index with a computed value, or divide (and so fault).
bool MayActOrFault(pTree t) {
  if (!t) return false;
  switch (t->op) {
    case op_call:
      if (!IsPureStandardFunction(t->sym_method ? t->sym_method : t->sym)) return true;
      break;
    case op_ptr: case op_div: case op_mod: case op_slash: return true;
    case op_index: if (t->right && t->right->op != op_ordconst) return true; break;
    default: break;
  }
  return MayActOrFault(t->left) || MayActOrFault(t->right);
}

// Operands of and / or in source order, so that the second is evaluated
// only when the first leaves the result open. When neither operand can act
// or fault, a leaf is tested before an operator, which is cheaper.
std::array<pTree*, 2> OperandOrder(pTree& p) {
  const bool leftLeaf = !IsConditionOperator(p->left);
  const bool rightLeaf = !IsConditionOperator(p->right);
  if (rightLeaf && !leftLeaf && !MayActOrFault(p->left) && !MayActOrFault(p->right))
    return {&p->right, &p->left};
  return {&p->left, &p->right};
}

// and jumps to a false target as soon as one operand is false; or to a
// true target as soon as one is true. In the other sense each needs a local
// label where the short cut continues.
void ShortCircuit(pTree& p, int32_t target, bool jumpWhenTrue, bool isAnd) {
  auto ops = OperandOrder(p);
  if (isAnd != jumpWhenTrue) {
    // and-false / or-true: both operands jump straight to the target.
    CondJump(*ops[0], target, jumpWhenTrue);
    CondJump(*ops[1], target, jumpWhenTrue);
    return;
  }
  const int32_t skip = NewLabel();
  CondJump(*ops[0], skip, !jumpWhenTrue);
  CondJump(*ops[1], target, jumpWhenTrue);
  PutLabel(skip);
}

void XorJump(pTree& p, int32_t target, bool jumpWhenTrue) {
  pTree& a = p->left;
  pTree& b = p->right;
  AsValue([&] {
    GenBoolValue(a);
    GenBoolValue(b);
  });
  emit_reg_reg(_xor_, 1, a->loc.reg, 1, b->loc.reg);
  ReleaseLocRegs(a->loc);
  ReleaseLocRegs(b->loc);
  EmitJump(jumpWhenTrue ? _jnz_ : _jz_, target);
}

void CondJump(pTree& p, int32_t target, bool jumpWhenTrue) {
  if (!p) return;
  if (p->line > 0) CG.line = p->line;
  if (!IsConditionOperator(p)) return LeafJump(p, target, jumpWhenTrue);
  if (IsComparison(p->op)) return ComparisonJump(p, target, jumpWhenTrue);
  if (p->op == op_in) return InJump(p, target, jumpWhenTrue);
  switch (p->op) {
    case op_not: return CondJump(p->left, target, !jumpWhenTrue);
    case op_and: return ShortCircuit(p, target, jumpWhenTrue, true);
    case op_or: return ShortCircuit(p, target, jumpWhenTrue, false);
    default: return XorJump(p, target, jumpWhenTrue);
  }
}

}  // namespace

void GenCondJump(pTree& p, int32_t falseLabel) { CondJump(p, falseLabel, false); }
void GenCondJumpTrue(pTree& p, int32_t trueLabel) { CondJump(p, trueLabel, true); }

void CheckShortBoolean(pTree& p) {
  if (!p || CG.current_label == 0 || IsConditionOperator(p)) return;
  CondJump(p, CG.current_label, false);
  DestroyTree(p);
}

void GenBoolValue(pTree& p) {
  if (IsComparison(p->op)) {
    AsValue([&] { ComparisonValue(p); });
    return;
  }
  if (p->op == op_not && IsTruthConstant(p->left)) {
    p->loc = location{};
    p->loc.l = ordconst;
    p->loc.value = 1 - p->left->n;
    LoadIntoRegister(p->loc, p->return_, 4);
    return;
  }
  if (p->op == op_ordconst) {
    DoLoadOrdConst(p);
    p->loc.value = TruthOf(p->loc.value) ? 1 : 0;
    LoadIntoRegister(p->loc, p->return_, 4);
    return;
  }
  if (!IsConditionOperator(p) || p->op == op_not) {
    AsValue([&] { GenerateCode(p); });
    if (p->loc.l != register_) LoadIntoRegister(p->loc, p->return_, 1);
    return;
  }
  // and, or, xor: jumping code that ends in 0 or 1.
  const int32_t isFalse = NewLabel();
  const int32_t done = NewLabel();
  AsValue([&] { CondJump(p, isFalse, false); });
  // All 32 bits are set, so that the value serves also where type
  // matching made it a dword.
  const regs x = GetRegister();
  emit_reg_ord(_mov_, 4, x, 1);
  EmitJump(_jmp_, done);
  PutLabel(isFalse);
  emit_reg_ord(_mov_, 4, x, 0);
  PutLabel(done);
  p->loc = RegisterLoc(x);
}

}  // namespace zyk
