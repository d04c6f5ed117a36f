// Assembly list: the entry pool, the list operations on `Asml.AsmList`, the
// emit_ family, ClearLoc/CreateName and the unit-file images of entries.
#include "ZYK_asml.h"

#include <algorithm>
#include <cstring>


namespace zyk {

// The one shared state of this module: the list operations, the pool and the emit functions all
// read and change it, so building entries is not reentrant.
AsmlState Asml;

// Indexed directly by the ordinal of opcode_num, so both tables must change together and in the
// same order: _mov_ is 2 and finds "mov" at index 2. The array size alone does not catch two
// swapped or shifted names.
const char* const opcodes[kOpcodeCount] = {
    "", "lea", "mov", "movsx", "movzx", "nop", "not", "pop",  // 0
    "popa", "popad", "popaw", "popf", "popfd", "popfw", "push", "pusha",  // 8
    "pushad", "pushaw", "pushf", "pushfd", "pushfw", "add", "and", "clc",  // 16
    "cld", "cli", "cmc", "cmp", "dec", "div", "idiv", "imul",  // 24
    "inc", "mul", "neg", "or", "rol", "ror", "sahf", "sal",  // 32
    "sar", "shl", "shld", "shr", "shrd", "stc", "std", "sti",  // 40
    "sub", "test", "xor", "aaa", "aad", "aam", "aas", "adc",  // 48
    "daa", "das", "rcl", "rcr", "sbb", "lahf", "seta", "setae",  // 56
    "setb", "setbe", "setc", "sete", "setg", "setge", "setl", "setle",  // 64
    "setna", "setnae", "setnb", "setnbe", "setnc", "setne", "setng", "setnge",  // 72
    "setnl", "setnle", "setno", "setnp", "setns", "setnz", "seto", "setp",  // 80
    "setpe", "setpo", "sets", "setz", "cmova", "cmovae", "cmovb", "cmovbe",  // 88
    "cmovc", "cmove", "cmovg", "cmovge", "cmovl", "cmovle", "cmovna", "cmovnae",  // 96
    "cmovnb", "cmovnbe", "cmovnc", "cmovne", "cmovng", "cmovnge", "cmovnl", "cmovnle",  // 104
    "cmovno", "cmovnp", "cmovns", "cmovnz", "cmovo", "cmovp", "cmovpe", "cmovpo",  // 112
    "cmovs", "cmovz", "ja", "jae", "jb", "jbe", "jc", "je",  // 120
    "jg", "jge", "jl", "jle", "jna", "jnae", "jnb", "jnbe",  // 128
    "jnc", "jne", "jng", "jnge", "jnl", "jnle", "jno", "jnp",  // 136
    "jns", "jnz", "jo", "jp", "jpe", "jpo", "js", "jz",  // 144
    "call", "int", "int01", "int1", "int3", "into", "iret", "iretd",  // 152
    "iretw", "jcxz", "jecxz", "jmp", "loop", "loope", "loopne", "loopnz",  // 160
    "loopz", "rep", "repne", "repe", "ret", "retf", "retn", "cmpsb",  // 168
    "cmpsd", "cmpsw", "insb", "insd", "insw", "lodsb", "lodsd", "lodsw",  // 176
    "movsb", "movsd", "movsw", "outsb", "outsd", "outsw", "scasb", "scasd",  // 184
    "scasw", "stosb", "stosd", "stosw", "align", "arpl", "bound", "bsf",  // 192
    "bsr", "bswap", "bt", "btc", "btr", "bts", "cbw", "clts",  // 200
    "cdq", "cmpxchg", "cmpxchg486", "cmpxchg8b", "cpuid", "cwd", "cwde", "db",  // 208
    "dd", "dq", "dt", "dw", "enter", "equ", "hlt", "ibts",  // 216
    "icebp", "in", "incbin", "invd", "invlpg", "lar", "lds", "leave",  // 224
    "les", "lfs", "lgdt", "lgs", "lidt", "lldt", "lmsw", "loadall",  // 232
    "loadall286", "lsl", "lss", "ltr", "out", "rdmsr", "rdpmc", "rdtsc",  // 240
    "resb", "resd", "resq", "rest", "resw", "rsm", "salc", "sgdt",  // 248
    "sidt", "sldt", "smi", "smsw", "str", "umov", "verr", "verw",  // 256
    "wait", "wbinvd", "wrmsr", "xadd", "xbts", "xchg", "xlatb", "f2xm1",  // 264
    "fabs", "fadd", "faddp", "fbld", "fbstp", "fchs", "fclex", "fcmovb",  // 272
    "fcmovbe", "fcmove", "fcmovnb", "fcmovnbe", "fcmovne", "fcmovnu", "fcmovu", "fcom",  // 280
    "fcomi", "fcomip", "fcomp", "fcompp", "fcos", "fdecstp", "fdisi", "fdiv",  // 288
    "fdivp", "fdivr", "fdivrp", "feni", "ffree", "fiadd", "ficom", "ficomp",  // 296
    "fidiv", "fidivr", "fild", "fimul", "fincstp", "finit", "fist", "fistp",  // 304
    "fisub", "fisubr", "fld", "fld1", "fldcw", "fldenv", "fldl2e", "fldl2t",  // 312
    "fldlg2", "fldln2", "fldpi", "fldz", "fmul", "fmulp", "fnclex", "fndisi",  // 320
    "fneni", "fninit", "fnop", "fnsave", "fnstcw", "fnstenv", "fnstsw", "fpatan",  // 328
    "fprem", "fprem1", "fptan", "frndint", "frstor", "fsave", "fscale", "fsetpm",  // 336
    "fsin", "fsincos", "fsqrt", "fst", "fstcw", "fstenv", "fstp", "fstsw",  // 344
    "fsub", "fsubp", "fsubr", "fsubrp", "ftst", "fucom", "fucomi", "fucomip",  // 352
    "fucomp", "fucompp", "fxam", "fxch", "fxtract", "fyl2x", "fyl2xp1", "emms",  // 360
    "femms", "movd", "movq", "packssdw", "packsswb", "packuswb", "paddb", "paddd",  // 368
    "paddsb", "paddsiw", "paddsw", "paddusb", "paddusw", "paddw", "pand", "pandn",  // 376
    "paveb", "pavgusb", "pcmpeqb", "pcmpeqd", "pcmpeqw", "pcmpgtb", "pcmpgtd", "pcmpgtw",  // 384
    "pdistib", "pf2id", "pfacc", "pfadd", "pfcmpeq", "pfcmpge", "pfcmpgt", "pfmax",  // 392
    "pfmin", "pfmul", "pfrcp", "pfrcpit1", "pfrcpit2", "pfrsqit1", "pfrsqrt", "pfsub",  // 400
    "pfsubr", "pi2fd", "pmachriw", "pmaddwd", "pmagw", "pmulhriw", "pmulhrwa", "pmulhrwc",  // 408
    "pmulhw", "pmullw", "pmvgezb", "pmvlzb", "pmvnzb", "pmvzb", "por", "prefetch",  // 416
    "prefetchw", "pslld", "psllq", "psllw", "psrad", "psraw", "psrld", "psrlq",  // 424
    "psrlw", "psubb", "psubd", "psubsb", "psubsiw", "psubsw", "psubusb", "psubusw",  // 432
    "psubw", "punpckhbw", "punpckhdq", "punpckhwd", "punpcklbw", "punpckldq", "punpcklwd", "pxor",  // 440
};

// Index 0 also gives an empty text, so a caller cannot tell `_none_` from a value outside the
// enumeration by the result.
const char* OpcodeName(opcode_num op) { return op < kOpcodeCount ? opcodes[op] : ""; }

// ------------------------------------------------------------------- the pool

namespace {

// Takes `a` out of the pool and frees it; the last pool element fills its slot.
void FreeEntry(pAsmRecord a) {
  auto& pool = Asml.pool;
  // The slot is read from the entry itself, so `a` must still be alive here; the check that
  // follows compares addresses and does not make a stale pointer usable.
  size_t i = a->slot.i;
  if (i >= pool.size() || pool[i].get() != a) return;  // not ours: leave it
  if (i + 1 != pool.size()) {
    // The move assignment destroys the entry `a` and hands its slot to the last one. With five
    // entries, freeing slot 1 moves the entry of slot 4 there and leaves four. The moved record
    // keeps its address, so list links to it stay valid; only its stored index must follow.
    pool[i] = std::move(pool.back());
    pool[i]->slot.i = i;
  }
  pool.pop_back();
}

}  // namespace

void ResetAsmList() {
  // Replacing the whole state also clears the inline flag and the current line. Pointers held
  // elsewhere, such as the heads of saved lists, dangle after this and must be dropped by their
  // holders.
  Asml = AsmlState{};
}

size_t AsmEntryCount() { return Asml.pool.size(); }

// ------------------------------------------------------------ list operations

void CreateAsmList() { Asml.AsmList = tAsmList{}; }

// Creates an entry that is in the pool but in no list. The caller links it with AddAsmEntry or
// InsertAsmEntry, or gives it back with DisposeAsmEntry; otherwise it lives until ResetAsmList.
pAsmRecord NewAsmEntry() {
  auto entry = std::make_unique<AsmRecord>();
  entry->_inline = Asml.inlineEntries;
  entry->line = Asml.line;
  // The size before the push is the index the entry is about to get; FreeEntry relies on this
  // match.
  entry->slot.i = Asml.pool.size();
  Asml.pool.push_back(std::move(entry));
  // The pool holds pointers to separately allocated records, so the returned address survives
  // later growth of the vector.
  return Asml.pool.back().get();
}

// Appends in constant time. Both links of `a` are overwritten, so it must not be a member of
// another list at that moment.
void AddAsmEntry(pAsmRecord& a) {
  tAsmList& list = Asml.AsmList;
  a->next = nullptr;
  // In an empty list Rear is null, which is just the `prev` a first entry needs.
  a->prev = list.Rear;
  if (list.First == nullptr) {
    list.First = a;
  } else {
    list.Rear->next = a;
  }
  list.Rear = a;
}

void InsertAsmEntry(pAsmRecord& a) {
  tAsmList& list = Asml.AsmList;
  if (list.First == nullptr) {
    // The first entry must become Rear as well as First, and AddAsmEntry already sets both ends.
    AddAsmEntry(a);
    return;
  }
  a->prev = nullptr;
  a->next = list.First;
  list.First->prev = a;
  list.First = a;
}

void RemoveLastAsmEntry() {
  tAsmList& list = Asml.AsmList;
  pAsmRecord last = list.Rear;
  if (last == nullptr) return;
  // With a single entry there is no predecessor to become Rear, so both ends are cleared together;
  // a list is either empty at both ends or at neither.
  if (last == list.First) {
    list = tAsmList{};
  } else {
    list.Rear = last->prev;
    list.Rear->next = nullptr;
  }
  // Freed only after the list has let go of it, since `last->prev` is needed above.
  FreeEntry(last);
}

// Unlinks and frees an entry of the current list, then clears the caller's pointer. Pass a pointer
// variable of your own, not a link field or list end: `a` is a reference, and relinking would
// change it before the entry is freed.
void DeleteAsmEntry(pAsmRecord& a) {
  tAsmList& list = Asml.AsmList;
  if (a == nullptr) return;
  // Handling the rear here means that every entry reaching the other branch has a successor, so
  // `a->next` can be followed without a null test.
  if (a == list.Rear) {
    RemoveLastAsmEntry();
  } else {
    if (a == list.First) {
      list.First = a->next;
      list.First->prev = nullptr;
    } else {
      a->prev->next = a->next;
      a->next->prev = a->prev;
    }
    FreeEntry(a);
  }
  a = nullptr;
}

// Frees from the rear and touches only entries reachable from the current list; entries of saved
// lists stay in the pool.
void DestroyAsmList() {
  while (Asml.AsmList.Rear != nullptr) RemoveLastAsmEntry();
  Asml.AsmList = tAsmList{};
}

// Splices the whole list behind the current one by changing the joint only: A-B with C-D attached
// becomes A-B-C-D. No entry is copied, so the caller's head still points at C and D and must not
// be used to destroy them later.
void AttachAsmList(const tAsmList& list) {
  tAsmList& cur = Asml.AsmList;
  if (list.First == nullptr) return;  // nothing to attach (callers never pass one)
  if (cur.First == nullptr) {
    // With nothing to join to, the current list simply takes over both ends.
    cur = list;
    return;
  }
  cur.Rear->next = list.First;
  list.First->prev = cur.Rear;
  cur.Rear = list.Rear;
}

void DestroySavedAsmList(tAsmList& list) {
  for (pAsmRecord a = list.First; a != nullptr;) {
    // The successor is fetched first because FreeEntry destroys the record that holds the link.
    pAsmRecord next = a->next;
    FreeEntry(a);
    a = next;
  }
  list = tAsmList{};
}

// Neighbours are not relinked, so calling this on a linked entry would leave them pointing at
// freed memory; DeleteAsmEntry is the one for those.
void DisposeAsmEntry(pAsmRecord& a) {
  if (a != nullptr) FreeEntry(a);
  a = nullptr;
}

// ----------------------------------------------------------- location helpers

namespace {

// These three kinds share the fields base, index, factor, offset and name; StoreLocation and
// LoadLocation treat them as one arm too.
bool IsMemoryKind(loc_type l) { return l == memref || l == port || l == directmem; }

}  // namespace

// Resets the address parts but keeps the kind `l.l`, which must therefore be set before the call.
// For constants, labels and the numbered registers only the prefix is cleared, and their value
// stays.
void ClearLoc(location& l) {
  l.prefix = none;
  if (l.l == register_) l.reg = none;
  if (!IsMemoryKind(l.l)) return;
  l.base = none;
  l.index = none;
  // One is the neutral scale: CreateName prints a factor only when it is above 1.
  l.factor = 1;
  l.offset = 0;
  l.name.clear();
}

// The text is the key the low-level optimizer compares locations by, so the
// same address must always give the same text.
std::string CreateName(location& l) {
  // Changes the location itself, not just the text: a directmem location loses its name and gets
  // the fs prefix, whatever the caller had set.
  if (l.l == directmem) {
    l.name.clear();
    l.prefix = fs;
  }
  // Parts are joined in a fixed order: name, base, index with factor, offset. A name "tab" with
  // offset 12 and no registers gives "tab + 12".
  std::string text = l.name;
  // Leaves out the plus sign when the register is the first part of the text.
  auto append = [&text](regs x) {
    text += text.empty() ? RegName(x) : std::string(" + ") + RegName(x);
  };
  if (l.base != none) append(l.base);
  if (l.index != none) {
    append(l.index);
    if (l.factor > 1) text += " * " + std::to_string(l.factor);
  }
  const int64_t offset = l.offset;  // widened: -2^31 has no 32-bit magnitude
  // A bare address is printed as a signed number, zero included, because otherwise an address of 0
  // would have no text. An offset of -12 gives "-12" here, but " - 12" after a name or register.
  if (l.base == none && l.index == none && l.name.empty()) {
    text = std::to_string(offset);
  } else if (offset < 0) {
    text += " - " + std::to_string(-offset);
  } else if (offset > 0) {
    text += " + " + std::to_string(offset);
  }
  // Added last so that the prefix stands before the complete address, not before one of its parts.
  if (l.prefix != none) text = std::string(RegName(l.prefix)) + ":" + text;
  return text;
}

// ----------------------------------------------------------------- emit family

namespace {

// The five-line builders from here to MmxOp set the kind and the fields that kind uses; all else
// keeps the defaults of Operand. The cast to 8 bits loses nothing for the documented sizes, -1 to
// 16.
Operand RegOp(int16_t s, regs x) {
  Operand o;
  o.o = _reg;
  o.size = static_cast<int8_t>(s);
  o.reg = x;
  return o;
}

Operand MemOp(int16_t s, const location& loc) {
  Operand o;
  o.o = _mem;
  o.size = static_cast<int8_t>(s);
  o.loc = loc;
  return o;
}

Operand OrdOp(int16_t s, int32_t n) {
  Operand o;
  o.o = _ord;
  o.size = static_cast<int8_t>(s);
  o.n = n;
  return o;
}

Operand LabOp(int16_t s, const std::string& lab) {
  Operand o;
  o.o = _lab;
  o.size = static_cast<int8_t>(s);
  // Cut here so that the text in memory is the same as after a trip through the unit file, whose
  // label field holds 64 characters.
  o.lab = lab.substr(0, kAsmLabelMax);
  return o;
}

Operand FpuOp(int16_t f) {
  Operand o;
  o.o = _fpu;
  o.f = f;
  return o;
}

Operand MmxOp(int16_t f) {
  Operand o;
  o.o = _mmx;
  o.f = f;
  return o;
}

// Selects the end of the list, so that the emit_ and iemit_ functions share one body.
enum Link { kAppend, kFront };

pAsmRecord Place(pAsmRecord a, Link link) {
  if (link == kAppend) {
    AddAsmEntry(a);
  } else {
    InsertAsmEntry(a);
  }
  return a;
}

// Operands left out default to `_non`. Callers fill them from the first one on, and the entry
// returned is already linked, so it may be adjusted in place.
pAsmRecord Emit(Link link, opcode_num op, Operand o1 = {}, Operand o2 = {}, Operand o3 = {}) {
  pAsmRecord a = NewAsmEntry();
  a->a = _opcode;
  a->op = op;
  a->o1 = std::move(o1);
  a->o2 = std::move(o2);
  a->o3 = std::move(o3);
  return Place(a, link);
}

pAsmRecord EmitLabel(Link link, const std::string& lab) {
  pAsmRecord a = NewAsmEntry();
  a->a = _labels;
  // Longer names are cut without notice, so two labels that differ only after character 64 become
  // the same.
  a->lab = lab.substr(0, kAsmLabelMax);
  return Place(a, link);
}

pAsmRecord EmitString(Link link, const std::string& s) {
  pAsmRecord a = NewAsmEntry();
  a->a = _str;
  // The same limit as the string field of the entry image, so storing loses nothing further.
  a->s = s.substr(0, kAsmStringMax);
  return Place(a, link);
}

}  // namespace

pAsmRecord emit_label(const std::string& lab) { return EmitLabel(kAppend, lab); }
// Each call goes before everything already in the list, so a sequence built with iemit_ functions
// must be issued backwards: first A, then B gives B, A.
pAsmRecord iemit_label(const std::string& lab) { return EmitLabel(kFront, lab); }
pAsmRecord emit_string(const std::string& s) { return EmitString(kAppend, s); }
pAsmRecord iemit_string(const std::string& s) { return EmitString(kFront, s); }
pAsmRecord emit_non(opcode_num op) { return Emit(kAppend, op); }
pAsmRecord emit_reg(opcode_num op, int16_t s, regs r) { return Emit(kAppend, op, RegOp(s, r)); }
pAsmRecord iemit_reg(opcode_num op, int16_t s, regs r) { return Emit(kFront, op, RegOp(s, r)); }
pAsmRecord emit_loc(opcode_num op, int16_t s, const location& loc) {
  return Emit(kAppend, op, MemOp(s, loc));
}
pAsmRecord emit_ord(opcode_num op, int16_t s, int32_t n) { return Emit(kAppend, op, OrdOp(s, n)); }
pAsmRecord emit_lab(opcode_num op, int16_t s, const std::string& lab) {
  return Emit(kAppend, op, LabOp(s, lab));
}
pAsmRecord iemit_lab(opcode_num op, int16_t s, const std::string& lab) {
  return Emit(kFront, op, LabOp(s, lab));
}
// Register numbers carry no size; it stays 0.
pAsmRecord emit_fpu(opcode_num op, int16_t f) { return Emit(kAppend, op, FpuOp(f)); }
pAsmRecord emit_mmx(opcode_num op, int16_t f) { return Emit(kAppend, op, MmxOp(f)); }
pAsmRecord emit_reg_reg(opcode_num op, int16_t s1, regs r1, int16_t s2, regs r2) {
  return Emit(kAppend, op, RegOp(s1, r1), RegOp(s2, r2));
}
pAsmRecord iemit_reg_reg(opcode_num op, int16_t s1, regs r1, int16_t s2, regs r2) {
  return Emit(kFront, op, RegOp(s1, r1), RegOp(s2, r2));
}
pAsmRecord emit_reg_loc(opcode_num op, int16_t s1, regs r, int16_t s2, const location& loc) {
  return Emit(kAppend, op, RegOp(s1, r), MemOp(s2, loc));
}
pAsmRecord emit_reg_lab(opcode_num op, int16_t s1, regs r, int16_t s2, const std::string& lab) {
  return Emit(kAppend, op, RegOp(s1, r), LabOp(s2, lab));
}
pAsmRecord emit_reg_ord(opcode_num op, int16_t s1, regs r, int32_t n) {
  // The immediate gets size 0, leaving the operand size to the register.
  return Emit(kAppend, op, RegOp(s1, r), OrdOp(0, n));
}
pAsmRecord iemit_reg_ord(opcode_num op, int16_t s1, regs r, int32_t n) {
  return Emit(kFront, op, RegOp(s1, r), OrdOp(0, n));
}
pAsmRecord emit_ord_reg(opcode_num op, int32_t n, int16_t s1, regs r) {
  // The size argument belongs to the immediate, not to the register. The register has size 0 and
  // is therefore not narrowed when printed.
  return Emit(kAppend, op, OrdOp(s1, n), RegOp(0, r));
}
pAsmRecord emit_reg_reg_reg(opcode_num op, int16_t s1, regs r1, int16_t s2, regs r2, int16_t s3,
                            regs r3) {
  return Emit(kAppend, op, RegOp(s1, r1), RegOp(s2, r2), RegOp(s3, r3));
}
pAsmRecord emit_reg_reg_ord(opcode_num op, int16_t s1, regs r1, int16_t s2, regs r2, int32_t n) {
  return Emit(kAppend, op, RegOp(s1, r1), RegOp(s2, r2), OrdOp(0, n));
}
pAsmRecord emit_loc_reg(opcode_num op, int16_t s1, const location& loc, int16_t s2, regs r) {
  return Emit(kAppend, op, MemOp(s1, loc), RegOp(s2, r));
}
pAsmRecord emit_loc_ord(opcode_num op, int16_t s, const location& loc, int32_t n) {
  // Here the memory operand carries the size, since neither an address nor a plain number tells
  // how wide the access is.
  return Emit(kAppend, op, MemOp(s, loc), OrdOp(0, n));
}
pAsmRecord emit_loc_mmx(opcode_num op, int16_t s, const location& loc, int16_t f) {
  return Emit(kAppend, op, MemOp(s, loc), MmxOp(f));
}
pAsmRecord emit_fpu_fpu(opcode_num op, int16_t f1, int16_t f2) {
  return Emit(kAppend, op, FpuOp(f1), FpuOp(f2));
}
pAsmRecord emit_mmx_mmx(opcode_num op, int16_t f1, int16_t f2) {
  return Emit(kAppend, op, MmxOp(f1), MmxOp(f2));
}
pAsmRecord emit_mmx_loc(opcode_num op, int16_t f, int16_t s, const location& loc) {
  return Emit(kAppend, op, MmxOp(f), MemOp(s, loc));
}

// ------------------------------------------------------------ unit-file images

namespace {

// Writes the low byte first by shifting, independent of the host's byte order. The unsigned copy
// gives negative values defined bytes: -2 becomes FE FF FF FF.
void Put32(uint8_t* p, int32_t v) {
  const uint32_t u = static_cast<uint32_t>(v);
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(u >> (8 * i));
}

int32_t Get32(const uint8_t* p) {
  uint32_t u = 0;
  // Each byte is widened to unsigned before the shift, so a high top byte cannot overflow a signed
  // int.
  for (int i = 0; i < 4; ++i) u |= static_cast<uint32_t>(p[i]) << (8 * i);
  return static_cast<int32_t>(u);
}

// Length byte and `width` character bytes; longer text is cut.
void PutStr(uint8_t* p, const std::string& s, size_t width) {
  // The length must fit one byte; the widths used for entries, 64 and 127, do. Bytes after the
  // text are not written, so callers zero the image beforehand.
  const size_t n = std::min(s.size(), width);
  p[0] = static_cast<uint8_t>(n);
  std::memcpy(p + 1, s.data(), n);
}

// A length byte beyond the field's width marks a damaged image.
bool GetStr(const uint8_t* p, std::string& s, size_t width) {
  // A length equal to the width is still valid. Unlike ParseDefinition, which shortens such a
  // field, this refuses it and leaves `s` unchanged.
  if (p[0] > width) return false;
  s.assign(reinterpret_cast<const char*>(p + 1), p[0]);
  return true;
}

// Tested before each cast to regs, so no value outside the enumeration gets into a location or
// operand.
bool ValidReg(uint8_t x) { return x < kRegCount; }

}  // namespace

void StoreLocation(const location& l, uint8_t* out) {
  // Zeroing the full image first makes equal locations give equal bytes, with no leftovers from
  // the buffer.
  std::memset(out, 0, kLocationImageSize);
  out[0] = l.prefix;
  out[1] = l.l;
  switch (l.l) {
    case register_:
      out[2] = l.reg;
      break;
    case memref:
    case port:
    case directmem:
      // The memory arm takes base, index and factor at bytes 2 to 4, the offset at 5 to 8 and the
      // name from 9. LoadLocation must use the same positions.
      out[2] = l.base;
      out[3] = l.index;
      out[4] = l.factor;
      Put32(out + 5, l.offset);
      PutStr(out + 9, l.name, kLocNameMax);
      break;
    case ordconst:
      Put32(out + 2, l.value);
      break;
    case fpu:
    case mmx:
      out[2] = l.nr;
      break;
    case lab:
      PutStr(out + 2, l.lname, kLocNameMax);
      break;
    case undef:
      break;
  }
}

bool LoadLocation(const uint8_t* in, location& l) {
  // Starts from defaults, so fields outside the stored arm do not keep old values. After a false
  // result `l` may be partly filled and should be discarded.
  l = location{};
  if (!ValidReg(in[0]) || in[1] >= kLocTypeCount) return false;
  l.prefix = static_cast<regs>(in[0]);
  l.l = static_cast<loc_type>(in[1]);
  switch (l.l) {
    case register_:
      if (!ValidReg(in[2])) return false;
      l.reg = static_cast<regs>(in[2]);
      return true;
    case memref:
    case port:
    case directmem:
      // Both registers are checked before either is stored.
      if (!ValidReg(in[2]) || !ValidReg(in[3])) return false;
      l.base = static_cast<regs>(in[2]);
      l.index = static_cast<regs>(in[3]);
      l.factor = in[4];
      l.offset = Get32(in + 5);
      return GetStr(in + 9, l.name, kLocNameMax);
    case ordconst:
      l.value = Get32(in + 2);
      return true;
    case fpu:
    case mmx:
      l.nr = in[2];
      return true;
    case lab:
      return GetStr(in + 2, l.lname, kLocNameMax);
    case undef:
      return true;
  }
  return false;
}

void StoreOperand(const Operand& o, uint8_t* out) {
  std::memset(out, 0, kOperandImageSize);
  // A size of -1 is stored as byte 255; the cast back to int8_t in LoadOperand restores -1.
  out[0] = static_cast<uint8_t>(o.size);
  out[1] = o.o;
  // Byte 0 is the size and byte 1 the kind; whatever the kind needs starts at byte 2.
  uint8_t* arm = out + 2;
  switch (o.o) {
    case _reg:
      arm[0] = o.reg;
      break;
    case _mem:
      StoreLocation(o.loc, arm);
      break;
    case _ord:
      Put32(arm, o.n);
      break;
    case _lab:
      PutStr(arm, o.lab, kAsmLabelMax);
      break;
    case _fpu:
    case _mmx:
      arm[0] = static_cast<uint8_t>(o.f);
      // The shift works on the unsigned 16-bit form, so a negative number does not drag its sign
      // into the high byte.
      arm[1] = static_cast<uint8_t>(static_cast<uint16_t>(o.f) >> 8);
      break;
    case _non:
      break;
  }
}

bool LoadOperand(const uint8_t* in, Operand& o) {
  o = Operand{};
  // Checked before the cast, so the switch below sees only known kinds.
  if (in[1] >= kOperandTypeCount) return false;
  o.size = static_cast<int8_t>(in[0]);
  o.o = static_cast<operandtype>(in[1]);
  const uint8_t* arm = in + 2;
  switch (o.o) {
    case _reg:
      if (!ValidReg(arm[0])) return false;
      o.reg = static_cast<regs>(arm[0]);
      return true;
    case _mem:
      return LoadLocation(arm, o.loc);
    case _ord:
      o.n = Get32(arm);
      return true;
    case _lab:
      return GetStr(arm, o.lab, kAsmLabelMax);
    case _fpu:
    case _mmx:
      o.f = static_cast<int16_t>(arm[0] | (arm[1] << 8));
      return true;
    case _non:
      return true;
  }
  return false;
}

void StoreAsmEntry(const AsmRecord& a, uint8_t* out) {
  // Also provides the zeros for bytes 0 to 7, the place of the links. The source line of the entry
  // is not stored at all.
  std::memset(out, 0, kAsmEntryImageSize);
  out[8] = a._inline ? 1 : 0;
  out[9] = a.a;
  switch (a.a) {
    case _labels:
      PutStr(out + 10, a.lab, kAsmLabelMax);
      break;
    case _str:
      PutStr(out + 10, a.s, kAsmStringMax);
      break;
    case _opcode:
      // Two bytes are needed because ordinals pass 255: `_fabs_` is 272, stored as 16 and 1.
      out[10] = static_cast<uint8_t>(a.op);
      out[11] = static_cast<uint8_t>(a.op >> 8);
      // The operand images start at 12, 103 and 194, and the last ends at 285, which is the entry
      // image size. A change to kOperandImageSize therefore has to change kAsmEntryImageSize too.
      StoreOperand(a.o1, out + 12);
      StoreOperand(a.o2, out + 12 + kOperandImageSize);
      StoreOperand(a.o3, out + 12 + 2 * kOperandImageSize);
      break;
    case _empty:
      break;
  }
}

// Overwrites the contents but not `line`, which keeps whatever the caller's entry had, because the
// image has no field for it.
bool LoadAsmEntry(const uint8_t* in, AsmRecord& a) {
  a._inline = in[8] != 0;
  // Cleared before the kind is checked, so an unknown kind leaves an `_empty` entry. A failure
  // further down can leave the kind and some fields already set.
  a.a = _empty;
  a.lab.clear();
  a.s.clear();
  a.op = _none_;
  a.o1 = a.o2 = a.o3 = Operand{};
  if (in[9] >= kAsmNodeTypeCount) return false;
  a.a = static_cast<asmnodetype>(in[9]);
  switch (a.a) {
    case _labels:
      return GetStr(in + 10, a.lab, kAsmLabelMax);
    case _str:
      return GetStr(in + 10, a.s, kAsmStringMax);
    case _opcode: {
      const int op = in[10] | (in[11] << 8);
      // The highest ordinal accepted is 447, `_pxor_`; this keeps OpcodeName within its table.
      if (op >= kOpcodeCount) return false;
      a.op = static_cast<opcode_num>(op);
      // Stops at the first damaged operand; those after it remain `_non` from the reset above.
      return LoadOperand(in + 12, a.o1) && LoadOperand(in + 12 + kOperandImageSize, a.o2) &&
             LoadOperand(in + 12 + 2 * kOperandImageSize, a.o3);
    }
    case _empty:
      return true;
  }
  return false;
}

}  // namespace zyk
