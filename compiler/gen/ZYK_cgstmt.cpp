// Control flow: if, case, for, while, repeat, break, continue, exit, goto and
// statement labels, with and asm statements. Every transfer of control is a
// generated label and a jump; conditions jump through GenCondJump.
#include <vector>

#include "ZYK_code.h"
#include "ZYK_err.h"
#include "ZYK_switch.h"
#include "ZYK_symb.h"

namespace zyk {

namespace {

// The loop targets of the enclosing loop, kept while an inner loop runs.
struct SavedLoop {
  int32_t breakLabel, continueLabel;
  location esiHome;
};

SavedLoop EnterLoop(int32_t breakLabel, int32_t continueLabel) {
  SavedLoop s{CG.break_label, CG.continue_label, RG.loopEsiHome};
  CG.break_label = breakLabel;
  CG.continue_label = continueLabel;
  RG.loopEsiHome = RG.esiHome;
  return s;
}

void LeaveLoop(const SavedLoop& s) {
  CG.break_label = s.breakLabel;
  CG.continue_label = s.continueLabel;
  RG.loopEsiHome = s.esiHome;
}

bool SameHome(const location& a, const location& b) {
  return a.l == b.l && a.base == b.base && a.offset == b.offset && a.name == b.name;
}

// A jump out of `with` statements opened inside the loop gives esi back
// the value it had where the loop began.
void JumpOutOfLoop(int32_t target) {
  if (RG.loopEsiHome.l != undef && !SameHome(RG.loopEsiHome, RG.esiHome))
    emit_reg_loc(_mov_, 4, esi, 4, RG.loopEsiHome);
  EmitJump(_jmp_, target);
}

// The constant behind conversions of a constant (the optimizer wraps
// constants it converts): true with its value.
bool ConstantValue(pTree t, int32_t& value) {
  while (t && t->op == op_type && t->left) t = t->left;
  if (!t) return false;
  if (t->op == op_ordconst) {
    value = t->n;
    return true;
  }
  if (t->op == op_charconst) {
    value = static_cast<uint8_t>(t->c);
    return true;
  }
  return false;
}

// A value in a register of a type narrower than 32 bits, widened in place so
// that 32-bit comparisons see it whole.
void WidenRegister(regs r, TypeRecord* t) {
  int32_t size = SizeOf(t);
  if (size >= 4) return;
  if (IsSignedType(t))
    emit_reg_reg(_movsx_, 4, r, static_cast<int16_t>(size), r);
  else
    emit_reg_ord(_and_, 4, r, size == 1 ? 255 : 65535);
}

// ------------------------------------------------------------ for

struct ForLoop {
  pTree counter;       // the control variable (target of the start assignment)
  int32_t size;        // its size
  bool constantEnd;
  int32_t endValue;    // a constant end
  location endTemp;    // otherwise the frame temporary holding the end value
  bool isSigned;
};

// The end value once, into a 4-byte frame temporary, widened to 32 bits so
// that the comparison in the counter's size reads the right low part
// whatever the end value's size.
void StoreEndValue(ForLoop& f, pTree& end) {
  GenerateCode(end);
  f.endTemp = NewFrameTemp(4);
  TypeRecord* et = end->return_;
  location& l = end->loc;
  switch (l.l) {
    case register_: {
      regs r = Reg32(l.reg);
      WidenRegister(r, et);
      emit_loc_reg(_mov_, 4, f.endTemp, 4, r);
      break;
    }
    case ordconst: emit_loc_ord(_mov_, 4, f.endTemp, l.value); break;
    case fpu: LineError(end->line, "Ordinal expected");
    default: {
      ReleaseLocRegs(l);
      regs r = GetRegister();
      EmitIntegerLoad(r, et, l);
      emit_loc_reg(_mov_, 4, f.endTemp, 4, r);
      ReleaseRegister(r);
    }
  }
  ReleaseLocRegs(l);
}

// cmp counter, end (the counter's size); the flags are left for a jump.
void CompareCounter(ForLoop& f) {
  StatementRegisters();
  GenerateCode(f.counter);
  location& c = f.counter->loc;
  int16_t s = static_cast<int16_t>(f.size);
  if (f.constantEnd) {
    if (c.l == register_)
      emit_reg_ord(_cmp_, s, c.reg, f.endValue);
    else
      emit_loc_ord(_cmp_, s, c, f.endValue);
  } else if (c.l == register_) {
    emit_reg_loc(_cmp_, s, c.reg, s, f.endTemp);
  } else {
    regs r = GetRegister();
    emit_reg_loc(_mov_, s, r, s, c);
    emit_reg_loc(_cmp_, s, r, s, f.endTemp);
    ReleaseRegister(r);
  }
  ReleaseLocRegs(c);
}

void StepCounter(ForLoop& f, bool down) {
  StatementRegisters();
  GenerateCode(f.counter);
  location& c = f.counter->loc;
  opcode_num op = down ? _dec_ : _inc_;
  if (c.l == register_)
    emit_reg(op, static_cast<int16_t>(f.size), c.reg);
  else
    emit_loc(op, static_cast<int16_t>(f.size), c);
  ReleaseLocRegs(c);
}

bool LabelValue(pTree v, int32_t& value) {
  return v && (v->op == op_ordconst || v->op == op_charconst) && ConstantValue(v, value);
}

// One arm of a case statement and, first, the arms written before it; see
// DoCase. `r` holds the selector.
void CaseArms(pTree arms, regs r, int32_t endLabel) {
  std::vector<pTree> chain;
  for (pTree e = arms; e && e->op == op_caseblock; e = e->left) chain.push_back(e);
  // Statement labels, newest first: an arm without a statement jumps to the
  // label of the statement its group shares.
  for (pTree e : chain) {
    pTree prev = e->left && e->left->op == op_caseblock ? e->left : nullptr;
    if (!prev) continue;
    prev->lab = e->elsetree ? NewLabel() : e->lab;
  }
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    pTree e = *it;
    pTree prev = e->left && e->left->op == op_caseblock ? e->left : nullptr;
    int32_t next = NewLabel();
    pTree v = e->right;
    const bool range = v && v->op == op_subrange;
    int32_t lo = 0, hi = 0;
    if (!LabelValue(range ? v->left : v, lo) || (range && !LabelValue(v->right, hi)))
      LineError(v ? v->line : e->line, "constants or subrange expected");
    emit_reg_ord(_cmp_, 4, r, lo);
    if (range) {
      EmitJump(_jl_, next);
      emit_reg_ord(_cmp_, 4, r, hi);
      EmitJump(_jg_, next);
    } else {
      EmitJump(_jnz_, next);
    }
    if (e->elsetree) {
      StatementRegisters();
      if (prev) PutLabel(prev->lab);
      GenerateCode(e->elsetree);
      EmitJump(_jmp_, endLabel);
    } else {
      EmitJump(_jmp_, e->lab);
    }
    PutLabel(next);
  }
}

}  // namespace

