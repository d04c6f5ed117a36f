// Low-level optimizer over the current assembly list. The peephole passes
// rewrite windows of one, two and three entries; the tracker turns reloads of
// a memory operand into register moves; ReplaceVariables keeps frame
// variables in registers the list never touches; the reordering step swaps
// independent neighbours. Each rewrite states the condition that makes it
// exact, and checks what later entries read (ReadLater) before it drops a
// value.
#include "ZYK_lopt.h"

#include <algorithm>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "ZYK_asm.h"
#include "ZYK_host.h"
#include "ZYK_lfx.h"
#include "ZYK_switch.h"
#include "ZYK_symb.h"

namespace zyk {

LoptState Lopt;

namespace {

constexpr regs kTracked[6] = {eax, edx, ecx, ebx, esi, edi};

// Label entries of the current list by name; rebuilt at the start of every
// pass (no pass deletes or adds a label).
std::unordered_map<std::string, pAsmRecord> Labels;

void IndexLabels() {
  Labels.clear();
  for (pAsmRecord p = Asml.AsmList.First; p; p = p->next)
    if (p->a == _labels) Labels.emplace(p->lab, p);
}

void Trace(const std::string& line) {
  if (Lopt.trace) Lopt.trace(line);
  else host::ConsoleWriteLine(line);
}

bool IsOpcode(const AsmRecord* p) { return p && p->a == _opcode; }
bool IsReg(const Operand& o) { return o.o == _reg; }
bool IsMem(const Operand& o) { return o.o == _mem; }
bool IsImm(const Operand& o, int32_t n) { return o.o == _ord && o.n == n; }
bool IsFullSize(int8_t size) { return size == 4 || size == 0; }
bool SameReg(const Operand& a, const Operand& b) {
  return IsReg(a) && IsReg(b) && a.reg == b.reg && a.size == b.size;
}
// Whether the register is part of the memory operand's address.
bool InAddress(regs x, const location& l) {
  uint32_t bit = FamilyBit(x);
  return bit && (FamilyBit(l.base) & bit || FamilyBit(l.index) & bit);
}
bool SameMem(const Operand& a, const Operand& b) {
  return IsMem(a) && IsMem(b) && a.size == b.size && equal_loc(a.loc, b.loc);
}
// A register that prints under the given size: only eax..ebx have byte and
// word names.
bool Printable(regs x, int8_t size) {
  if (IsFullSize(size)) return true;
  regs f = RegFamily(x);
  return x == f && (f == eax || f == ebx || f == ecx || f == edx);
}

Operand RegOperand(regs x, int8_t size) {
  Operand o;
  o.o = _reg;
  o.reg = x;
  o.size = size;
  return o;
}

Operand MemoryOperand(const location& loc, int8_t size) {
  Operand o;
  o.o = _mem;
  o.loc = loc;
  o.size = size;
  return o;
}

Operand Immediate(int32_t n) {
  Operand o;
  o.o = _ord;
  o.n = n;
  return o;
}

int TrackedIndex(regs x) {
  regs f = RegFamily(x);
  for (int i = 0; i < 6; ++i)
    if (kTracked[i] == f) return i;
  return -1;
}

// ------------------------------------------------------------ what is read later

// Stands for a jump target outside the list.
AsmRecord OutsideTarget;
const pAsmRecord kUnknown = &OutsideTarget;

// The entries control can reach right after `from`.
void Successors(const AsmRecord* from, std::vector<pAsmRecord>& out) {
  if (!IsOpcode(from) || !IsJump(from->op)) {
    out.push_back(from->next);
    return;
  }
  if (from->o1.o != _lab) {
    out.push_back(kUnknown);
  } else {
    // The one label placed after the list is the routine's exit label, in
    // front of the epilogue: a jump there goes to the end of the list.
    auto it = Labels.find(from->o1.lab);
    out.push_back(it != Labels.end() ? it->second : nullptr);
  }
  if (IsConditionalJump(from->op)) out.push_back(from->next);
}

// Whether the entry reads OF: a condition on it (o, l, ge, le, g and the
// names for the same), into, or pushf.
bool ReadsOverflow(opcode_num op) {
  if (op == _into_ || op == _pushf_ || op == _pushfd_ || op == _pushfw_) return true;
  const std::string name = OpcodeName(op);
  for (const std::string prefix : {"j", "set", "cmov"}) {
    if (name.rfind(prefix, 0) != 0) continue;
    const std::string c = name.substr(prefix.size());
    for (const char* cond : {"o", "no", "l", "nge", "ge", "nl", "le", "ng", "g", "nle"})
      if (c == cond) return true;
  }
  return false;
}

// Whether the flags (when `flags`) or the register families `bits` as they
// are after entry `from` may still be read on some path. The end of the list
// reads nothing: what follows it is the epilogue (result loaded from its
// frame slot, frame released, return) or the program's exit call. A call
// does not read the flags. Of the registers, besides its own operand, it
// reads the register parameters, which the generator loads (writes) right
// before it, so an older value never reaches a call through them, and esi
// when esi carries Self or a `with` record (Lopt.EsiKept); a method table
// or object put into esi for the call is loaded right before it too. Other
// values flow on past the call. Anything unknown, and a search that grows
// too long, counts as a read.
// With `overflow`, the question is about OF alone: sahf sets every other
// status flag from ah, so past it the flags from before reach only a reader
// of OF.
bool ReadFrom(std::vector<pAsmRecord> work, bool flags, uint32_t bits, bool overflow = false) {
  std::unordered_set<const AsmRecord*> seen;
  int budget = 2000;
  while (!work.empty()) {
    pAsmRecord e = work.back();
    work.pop_back();
    while (e) {
      if (e == kUnknown || --budget < 0) return true;
      if (!seen.insert(e).second) break;
      Effects fx = EntryEffects(*e);
      if (!fx.known) return true;
      if (e->a != _opcode) {
        e = e->next;
        continue;
      }
      if (e->op == _call_) {
        if (flags) break;
        if ((fx.reads | (Lopt.EsiKept ? FamilyBit(esi) : 0)) & bits) return true;
        e = e->next;
        continue;
      }
      if (flags && !overflow && e->op == _sahf_) {
        if (ReadFrom({e->next}, true, 0, true)) return true;
        break;
      }
      // inc and dec read no flag and keep CF: the flags before them are
      // still there for a later reader of CF. They set OF.
      const bool incDec = e->op == _inc_ || e->op == _dec_;
      if (flags && !overflow && incDec) {
        e = e->next;
        continue;
      }
      const bool reads = overflow ? ReadsOverflow(e->op)
                         : flags  ? fx.flags == flags_read || fx.flags == flags_rw
                                  : (fx.reads & bits) != 0;
      if (reads) return true;
      if (fx.control && !IsJump(e->op)) return true;
      const bool ends = overflow ? fx.flags == flags_write || incDec
                        : flags  ? fx.flags == flags_write
                                 : (bits & ~fx.fullWrites) == 0;
      if (ends) break;
      if (!flags) bits &= ~fx.fullWrites;
      if (IsJump(e->op)) {
        std::vector<pAsmRecord> next;
        Successors(e, next);
        for (size_t i = 1; i < next.size(); ++i) work.push_back(next[i]);
        e = next[0];
        continue;
      }
      e = e->next;
    }
  }
  return false;
}

bool ReadLater(const AsmRecord* from, bool flags, uint32_t bits) {
  std::vector<pAsmRecord> work;
  Successors(from, work);
  return ReadFrom(std::move(work), flags, bits);
}

bool FlagsReadLater(const AsmRecord* from) { return ReadLater(from, true, 0); }
bool RegReadLater(const AsmRecord* from, regs x) { return ReadLater(from, false, FamilyBit(x)); }
// The same questions for the point right in front of entry `at`.
bool FlagsReadAt(pAsmRecord at) { return ReadFrom({at}, true, 0); }
bool RegReadAt(pAsmRecord at, regs x) { return ReadFrom({at}, false, FamilyBit(x)); }

// ------------------------------------------------------------ peephole passes

void Delete(pAsmRecord p) { DeleteAsmEntry(p); }

// lea reg, [base] / [index] -> mov reg, base: the address is the register.
bool LeaToMov(AsmRecord& p) {
  if (p.op != _lea_ || !IsReg(p.o1) || !IsMem(p.o2)) return false;
  const location& l = p.o2.loc;
  if (l.l != memref || l.offset != 0 || l.factor != 1 || !l.name.empty() || l.prefix != none) return false;
  if ((l.base == none) == (l.index == none)) return false;
  p.op = _mov_;
  p.o2 = RegOperand(l.base != none ? l.base : l.index, p.o1.size);
  return true;
}

// One entry at p. Returns true when p changed; p is nil when it was deleted.
bool Rewrite1(pAsmRecord& p) {
  AsmRecord& a = *p;
  if (LeaToMov(a)) return true;
  // mov reg, 0 -> xor reg, reg: xor also sets the flags, so only when no
  // later entry reads them; the K6 runs mov reg, 0 as fast.
  if (a.op == _mov_ && IsReg(a.o1) && IsImm(a.o2, 0) && CPU != K6 && !FlagsReadLater(p)) {
    a.op = _xor_;
    a.o2 = a.o1;
    return true;
  }
  // Adding, subtracting or shifting by 0 leaves the operand; add and sub
  // still set the flags, shifts by 0 do not touch them.
  if ((a.op == _add_ || a.op == _sub_ || a.op == _shl_ || a.op == _shr_) && IsImm(a.o2, 0) &&
      a.o3.o == _non && (IsReg(a.o1) || IsMem(a.o1))) {
    if ((a.op == _add_ || a.op == _sub_) && FlagsReadLater(p)) return false;
    Delete(p);
    p = nullptr;
    return true;
  }
  // and reg, 0 and imul reg, 0 give 0; xor sets the flags as and does
  // (imul leaves them undefined but for CF = OF = 0, which xor matches).
  if ((a.op == _and_ || a.op == _imul_) && IsReg(a.o1) && IsImm(a.o2, 0) && a.o3.o == _non) {
    a.op = _xor_;
    a.o2 = a.o1;
    return true;
  }
  // cmp reg, 0 and test reg, reg set ZF, SF, PF alike and clear CF and OF.
  if (a.op == _cmp_ && IsReg(a.o1) && IsImm(a.o2, 0)) {
    a.op = _test_;
    a.o2 = a.o1;
    return true;
  }
  return false;
}

opcode_num MemoryFormOfPop(opcode_num op) {
  switch (op) {
    case _faddp_: return _fadd_;
    case _fsubp_: return _fsub_;
    case _fmulp_: return _fmul_;
    case _fdivp_: return _fdiv_;
    case _fsubrp_: return _fsubr_;
    case _fdivrp_: return _fdivr_;
    default: return _none_;
  }
}

bool IsLoad(const AsmRecord& a) {
  return (a.op == _mov_ || a.op == _movsx_ || a.op == _movzx_) && IsReg(a.o1) && IsMem(a.o2) &&
         a.o2.size != -1 && !InAddress(a.o1.reg, a.o2.loc);
}

bool FoldShiftAdd(AsmRecord& a, pAsmRecord p2) {
  const AsmRecord& b = *p2;
  if (a.op != _shl_ || (b.op != _add_ && b.op != _sub_)) return false;
  if (!IsReg(a.o1) || !SameReg(a.o1, b.o1) || !IsFullSize(a.o1.size) || a.o2.o != _ord || b.o2.o != _ord)
    return false;
  if (a.o2.n < 1 || a.o2.n > 3 || a.o3.o != _non || b.o3.o != _non) return false;
  // lea leaves the flags alone, shl and add set them.
  if (FlagsReadLater(p2)) return false;
  uint32_t imm = static_cast<uint32_t>(b.o2.n);
  Operand m;
  m.o = _mem;
  m.loc.l = memref;
  m.loc.index = a.o1.reg;
  m.loc.factor = static_cast<uint8_t>(1u << a.o2.n);
  m.loc.offset = static_cast<int32_t>(b.op == _add_ ? imm : 0u - imm);
  a.op = _lea_;
  a.o2 = m;
  return true;
}

// add reg, i ; add reg, j -> add reg, i + j (likewise sub): the same value
// modulo 2^32; CF and OF may differ, so only when no one reads the flags.
bool FoldImmediates(AsmRecord& a, pAsmRecord p2) {
  const AsmRecord& b = *p2;
  if ((a.op != _add_ && a.op != _sub_) || b.op != a.op || !SameReg(a.o1, b.o1)) return false;
  if (!IsFullSize(a.o1.size) || a.o2.o != _ord || b.o2.o != _ord || a.o3.o != _non || b.o3.o != _non)
    return false;
  if (FlagsReadLater(p2)) return false;
  a.o2.n = static_cast<int32_t>(static_cast<uint32_t>(a.o2.n) + static_cast<uint32_t>(b.o2.n));
  a.o2.size = 0;
  return true;
}

bool Commutes(const AsmRecord& a) {
  switch (a.op) {
    case _add_: case _and_: case _or_: case _xor_: return true;
    case _imul_: return a.o3.o == _non;
    default: return false;
  }
}

// OP r1, r2 ; mov r2, r1 -> OP r2, r1 for an OP whose operands commute: r2
// gets the same value and the flags are the same; r1 keeps its old value
// instead of the result, so only when nobody reads r1 afterwards.
bool OperateInPlace(AsmRecord& a, pAsmRecord p2) {
  const AsmRecord& b = *p2;
  if (!Commutes(a) || b.op != _mov_ || !IsReg(a.o1) || !IsReg(a.o2) || !IsFullSize(a.o1.size) ||
      !IsFullSize(a.o2.size) || RegFamily(a.o1.reg) == RegFamily(a.o2.reg) || !SameReg(b.o1, a.o2) ||
      !SameReg(b.o2, a.o1) || TrackedIndex(a.o1.reg) < 0 || RegReadLater(p2, a.o1.reg))
    return false;
  std::swap(a.o1, a.o2);
  return true;
}

// Two entries at p (p2 follows). Returns true when something changed.
bool Rewrite2(pAsmRecord& p) {
  AsmRecord& a = *p;
  pAsmRecord p2 = p->next;
  AsmRecord& b = *p2;
  if (b.a == _labels) {
    if (a.op == _jmp_ && a.o1.o == _lab && a.o1.lab == b.lab) {
      Delete(p);
      p = nullptr;
      return true;
    }
    return false;
  }
  if (b.a != _opcode) return false;
  // fld [m] ; fxxxp -> fxxx [m]: both compute st0 op [m] into one register.
  if (a.op == _fld_ && IsMem(a.o1) && a.o1.size != 10 && b.o1.o == _non && MemoryFormOfPop(b.op) != _none_) {
    a.op = MemoryFormOfPop(b.op);
    Delete(p2);
    return true;
  }
  // The same store twice, or the same load twice when the load leaves its
  // own address registers alone: the second repeats the first.
  if (b.op == a.op && a.op == _mov_ && IsMem(a.o1) && IsReg(a.o2) && SameMem(a.o1, b.o1) && SameReg(a.o2, b.o2)) {
    Delete(p2);
    return true;
  }
  if (IsLoad(a) && b.op == a.op && SameMem(a.o2, b.o2) && IsReg(b.o1) && b.o1.size == a.o1.size) {
    if (b.o1.reg == a.o1.reg) {
      Delete(p2);
      return true;
    }
    if (RegFamily(b.o1.reg) != RegFamily(a.o1.reg) && Printable(a.o1.reg, a.o1.size) &&
        Printable(b.o1.reg, b.o1.size)) {
      b.op = _mov_;
      b.o2 = RegOperand(a.o1.reg, a.o1.size);
      return true;
    }
  }
  // mov [m], reg ; cmp [m], imm -> cmp reg, imm: [m] holds reg's value.
  if (a.op == _mov_ && IsMem(a.o1) && IsReg(a.o2) && a.o2.size == a.o1.size && b.op == _cmp_ &&
      SameMem(a.o1, b.o1) && b.o2.o == _ord) {
    b.o1 = a.o2;
    return true;
  }
  // and r32, imm ; test r8, r8 (r8 its low byte) with 0 <= imm < 128: the
  // result fits in the low byte with bit 7 clear, so the test sets every flag
  // as the and did.
  if (a.op == _and_ && IsReg(a.o1) && IsFullSize(a.o1.size) && a.o2.o == _ord && a.o2.n >= 0 && a.o2.n < 128 &&
      a.o3.o == _non && b.op == _test_ && IsReg(b.o1) && b.o1.reg == a.o1.reg && b.o1.size == 1 &&
      SameReg(b.o1, b.o2)) {
    Delete(p2);
    return true;
  }
  // mov edx, eax ; sar edx, 31 -> cdq: edx gets eax's sign either way; cdq
  // leaves the flags, which sar set, so only when nobody reads them.
  if (a.op == _mov_ && IsReg(a.o1) && a.o1.reg == edx && IsReg(a.o2) && a.o2.reg == eax && b.op == _sar_ &&
      SameReg(b.o1, a.o1) && IsImm(b.o2, 31) && b.o3.o == _non && !FlagsReadLater(p2)) {
    a.op = _cdq_;
    a.o1 = a.o2 = Operand{};
    Delete(p2);
    return true;
  }
  if (FoldShiftAdd(a, p2) || FoldImmediates(a, p2) || OperateInPlace(a, p2)) {
    Delete(p2);
    return true;
  }
  return false;
}

bool SetsZeroFlagByResult(const AsmRecord& a) {
  switch (a.op) {
    case _add_: case _sub_: case _or_: case _and_: case _xor_: case _neg_: case _inc_: case _dec_:
      return true;
    // A shift by 0 leaves the flags, so only a count of 1..31 sets ZF.
    case _shl_: case _shr_: return a.o2.o == _ord && a.o2.n >= 1 && a.o2.n <= 31;
    default: return false;
  }
}

bool IsMemoryOp(opcode_num op) {
  switch (op) {
    case _shl_: case _shr_: case _add_: case _sub_: case _or_: case _and_: case _xor_: return true;
    default: return false;
  }
}

// mov r2, r1 ; pop r1 ; OP r1, r2 -> pop r2 ; OP r1, r2 for an OP whose
// operands commute: r1 gets the popped value OP its old one either way,
// with the same flags and stack; r2 holds the popped value instead of r1's
// old one, so only when nobody reads r2 afterwards.
bool PopIntoCopy(pAsmRecord p, pAsmRecord p2, pAsmRecord p3) {
  AsmRecord& a = *p;
  const AsmRecord& b = *p2;
  const AsmRecord& c = *p3;
  if (a.op != _mov_ || !IsReg(a.o1) || !IsReg(a.o2) || a.o1.size != 4 || a.o2.size != 4 ||
      RegFamily(a.o1.reg) == RegFamily(a.o2.reg) || TrackedIndex(a.o1.reg) < 0 || TrackedIndex(a.o2.reg) < 0)
    return false;
  if (b.op != _pop_ || !SameReg(b.o1, a.o2) || !Commutes(c) || !SameReg(c.o1, a.o2) || !SameReg(c.o2, a.o1) ||
      RegReadLater(p3, a.o1.reg))
    return false;
  a.op = _pop_;
  a.o2 = Operand{};
  Delete(p2);
  return true;
}

// Three entries at p (p2, p3 follow).
bool Rewrite3(pAsmRecord& p) {
  AsmRecord& a = *p;
  pAsmRecord p2 = p->next;
  pAsmRecord p3 = p2->next;
  if (!IsOpcode(p2) || !IsOpcode(p3)) return false;
  AsmRecord& b = *p2;
  AsmRecord& c = *p3;
  if (PopIntoCopy(p, p2, p3)) return true;
  // OP reg ; test reg, reg ; jz/jnz: OP already set ZF from the same
  // result. test would also clear CF and OF, so no later entry on either
  // path of the jump may read the flags.
  if (IsReg(a.o1) && SetsZeroFlagByResult(a) && b.op == _test_ && SameReg(b.o1, a.o1) && SameReg(b.o2, a.o1) &&
      (c.op == _jz_ || c.op == _jnz_ || c.op == _je_ || c.op == _jne_) && !FlagsReadLater(p3)) {
    Delete(p2);
    return true;
  }
  // mov reg, [m] ; OP reg, imm ; mov [m], reg -> OP [m], imm (and inc/dec):
  // the same value lands in [m] with the same flags; only the copy in reg
  // is lost, so reg must not be read afterwards, nor be part of m's address.
  if (!IsLoad(a) || a.op != _mov_ || c.op != _mov_ || !SameMem(a.o2, c.o1) || !SameReg(c.o2, a.o1) ||
      !SameReg(b.o1, a.o1))
    return false;
  bool withImm = IsMemoryOp(b.op) && b.o2.o == _ord && b.o3.o == _non;
  bool unary = (b.op == _inc_ || b.op == _dec_) && b.o2.o == _non;
  if (!(withImm || unary) || RegReadLater(p3, a.o1.reg)) return false;
  a.op = b.op;
  Operand m = a.o2;
  m.size = a.o1.size;
  a.o2 = b.o2;
  a.o1 = m;
  Delete(p2);
  Delete(p3);
  return true;
}

bool WindowInline(const AsmRecord* p, int n) {
  for (int i = 0; i < n; ++i, p = p->next)
    if (!p || p->_inline) return true;
  return false;
}

// The common loop: sweeps until one makes no change; a rewrite looks at the
// same place again, a deleted first entry restarts the sweep.
void Sweep(int width, bool (*rewrite)(pAsmRecord&)) {
  IndexLabels();
  bool changed = true;
  while (changed) {
    changed = false;
    pAsmRecord p = Asml.AsmList.First;
    while (p) {
      if (p->a == _opcode && !WindowInline(p, width) && rewrite(p)) {
        changed = true;
        if (!p) p = Asml.AsmList.First;
        continue;
      }
      p = p->next;
    }
  }
}

// ------------------------------------------------------------ copies

// Register r1 made r2 in operand o: in an address, and as the register
// itself when `whole`; false when o names r1 in another size than 32 bits.
bool RenameIn(Operand& o, regs r1, regs r2, bool whole) {
  if (whole && IsReg(o) && RegFamily(o.reg) == r1) {
    if (o.reg != r1 || !IsFullSize(o.size)) return false;
    o.reg = r2;
  }
  if (IsMem(o)) {
    if (o.loc.base == r1) o.loc.base = r2;
    if (o.loc.index == r1) o.loc.index = r2;
  }
  return true;
}

// Replaces register r1 by r2 where it is read in an operand of x (a whole
// source register or a part of an address); false when some use is of
// another size. A register as the first operand is a destination (but for
// cmp, test and push) and stays: whether x still reads it shows in x's
// effects afterwards. xchg writes both.
bool RenameReads(AsmRecord& x, regs r1, regs r2) {
  if (x.op == _xchg_) return false;
  const bool firstRead = x.op == _cmp_ || x.op == _test_ || x.op == _push_;
  return RenameIn(x.o1, r1, r2, firstRead) && RenameIn(x.o2, r1, r2, true) && RenameIn(x.o3, r1, r2, true);
}

// mov r1, r2 ; ... -> ... reading r2: in the same straight run, every
// entry that uses r1 up to one that gives r1 a whole new value, or after
// which nobody reads r1, reads it only in operands that can name r2 instead
// (RenameReads, and nothing implicit: renamed, its effects no longer read
// r1); r2 is not written before the last of them, so there r2 still holds
// what r1 would. r1 is written by none of them, so the value the move gave
// it is then needed nowhere.
bool PropagateCopy(pAsmRecord mov) {
  const regs r1 = mov->o1.reg, r2 = mov->o2.reg;
  const uint32_t b1 = FamilyBit(r1), b2 = FamilyBit(r2);
  std::vector<std::pair<pAsmRecord, AsmRecord>> renamed;
  for (pAsmRecord x = mov->next; IsOpcode(x) && !x->_inline; x = x->next) {
    Effects fx = EntryEffects(*x);
    if (!fx.known || fx.control) return false;
    if (!((fx.reads | fx.writes) & b1)) {
      if (fx.writes & b2) return false;
      continue;
    }
    if (!(fx.reads & b1)) return false;
    AsmRecord r = *x;
    if (!RenameReads(r, r1, r2)) return false;
    Effects after = EntryEffects(r);
    if (!after.known || (after.reads & b1)) return false;
    renamed.emplace_back(x, r);
    const bool done = (fx.fullWrites & b1) || !RegReadLater(x, r1);
    if (!done && ((fx.writes & (b1 | b2)) != 0)) return false;
    if (!done) continue;
    for (auto& [e, n] : renamed) {
      e->o1 = n.o1;
      e->o2 = n.o2;
      e->o3 = n.o3;
    }
    DeleteAsmEntry(mov);
    return true;
  }
  return false;
}

// mov r1, r2 between two of the six tracked registers.
bool IsCopy(const AsmRecord* p) {
  return IsOpcode(p) && !p->_inline && p->op == _mov_ && IsReg(p->o1) && IsReg(p->o2) && p->o1.size == 4 &&
         p->o2.size == 4 && TrackedIndex(p->o1.reg) >= 0 && TrackedIndex(p->o2.reg) >= 0 &&
         RegFamily(p->o1.reg) != RegFamily(p->o2.reg);
}

// x with every use of register r1 made a use of r2; false when r1 appears
// in a size other than 32 bits.
bool RenameAll(AsmRecord& x, regs r1, regs r2) {
  return RenameIn(x.o1, r1, r2, true) && RenameIn(x.o2, r1, r2, true) && RenameIn(x.o3, r1, r2, true);
}

// mov r1, r2 ; S ; mov r2, r1 -> S working on r2: S is a straight run that
// does not use r2 and uses r1 only in operands that can name r2 instead
// (nothing implicit: renamed, its effects no longer touch r1), so S' does
// to r2 what S did to r1, starting from the same value, and r2 ends with
// the same value; the flags and memory are the same. r1 keeps its old value
// instead, so only when nobody reads r1 after the second move. Returns that
// move, or nil.
pAsmRecord CoalesceCopy(pAsmRecord mov) {
  const regs r1 = mov->o1.reg, r2 = mov->o2.reg;
  const uint32_t b1 = FamilyBit(r1), b2 = FamilyBit(r2);
  std::vector<std::pair<pAsmRecord, AsmRecord>> renamed;
  for (pAsmRecord x = mov->next; IsOpcode(x) && !x->_inline; x = x->next) {
    if (x->op == _mov_ && SameReg(x->o1, mov->o2) && SameReg(x->o2, mov->o1)) {
      if (RegReadLater(x, r1)) return nullptr;
      for (auto& [e, r] : renamed) {
        e->o1 = r.o1;
        e->o2 = r.o2;
        e->o3 = r.o3;
      }
      return x;
    }
    Effects fx = EntryEffects(*x);
    if (!fx.known || fx.control || ((fx.reads | fx.writes) & b2)) return nullptr;
    if (!((fx.reads | fx.writes) & b1)) continue;
    AsmRecord r = *x;
    if (!RenameAll(r, r1, r2)) return nullptr;
    Effects after = EntryEffects(r);
    if (!after.known || ((after.reads | after.writes) & b1)) return nullptr;
    renamed.emplace_back(x, r);
  }
  return nullptr;
}

// ------------------------------------------------------------ register contents

void Forget(regs x) {
  int i = TrackedIndex(x);
  if (i >= 0) Lopt.inreg[i] = contents{};
}

void ForgetAll() {
  for (contents& c : Lopt.inreg) c = contents{};
}

void ForgetFamilies(uint32_t bits) {
  for (regs x : kTracked)
    if (bits & FamilyBit(x)) Forget(x);
}

// Locations the tracker follows: a fixed address (a global, or a frame slot
// at a constant offset from ebp, which the body never changes).
bool Trackable(const location& l) {
  if (l.l != memref || l.prefix != none || l.index != none) return false;
  return (l.base == ebp && l.name.empty()) || (l.base == none && !l.name.empty());
}

bool Overlap(const location& a, int32_t sa, const location& b, int32_t sb) {
  int64_t a0 = a.offset, b0 = b.offset;
  return a0 < b0 + (sb > 0 ? sb : 4) && b0 < a0 + (sa > 0 ? sa : 4);
}

// Whether a write to memory operand w may touch location c (of `size`
// bytes), a fixed location the tracker follows. Frame slots and globals never overlap. A global is reached through
// its own name only: an address made of another name (with or without an
// index) stays inside that variable in a program whose indexes are in range,
// and an absolute alias is addressed by the name of the variable it
// overlays. Frame writes through an index, and writes through any other
// register, may reach anything of their kind or everything.
bool WriteMayReach(const Operand& w, const location& c, int32_t size) {
  const location& l = w.loc;
  const bool named = l.l == memref && l.prefix == none && !l.name.empty() && l.base != ebp;
  const bool fixed = named && l.base == none && l.index == none;
  const bool frame = l.l == memref && l.prefix == none && l.name.empty() && l.base == ebp;
  const bool cFrame = c.base == ebp;
  if (named) return !cFrame && c.name == l.name && (!fixed || Overlap(l, w.size, c, size));
  if (frame) return cFrame && (l.index != none || Overlap(l, w.size, c, size));
  return true;
}

// A write to w: forget every register whose location it may touch.
void ForgetWritten(const Operand& w) {
  for (contents& c : Lopt.inreg)
    if (c.loc.l != undef && WriteMayReach(w, c.loc, c.size)) c = contents{};
}

regs FindRegisterFor(const AsmRecord& load) {
  for (int i = 0; i < 6; ++i) {
    const contents& c = Lopt.inreg[i];
    if (c.loc.l != undef && !c.changed && c.op == load.op && c.size == load.o2.size &&
        equal_loc(c.loc, load.o2.loc))
      return kTracked[i];
  }
  return none;
}

void Hold(regs x, const AsmRecord& a, const Operand& m) {
  int i = TrackedIndex(x);
  if (i < 0 || InAddress(x, m.loc) || !Trackable(m.loc)) return;
  Lopt.inreg[i].loc = m.loc;
  Lopt.inreg[i].size = m.size;
  Lopt.inreg[i].op = a.op;
}

// mov/movsx/movzx reg, [m]: a register that already holds [m], loaded the
// same way from the same size, gives the value without the memory read.
void TrackLoad(pAsmRecord& p) {
  AsmRecord& a = *p;
  Trace("Search: " + GetOperand(a.o2));
  regs found = Trackable(a.o2.loc) ? FindRegisterFor(a) : none;
  const int8_t size = a.op == _mov_ ? a.o1.size : 4;
  if (found != none && Printable(found, size) && Printable(a.o1.reg, size) &&
      (a.op == _mov_ || IsFullSize(a.o1.size))) {
    Trace("; Found: " + std::string(RegName(found)) + " = " + GetOperand(a.o2));
    if (RegFamily(a.o1.reg) == found) {
      Trace("Discard " + std::string(RegName(found)));
      DeleteAsmEntry(p);
      return;
    }
    Trace("; Replace: " + GetOperand(a.o2) + " with " + RegName(found));
    a.op = _mov_;
    a.o2 = RegOperand(found, a.o1.size);
    Lopt.inreg[TrackedIndex(a.o1.reg)] = Lopt.inreg[TrackedIndex(found)];
    return;
  }
  Forget(a.o1.reg);
  Hold(a.o1.reg, a, a.o2);
  Trace("; Store: " + GetOperand(a.o2) + " in " + RegName(RegFamily(a.o1.reg)));
}

// One opcode entry: what the registers hold after it.
void TrackEntry(pAsmRecord& p) {
  AsmRecord& a = *p;
  Effects fx = EntryEffects(a);
  if (!fx.known) return ForgetAll();
  if (a.op == _call_) {
    Trace("Calling " + GetOperand(a.o1) + "; Clearing all");
    return ForgetAll();
  }
  if (IsLoad(a) && TrackedIndex(a.o1.reg) >= 0) return TrackLoad(p);
  // mov r1, r2 copies what r2 holds.
  if (a.op == _mov_ && IsReg(a.o1) && IsReg(a.o2) && IsFullSize(a.o1.size) && IsFullSize(a.o2.size) &&
      TrackedIndex(a.o1.reg) >= 0 && TrackedIndex(a.o2.reg) >= 0) {
    Trace("Change: " + std::string(RegName(a.o1.reg)) + " := " + RegName(a.o2.reg));
    Lopt.inreg[TrackedIndex(a.o1.reg)] = Lopt.inreg[TrackedIndex(a.o2.reg)];
    return;
  }
  // Tracked frame slots are addressed through ebp: a new ebp (lent to a
  // loop as a seventh register) leaves only what the globals hold.
  if (fx.writes & FamilyBit(ebp))
    for (contents& c : Lopt.inreg)
      if (c.loc.l != undef && c.loc.base == ebp) c = contents{};
  ForgetFamilies(fx.writes);
  // A push writes below esp, where no variable lives.
  if (fx.memWrite && a.op != _push_) {
    if (IsMem(a.o1)) ForgetWritten(a.o1);
    else if (IsMem(a.o2)) ForgetWritten(a.o2);
    else ForgetAll();
  }
  // mov [m], reg: afterwards reg holds [m]. A store to a place the tracker
  // does not follow leaves reg, and what it held (a location the store
  // may reach was forgotten above).
  if (a.op == _mov_ && IsMem(a.o1) && IsReg(a.o2) && a.o2.size == a.o1.size && TrackedIndex(a.o2.reg) >= 0 &&
      Printable(a.o2.reg, a.o2.size) && Trackable(a.o1.loc) && !InAddress(a.o2.reg, a.o1.loc)) {
    Forget(a.o2.reg);
    Hold(a.o2.reg, a, a.o1);
  }
}

// ------------------------------------------------------------ frame variables

// A frame slot at a constant offset below ebp: a local variable or a
// temporary of the routine.
bool FrameSlot(const Operand& o) {
  return IsMem(o) && o.loc.l == memref && o.loc.base == ebp && o.loc.index == none && o.loc.name.empty() &&
         o.loc.prefix == none && o.loc.offset < 0;
}

// Instructions whose memory operand may become a register of the same size.
bool RegisterFormExists(const AsmRecord& a) {
  switch (a.op) {
    case _mov_: case _add_: case _sub_: case _and_: case _or_: case _xor_: case _adc_: case _sbb_:
    case _cmp_: case _test_: case _inc_: case _dec_: case _neg_: case _not_: case _push_:
    case _shl_: case _shr_: case _sar_: case _sal_: case _imul_: case _mul_: case _div_: case _idiv_:
      return true;
    default:
      return false;
  }
}

// Whether entry p may reach the frame other than by plain slot operands: it
// takes an address in the frame (lea, ebp itself as an operand: a static
// link or a copy of the frame pointer) or accesses the frame through an
// index or with no size.
bool ReachesFrameOtherwise(const AsmRecord& p) {
  if (p.op == _lea_ && IsMem(p.o2) && InAddress(ebp, p.o2.loc)) return true;
  for (const Operand* o : {&p.o1, &p.o2, &p.o3}) {
    if (IsReg(*o) && RegFamily(o->reg) == ebp) return true;
    if (IsMem(*o) && InAddress(ebp, o->loc) && (o->size == -1 || o->loc.index != none)) return true;
  }
  return false;
}

// Why a list cannot keep any frame variable in a register: something in it
// may reach the frame other than by its plain operands (a call, a nested
// routine through the static link, an address taken, an indexed frame
// access, inline or verbatim code), or the routine's register use is unknown.
bool FrameEscapes(uint32_t& used) {
  used = FamilyBit(esp) | FamilyBit(ebp);
  for (pAsmRecord p = Asml.AsmList.First; p; p = p->next) {
    Effects fx = EntryEffects(*p);
    if (!fx.known || p->_inline) return true;
    if (p->a != _opcode) continue;
    if (p->op == _call_ || (fx.control && !IsJump(p->op))) return true;
    used |= fx.reads | fx.writes;
    if (ReachesFrameOtherwise(*p)) return true;
  }
  return false;
}

// Whether no entry of the list makes a pointer into the frame: then a load
// or store through a pointer register can reach no frame slot.
bool FrameUnreachable() {
  for (pAsmRecord p = Asml.AsmList.First; p; p = p->next) {
    if (!EntryEffects(*p).known || p->_inline) return false;
    if (p->a == _opcode && ReachesFrameOtherwise(*p)) return false;
  }
  return true;
}

// A slot can live in a register when every access is a 4-byte operand of an
// instruction that has a register form, no other access overlaps it, and it
// is no part of the result slot the epilogue reads after the list (up to
// ten bytes: a real result may be written there a dword at a time).
bool SlotFitsRegister(const location& slot) {
  if (Lopt.ResultSlot != 0) {
    location result = slot;
    result.offset = -Lopt.ResultSlot;
    if (Overlap(slot, 4, result, 10)) return false;
  }
  for (pAsmRecord p = Asml.AsmList.First; p; p = p->next) {
    if (p->a != _opcode) continue;
    for (const Operand* o : {&p->o1, &p->o2, &p->o3}) {
      if (!FrameSlot(*o) || !Overlap(o->loc, o->size, slot, 4)) continue;
      if (o->loc.offset != slot.offset || o->size != 4 || !RegisterFormExists(*p)) return false;
    }
  }
  return true;
}

// ------------------------------------------------------------ loop variables

// A loop: the entries from its top label to the jump back to it.
struct Loop {
  pAsmRecord top = nullptr;
  pAsmRecord back = nullptr;
  // Where control enters: the top, or the jump right before it to a label
  // inside (a while loop's jump to its test). What runs once before the
  // loop goes in front of it.
  pAsmRecord entry = nullptr;
  std::unordered_set<const AsmRecord*> inside;
  std::vector<pAsmRecord> exits;  // jumps that leave it (the back jump when it is conditional)
  uint32_t used = 0;              // register families any entry inside uses
  bool viaPointer = false;        // some entry inside reads or writes memory through a pointer
  bool espRelative = false;       // some entry inside addresses the stack above what it pushed
  // Which fixed locations an indexed access inside may overlap: globals of
  // these names, and any frame slot when the frame is indexed.
  std::unordered_set<std::string> indexedNames;
  bool frameIndexed = false;
};

// One fixed location used inside a loop: how often, and whether every use
// is a 4-byte operand that a register can stand for.
struct LoopVar {
  location loc;
  int uses = 0;
  bool fits = true;
  bool updated = false;  // some use reads and writes it (add [m], 1): a chain through memory
  bool written = false;  // some use writes it
  int8_t size = 4;       // the widest access (a qword store covers both halves)
};

pAsmRecord InsertBefore(pAsmRecord at, opcode_num op, const Operand& o1, const Operand& o2) {
  pAsmRecord a = NewAsmEntry();
  a->a = _opcode;
  a->op = op;
  a->o1 = o1;
  a->o2 = o2;
  a->prev = at->prev;
  a->next = at;
  if (at->prev) at->prev->next = a;
  else Asml.AsmList.First = a;
  at->prev = a;
  return a;
}

pAsmRecord InsertAfter(pAsmRecord at, opcode_num op, const Operand& o1, const Operand& o2) {
  if (at->next) return InsertBefore(at->next, op, o1, o2);
  pAsmRecord a = NewAsmEntry();
  a->a = _opcode;
  a->op = op;
  a->o1 = o1;
  a->o2 = o2;
  a->prev = at;
  at->next = a;
  Asml.AsmList.Rear = a;
  return a;
}

// A copy of the 32-bit step s in front of `at`, working on register h
// where s works on r (ChainStep entries name r only whole or in addresses).
void InsertRenamedCopy(pAsmRecord at, const AsmRecord& s, regs r, regs h) {
  AsmRecord c = s;
  RenameAll(c, r, h);
  InsertBefore(at, c.op, c.o1, c.o2)->o3 = c.o3;
}

// Every jump of the list to `label` comes from inside the loop or is its
// entry jump.
bool OnlyEnteredFromInside(const Loop& l, const std::string& label) {
  for (pAsmRecord p = Asml.AsmList.First; p; p = p->next)
    if (IsOpcode(p) && IsJump(p->op) && p->o1.o == _lab && p->o1.lab == label && !l.inside.count(p) && p != l.entry)
      return false;
  return true;
}

// [esp] read or written right after the entries that put those bytes on
// the stack (push, or sub esp, n): no variable lives there.
bool JustPushed(const AsmRecord* e, const Operand& o) {
  const location& m = o.loc;
  if (m.base != esp || m.index != none || !m.name.empty() || m.offset != 0 || m.prefix != none) return false;
  int32_t need = o.size > 0 ? o.size : 4;
  for (const AsmRecord* p = e->prev; need > 0; p = p->prev) {
    if (!IsOpcode(p) || p->_inline) return false;
    if (p->op == _push_ && ((p->o1.o == _ord && IsFullSize(p->o1.size)) || (IsReg(p->o1) && p->o1.size == 4)))
      need -= 4;
    else if (p->op == _sub_ && IsReg(p->o1) && p->o1.reg == esp && p->o2.o == _ord) need -= p->o2.n;
    else return false;
  }
  return true;
}

// A loop whose inside has no call, inline or unknown entry, is entered
// only at its top by falling into it, and whose labels no outside jump
// targets: the loop from `top` to the jump `back`, with the fixed locations
// it uses in `vars`.
bool ReadLoop(pAsmRecord top, pAsmRecord back, Loop& l, std::vector<LoopVar>& vars) {
  l.top = top;
  l.back = back;
  pAsmRecord before = l.top->prev;
  if (!before) return false;
  for (pAsmRecord e = l.top;; e = e->next) {
    l.inside.insert(e);
    if (e == l.back) break;
  }
  l.entry = l.top;
  if (IsOpcode(before) && before->op == _jmp_ && !before->_inline && before->o1.o == _lab) {
    auto it = Labels.find(before->o1.lab);
    if (it == Labels.end() || !l.inside.count(it->second)) return false;
    l.entry = before;
  } else if (IsOpcode(before) && (before->op == _jmp_ || (EntryEffects(*before).control && !IsJump(before->op)))) {
    return false;
  }
  for (pAsmRecord e = l.top;; e = e->next) {
    Effects fx = EntryEffects(*e);
    if (!fx.known || e->_inline) return false;
    if (e->a == _labels && !OnlyEnteredFromInside(l, e->lab)) return false;
    if (e->a == _opcode) {
      if (e->op == _call_ || (fx.control && !IsJump(e->op))) return false;
      l.used |= fx.reads | fx.writes;
      if (IsJump(e->op) && e != l.back) {
        auto it = Labels.find(e->o1.lab);
        if (it == Labels.end() || !l.inside.count(it->second)) l.exits.push_back(e);
      }
      for (const Operand* o : {&e->o1, &e->o2, &e->o3}) {
        if (!IsMem(*o)) continue;
        const location& m = o->loc;
        if (m.l != memref || m.prefix != none) return false;
        if ((m.base == esp || m.index == esp) && !JustPushed(e, *o)) l.espRelative = true;
        if (Trackable(m)) {
          auto v = std::find_if(vars.begin(), vars.end(), [&m](const LoopVar& x) { return equal_loc(x.loc, m); });
          if (v == vars.end()) v = vars.insert(vars.end(), LoopVar{m, 0, true, false, false});
          ++v->uses;
          v->size = std::max<int8_t>(v->size, o->size);
          v->fits = v->fits && o->size == 4 && e->op != _lea_ && RegisterFormExists(*e);
          v->updated = v->updated || (o == &e->o1 && fx.memRead && fx.memWrite);
          v->written = v->written || (o == &e->o1 && fx.memWrite);
        } else if (e->op == _lea_ || JustPushed(e, *o)) {
          continue;  // an address computed, or the bytes just pushed: no variable
        } else if (!m.name.empty() && m.base != ebp) {
          l.indexedNames.insert(m.name);
        } else if (m.base == ebp && m.name.empty()) {
          l.frameIndexed = true;
        } else {
          l.viaPointer = true;  // may reach any global, and the frame if its address is taken
        }
      }
    }
    if (e == l.back) break;
  }
  if (IsConditionalJump(l.back->op)) l.exits.push_back(l.back);
  return true;
}

// Whether an indexed access or one through a pointer in the loop may reach
// the fixed location: a frame slot only when the frame is indexed, or when
// it is reached through a pointer and the routine points into its frame.
bool ReachedOtherwise(const Loop& l, const location& loc, bool frameSafe) {
  if (loc.base == ebp) return l.frameIndexed || !frameSafe;
  return l.viaPointer || l.indexedNames.count(loc.name) > 0;
}

// Whether some other use in the loop overlaps v without being v itself.
bool OverlapsOther(const LoopVar& v, const std::vector<LoopVar>& vars) {
  for (const LoopVar& w : vars) {
    if (&w == &v || (w.loc.base == ebp) != (v.loc.base == ebp) || w.loc.name != v.loc.name) continue;
    if (Overlap(w.loc, w.size, v.loc, 4)) return true;
  }
  return false;
}

// The store before exit jump x: in front of a compare or test right before
// it (neither writes a register or memory, so the stored value is the same),
// which keeps the compare next to its jump; else right before the jump. The
// conditional jump back leaves the loop by falling through: its store goes
// right after it, where only the path that leaves runs it.
void StoreBack(pAsmRecord x, const Loop& l, const Operand& m, const Operand& reg) {
  if (x == l.back) {
    InsertAfter(x, _mov_, m, reg);
    return;
  }
  pAsmRecord c = x->prev;
  if (IsOpcode(c) && !c->_inline && (c->op == _cmp_ || c->op == _test_)) x = c;
  InsertBefore(x, _mov_, m, reg);
}

// ------------------------------------------------------------ invariant chains

// An entry that computes a new value of r from r alone: r shifted left,
// scaled and offset by lea, plus or minus a constant, times a constant.
bool ChainStep(const AsmRecord& a, regs r) {
  if (a._inline || !IsReg(a.o1) || a.o1.reg != r || a.o1.size != 4) return false;
  switch (a.op) {
    case _shl_: case _sal_: return a.o2.o == _ord && a.o3.o == _non;
    case _add_: case _sub_: return a.o2.o == _ord && a.o3.o == _non;
    case _imul_: return (a.o2.o == _ord && a.o3.o == _non) || (SameReg(a.o1, a.o2) && a.o3.o == _ord);
    case _lea_: {
      const location& m = a.o2.loc;
      return IsMem(a.o2) && m.l == memref && m.prefix == none && m.name.empty() &&
             (m.base == none || m.base == r) && (m.index == none || m.index == r) && (m.base == r || m.index == r);
    }
    default: return false;
  }
}

// Whether the loop leaves location c (4 bytes) alone: no entry inside
// writes memory that may reach it (a push writes below esp, where no
// variable lives).
bool LoopKeeps(const Loop& l, const location& c) {
  for (pAsmRecord e = l.top;; e = e->next) {
    Effects fx = EntryEffects(*e);
    if (fx.memWrite && !(e->a == _opcode && e->op == _push_)) {
      const Operand* w = IsMem(e->o1) ? &e->o1 : IsMem(e->o2) ? &e->o2 : nullptr;
      if (!w || WriteMayReach(*w, c, 4)) return false;
    }
    if (e == l.back) break;
  }
  return true;
}

// The register families some entry of the loop writes.
uint32_t LoopWrites(const Loop& l) {
  uint32_t bits = 0;
  for (pAsmRecord e = l.top;; e = e->next) {
    bits |= EntryEffects(*e).writes;
    if (e == l.back) break;
  }
  return bits;
}

// The entries after `load` (mov r, x) up to the first label, jump or entry
// that uses r otherwise: every one that uses r is a ChainStep of r; the
// others neither read nor write r.
std::vector<pAsmRecord> ChainAfter(pAsmRecord load, const Loop& l) {
  std::vector<pAsmRecord> steps;
  const regs r = load->o1.reg;
  for (pAsmRecord e = load->next; e != l.back && IsOpcode(e) && !e->_inline; e = e->next) {
    Effects fx = EntryEffects(*e);
    if (!fx.known || fx.control) break;
    if (!((fx.reads | fx.writes) & FamilyBit(r))) continue;
    if (!ChainStep(*e, r) || FlagsReadLater(e)) break;
    steps.push_back(e);
  }
  return steps;
}

// A value the loop computes in every iteration from a location or register
// the loop never changes, by `mov r, x` and ChainSteps of r, is computed
// once before the top into a register h the loop leaves free and nobody
// reads afterwards; inside, `mov r, h` stands for the load and the steps go.
// r has the same value as before once the steps would have run, and only
// the steps read the values r held in between. The steps' flags are read
// by nobody (ChainAfter), nor are the flags before the top, which the
// copies before the top now set. The loop is entered only at its top, so h
// holds the value everywhere inside; a fixed location can always be read,
// so reading it once more before the loop cannot fault.
void HoistInvariants(Loop& l) {
  const regs order[6] = {ebx, esi, edi, ecx, edx, eax};
  for (pAsmRecord e = l.top; e != l.back; e = e->next) {
    if (!IsOpcode(e) || e->_inline || e->op != _mov_ || !IsReg(e->o1) || e->o1.size != 4) continue;
    const Operand& x = e->o2;
    bool invariant = false;
    if (IsMem(x)) invariant = x.size == 4 && Trackable(x.loc) && !InAddress(e->o1.reg, x.loc) && LoopKeeps(l, x.loc);
    else if (IsReg(x)) invariant = x.size == 4 && TrackedIndex(x.reg) >= 0 && !(LoopWrites(l) & FamilyBit(x.reg));
    if (!invariant) continue;
    std::vector<pAsmRecord> steps = ChainAfter(e, l);
    if (steps.empty() || FlagsReadAt(l.entry)) continue;
    regs h = none;
    for (regs y : order)
      if (!(l.used & FamilyBit(y)) && !RegReadAt(l.entry, y)) {
        h = y;
        break;
      }
    if (h == none) return;
    const regs r = e->o1.reg;
    InsertBefore(l.entry, _mov_, RegOperand(h, 4), x);
    for (pAsmRecord s : steps) {
      InsertRenamedCopy(l.entry, *s, r, h);
      l.inside.erase(s);
      DeleteAsmEntry(s);
    }
    e->o2 = RegOperand(h, 4);
    l.used |= FamilyBit(h);
    Trace("Loop " + l.top->lab + ": " + std::to_string(steps.size()) + " step(s) of " + RegName(r) + " before it in " +
          RegName(h));
  }
}

// ------------------------------------------------------------ induction registers

// x -> x * m + b, modulo 2^32.
struct Linear {
  uint32_t m = 1;
  uint32_t b = 0;
};

// A ChainStep of t, or inc or dec of the whole of t.
bool MultipleStep(const AsmRecord& a, regs t) {
  if (ChainStep(a, t)) return true;
  return (a.op == _inc_ || a.op == _dec_) && !a._inline && IsReg(a.o1) && a.o1.reg == t && a.o1.size == 4 &&
         a.o2.o == _non;
}

// f followed by MultipleStep s of t: each step maps t to t * k + d.
void ApplyStep(const AsmRecord& s, Linear& f) {
  uint32_t k = 1, d = 0;
  switch (s.op) {
    case _inc_: d = 1; break;
    case _dec_: d = 0u - 1u; break;
    case _shl_: case _sal_: k = 1u << (s.o2.n & 31); break;
    case _add_: d = static_cast<uint32_t>(s.o2.n); break;
    case _sub_: d = 0u - static_cast<uint32_t>(s.o2.n); break;
    case _imul_: k = static_cast<uint32_t>(s.o3.o == _ord ? s.o3.n : s.o2.n); break;
    default: {  // lea t, [t + t * factor + offset]
      const location& a = s.o2.loc;
      k = (a.base == s.o1.reg ? 1u : 0u) + (a.index == s.o1.reg ? a.factor : 0u);
      d = static_cast<uint32_t>(a.offset);
    }
  }
  f.m *= k;
  f.b = f.b * k + d;
}

// inc, dec, add or sub of the whole of r by a constant: `by` is what it adds.
bool Advance(const AsmRecord& e, regs r, uint32_t& by) {
  if (e._inline || !IsReg(e.o1) || e.o1.reg != r || e.o1.size != 4 || e.o3.o != _non) return false;
  const uint32_t n = static_cast<uint32_t>(e.o2.n);
  switch (e.op) {
    case _inc_: by = 1; return e.o2.o == _non;
    case _dec_: by = 0u - 1u; return e.o2.o == _non;
    case _add_: by = n; return e.o2.o == _ord;
    case _sub_: by = 0u - n; return e.o2.o == _ord;
    default: return false;
  }
}

using Advances = std::vector<std::pair<pAsmRecord, uint32_t>>;

// The entries of the loop that change r, when every one is an Advance.
bool ReadAdvances(const Loop& l, regs r, Advances& out) {
  for (pAsmRecord e = l.top;; e = e->next) {
    uint32_t by = 0;
    if (EntryEffects(*e).writes & FamilyBit(r)) {
      if (!Advance(*e, r, by)) return false;
      out.emplace_back(e, by);
    }
    if (e == l.back) break;
  }
  return !out.empty();
}

// A load or lea into the whole of register x: x gets a value that depends
// on nothing but the source operand.
bool LoadsInto(const AsmRecord& e, regs x) {
  return (e.op == _mov_ || e.op == _movzx_ || e.op == _movsx_ || e.op == _lea_) && IsReg(e.o1) && e.o1.reg == x &&
         e.o1.size == 4 && IsMem(e.o2);
}

// e reads x, and only in the addresses of its memory operands: renamed
// there, it no longer reads x (nothing implicit). It does not write x, or
// (with `overwrite`) it is a LoadsInto x.
bool ReadsInAddressOnly(const AsmRecord& e, regs x, bool overwrite) {
  const uint32_t bit = FamilyBit(x);
  Effects fx = EntryEffects(e);
  const bool loads = overwrite && LoadsInto(e, x);
  if (!fx.known || !(fx.reads & bit) || ((fx.writes & bit) && !loads)) return false;
  for (const Operand* o : {&e.o1, &e.o2, &e.o3})
    if (IsReg(*o) && RegFamily(o->reg) == x && !(loads && o == &e.o1)) return false;
  AsmRecord renamed = e;
  RenameAll(renamed, x, x == eax ? edx : eax);
  Effects after = EntryEffects(renamed);
  return after.known && !(after.reads & bit);
}

// x renamed to y in the addresses of e's memory operands.
void RenameInAddresses(AsmRecord& e, regs x, regs y) {
  for (Operand* o : {&e.o1, &e.o2, &e.o3})
    if (IsMem(*o)) {
      if (o->loc.base == x) o->loc.base = y;
      if (o->loc.index == x) o->loc.index = y;
    }
}

// mov t, r in a straight run: entries that read t (still r) in addresses,
// MultipleSteps of t whose flags nobody reads (t = f(r) after them), then
// entries that read t in addresses, the last of which loads a new value
// into t or is followed by no reader of t. r is not written anywhere in the
// run.
struct Multiple {
  pAsmRecord copy = nullptr;
  std::vector<pAsmRecord> before, steps, uses;
  Linear f;
};

bool ReadMultiple(const Loop& l, Multiple& mu) {
  const regs t = mu.copy->o1.reg;
  const uint32_t tb = FamilyBit(t), rb = FamilyBit(mu.copy->o2.reg);
  for (pAsmRecord e = mu.copy->next; e != l.back && IsOpcode(e) && !e->_inline; e = e->next) {
    Effects fx = EntryEffects(*e);
    if (!fx.known || fx.control || (fx.writes & rb)) break;
    if (!((fx.reads | fx.writes) & tb)) continue;
    if (mu.uses.empty() && MultipleStep(*e, t) && !FlagsReadLater(e)) {
      mu.steps.push_back(e);
      ApplyStep(*e, mu.f);
      continue;
    }
    if (!ReadsInAddressOnly(*e, t, true)) break;
    (mu.steps.empty() ? mu.before : mu.uses).push_back(e);
    if (fx.writes & tb) break;
  }
  return !mu.steps.empty() && !mu.uses.empty() &&
         (LoadsInto(*mu.uses.back(), t) || !RegReadLater(mu.uses.back(), t));
}

// Whether register x, as it is where control leaves the loop, may be read
// on the way out.
bool ReadAfterLoop(const Loop& l, regs x) {
  for (pAsmRecord e : l.exits) {
    std::vector<pAsmRecord> next, out;
    Successors(e, next);
    for (pAsmRecord n : next)
      if (!l.inside.count(n)) out.push_back(n);
    if (ReadFrom(out, false, FamilyBit(x))) return true;
  }
  return false;
}

// A register c that each use adds to t in its address, as c * scale with t
// at scale 1, and that holds a fixed location the loop never writes: the
// loop writes c only by loads of that location (`loads`), one of which
// comes before each use in its straight run, and reads it only in those
// uses; nobody reads c after the loop.
struct Fold {
  regs c = none;
  uint8_t scale = 0;
  Operand m;
  std::vector<pAsmRecord> loads;
};

// The memory operand of use u whose address holds t, when it is the only one.
Operand* AddressOf(AsmRecord& u, regs t) {
  Operand* found = nullptr;
  for (Operand* o : {&u.o1, &u.o2, &u.o3})
    if (IsMem(*o) && InAddress(t, o->loc)) {
      if (found) return nullptr;
      found = o;
    }
  return found;
}

// The last entry before e in its straight run that writes x.
pAsmRecord LastWriter(pAsmRecord e, regs x) {
  for (pAsmRecord p = e->prev; IsOpcode(p) && !p->_inline; p = p->prev) {
    Effects fx = EntryEffects(*p);
    if (!fx.known || fx.control) return nullptr;
    if (fx.writes & FamilyBit(x)) return p;
  }
  return nullptr;
}

bool ReadFold(const Loop& l, const Multiple& mu, Fold& fo) {
  const regs t = mu.copy->o1.reg, r = mu.copy->o2.reg;
  for (pAsmRecord u : mu.uses) {
    Operand* o = AddressOf(*u, t);
    if (!o || o->loc.base == o->loc.index) return false;
    const location& a = o->loc;
    if (a.index == t && a.factor != 1) return false;
    const regs c = a.base == t ? a.index : a.base;
    const uint8_t scale = a.base == t ? a.factor : 1;
    if (c == none || c == r || TrackedIndex(c) < 0 || (fo.c != none && (c != fo.c || scale != fo.scale)) ||
        !ReadsInAddressOnly(*u, c, false))
      return false;
    fo.c = c;
    fo.scale = scale;
  }
  const uint32_t cb = FamilyBit(fo.c);
  for (pAsmRecord e = l.top;; e = e->next) {
    Effects fx = EntryEffects(*e);
    if ((fx.reads | fx.writes) & cb) {
      if (fx.writes & cb) {
        if (e->op != _mov_ || !IsReg(e->o1) || e->o1.reg != fo.c || e->o1.size != 4 || !IsMem(e->o2) ||
            e->o2.size != 4 || !Trackable(e->o2.loc) || InAddress(fo.c, e->o2.loc) ||
            (!fo.loads.empty() && !SameMem(e->o2, fo.m)))
          return false;
        fo.m = e->o2;
        fo.loads.push_back(e);
      } else if (std::find(mu.uses.begin(), mu.uses.end(), e) == mu.uses.end()) {
        return false;
      }
    }
    if (e == l.back) break;
  }
  for (pAsmRecord u : mu.uses)
    if (std::find(fo.loads.begin(), fo.loads.end(), LastWriter(u, fo.c)) == fo.loads.end()) return false;
  return !fo.loads.empty() && LoopKeeps(l, fo.m.loc) && !ReadAfterLoop(l, fo.c);
}

Operand AddressOperand(regs base, regs index, uint8_t factor, int32_t offset) {
  Operand m;
  m.o = _mem;
  m.loc.l = memref;
  m.loc.base = base;
  m.loc.index = index;
  m.loc.factor = factor;
  m.loc.offset = offset;
  return m;
}

// A register whose value nobody reads where control enters the loop, other
// than `other`; with `inside`, also one the loop does not use (but for
// `spare`, which the rewrite frees).
regs FreeRegister(const Loop& l, bool inside, regs spare, regs other) {
  for (regs y : {ebx, esi, edi, ecx, edx, eax})
    if (y != other && (!inside || y == spare || !(l.used & FamilyBit(y))) && !RegReadAt(l.entry, y)) return y;
  return none;
}

// Address a with t = r * m + b put in: r in t's place at m times t's scale,
// b times t's scale added to the displacement (the address is the same
// modulo 2^32, as the processor computes it). False when no scale fits.
bool Displace(location& a, regs t, regs r, const Linear& f) {
  if ((a.base == t) == (a.index == t) || f.m > 8) return false;
  const uint32_t s = a.index == t ? a.factor : 1;
  const uint32_t scale = s * f.m;
  if (scale != 1 && scale != 2 && scale != 4 && scale != 8) return false;
  if (a.base == t && scale == 1) {
    a.base = r;
  } else {
    if (a.base == t) {
      if (a.index != none) return false;
      a.base = none;
    }
    a.index = r;
    a.factor = static_cast<uint8_t>(scale);
  }
  a.offset = static_cast<int32_t>(static_cast<uint32_t>(a.offset) + f.b * s);
  return true;
}

// A Multiple whose uses can name r directly (Displace): the steps and the
// copy go, and nothing else changes. r holds the value the copy took from
// it all through the run, t is read by nobody else, and the steps' flags
// are read by nobody.
bool DisplaceMultiple(Loop& l, Multiple& mu) {
  const regs t = mu.copy->o1.reg, r = mu.copy->o2.reg;
  std::vector<AsmRecord> moved;
  for (pAsmRecord u : mu.uses) {
    AsmRecord c = *u;
    for (Operand* o : {&c.o1, &c.o2, &c.o3})
      if (IsMem(*o) && InAddress(t, o->loc) && !Displace(o->loc, t, r, mu.f)) return false;
    moved.push_back(c);
  }
  for (size_t i = 0; i < moved.size(); ++i) {
    mu.uses[i]->o1 = moved[i].o1;
    mu.uses[i]->o2 = moved[i].o2;
    mu.uses[i]->o3 = moved[i].o3;
  }
  for (pAsmRecord e : mu.before) RenameInAddresses(*e, t, r);
  for (pAsmRecord e : mu.steps) {
    l.inside.erase(e);
    DeleteAsmEntry(e);
  }
  l.inside.erase(mu.copy);
  DeleteAsmEntry(mu.copy);
  Trace("Loop " + l.top->lab + ": " + RegName(t) + " = " + RegName(r) + " * " + std::to_string(mu.f.m) + " + " +
        std::to_string(static_cast<int32_t>(mu.f.b)) + " in addresses");
  return true;
}

// An induction register h of the loop: h = f(r), plus the location m times
// `scale` with a fold, at every point of the loop.
struct Induction {
  regs r = none, h = none;
  Linear f;
  bool fold = false;
  Operand m;
  uint8_t scale = 0;
};

bool SameInduction(const Induction& a, const Induction& b) {
  return a.r == b.r && a.f.m == b.f.m && a.f.b == b.f.b && a.fold == b.fold &&
         (!a.fold || (SameMem(a.m, b.m) && a.scale == b.scale));
}

// What the steps cost in each iteration against the one lea per Advance
// that keeps h: imul takes three cycles where lea and shl take one; a fold
// also saves its loads.
bool Pays(const Multiple& mu, const Fold* fo, size_t advances) {
  size_t cost = fo ? fo->loads.size() : 0;
  for (pAsmRecord s : mu.steps) cost += s->op == _imul_ ? 3 : 1;
  return cost > advances;
}

// Sets up h before the loop: h = f(r) by the same steps from r, and with a
// fold, the location loaded into the scratch register y and added at its scale.
void InitInduction(const Loop& l, const Multiple& mu, const Induction& in, regs y) {
  const Operand H = RegOperand(in.h, 4);
  InsertBefore(l.entry, _mov_, H, RegOperand(in.r, 4));
  for (pAsmRecord s : mu.steps) InsertRenamedCopy(l.entry, *s, mu.copy->o1.reg, in.h);
  if (!in.fold) return;
  InsertBefore(l.entry, _mov_, RegOperand(y, 4), in.m);
  InsertBefore(l.entry, _lea_, H, AddressOperand(in.h, y, in.scale, 0));
}

// The uses drop the folded register c from their addresses, and c's loads go.
void DropFolded(Loop& l, const Multiple& mu, const Fold& fo) {
  for (pAsmRecord u : mu.uses) {
    location& a = AddressOf(*u, mu.copy->o1.reg)->loc;
    (a.base == fo.c ? a.base : a.index) = none;
    a.factor = 1;
    if (a.base == none) std::swap(a.base, a.index);
  }
  for (pAsmRecord e : fo.loads) {
    l.inside.erase(e);
    DeleteAsmEntry(e);
  }
  l.used &= ~FamilyBit(fo.c);
}

// Strength reduction: a Multiple of the loop counter r, t = f(r) (a linear
// function modulo 2^32), is kept in an induction register h that holds
// f(r) at every point of the loop. h is set before the entry by the same
// steps from r, and each Advance of r by c is followed by lea h, [h + m*c]:
// f(r + c) = f(r) + m*c modulo 2^32, so the wrapping arithmetic of the
// steps gives the same value as the sum even where it overflows. lea sets
// no flag, so whoever reads the flags of the Advance still sees them. Inside,
// the steps go and the uses read h for t; the entries before them read r
// instead of the copy, which goes too (t itself is read by nobody else). It is exact because control enters only at the entry (so h
// was set there), r changes nowhere but at the Advances (each paired with
// its lea), nothing in the run from the copy to the last use writes r (so
// h is f(r) there), h is used nowhere else in the loop nor read after it,
// and the loop has no call. With a Fold, h also holds c's location times
// its scale, and the uses drop c: the location is the same before the loop
// as in it, and c, needed nowhere else, loses its loads. The steps' flags
// are read by nobody, nor are the flags where control enters, which the
// steps before the loop now set. A later Multiple with the same function
// of the same counter reads the same h.
bool ReduceMultiple(Loop& l, pAsmRecord copy, std::vector<Induction>& made, bool entryFlagsRead) {
  const regs t = copy->o1.reg;
  Induction in;
  in.r = copy->o2.reg;
  Advances adv;
  Multiple mu;
  mu.copy = copy;
  if (!ReadMultiple(l, mu)) return false;
  if (DisplaceMultiple(l, mu)) return true;
  if (entryFlagsRead || !ReadAdvances(l, in.r, adv)) return false;
  Fold fo;
  in.f = mu.f;
  in.fold = ReadFold(l, mu, fo);
  in.m = fo.m;
  in.scale = fo.scale;
  auto old = std::find_if(made.begin(), made.end(), [&in](const Induction& x) { return SameInduction(x, in); });
  if (old != made.end()) {
    in.h = old->h;
  } else {
    if (!Pays(mu, in.fold ? &fo : nullptr, adv.size())) return false;
    in.h = FreeRegister(l, true, in.fold ? fo.c : none, none);
    // A scratch register for the location before the loop.
    const regs y = in.fold ? FreeRegister(l, false, none, in.h) : none;
    if (in.h == none || (in.fold && y == none)) return false;
    InitInduction(l, mu, in, y);
    for (auto& [e, by] : adv)
      l.inside.insert(InsertAfter(e, _lea_, RegOperand(in.h, 4),
                                  AddressOperand(in.h, none, 1, static_cast<int32_t>(mu.f.m * by))));
    made.push_back(in);
  }
  if (in.fold) DropFolded(l, mu, fo);
  for (pAsmRecord e : mu.before) RenameInAddresses(*e, t, in.r);
  for (pAsmRecord e : mu.uses) RenameInAddresses(*e, t, in.h);
  for (pAsmRecord e : mu.steps) {
    l.inside.erase(e);
    DeleteAsmEntry(e);
  }
  l.inside.erase(copy);
  DeleteAsmEntry(copy);
  l.used |= FamilyBit(in.h);
  Trace("Loop " + l.top->lab + ": " + RegName(t) + " = " + RegName(in.r) + " * " + std::to_string(mu.f.m) + " + " +
        std::to_string(static_cast<int32_t>(mu.f.b)) + (in.fold ? std::string(" + ") + RegName(fo.c) : "") + " in " + RegName(in.h));
  return true;
}

// Every Multiple of a register in the loop: in addresses where they can
// name the register, else in induction registers while some are free.
void ReduceStrength(Loop& l) {
  const bool entryFlagsRead = FlagsReadAt(l.entry);
  std::vector<Induction> made;
  for (pAsmRecord e = l.top; e != l.back;) {
    if (IsCopy(e) && ReduceMultiple(l, e, made, entryFlagsRead)) e = l.top;
    else e = e->next;
  }
}

// Keeps each of the loop's most used fixed locations in a register the
// loop leaves free and nobody reads afterwards: loaded just before the top,
// used inside instead of the memory operand, and stored back on every way
// out (StoreBack) when the loop writes it. Nothing inside can reach the
// location another way (no calls; no access through a pointer, unless the
// location is a frame slot and no entry of the routine makes a pointer into
// its frame; no indexed access that may overlap it), and memory holds the
// value again wherever control leaves, so the program sees the same values.
// mov leaves the flags alone, so the stores may sit between a compare and
// its jump.
// Whether no entry of the list names ebp (no frame: the program's body, or
// a routine that sets none up), so that a loop may borrow it.
bool ListLeavesEbp() {
  for (pAsmRecord p = Asml.AsmList.First; p; p = p->next) {
    if (p->_inline || p->a == _str || !EntryEffects(*p).known) return false;
    for (const Operand* o : {&p->o1, &p->o2, &p->o3}) {
      if (IsReg(*o) && RegFamily(o->reg) == ebp) return false;
      if (IsMem(*o) && (o->loc.base == ebp || o->loc.index == ebp)) return false;
    }
  }
  return true;
}

void PromoteLoop(pAsmRecord top, pAsmRecord back, bool ebpFree) {
  Loop l;
  std::vector<LoopVar> vars;
  if (!ReadLoop(top, back, l, vars)) return;
  const bool frameSafe = !l.viaPointer || FrameUnreachable();
  std::stable_sort(vars.begin(), vars.end(), [](const LoopVar& a, const LoopVar& b) { return a.uses > b.uses; });
  // ebp, when the list leaves it alone, is saved before the loop and taken
  // back where the loop ends: only when that is the one way out (the fall
  // through of its conditional jump back) and nothing inside addresses the
  // stack beyond its own pushes, which the saved copy moves.
  const bool ebpLent = ebpFree && !l.espRelative && l.exits.size() == 1 && l.exits[0] == l.back;
  const regs order[7] = {edi, esi, ebx, ecx, edx, eax, ebp};
  for (const LoopVar& v : vars) {
    // One use pays when it updates the location: each iteration then waits
    // for the last one's store.
    if (!v.fits || (v.uses < 2 && !v.updated) || OverlapsOther(v, vars) ||
        ReachedOtherwise(l, v.loc, frameSafe))
      continue;
    regs r = none;
    for (regs x : order)
      if (x == ebp ? ebpLent && !(l.used & FamilyBit(ebp)) : !(l.used & FamilyBit(x)) && !RegReadAt(l.entry, x)) {
        r = x;
        break;
      }
    if (r == none) break;
    const Operand m = MemoryOperand(v.loc, 4);
    const Operand reg = RegOperand(r, 4);
    int count = 0;
    for (pAsmRecord e = top;; e = e->next) {
      for (Operand* o : {&e->o1, &e->o2, &e->o3})
        if (IsMem(*o) && equal_loc(o->loc, v.loc)) {
          *o = reg;
          ++count;
        }
      if (e == back) break;
    }
    if (r == ebp) {
      InsertBefore(l.entry, _push_, reg, Operand{});
      InsertAfter(back, _pop_, reg, Operand{});
    }
    InsertBefore(l.entry, _mov_, reg, m);
    if (v.written)
      for (pAsmRecord x : l.exits) StoreBack(x, l, m, reg);
    l.used |= FamilyBit(r);
    location loc = v.loc;
    Trace("Loop " + top->lab + ": " + CreateName(loc) + " in " + RegName(r) + ", " + std::to_string(count) +
          " use(s)");
  }
  HoistInvariants(l);
  ReduceStrength(l);
}

// ------------------------------------------------------------ reals on the FPU stack

// The x87 registers a loop's own entries have pushed, relative to what was
// there at its top (nothing, as the generator leaves the stack between
// statements; for an outer loop: the inner loop's kept reals). One flag per
// register, st0 last: set when the value has at most a double's 53-bit
// significand. The run-time sets the precision control to 53 bits, so add,
// subtract, multiply, divide and square root round to it, and loads of
// doubles, singles, words, dwords, 0 and 1 are exact in it; a quadword
// integer, a tbyte or a constant such as pi may carry 64 bits.
struct FpuStack {
  std::vector<bool> r;
};

int Depth(const FpuStack& s) { return static_cast<int>(s.r.size()); }
bool Has(const FpuStack& s, int i) { return i >= 0 && i < Depth(s); }
bool Rounded(const FpuStack& s, int i) { return s.r[s.r.size() - 1 - static_cast<size_t>(i)]; }
void SetRounded(FpuStack& s, int i, bool v) { s.r[s.r.size() - 1 - static_cast<size_t>(i)] = v; }
bool AllRounded(const FpuStack& s) { return std::find(s.r.begin(), s.r.end(), false) == s.r.end(); }

bool FpuPush(FpuStack& s, bool rounded) {
  s.r.push_back(rounded);
  return Depth(s) <= 8;
}

bool FpuPop(FpuStack& s, int n) {
  if (Depth(s) < n) return false;
  s.r.resize(s.r.size() - static_cast<size_t>(n));
  return true;
}

bool IsFpuArith(opcode_num op) {
  switch (op) {
    case _fadd_: case _fsub_: case _fsubr_: case _fmul_: case _fdiv_: case _fdivr_: return true;
    default: return false;
  }
}

// st0 op= m, st0 op= st(i), st(i) op= st0: the register written, or -1.
int ArithTarget(const AsmRecord& e, const FpuStack& s) {
  const Operand &a = e.o1, &b = e.o2;
  if (IsMem(a) && b.o == _non) return Has(s, 0) ? 0 : -1;
  if (a.o == _fpu && b.o == _non) return Has(s, a.f) ? 0 : -1;
  if (a.o == _fpu && b.o == _fpu && (a.f == 0 || b.f == 0) && Has(s, a.f) && Has(s, b.f)) return a.f;
  return -1;
}

// One x87 entry applied to the stack: false when it is none of the table's,
// or reads a register the loop did not push (an index that the kept reals
// below would shift).
bool FpuStep(const AsmRecord& e, FpuStack& s) {
  const Operand &a = e.o1, &b = e.o2;
  const bool mem = IsMem(a) && b.o == _non;
  const bool reg = a.o == _fpu && b.o == _non && Has(s, a.f);
  const bool none = a.o == _non;
  switch (e.op) {
    case _fld_:
      if (mem) return FpuPush(s, a.size == 4 || a.size == 8);
      return reg && FpuPush(s, Rounded(s, a.f));
    case _fild_: return mem && FpuPush(s, a.size != 8);
    case _fld1_: case _fldz_: return FpuPush(s, true);
    case _fldpi_: case _fldl2e_: case _fldl2t_: case _fldlg2_: case _fldln2_: return FpuPush(s, false);
    case _fst_: case _fstp_:
      if (!Has(s, 0) || !(mem || reg)) return false;
      if (reg) SetRounded(s, a.f, Rounded(s, 0));
      return e.op == _fst_ || FpuPop(s, 1);
    case _fist_: case _fistp_: return mem && Has(s, 0) && (e.op == _fist_ || FpuPop(s, 1));
    case _fiadd_: case _fisub_: case _fisubr_: case _fimul_: case _fidiv_: case _fidivr_:
      if (!mem || !Has(s, 0)) return false;
      SetRounded(s, 0, true);
      return true;
    case _faddp_: case _fsubp_: case _fsubrp_: case _fmulp_: case _fdivp_: case _fdivrp_: {
      const int i = none ? 1 : a.o == _fpu && (b.o == _non || (b.o == _fpu && b.f == 0)) ? a.f : -1;
      if (i < 1 || !Has(s, i)) return false;
      SetRounded(s, i, true);
      return FpuPop(s, 1);
    }
    case _fcom_: case _fcomp_: case _fucom_: case _fucomp_:
      if (!Has(s, 0) || !(mem || reg || (none && Has(s, 1)))) return false;
      return (e.op == _fcom_ || e.op == _fucom_) || FpuPop(s, 1);
    case _ficom_: case _ficomp_: return mem && Has(s, 0) && (e.op == _ficom_ || FpuPop(s, 1));
    case _fcompp_: case _fucompp_: return none && FpuPop(s, 2);
    case _ftst_: case _fxam_: case _fchs_: case _fabs_: case _frndint_: return none && Has(s, 0);
    case _fsqrt_:
      if (!none || !Has(s, 0)) return false;
      SetRounded(s, 0, true);
      return true;
    case _fxch_: {
      const int i = none ? 1 : reg ? a.f : -1;
      if (!Has(s, i) || !Has(s, 0)) return false;
      const bool top = Rounded(s, 0);
      SetRounded(s, 0, Rounded(s, i));
      SetRounded(s, i, top);
      return true;
    }
    case _fnstsw_: case _fstsw_: return IsReg(a);
    default: {
      if (!IsFpuArith(e.op)) return false;
      const int i = ArithTarget(e, s);
      if (i < 0) return false;
      SetRounded(s, i, true);
      return true;
    }
  }
}

// What the walk knows in front of an entry of the loop.
struct FpuBefore {
  int depth = 0;
  bool roundedTop = false;  // st0 has 53 bits
};

struct FpuWalk {
  std::unordered_map<const AsmRecord*, FpuBefore> before;
  int maxDepth = 0;
};

// Whether the jump goes to a label inside the loop.
bool JumpsInside(const Loop& l, const AsmRecord& j) {
  auto it = Labels.find(j.o1.lab);
  return it != Labels.end() && l.inside.count(it->second);
}

// Walks the loop from its top with nothing pushed there. False when an x87
// entry is outside FpuStep's table, when the stack differs between a label
// and a jump to it (or holds a value of more than 53 bits there), when it is
// not empty at a jump out or back, or when an entry is reached by no way.
bool WalkFpuStack(const Loop& l, FpuWalk& w) {
  std::unordered_map<std::string, int> atLabel;
  atLabel[l.top->lab] = 0;
  if (l.entry != l.top) atLabel[l.entry->o1.lab] = 0;
  FpuStack s;
  bool reachable = true;
  for (pAsmRecord e = l.top;; e = e->next) {
    if (e->a == _labels) {
      auto it = atLabel.find(e->lab);
      if (!reachable && it == atLabel.end()) return false;
      if (reachable && (!AllRounded(s) || (it != atLabel.end() && it->second != Depth(s)))) return false;
      if (!reachable) s.r.assign(static_cast<size_t>(it->second), true);
      atLabel[e->lab] = Depth(s);
      reachable = true;
    } else if (e->a == _opcode) {
      if (!reachable) return false;
      w.before[e] = FpuBefore{Depth(s), Has(s, 0) && Rounded(s, 0)};
      if (EntryEffects(*e).fpu && !FpuStep(*e, s)) return false;
      w.maxDepth = std::max(w.maxDepth, Depth(s));
      if (IsJump(e->op)) {
        if (e->o1.o != _lab) return false;
        if (e != l.back && JumpsInside(l, *e)) {
          auto it = atLabel.find(e->o1.lab);
          if (!AllRounded(s) || (it != atLabel.end() && it->second != Depth(s))) return false;
          atLabel[e->o1.lab] = Depth(s);
        } else if (Depth(s) != 0) {
          return false;
        }
        reachable = e->op != _jmp_;
      }
    }
    if (e == l.back) break;
  }
  return true;
}

// A double at a fixed location used in the loop, and whether every access
// to it is one that a register can take.
struct RealVar {
  location loc;
  int uses = 0;
  bool read = false;
  bool written = false;
  bool fits = true;
  int slot = 0;  // kept in st(slot) where the loop has pushed nothing
};

bool ReadsReal(opcode_num op) { return op == _fld_ || op == _fcom_ || op == _fcomp_ || IsFpuArith(op); }
bool StoresReal(opcode_num op) { return op == _fst_ || op == _fstp_; }

// A qword operand that reads or stores the double. A store must store a
// value of 53 bits (FpuStack) and leave flags nobody reads: its
// replacement tests the stored exponent.
bool RealAccess(const AsmRecord& e, const Operand& o, const FpuWalk& w) {
  if (e._inline || &o != &e.o1 || e.o2.o != _non || o.size != 8) return false;
  if (ReadsReal(e.op)) return true;
  auto it = w.before.find(&e);
  return StoresReal(e.op) && it != w.before.end() && it->second.roundedTop && !FlagsReadLater(&e);
}

// The doubles the loop reads and writes through RealAccess only, with no
// other access (another size, a half, an indexed one) that may overlap.
std::vector<RealVar> RealCandidates(const Loop& l, const FpuWalk& w) {
  std::vector<RealVar> vars;
  struct Access {
    location loc;
    int8_t size;
  };
  std::vector<Access> other;
  for (pAsmRecord e = l.top;; e = e->next) {
    for (const Operand* o : {&e->o1, &e->o2, &e->o3}) {
      if (e->a != _opcode || !IsMem(*o) || !Trackable(o->loc)) continue;
      if (!RealAccess(*e, *o, w)) {
        other.push_back({o->loc, o->size});
        continue;
      }
      auto v = std::find_if(vars.begin(), vars.end(), [o](const RealVar& x) { return equal_loc(x.loc, o->loc); });
      if (v == vars.end()) v = vars.insert(vars.end(), RealVar{o->loc});
      ++v->uses;
      (StoresReal(e->op) ? v->written : v->read) = true;
    }
    if (e == l.back) break;
  }
  const bool frameSafe = !l.viaPointer || FrameUnreachable();
  for (RealVar& v : vars) {
    const bool frame = v.loc.base == ebp;
    v.fits = v.read && v.written && !ReachedOtherwise(l, v.loc, frameSafe);
    for (const Access& a : other)
      if ((a.loc.base == ebp) == frame && a.loc.name == v.loc.name && Overlap(a.loc, a.size, v.loc, 8)) v.fits = false;
  }
  vars.erase(std::remove_if(vars.begin(), vars.end(), [](const RealVar& v) { return !v.fits; }), vars.end());
  std::stable_sort(vars.begin(), vars.end(), [](const RealVar& a, const RealVar& b) { return a.uses > b.uses; });
  return vars;
}

int KeptIndex(const AsmRecord& e, const std::vector<RealVar>& kept) {
  for (size_t k = 0; k < kept.size(); ++k)
    if (IsMem(e.o1) && e.o1.size == 8 && equal_loc(e.o1.loc, kept[k].loc)) return static_cast<int>(k);
  return -1;
}

// The kept doubles that every way from the loop's entry stores before it
// reads them (a bit each): their register needs no value from memory at
// the entry. A must-analysis over the loop's labels, from "all stored" at
// every label but the ones the entry reaches, down to the fixpoint.
uint32_t StoredFirst(const Loop& l, const std::vector<RealVar>& kept) {
  const uint32_t all = (1u << kept.size()) - 1;
  std::unordered_map<std::string, uint32_t> in;
  if (l.entry != l.top) in[l.entry->o1.lab] = 0;
  uint32_t readFirst = 0;
  for (bool changed = true; changed;) {
    changed = false;
    uint32_t stored = 0;
    bool reachable = l.entry == l.top;
    for (pAsmRecord e = l.top;; e = e->next) {
      if (e->a == _labels) {
        auto it = in.find(e->lab);
        const uint32_t jumps = it == in.end() ? all : it->second;
        stored = reachable ? stored & jumps : jumps;
        reachable = true;
      } else if (e->a == _opcode) {
        const int k = KeptIndex(*e, kept);
        if (k >= 0 && StoresReal(e->op)) stored |= 1u << k;
        else if (k >= 0 && !(stored & (1u << k))) readFirst |= 1u << k;
        if (IsJump(e->op) && JumpsInside(l, *e)) {
          auto it = in.emplace(e->o1.lab, all).first;
          if ((it->second & stored) != it->second) {
            it->second &= stored;
            changed = true;
          }
        }
        if (e->op == _jmp_) reachable = false;
      }
      if (e == l.back) break;
    }
  }
  return all & ~readFirst;
}

Operand StOperand(int i) {
  Operand o;
  o.o = _fpu;
  o.f = static_cast<int16_t>(i);
  return o;
}

Operand LabelOperand(const std::string& name, int8_t size) {
  Operand o;
  o.o = _lab;
  o.lab = name;
  o.size = size;
  return o;
}

// A label no entry of the list has yet, indexed at once.
pAsmRecord AddLabelAfter(pAsmRecord at, std::string& name) {
  do name = "L" + std::to_string(NextLabelNumber());
  while (Labels.count(name));
  pAsmRecord x = InsertAfter(at, _none_, Operand{}, Operand{});
  x->a = _labels;
  x->lab = name;
  Labels.emplace(name, x);
  return x;
}

// The store of st0 (at `depth`) into kept double `slot`: memory gets the
// value as before (fst; an overflow traps there as it did), then the value
// becomes the register. It has 53 bits (RealAccess), so the stored double
// equals it unless its exponent lies outside the double's normal range: a
// tiny value becomes a denormal or 0 in memory, or rounds up to the least
// normal. A stored exponent field of 0 or 1 reloads the register from
// memory. After every store the register thus equals memory, and each read
// of the register gives what the read of memory did.
void StoreKept(pAsmRecord e, int depth, int slot) {
  const bool pops = e->op == _fstp_;
  const Operand m = e->o1;
  e->op = _fst_;
  pAsmRecord x = InsertAfter(e, pops ? _fstp_ : _fst_, StOperand(depth + slot), Operand{});
  const int after = pops ? depth - 1 : depth;
  Operand high = m;
  high.size = 4;
  high.loc.offset += 4;
  x = InsertAfter(x, _test_, high, Immediate(0x7FE00000));
  pAsmRecord jump = InsertAfter(x, _jnz_, Operand{}, Operand{});
  x = InsertAfter(jump, _fld_, m, Operand{});
  x = InsertAfter(x, _fstp_, StOperand(after + 1 + slot), Operand{});
  std::string name;
  AddLabelAfter(x, name);
  jump->o1 = LabelOperand(name, 16);
}

opcode_num OppositeJump(opcode_num op) {
  static const opcode_num pairs[][2] = {
      {_ja_, _jbe_}, {_jae_, _jb_}, {_je_, _jne_}, {_jg_, _jle_}, {_jge_, _jl_}, {_jna_, _jnbe_},
      {_jnae_, _jnb_}, {_jnc_, _jc_}, {_jng_, _jnle_}, {_jnge_, _jnl_}, {_jno_, _jo_}, {_jnp_, _jp_},
      {_jns_, _js_}, {_jnz_, _jz_}, {_jpe_, _jpo_}};
  for (const auto& p : pairs) {
    if (p[0] == op) return p[1];
    if (p[1] == op) return p[0];
  }
  return _none_;
}

// Drops the kept registers on every way out: after the conditional jump
// back, before a jump out; a conditional jump out becomes the opposite
// jump over the pops and a jmp. fstp leaves the flags alone.
void PopKept(const Loop& l, int count) {
  for (pAsmRecord x : l.exits) {
    pAsmRecord at = x;
    if (x == l.back) {
      for (int i = 0; i < count; ++i) InsertAfter(x, _fstp_, StOperand(0), Operand{});
      continue;
    }
    if (x->op != _jmp_) {
      pAsmRecord skip = InsertBefore(x, OppositeJump(x->op), Operand{}, Operand{});
      std::string name;
      AddLabelAfter(x, name);
      skip->o1 = LabelOperand(name, 16);
      x->op = _jmp_;
      x->o1.size = 0;
    }
    for (int i = 0; i < count; ++i) InsertBefore(at, _fstp_, StOperand(0), Operand{});
  }
}

// Keeps the doubles a call-free loop both reads and writes in x87 registers
// below its own temporaries: loaded before the entry (or, when every way
// stores before it reads, any value: fldz), read as st(depth + slot) in
// place of memory, stored by StoreKept, which leaves memory current at every
// point, so nothing is written back: the registers are only dropped at the
// ways out (PopKept). No entry inside reaches a kept double otherwise (no
// call, pointer, other size, half or indexed access that may overlap). The
// stack holds at most eight: the loop's deepest point plus the kept ones.
// A kept double read first is loaded once more at the entry, only for a
// loop fallen into (it runs at least once); that load differs only for a
// signalling NaN pattern that the first iteration would not have read, or
// would have read after another fault.
void KeepRealsOnStack(pAsmRecord top, pAsmRecord back) {
  Loop l;
  std::vector<LoopVar> unused;
  FpuWalk w;
  if (!ReadLoop(top, back, l, unused) || !WalkFpuStack(l, w)) return;
  std::vector<RealVar> kept = RealCandidates(l, w);
  if (kept.size() > static_cast<size_t>(8 - w.maxDepth)) kept.resize(static_cast<size_t>(8 - w.maxDepth));
  if (kept.empty()) return;
  // A loop entered at its test may run no iteration: there a double read
  // first stays in memory, so that loading it at the entry cannot trap (a
  // signalling NaN) where the loop would not have read it.
  if (l.entry != l.top) {
    const uint32_t stored = StoredFirst(l, kept);
    std::vector<RealVar> surely;
    for (size_t k = 0; k < kept.size(); ++k)
      if (stored & (1u << k)) surely.push_back(kept[k]);
    kept = surely;
    if (kept.empty()) return;
  }
  const uint32_t storedFirst = StoredFirst(l, kept);
  std::vector<pAsmRecord> entries;
  for (pAsmRecord e = top;; e = e->next) {
    entries.push_back(e);
    if (e == back) break;
  }
  std::vector<int> uses(kept.size(), 0);
  for (pAsmRecord e : entries) {
    const int k = e->a == _opcode ? KeptIndex(*e, kept) : -1;
    if (k < 0) continue;
    ++uses[static_cast<size_t>(k)];
    const int depth = w.before[e].depth;
    if (StoresReal(e->op)) {
      StoreKept(e, depth, k);
    } else if (IsFpuArith(e->op)) {
      e->o1 = StOperand(0);
      e->o2 = StOperand(depth + k);
    } else {
      e->o1 = StOperand(depth + k);
    }
  }
  for (size_t k = kept.size(); k-- > 0;) {
    const bool any = storedFirst & (1u << k);
    InsertBefore(l.entry, any ? _fldz_ : _fld_, any ? Operand{} : MemoryOperand(kept[k].loc, 8), Operand{});
  }
  PopKept(l, static_cast<int>(kept.size()));
  for (size_t k = 0; k < kept.size(); ++k) {
    location loc = kept[k].loc;
    Trace("Loop " + top->lab + ": " + CreateName(loc) + " in st" + std::to_string(k) + ", " +
          std::to_string(uses[k]) + " use(s)");
  }
}

// The top of every loop starts at an address that is a multiple of 8, as
// the definition's alignment directive with 8 for its number (padding
// with nops, which change nothing when control falls through them).
void AlignLoopTops() {
  const std::string& def = Asm.asdef[align];
  const size_t digits = def.find_last_not_of("0123456789");
  if (digits == std::string::npos || digits + 1 == def.size()) return;
  const std::string text = def.substr(0, digits + 1) + "8";
  IndexLabels();
  std::unordered_set<pAsmRecord> tops;
  for (pAsmRecord p = Asml.AsmList.First; p; p = p->next) {
    if (!IsOpcode(p) || !IsJump(p->op) || p->o1.o != _lab) continue;
    auto it = Labels.find(p->o1.lab);
    if (it == Labels.end()) continue;
    for (pAsmRecord q = p; q; q = q->prev)
      if (q == it->second) {
        tops.insert(q);
        break;
      }
  }
  for (pAsmRecord top : tops) {
    pAsmRecord a = NewAsmEntry();
    a->a = _str;
    a->s = text;
    a->prev = top->prev;
    a->next = top;
    if (top->prev) top->prev->next = a;
    else Asml.AsmList.First = a;
    top->prev = a;
  }
}

// Every loop of the list, inner loops first (their back jumps come first).
void ForEachLoop(void (*work)(pAsmRecord top, pAsmRecord back, bool ebpFree)) {
  IndexLabels();
  const bool ebpFree = ListLeavesEbp();
  for (pAsmRecord p = Asml.AsmList.First; p; p = p->next) {
    if (!IsOpcode(p) || p->_inline || !IsJump(p->op) || p->o1.o != _lab) continue;
    auto it = Labels.find(p->o1.lab);
    if (it == Labels.end()) continue;
    bool before = false;
    for (pAsmRecord q = p; q; q = q->prev)
      if (q == it->second) before = true;
    if (before) work(it->second, p, ebpFree);
  }
}

// ------------------------------------------------------------ branchless counting

// Labels control reaches only by falling into them: no operand of the list
// names them (jumps, pushed addresses, inline code) and no text line
// mentions them.
std::unordered_set<std::string> FallThroughLabels() {
  std::unordered_set<std::string> named, through;
  std::vector<const std::string*> texts;
  for (pAsmRecord p = Asml.AsmList.First; p; p = p->next) {
    if (p->a == _str) texts.push_back(&p->s);
    for (const Operand* o : {&p->o1, &p->o2, &p->o3}) {
      if (o->o == _lab) named.insert(o->lab);
      if (IsMem(*o)) named.insert(o->loc.name);
    }
  }
  for (pAsmRecord p = Asml.AsmList.First; p; p = p->next)
    if (p->a == _labels && !named.count(p->lab) &&
        std::none_of(texts.begin(), texts.end(), [p](const std::string* t) { return t->find(p->lab) != std::string::npos; }))
      through.insert(p->lab);
  return through;
}


// Whether p is a compare of an operand with 0, or a test of a register with
// itself: then `cmp A, 1` sets the carry exactly when A is 0 (A < 1 taken
// without sign).
bool ComparesWithZero(const AsmRecord& p) {
  if (p.op == _cmp_) return p.o2.o == _ord && p.o2.n == 0 && (IsReg(p.o1) || IsMem(p.o1));
  return p.op == _test_ && IsReg(p.o1) && SameReg(p.o1, p.o2);
}

// The carry after the compare that makes the jump skip: 1 or 0, or -1 when
// the jump does not depend on the carry alone (after a compare with 0
// turned into a compare with 1 for jz and jnz).
int SkippingCarry(opcode_num jump, bool zeroCompare) {
  switch (jump) {
    case _jz_: case _je_: return zeroCompare ? 1 : -1;
    case _jnz_: case _jne_: return zeroCompare ? 0 : -1;
    case _jb_: case _jc_: case _jnae_: return zeroCompare ? -1 : 1;
    case _jae_: case _jnc_: case _jnb_: return zeroCompare ? -1 : 0;
    default: return -1;
  }
}

// cmp A, B ; jCC L ; inc X ; L: -> cmp A, B ; adc X, 0 (and the like): when
// the jump skips on a set carry, X grows by 1 - CF (sbb X, -1), when it skips
// on a clear carry, by CF (adc X, 0); dec the other way round (adc X, -1 and
// sbb X, 0). A jump taken on A = 0 or A <> 0 after a compare with 0 becomes
// one taken on the carry of cmp A, 1, which is set exactly when A = 0. X
// ends with the value either path gave it and the label stays for other
// jumps; the carry and the other flags differ, so only when nobody reads
// the flags after the label.
bool CountWithoutBranch(pAsmRecord cmp, const std::unordered_set<std::string>& through) {
  pAsmRecord jump = cmp->next;
  if (!jump || !IsOpcode(jump) || jump->_inline || !IsConditionalJump(jump->op) || jump->o1.o != _lab) return false;
  // Labels only fallen into may sit in front of the step: the jump's fall
  // through is still the one way there.
  pAsmRecord step = jump->next;
  while (step && step->a == _labels && through.count(step->lab)) step = step->next;
  if (!step || !IsOpcode(step) || step->_inline || (step->op != _inc_ && step->op != _dec_)) return false;
  if (!(IsReg(step->o1) || IsMem(step->o1)) || (IsReg(step->o1) && RegFamily(step->o1.reg) == esp)) return false;
  pAsmRecord last = nullptr;
  bool reaches = false;
  for (pAsmRecord q = step->next; q && q->a == _labels; q = q->next) {
    reaches = reaches || q->lab == jump->o1.lab;
    last = q;
  }
  if (!reaches || FlagsReadLater(last)) return false;
  const bool zeroCompare = ComparesWithZero(*cmp);
  const int carry = SkippingCarry(jump->op, zeroCompare);
  if (carry < 0 || (cmp->op == _test_ && !zeroCompare)) return false;
  if (zeroCompare) {
    if (cmp->op == _test_) cmp->o2 = Immediate(1);
    else cmp->o2.n = 1;
    cmp->op = _cmp_;
  }
  const bool up = step->op == _inc_;
  step->op = (carry == 1) == up ? _sbb_ : _adc_;
  step->o2 = Immediate((carry == 1) == up ? (up ? -1 : 0) : (up ? 0 : -1));
  Trace("Branchless: " + GetAsm(cmp) + " ; " + GetAsm(step));
  DeleteAsmEntry(jump);
  return true;
}

void CountWithoutBranches() {
  IndexLabels();
  const std::unordered_set<std::string> through = FallThroughLabels();
  for (pAsmRecord p = Asml.AsmList.First; p; p = p->next)
    if (IsOpcode(p) && !p->_inline && (p->op == _cmp_ || p->op == _test_)) CountWithoutBranch(p, through);
}

void PromoteLoopVariables() {
  ForEachLoop([](pAsmRecord top, pAsmRecord back, bool ebpFree) {
    PromoteLoop(top, back, ebpFree);
    KeepRealsOnStack(top, back);
  });
}

// Once copies are propagated, the multiples they hid (a copy of a copy of
// the counter) in every loop ReadLoop accepts.
void ReduceLoop(pAsmRecord top, pAsmRecord back, bool) {
  Loop l;
  std::vector<LoopVar> unused;
  if (ReadLoop(top, back, l, unused)) ReduceStrength(l);
}

// The register-content tracker over the list, counting frame slots into
// `vars` when given. A label forgets what the registers hold, but for one
// in `through`, where control arrives only from the entry before it.
void TrackList(varrecord* vars, const std::unordered_set<std::string>& through) {
  IndexLabels();
  ForgetAll();
  for (pAsmRecord p = Asml.AsmList.First; p;) {
    pAsmRecord next = p->next;
    if (p->a == _labels) {
      if (!through.count(p->lab)) {
        Trace("Label : " + p->lab + "; Clearing all");
        ForgetAll();
      }
    } else if (p->a != _opcode || p->_inline) {
      if (!EntryEffects(*p).known) ForgetAll();
    } else {
      if (vars)
        for (const Operand* o : {&p->o1, &p->o2, &p->o3})
          if (FrameSlot(*o)) AddVarName(vars, o->loc, o->size);
      TrackEntry(p);
    }
    p = next;
  }
}

// After the loop passes: the multiples copies hid, then the loads of what
// a register already holds that the loops' loads and stores brought next to
// each other (also across labels only fallen into), then the copies that gives.
void AfterLoops() {
  ForEachLoop(ReduceLoop);
  TrackList(nullptr, FallThroughLabels());
  PropagateCopies();
}

}  // namespace

// ------------------------------------------------------------ interface

bool equal_loc(const location& a, const location& b) {
  switch (a.l) {
    case register_: case fpu: return b.l == a.l && a.reg == b.reg && a.nr == b.nr;
    case ordconst: return b.l == a.l && a.value == b.value;
    case memref: case port: case directmem:
      return b.l == a.l && a.prefix == b.prefix && a.base == b.base && a.index == b.index &&
             a.factor == b.factor && a.offset == b.offset && a.name == b.name;
    default: return false;
  }
}

bool RegDep(const AsmRecord& a, const AsmRecord& b) {
  const Operand* ops[3] = {&b.o1, &b.o2, &b.o3};
  if (IsReg(a.o1)) {
    const uint32_t bit = FamilyBit(a.o1.reg);
    for (const Operand* o : ops) {
      if (IsReg(*o) && (FamilyBit(o->reg) & bit)) return true;
      if (IsMem(*o) && ((FamilyBit(o->loc.base) | FamilyBit(o->loc.index)) & bit)) return true;
    }
    return false;
  }
  if (!IsMem(a.o1)) return false;
  for (const Operand* o : ops)
    if (IsMem(*o) && o->loc.offset == a.o1.loc.offset && o->loc.name == a.o1.loc.name) return true;
  return false;
}

varrecord* CreateVarList() { return new varrecord; }

void AddVarName(varrecord* list, const location& loc, int8_t size) {
  varrecord* last = list;
  for (varrecord* v = list->next; v; v = v->next) {
    if (equal_loc(v->loc, loc)) {
      ++v->priority;
      return;
    }
    last = v;
  }
  last->next = new varrecord{nullptr, 1, size, loc};
}

varrecord* FindHighest(varrecord* list) {
  varrecord* best = nullptr;
  for (varrecord* v = list->next; v; v = v->next)
    if (v->priority > 0 && (!best || v->priority > best->priority)) best = v;
  return best;
}

void DestroyVarList(varrecord*& list) {
  while (list) {
    varrecord* n = list->next;
    delete list;
    list = n;
  }
}

regs FindRegister(const location& loc) {
  for (int i = 0; i < 6; ++i)
    if (Lopt.inreg[i].loc.l != undef && equal_loc(Lopt.inreg[i].loc, loc)) return kTracked[i];
  return none;
}

int ReplaceVarWithRegister(const location& loc, regs reg) {
  int count = 0;
  for (pAsmRecord p = Asml.AsmList.First; p; p = p->next) {
    if (p->a != _opcode) continue;
    for (Operand* o : {&p->o1, &p->o2, &p->o3})
      if (IsMem(*o) && equal_loc(o->loc, loc)) {
        *o = RegOperand(reg, 4);
        ++count;
      }
  }
  return count;
}

// Each variable that fits goes into a register the list never uses, the
// most used first: the list reaches the slot only through these operands,
// and nothing after the list reads it, so the register carries the same
// value everywhere the slot did. Only 4-byte slots are taken.
void ReplaceVariables(varrecord* list) {
  uint32_t used = 0;
  if (FrameEscapes(used)) return;
  Lopt.unused &= ~used;
  const regs order[6] = {edi, esi, eax, edx, ecx, ebx};
  while (Lopt.unused) {
    varrecord* v = FindHighest(list);
    if (!v) break;
    v->priority = 0;
    if (v->size != 4 || !SlotFitsRegister(v->loc)) continue;
    for (regs x : order) {
      if (!(Lopt.unused & FamilyBit(x))) continue;
      Lopt.unused &= ~FamilyBit(x);
      Trace("Replace " + std::to_string(ReplaceVarWithRegister(v->loc, x)) + " time(s)");
      break;
    }
  }
}

std::string GetOperand(const Operand& o) {
  Operand copy = o;
  return OperandText(copy);
}

std::string GetAsm(const AsmRecord* a) {
  if (!a) return "------------";
  AsmRecord copy = *a;
  std::string line;
  AsmEntryText(copy, line);
  return line;
}

void LowLevelOptimize1() { Sweep(1, Rewrite1); }
void LowLevelOptimize2() { Sweep(2, Rewrite2); }
void LowLevelOptimize3() { Sweep(3, Rewrite3); }
void PropagateCopies() {
  IndexLabels();
  for (pAsmRecord p = Asml.AsmList.First; p;) {
    pAsmRecord next = p->next;
    if (IsCopy(p)) {
      if (pAsmRecord back = CoalesceCopy(p)) {
        Trace("Coalesce: " + GetAsm(back));
        next = back->next;
        DeleteAsmEntry(back);
        DeleteAsmEntry(p);
      } else if (PropagateCopy(p)) {
        Trace("Copy: " + GetAsm(next));
      }
    }
    p = next;
  }
}


void AnalyzeRegisterUsage() {
  Lopt.unused = 0;
  varrecord* vars = CreateVarList();
  TrackList(vars, {});
  for (int i = 0; i < 6; ++i)
    if (Lopt.inreg[i].loc.l == undef) Lopt.unused |= FamilyBit(kTracked[i]);
  for (varrecord* v = vars->next; v; v = v->next) {
    location l = v->loc;
    Trace(CreateName(l) + ", priority: " + std::to_string(v->priority));
  }
  if (Sw.OptimizeLevel >= 4) {
    ReplaceVariables(vars);
    PromoteLoopVariables();
  }
  DestroyVarList(vars);
}

namespace {

bool StackInstruction(opcode_num op) { return op >= _pop_ && op <= _pushfw_; }

bool WritesFlags(FlagUse f) { return f == flags_write || f == flags_rw; }
bool ReadsFlags(FlagUse f) { return f == flags_read || f == flags_rw; }

// Whether x and the entry y after it may trade places: neither ends a
// straight run or uses edx:eax implicitly, they do not both use the stack
// or the FPU, neither writes what the other uses (registers, memory), and
// when both set the flags nobody reads them afterwards.
bool CanSwap(pAsmRecord x, pAsmRecord y) {
  if (x->_inline || y->_inline || x->a != _opcode || y->a != _opcode) return false;
  if (x->op >= _ja_ || y->op >= _ja_) return false;
  if (StackInstruction(x->op) && StackInstruction(y->op)) return false;
  for (opcode_num op : {x->op, y->op})
    if (op == _div_ || op == _idiv_ || op == _imul_ || op == _mul_) return false;
  Effects a = EntryEffects(*x), b = EntryEffects(*y);
  if (!a.known || !b.known || a.control || b.control || (a.fpu && b.fpu)) return false;
  if ((a.writes & (b.reads | b.writes)) || (b.writes & a.reads)) return false;
  if ((a.memWrite && (b.memRead || b.memWrite)) || (b.memWrite && a.memRead)) return false;
  if ((WritesFlags(a.flags) && ReadsFlags(b.flags)) || (WritesFlags(b.flags) && ReadsFlags(a.flags))) return false;
  // A compare stays right in front of the jump (or setcc) that reads its
  // flags: processors run the two as one, and the Pentium pairs them.
  if (WritesFlags(b.flags) && IsOpcode(y->next) && ReadsFlags(EntryEffects(*y->next).flags)) return false;
  if (WritesFlags(a.flags) && WritesFlags(b.flags)) {
    Trace("****** Error! Both set flags.");
    if (FlagsReadLater(y)) return false;
    Trace("****** Seems fine to switch!");
  }
  return true;
}

void SwapEntries(AsmRecord& x, AsmRecord& y) {
  std::swap(x.op, y.op);
  std::swap(x.o1, y.o1);
  std::swap(x.o2, y.o2);
  std::swap(x.o3, y.o3);
}

void TraceWindow(const std::string& what, pAsmRecord p0, pAsmRecord p1, pAsmRecord p2, pAsmRecord p3,
                 pAsmRecord p4) {
  Trace(what);
  for (pAsmRecord e : {p0, p1, p2, p3, p4}) Trace(GetAsm(e));
}

}  // namespace

bool OptimizeRegisterUsage() {
  IndexLabels();
  bool any = false;
  size_t budget = 0;
  for (pAsmRecord p = Asml.AsmList.First; p; p = p->next) budget += 2;
  for (pAsmRecord p1 = Asml.AsmList.First; p1 && budget > 0; p1 = p1->next) {
    pAsmRecord p2 = p1->next;
    pAsmRecord p3 = p2 ? p2->next : nullptr;
    if (!IsOpcode(p1) || !IsOpcode(p2) || !IsOpcode(p3)) continue;
    pAsmRecord p0 = p1->prev;
    pAsmRecord p4 = p3->next;
    // Rule 1: p2 waits for p1 and p3 does not: p3 goes between them.
    if (RegDep(*p1, *p2) && !RegDep(*p1, *p3) && !RegDep(*p2, *p3) && !RegDep(*p3, *p2)) {
      TraceWindow("Dependency Detected: (p1,p2) w/Solve!", p0, p1, p2, p3, p4);
      if (CanSwap(p2, p3)) {
        Trace("Switching p2,p3");
        SwapEntries(*p2, *p3);
        TraceWindow(" ** swi", p0, p1, p2, p3, p4);
        any = true;
        --budget;
        continue;
      }
    }
    // Rule 2: p3 waits for p2, which depends on nothing before it: p2 goes first.
    if (RegDep(*p2, *p3) && !(IsOpcode(p0) && RegDep(*p0, *p2)) && !RegDep(*p1, *p2) && !RegDep(*p2, *p1)) {
      TraceWindow("Dependency Detected: (p2,p3) w/Solve!", p0, p1, p2, p3, p4);
      if (CanSwap(p1, p2)) {
        Trace("Switching p1,p2");
        SwapEntries(*p1, *p2);
        TraceWindow(" ** swi", p0, p1, p2, p3, p4);
        any = true;
        --budget;
      }
    }
  }
  return any;
}

// Level 1 and up: the peephole passes; 2: reordering; 3: register contents
// and copies; 4: frame variables in registers, loop work.
void LowLevelOptimize() {
  if (Sw.OptimizeLevel < 1 || !Asml.AsmList.First) return;
  LowLevelOptimize3();
  LowLevelOptimize2();
  LowLevelOptimize1();
  // Windows the single-entry pass opened (cmp reg, 0 became test reg, reg).
  LowLevelOptimize3();
  if (Sw.OptimizeLevel >= 3) {
    AnalyzeRegisterUsage();
    PropagateCopies();
    if (Sw.OptimizeLevel >= 4) AfterLoops();
    // Registers standing for memory open windows the first passes found closed.
    LowLevelOptimize3();
    LowLevelOptimize2();
  }
  if (Sw.OptimizeLevel >= 2) OptimizeRegisterUsage();
  if (Sw.OptimizeLevel >= 4) {
    CountWithoutBranches();
    AlignLoopTops();
  }
}

// Every way to the end of the list ends with mov [slot], eax (the last
// entry before the labels at the end, falling into them, and the entry
// before every jmp to one of them or to the exit label after the list;
// no other jump reaches them, and no label sits between such a store and
// the end); nothing in the list reads the slot or can reach the frame
// otherwise (FrameEscapes without calls: a static link pushed, an address
// taken, inline code). Then eax holds the slot's value wherever the list
// ends, and the stores go: the epilogue need not load the result.
bool ResultLeftInEax() {
  if (Lopt.ResultSlot == 0 || !Asml.AsmList.First) return false;
  IndexLabels();
  location slot;
  slot.l = memref;
  slot.base = ebp;
  slot.offset = -Lopt.ResultSlot;
  // mov [slot], eax, or mov [slot], imm (which becomes mov eax, imm).
  auto isStore = [&slot](const AsmRecord* p) {
    return IsOpcode(p) && !p->_inline && p->op == _mov_ && IsMem(p->o1) && p->o1.size == 4 &&
           equal_loc(p->o1.loc, slot) &&
           ((IsReg(p->o2) && p->o2.reg == eax && p->o2.size == 4) || (p->o2.o == _ord && IsFullSize(p->o2.size)));
  };
  std::unordered_set<std::string> tail;
  pAsmRecord last = Asml.AsmList.Rear;
  while (last && last->a == _labels) {
    tail.insert(last->lab);
    last = last->prev;
  }
  if (!last) return false;
  std::unordered_set<pAsmRecord> stores;
  if (!(IsOpcode(last) && last->op == _jmp_)) {
    if (!isStore(last)) return false;
    stores.insert(last);
  }
  for (pAsmRecord p = Asml.AsmList.First; p; p = p->next) {
    Effects fx = EntryEffects(*p);
    if (!fx.known || p->_inline) return false;
    if (p->a != _opcode) continue;
    if (fx.control && !IsJump(p->op) && p->op != _call_) return false;
    if (IsJump(p->op)) {
      if (p->o1.o != _lab) return false;
      const bool toEnd = tail.count(p->o1.lab) || !Labels.count(p->o1.lab);
      if (toEnd && (p->op != _jmp_ || !isStore(p->prev))) return false;
      if (toEnd) stores.insert(p->prev);
    }
    if (isStore(p)) continue;
    if (ReachesFrameOtherwise(*p)) return false;
    for (const Operand* o : {&p->o1, &p->o2, &p->o3})
      if (FrameSlot(*o) && Overlap(o->loc, o->size, slot, 4)) return false;
  }
  for (pAsmRecord p : stores) {
    if (p->o2.o == _ord) {
      p->o1 = RegOperand(eax, 4);
      continue;
    }
    DeleteAsmEntry(p);
  }
  Trace("Result in eax");
  return true;
}

namespace {

// The bytes entry p puts on the stack (negative: takes off), or nullopt
// when it changes esp otherwise or by an amount not known here.
std::optional<int32_t> StackStep(const AsmRecord& p, const std::unordered_map<const AsmRecord*, int32_t>& callPops) {
  switch (p.op) {
    case _push_:
      if ((IsReg(p.o1) || IsMem(p.o1)) && p.o1.size != 4) return std::nullopt;
      return (p.o1.o == _ord && p.o1.size == 2) ? std::nullopt : std::optional<int32_t>(4);
    case _pop_: return IsReg(p.o1) && p.o1.size == 4 ? std::optional<int32_t>(-4) : std::nullopt;
    case _pusha_: case _pushad_: return 32;
    case _popa_: case _popad_: return -32;
    case _pushf_: case _pushfd_: return 4;
    case _popf_: case _popfd_: return -4;
    case _call_: {
      auto it = callPops.find(&p);
      if (it == callPops.end()) return std::nullopt;
      return -it->second;
    }
    default: break;
  }
  if ((EntryEffects(p).writes & FamilyBit(esp)) == 0) return 0;
  if ((p.op == _sub_ || p.op == _add_) && IsReg(p.o1) && p.o1.reg == esp && p.o2.o == _ord)
    return p.op == _sub_ ? p.o2.n : -p.o2.n;
  return std::nullopt;
}

// The stack depth (bytes pushed since the routine began) in front of every
// entry, from the start and along every jump; nullopt when some entry's
// step is unknown, two ways into a label disagree, the list reaches its end
// or a jump leaves it with something pushed, or some code is reached at no
// known depth.
std::optional<std::unordered_map<const AsmRecord*, int32_t>> StackDepths(
    const std::unordered_map<const AsmRecord*, int32_t>& callPops) {
  std::unordered_map<std::string, int32_t> atLabel;
  std::unordered_map<const AsmRecord*, int32_t> depth;
  bool grew = true;
  while (grew) {
    grew = false;
    int32_t d = 0;
    bool reached = true;  // whether control reaches p, at depth d
    for (pAsmRecord p = Asml.AsmList.First; p; p = p->next) {
      if (p->a == _labels) {
        auto it = atLabel.find(p->lab);
        if (reached && it != atLabel.end() && it->second != d) return std::nullopt;
        if (!reached && it != atLabel.end()) {
          d = it->second;
          reached = true;
        }
        if (reached) atLabel[p->lab] = d;
      }
      if (!reached) continue;
      grew = depth.emplace(p, d).second || grew;
      if (p->a != _opcode) continue;
      if (IsJump(p->op)) {
        if (p->o1.o != _lab) return std::nullopt;
        if (!Labels.count(p->o1.lab) && d != 0) return std::nullopt;
        auto [it, fresh] = atLabel.emplace(p->o1.lab, d);
        if (!fresh && it->second != d) return std::nullopt;
        reached = p->op != _jmp_;
        continue;
      }
      std::optional<int32_t> step = StackStep(*p, callPops);
      if (!step) return std::nullopt;
      d += *step;
    }
    if (reached && d != 0) return std::nullopt;
  }
  for (pAsmRecord p = Asml.AsmList.First; p; p = p->next)
    if (!depth.count(p)) return std::nullopt;
  return depth;
}

}  // namespace

// With the frame pointer pushed, [ebp + n] is [esp0 + n - 4], esp0 the
// stack pointer as the routine began (pointing at the return address);
// without it, at an entry in front of which d bytes are pushed, esp is esp0
// - d, so the place is [esp + n - 4 + d]. A push reads its memory operand
// before it moves esp, so its own depth applies. Only parameters (n >= 8)
// are moved; ebp named in any other way (a static link, an address in the
// frame, a local) keeps the frame.
bool OmitFramePointer(const std::unordered_map<const AsmRecord*, int32_t>& callPops) {
  if (Sw.OptimizeLevel < 4 || !Asml.AsmList.First) return false;
  IndexLabels();
  for (pAsmRecord p = Asml.AsmList.First; p; p = p->next) {
    if (p->_inline || !EntryEffects(*p).known || p->a == _str) return false;
    if (p->a != _opcode) continue;
    if (p->op == _pop_ && !IsReg(p->o1)) return false;
    for (const Operand* o : {&p->o1, &p->o2, &p->o3}) {
      if (IsReg(*o) && RegFamily(o->reg) == ebp) return false;
      if (IsMem(*o) && o->loc.index == ebp) return false;
      if (IsMem(*o) && o->loc.base == ebp && (o->loc.l != memref || o->loc.prefix != none || o->loc.offset < 8))
        return false;
    }
  }
  std::optional<std::unordered_map<const AsmRecord*, int32_t>> depth = StackDepths(callPops);
  if (!depth) return false;
  for (pAsmRecord p = Asml.AsmList.First; p; p = p->next)
    for (Operand* o : {&p->o1, &p->o2, &p->o3})
      if (IsMem(*o) && o->loc.base == ebp) {
        o->loc.base = esp;
        o->loc.offset += depth->at(p) - 4;
      }
  Trace("Frame pointer omitted");
  return true;
}

namespace {

// Whether what follows entry p up to the return is labels, then the end of
// the list or a jump to the labels at its end, `end` (or to the exit label
// after it, the one label a jump may name outside the list).
bool ReturnsAfter(const AsmRecord* p, const std::unordered_set<std::string>& end) {
  const AsmRecord* q = p->next;
  while (q && q->a == _labels) q = q->next;
  if (!q) return true;
  return IsOpcode(q) && !q->_inline && q->op == _jmp_ && q->o1.o == _lab &&
         (end.count(q->o1.lab) || !Labels.count(q->o1.lab));
}

}  // namespace

// call SELF, with nothing pushed but its arguments, right before the
// return: the arguments go where this call's own lie, over them, and the
// call becomes a jump. The routine then begins again with the same return
// address and the new arguments in the same places, and its return takes
// them off as this one's would have, so the caller sees the same result
// (eax, left by the last of them) and stack. The copy reads below where it
// writes (the return address lies between), and eax, which the call would
// have set anyway, carries it: the routine takes nothing in registers.
void JumpForOwnTailCalls(const std::unordered_map<const AsmRecord*, int32_t>& callPops, const std::string& self,
                         int32_t pops) {
  if (Sw.OptimizeLevel < 4 || !Asml.AsmList.First) return;
  IndexLabels();
  std::optional<std::unordered_map<const AsmRecord*, int32_t>> depth = StackDepths(callPops);
  if (!depth) return;
  std::unordered_set<std::string> end;
  for (const AsmRecord* q = Asml.AsmList.Rear; q && q->a == _labels; q = q->prev) end.insert(q->lab);
  for (pAsmRecord p = Asml.AsmList.First; p; p = p->next) {
    if (!IsOpcode(p) || p->op != _call_ || p->o1.o != _lab || p->o1.lab != self || !callPops.count(p) ||
        callPops.at(p) != pops || depth->at(p) != pops || !ReturnsAfter(p, end))
      continue;
    for (int32_t k = 0; k < pops; k += 4) {
      Operand from = AddressOperand(esp, none, 1, k), to = AddressOperand(esp, none, 1, pops + 4 + k);
      from.size = to.size = 4;
      InsertBefore(p, _mov_, RegOperand(eax, 4), from);
      InsertBefore(p, _mov_, to, RegOperand(eax, 4));
    }
    if (pops > 0) InsertBefore(p, _add_, RegOperand(esp, 4), Immediate(pops));
    p->op = _jmp_;
    Trace("Tail call: " + self);
  }
}

bool OptimizeBodyList(int32_t resultSlot, bool esiKept, bool eaxResult) {
  Lopt.ResultSlot = resultSlot;
  Lopt.EsiKept = esiKept;
  LowLevelOptimize();
  return eaxResult && Sw.OptimizeLevel >= 3 && ResultLeftInEax();
}


}  // namespace zyk
