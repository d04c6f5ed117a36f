// Effects of assembly entries on registers, memory and flags, for the
// low-level optimizer's safety checks. Opcodes are grouped into shapes (how
// the operands are used) by a table; everything outside it is unknown.
#include "ZYK_lfx.h"

namespace zyk {

namespace {

// How an instruction uses its operands.
enum Shape : uint8_t {
  sh_unknown,
  sh_move,     // o1 := o2 (mov, movsx, movzx)
  sh_lea,      // o1 := address of o2
  sh_alu,      // o1 := o1 op o2
  sh_compare,  // reads o1 and o2 (cmp, test)
  sh_unary,    // o1 := op o1
  sh_shift,    // o1 := o1 shifted by o2 (o3 for shld/shrd)
  sh_push,
  sh_pop,
  sh_setcc,    // byte o1 := condition
  sh_cmov,     // o1 := o2 when the condition holds
  sh_muldiv,   // one operand: edx:eax; two or three: like imul r, x[, imm]
  sh_cdq,      // edx := sign of eax
  sh_cwde,     // eax := sign extension of ax (cbw: of al)
  sh_sahf,     // flags := ah (all but OF)
  sh_xchg,
  sh_nop,
  sh_fpu,
  sh_control,  // jumps, calls, returns, loops, interrupts
};

struct OpInfo {
  Shape shape;
  FlagUse flags;
};

OpInfo Info(opcode_num op) {
  switch (op) {
    case _mov_: case _movsx_: case _movzx_: return {sh_move, flags_none};
    case _lea_: return {sh_lea, flags_none};
    case _add_: case _sub_: case _and_: case _or_: case _xor_: return {sh_alu, flags_write};
    case _adc_: case _sbb_: return {sh_alu, flags_rw};
    case _cmp_: case _test_: return {sh_compare, flags_write};
    case _neg_: return {sh_unary, flags_write};
    case _inc_: case _dec_: return {sh_unary, flags_rw};
    case _not_: return {sh_unary, flags_none};
    case _shl_: case _shr_: case _sar_: case _sal_: case _rol_: case _ror_:
    case _rcl_: case _rcr_: case _shld_: case _shrd_: return {sh_shift, flags_rw};
    case _push_: return {sh_push, flags_none};
    case _pop_: return {sh_pop, flags_none};
    case _mul_: case _imul_: case _div_: case _idiv_: return {sh_muldiv, flags_write};
    case _cdq_: case _cwd_: return {sh_cdq, flags_none};
    case _cwde_: case _cbw_: return {sh_cwde, flags_none};
    case _sahf_: return {sh_sahf, flags_rw};
    case _xchg_: return {sh_xchg, flags_none};
    case _nop_: return {sh_nop, flags_none};
    case _fcomi_: case _fcomip_: case _fucomi_: case _fucomip_: return {sh_fpu, flags_write};
    default: break;
  }
  if (op >= _seta_ && op <= _setz_) return {sh_setcc, flags_read};
  if (op >= _cmova_ && op <= _cmovz_) return {sh_cmov, flags_read};
  if (IsConditionalJump(op)) return {sh_control, flags_read};
  if (op == _jmp_) return {sh_control, flags_none};  // the flags pass to its target
  if (op >= _call_ && op <= _loopz_) return {sh_control, flags_rw};
  if (op >= _ret_ && op <= _retn_) return {sh_control, flags_rw};
  if (op >= _f2xm1_ && op <= _fyl2xp1_) return {sh_fpu, flags_none};
  return {sh_unknown, flags_rw};
}

// FPU instructions whose memory operand is written.
bool FpuStores(opcode_num op) {
  switch (op) {
    case _fst_: case _fstp_: case _fist_: case _fistp_: case _fbstp_: case _fnstsw_:
    case _fstsw_: case _fnstcw_: case _fstcw_: case _fnsave_: case _fsave_:
    case _fnstenv_: case _fstenv_:
      return true;
    default:
      return false;
  }
}

bool IsFull(const Operand& o) {
  return RegFamily(o.reg) == o.reg && o.size != 1 && o.size != 2;
}

// Registers an operand reads when it is only read; false when the operand
// cannot be judged (verbatim text that addresses memory).
bool AddReads(const Operand& o, Effects& e) {
  switch (o.o) {
    case _reg: e.reads |= FamilyBit(o.reg); return true;
    case _mem:
      e.reads |= FamilyBit(o.loc.base) | FamilyBit(o.loc.index);
      e.memRead = true;
      return true;
    case _lab: return o.lab.find('[') == std::string::npos;
    default: return true;
  }
}

// The destination operand: `read` when its old value is used as well.
bool AddDest(const Operand& o, bool read, Effects& e) {
  switch (o.o) {
    case _reg:
      e.writes |= FamilyBit(o.reg);
      if (read || !IsFull(o)) e.reads |= FamilyBit(o.reg);
      else e.fullWrites |= FamilyBit(o.reg);
      return true;
    case _mem:
      e.reads |= FamilyBit(o.loc.base) | FamilyBit(o.loc.index);
      e.memWrite = true;
      if (read) e.memRead = true;
      return true;
    default:
      return false;
  }
}

bool SameRegister(const Operand& a, const Operand& b) {
  return a.o == _reg && b.o == _reg && a.reg == b.reg && a.size == b.size;
}

bool MulDivEffects(const AsmRecord& a, Effects& e) {
  const uint32_t ax = FamilyBit(eax), dx = FamilyBit(edx);
  if (a.o2.o == _non) {
    const bool divides = a.op == _div_ || a.op == _idiv_;
    e.reads |= ax | (divides ? dx : 0);
    e.writes |= ax | dx;
    // A 32-bit product puts its high half in edx, whatever edx held.
    if (!divides && a.o1.size == 4) e.fullWrites |= dx;
    return AddReads(a.o1, e);
  }
  if (a.op != _imul_) return false;
  bool ok = AddReads(a.o2, e) && AddReads(a.o3, e);
  return ok && AddDest(a.o1, a.o3.o == _non, e);
}

bool FpuEffects(const AsmRecord& a, Effects& e) {
  e.fpu = true;
  for (const Operand* o : {&a.o1, &a.o2}) {
    if (o->o == _mem) {
      e.reads |= FamilyBit(o->loc.base) | FamilyBit(o->loc.index);
      (FpuStores(a.op) ? e.memWrite : e.memRead) = true;
    } else if (o->o == _reg) {
      if (!FpuStores(a.op)) return false;
      e.writes |= FamilyBit(o->reg);  // fnstsw ax
      e.reads |= FamilyBit(o->reg);
    } else if (o->o == _lab) {
      return false;
    }
  }
  return true;
}

bool OpcodeEffects(const AsmRecord& a, Shape shape, Effects& e) {
  const uint32_t sp = FamilyBit(esp);
  switch (shape) {
    case sh_move: return AddReads(a.o2, e) && AddDest(a.o1, false, e);
    case sh_lea:
      if (a.o2.o != _mem) return false;
      e.reads |= FamilyBit(a.o2.loc.base) | FamilyBit(a.o2.loc.index);
      return AddDest(a.o1, false, e);
    case sh_alu:
      // xor r, r and sub r, r give 0 whatever r held.
      if ((a.op == _xor_ || a.op == _sub_) && SameRegister(a.o1, a.o2) && IsFull(a.o1)) {
        e.writes |= FamilyBit(a.o1.reg);
        e.fullWrites |= FamilyBit(a.o1.reg);
        return true;
      }
      return AddReads(a.o2, e) && AddDest(a.o1, true, e);
    case sh_compare: return AddReads(a.o1, e) && AddReads(a.o2, e);
    case sh_unary: return AddDest(a.o1, true, e);
    case sh_shift: return AddReads(a.o2, e) && AddReads(a.o3, e) && AddDest(a.o1, true, e);
    case sh_push:
      e.reads |= sp;
      e.writes |= sp;
      e.memWrite = true;
      return AddReads(a.o1, e);
    case sh_pop:
      e.reads |= sp;
      e.writes |= sp;
      e.memRead = true;
      return AddDest(a.o1, false, e);
    case sh_setcc: return AddDest(a.o1, true, e);
    case sh_cmov: return AddReads(a.o2, e) && AddDest(a.o1, true, e);
    case sh_muldiv: return MulDivEffects(a, e);
    case sh_cdq:
      e.reads |= FamilyBit(eax);
      e.writes |= FamilyBit(edx);
      if (a.op == _cdq_) e.fullWrites |= FamilyBit(edx);
      return true;
    case sh_cwde:
      e.reads |= FamilyBit(eax);
      e.writes |= FamilyBit(eax);
      return true;
    case sh_sahf:
      e.reads |= FamilyBit(eax);
      return true;
    case sh_xchg: return AddDest(a.o1, true, e) && AddDest(a.o2, true, e);
    case sh_nop: return true;
    case sh_fpu: return FpuEffects(a, e);
    case sh_control:
      e.control = true;
      return a.o1.o == _non || a.o1.o == _lab || a.o1.o == _ord;
    case sh_unknown: break;
  }
  return false;
}

}  // namespace

regs RegFamily(regs x) {
  switch (x) {
    case al: case ah: case ax: return eax;
    case bl: case bh: case bx: return ebx;
    case cl: case ch: case cx: return ecx;
    case dl: case dh: case dx: return edx;
    case si: return esi;
    case di: return edi;
    case sp: return esp;
    case bp: return ebp;
    default: return x;
  }
}

uint32_t FamilyBit(regs x) {
  switch (RegFamily(x)) {
    case eax: return 1u << 0;
    case edx: return 1u << 1;
    case ecx: return 1u << 2;
    case ebx: return 1u << 3;
    case esi: return 1u << 4;
    case edi: return 1u << 5;
    case esp: return 1u << 6;
    case ebp: return 1u << 7;
    default: return 0;
  }
}

bool IsConditionalJump(opcode_num op) { return op >= _ja_ && op <= _jz_; }
bool IsJump(opcode_num op) { return IsConditionalJump(op) || op == _jmp_; }

Effects EntryEffects(const AsmRecord& a) {
  Effects e;
  if (a.a == _empty) {
    e.known = true;
    e.flags = flags_none;
    return e;
  }
  if (a.a == _labels) {
    e.known = true;
    e.control = true;
    return e;
  }
  if (a.a == _str) {
    e.known = !a.s.empty() && a.s[0] == ';';
    e.flags = e.known ? flags_none : flags_rw;
    return e;
  }
  if (a._inline) return e;
  const OpInfo info = Info(a.op);
  e.flags = info.flags;
  // A shift by an immediate count of 1..31 (the processor masks the count
  // to five bits) sets or leaves undefined every status flag: none of the
  // old ones survives it. A count of 0 changes none, rotates only CF and OF.
  if ((a.op == _shl_ || a.op == _shr_ || a.op == _sar_ || a.op == _sal_) && a.o2.o == _ord && a.o3.o == _non &&
      (a.o2.n & 31) != 0)
    e.flags = flags_write;
  e.known = OpcodeEffects(a, info.shape, e);
  if (!e.known) e.flags = flags_rw;
  return e;
}

}  // namespace zyk