// ------------------------------------------------------------ if, loops

void DoIf(pTree& p) {
  int32_t lthen = NewLabel();
  int32_t lelse = NewLabel();
  int32_t lend = NewLabel();
  GenCondJump(p->left, lelse);
  if (p->right) {
    PutLabel(lthen);
    StatementRegisters();
    GenerateCode(p->right);
  }
  if (p->elsetree) {
    // Also without a then-part: a true condition falls through to here and
    // must not run the else-part.
    EmitJump(_jmp_, lend);
    PutLabel(lelse);
    StatementRegisters();
    GenerateCode(p->elsetree);
  } else {
    PutLabel(lelse);
  }
  PutLabel(lend);
}

// From level 4, where the low-level optimizer keeps a loop's variables in
// registers, the test comes after the body and jumps back while the
// condition holds, and the loop is entered by a jump to the test:
//   jmp test; body: ...; test: jump to body when true; done:
// Below, with the variables in memory, the test at the top measured faster:
//   test: jump to done when false; body: ...; jmp test; done:
// Either way the condition is evaluated before every run of the body and
// once more at the end.
void DoWhile(pTree& p) {
  int32_t ltest = NewLabel();
  int32_t ldone = NewLabel();
  int32_t lbody = NewLabel();
  const bool bottom = Sw.OptimizeLevel >= 4;
  SavedLoop saved = EnterLoop(ldone, ltest);
  if (bottom) {
    EmitJump(_jmp_, ltest);
  } else {
    PutLabel(ltest);
    GenCondJump(p->left, ldone);
  }
  PutLabel(lbody);
  if (p->right) {
    StatementRegisters();
    GenerateCode(p->right);
  }
  if (bottom) {
    PutLabel(ltest);
    StatementRegisters();
    GenCondJumpTrue(p->left, lbody);
  } else {
    EmitJump(_jmp_, ltest);
  }
  PutLabel(ldone);
  LeaveLoop(saved);
}

void DoRepeat(pTree& p) {
  int32_t ltop = NewLabel();
  int32_t ldone = NewLabel();
  int32_t lcont = NewLabel();
  SavedLoop saved = EnterLoop(ldone, lcont);
  PutLabel(ltop);
  GenerateCode(p->right);
  PutLabel(lcont);
  StatementRegisters();
  GenCondJump(p->left, ltop);
  PutLabel(ldone);
  LeaveLoop(saved);
}

// From level 4, where the low-level optimizer keeps the counter in a
// register, the loop is entered with the counter one step before its start
// value and steps at the top, so each iteration ends in one compare and one
// jump back:
//   c := start; [cmp c, end; jg done]; dec c
//   top: inc c; body
//   next: cmp c, end; jl top
//   done:
// Below, with the counter in memory, the step after the test measured
// faster on this machine:
//   c := start; [cmp c, end; jg done]
//   top: body
//   next: cmp c, end; jge done; inc c; jmp top
//   done:
// The operations on the counter are the same in the same order (test, then
// step only when the end is not reached), so the counter never passes the
// end value and a loop up to the type's last value ends; the one extra step
// back before the top wraps around in the counter's size and is undone by
// the step at the top before anything reads the counter.
void DoFor(pTree& p) {
  pTree assign = p->left;
  pTree test = p->right;
  if (!assign || assign->op != op_assign || !assign->left || !test || !test->right)
    LineError(p->line, "Invalid FOR control variable");
  int32_t ltop = NewLabel();
  int32_t ldone = NewLabel();
  int32_t lnext = NewLabel();
  SavedLoop saved = EnterLoop(ldone, lnext);

  ForLoop f{};
  f.counter = assign->left;
  f.size = SizeOf(f.counter->return_);
  f.isSigned = test->signed_;
  f.constantEnd = ConstantValue(test->right, f.endValue);
  if (!f.constantEnd) StoreEndValue(f, test->right);

  StatementRegisters();
  GenerateCode(p->left);

  int32_t startValue = 0;
  bool runsOnce = f.constantEnd && ConstantValue(assign->right, startValue) &&
                  (p->down_to ? startValue >= f.endValue : startValue <= f.endValue);
  if (!runsOnce) {
    CompareCounter(f);
    EmitJump(p->down_to ? (f.isSigned ? _jl_ : _jb_) : (f.isSigned ? _jg_ : _ja_), ldone);
  }
  const bool bottom = Sw.OptimizeLevel >= 4;
  if (bottom) StepCounter(f, !p->down_to);
  PutLabel(ltop);
  if (bottom) StepCounter(f, p->down_to);
  StatementRegisters();
  GenerateCode(p->block);

  PutLabel(lnext);
  int32_t savedCurrent = CG.current_label;
  CG.current_label = ldone;
  CompareCounter(f);
  if (bottom) {
    EmitJump(p->down_to ? (f.isSigned ? _jg_ : _ja_) : (f.isSigned ? _jl_ : _jb_), ltop);
  } else {
    EmitJump(p->down_to ? (f.isSigned ? _jle_ : _jbe_) : (f.isSigned ? _jge_ : _jae_), ldone);
    StepCounter(f, p->down_to);
    EmitJump(_jmp_, ltop);
  }
  CG.current_label = savedCurrent;
  PutLabel(ldone);
  LeaveLoop(saved);
}

// Compare-and-branch, one comparison per value in source order.
void DoCase(pTree& p) {
  int32_t lelse = NewLabel();
  int32_t lend = NewLabel();
  GenerateCode(p->left);
  location& sel = p->left->loc;
  regs r;
  if (sel.l == register_) {
    r = Reg32(sel.reg);
    WidenRegister(r, p->left->return_);
  } else {
    ReleaseLocRegs(sel);
    r = GetRegister();
    if (sel.l == ordconst)
      emit_reg_ord(_mov_, 4, r, sel.value);
    else
      EmitIntegerLoad(r, p->left->return_, sel);
  }
  // Nothing between the comparisons takes a register; each arm's statement
  // starts with all registers free and leaves through a jump.
  ReleaseRegister(r);
  CaseArms(p->right, r, lend);
  PutLabel(lelse);
  if (p->elsetree) {
    StatementRegisters();
    GenerateCode(p->elsetree);
  }
  PutLabel(lend);
}

// ------------------------------------------------------------ jumps

void DoBreak(pTree& p) {
  if (CG.break_label == 0) LineError(p->line, " No enclosing FOR, WHILE, or REPEAT statement");
  JumpOutOfLoop(CG.break_label);
}

void DoContinue(pTree& p) {
  if (CG.continue_label == 0) LineError(p->line, " No enclosing FOR, WHILE, or REPEAT statement");
  JumpOutOfLoop(CG.continue_label);
}

void DoExit(pTree& p) {
  if (CG.exit_label == 0) LineError(p->line, " Internal error in assigning correct exit label");
  EmitJump(_jmp_, CG.exit_label);
}

void DoGoto(pTree& p) { emit_lab(_jmp_, 0, p->glab); }

// A goto may come from inside a `with` that moved esi: where esi holds
// Self or a record here, it is loaded again behind the label.
void DoLabel(pTree& p) {
  emit_label(p->glab);
  if (RG.esiHome.l != undef) emit_reg_loc(_mov_, 4, esi, 4, RG.esiHome);
}

// ------------------------------------------------------------ with, asm

// A record reached through registers gets its address computed once into
// esi; the address is also kept in a frame slot, from which esi is reloaded
// after calls and when an inner `with` that used esi ends.
void DoWith(pTree& p) {
  location savedHome = RG.esiHome;
  GenerateCode(p->left);
  location loc = p->left->loc;
  bool computed = loc.l == memref && (loc.base != none || loc.index != none);
  if (computed) {
    ReleaseLocRegs(loc);
    emit_reg_loc(_lea_, 0, esi, 0, loc);
    location home = NewFrameTemp(4);
    emit_loc_reg(_mov_, 4, home, 4, esi);
    RG.esiHome = home;
    RG.esiKept = true;
    ClearLoc(loc);
    loc.l = memref;
    loc.base = esi;
  }
  TypeRecord* type = p->left->return_;
  RG.withs.push_back({loc, computed ? RG.esiHome : location{}, type ? type->RecordTable : nullptr});
  StatementRegisters();
  GenerateCode(p->right);
  RG.withs.pop_back();
  RG.esiHome = savedHome;
  if (computed) ReloadEsi();
}

void DoAsm(pTree& p) {
  if (p->asmblock.First) {
    AttachAsmList(p->asmblock);
    // The entries now belong to the current list.
    p->asmblock = tAsmList{};
  }
}

}  // namespace zyk
