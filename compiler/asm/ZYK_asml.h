// Assembly list: the entries (AsmRecord) the code generator and the inline
// assembler produce, the list operations on the current list `Asml.AsmList`,
// the emit_/iemit_ family that builds entries, ClearLoc/CreateName, and the
// fixed-size unit-file images of entries and locations. Every entry belongs to
// the pool in `Asml`, so ResetAsmList frees whatever an abandoned run left.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ZYK_regs.h"

namespace zyk {

// Ordinals of the three enumerations below are stored in unit files.
enum asmnodetype : uint8_t { _empty, _labels, _str, _opcode };
constexpr int kAsmNodeTypeCount = _opcode + 1;

enum operandtype : uint8_t { _non, _reg, _mem, _ord, _lab, _fpu, _mmx };
constexpr int kOperandTypeCount = _mmx + 1;

// Mnemonics and directives; the trailing comment is the ordinal of the first
// member of its line.
enum opcode_num : uint16_t {
  _none_, _lea_, _mov_, _movsx_, _movzx_, _nop_, _not_, _pop_,  // 0
  _popa_, _popad_, _popaw_, _popf_, _popfd_, _popfw_, _push_, _pusha_,  // 8
  _pushad_, _pushaw_, _pushf_, _pushfd_, _pushfw_, _add_, _and_, _clc_,  // 16
  _cld_, _cli_, _cmc_, _cmp_, _dec_, _div_, _idiv_, _imul_,  // 24
  _inc_, _mul_, _neg_, _or_, _rol_, _ror_, _sahf_, _sal_,  // 32
  _sar_, _shl_, _shld_, _shr_, _shrd_, _stc_, _std_, _sti_,  // 40
  _sub_, _test_, _xor_, _aaa_, _aad_, _aam_, _aas_, _adc_,  // 48
  _daa_, _das_, _rcl_, _rcr_, _sbb_, _lahf_, _seta_, _setae_,  // 56
  _setb_, _setbe_, _setc_, _sete_, _setg_, _setge_, _setl_, _setle_,  // 64
  _setna_, _setnae_, _setnb_, _setnbe_, _setnc_, _setne_, _setng_, _setnge_,  // 72
  _setnl_, _setnle_, _setno_, _setnp_, _setns_, _setnz_, _seto_, _setp_,  // 80
  _setpe_, _setpo_, _sets_, _setz_, _cmova_, _cmovae_, _cmovb_, _cmovbe_,  // 88
  _cmovc_, _cmove_, _cmovg_, _cmovge_, _cmovl_, _cmovle_, _cmovna_, _cmovnae_,  // 96
  _cmovnb_, _cmovnbe_, _cmovnc_, _cmovne_, _cmovng_, _cmovnge_, _cmovnl_, _cmovnle_,  // 104
  _cmovno_, _cmovnp_, _cmovns_, _cmovnz_, _cmovo_, _cmovp_, _cmovpe_, _cmovpo_,  // 112
  _cmovs_, _cmovz_, _ja_, _jae_, _jb_, _jbe_, _jc_, _je_,  // 120
  _jg_, _jge_, _jl_, _jle_, _jna_, _jnae_, _jnb_, _jnbe_,  // 128
  _jnc_, _jne_, _jng_, _jnge_, _jnl_, _jnle_, _jno_, _jnp_,  // 136
  _jns_, _jnz_, _jo_, _jp_, _jpe_, _jpo_, _js_, _jz_,  // 144
  _call_, _int_, _int01_, _int1_, _int3_, _into_, _iret_, _iretd_,  // 152
  _iretw_, _jcxz_, _jecxz_, _jmp_, _loop_, _loope_, _loopne_, _loopnz_,  // 160
  _loopz_, _rep_, _repne_, _repe_, _ret_, _retf_, _retn_, _cmpsb_,  // 168
  _cmpsd_, _cmpsw_, _insb_, _insd_, _insw_, _lodsb_, _lodsd_, _lodsw_,  // 176
  _movsb_, _movsd_, _movsw_, _outsb_, _outsd_, _outsw_, _scasb_, _scasd_,  // 184
  _scasw_, _stosb_, _stosd_, _stosw_, _align_, _arpl_, _bound_, _bsf_,  // 192
  _bsr_, _bswap_, _bt_, _btc_, _btr_, _bts_, _cbw_, _clts_,  // 200
  _cdq_, _cmpxchg_, _cmpxchg486_, _cmpxchg8b_, _cpuid_, _cwd_, _cwde_, _db_,  // 208
  _dd_, _dq_, _dt_, _dw_, _enter_, _equ_, _hlt_, _ibts_,  // 216
  _icebp_, _in_, _incbin_, _invd_, _invlpg_, _lar_, _lds_, _leave_,  // 224
  _les_, _lfs_, _lgdt_, _lgs_, _lidt_, _lldt_, _lmsw_, _loadall_,  // 232
  _loadall286_, _lsl_, _lss_, _ltr_, _out_, _rdmsr_, _rdpmc_, _rdtsc_,  // 240
  _resb_, _resd_, _resq_, _rest_, _resw_, _rsm_, _salc_, _sgdt_,  // 248
  _sidt_, _sldt_, _smi_, _smsw_, _str_, _umov_, _verr_, _verw_,  // 256
  _wait_, _wbinvd_, _wrmsr_, _xadd_, _xbts_, _xchg_, _xlatb_, _f2xm1_,  // 264
  _fabs_, _fadd_, _faddp_, _fbld_, _fbstp_, _fchs_, _fclex_, _fcmovb_,  // 272
  _fcmovbe_, _fcmove_, _fcmovnb_, _fcmovnbe_, _fcmovne_, _fcmovnu_, _fcmovu_, _fcom_,  // 280
  _fcomi_, _fcomip_, _fcomp_, _fcompp_, _fcos_, _fdecstp_, _fdisi_, _fdiv_,  // 288
  _fdivp_, _fdivr_, _fdivrp_, _feni_, _ffree_, _fiadd_, _ficom_, _ficomp_,  // 296
  _fidiv_, _fidivr_, _fild_, _fimul_, _fincstp_, _finit_, _fist_, _fistp_,  // 304
  _fisub_, _fisubr_, _fld_, _fld1_, _fldcw_, _fldenv_, _fldl2e_, _fldl2t_,  // 312
  _fldlg2_, _fldln2_, _fldpi_, _fldz_, _fmul_, _fmulp_, _fnclex_, _fndisi_,  // 320
  _fneni_, _fninit_, _fnop_, _fnsave_, _fnstcw_, _fnstenv_, _fnstsw_, _fpatan_,  // 328
  _fprem_, _fprem1_, _fptan_, _frndint_, _frstor_, _fsave_, _fscale_, _fsetpm_,  // 336
  _fsin_, _fsincos_, _fsqrt_, _fst_, _fstcw_, _fstenv_, _fstp_, _fstsw_,  // 344
  _fsub_, _fsubp_, _fsubr_, _fsubrp_, _ftst_, _fucom_, _fucomi_, _fucomip_,  // 352
  _fucomp_, _fucompp_, _fxam_, _fxch_, _fxtract_, _fyl2x_, _fyl2xp1_, _emms_,  // 360
  _femms_, _movd_, _movq_, _packssdw_, _packsswb_, _packuswb_, _paddb_, _paddd_,  // 368
  _paddsb_, _paddsiw_, _paddsw_, _paddusb_, _paddusw_, _paddw_, _pand_, _pandn_,  // 376
  _paveb_, _pavgusb_, _pcmpeqb_, _pcmpeqd_, _pcmpeqw_, _pcmpgtb_, _pcmpgtd_, _pcmpgtw_,  // 384
  _pdistib_, _pf2id_, _pfacc_, _pfadd_, _pfcmpeq_, _pfcmpge_, _pfcmpgt_, _pfmax_,  // 392
  _pfmin_, _pfmul_, _pfrcp_, _pfrcpit1_, _pfrcpit2_, _pfrsqit1_, _pfrsqrt_, _pfsub_,  // 400
  _pfsubr_, _pi2fd_, _pmachriw_, _pmaddwd_, _pmagw_, _pmulhriw_, _pmulhrwa_, _pmulhrwc_,  // 408
  _pmulhw_, _pmullw_, _pmvgezb_, _pmvlzb_, _pmvnzb_, _pmvzb_, _por_, _prefetch_,  // 416
  _prefetchw_, _pslld_, _psllq_, _psllw_, _psrad_, _psraw_, _psrld_, _psrlq_,  // 424
  _psrlw_, _psubb_, _psubd_, _psubsb_, _psubsiw_, _psubsw_, _psubusb_, _psubusw_,  // 432
  _psubw_, _punpckhbw_, _punpckhdq_, _punpckhwd_, _punpcklbw_, _punpckldq_, _punpcklwd_, _pxor_,  // 440
};
constexpr int kOpcodeCount = _pxor_ + 1;
static_assert(kOpcodeCount == 448);

// Printed form of each member (lower case, `_none_` empty).
extern const char* const opcodes[kOpcodeCount];
// The printed form, or empty for a value outside the enumeration.
const char* OpcodeName(opcode_num op);

constexpr int kAsmLabelMax = 64;
constexpr int kAsmStringMax = 127;

// One instruction operand. What the fields mean for each kind `o`:
//
//   o       field    meaning
//   _non    -        no operand
//   _reg    reg      register; `size` 1 or 2 narrows eax/edx/ecx/ebx when printed
//   _mem    loc      memory reference (memref, port or directmem location)
//   _ord    n        integer immediate
//   _lab    lab      label, symbol name or any verbatim operand text
//   _fpu    f        floating-point stack register number
//   _mmx    f        MMX register number
//
// `size` applies to every kind: 0 none, 1 byte, 2 word, 4 dword, 8 qword,
// 10 tbyte, 16 jump target (jump prefix), -1 address of (offset word).
struct Operand {
  int8_t size = 0;
  operandtype o = _non;
  regs reg = none;
  location loc;
  int32_t n = 0;
  std::string lab;  // at most 64 characters
  int16_t f = 0;
};

// Index of an entry in the pool. Copying an entry's contents onto another
// (the byte copy of inline expansion) must not move its pool slot, so the
// slot ignores copies.
struct AsmPoolSlot {
  size_t i = static_cast<size_t>(-1);
  AsmPoolSlot() = default;
  AsmPoolSlot(const AsmPoolSlot&) {}
  AsmPoolSlot& operator=(const AsmPoolSlot&) { return *this; }
};

struct AsmRecord;
using pAsmRecord = AsmRecord*;

// One entry. What the fields mean for each kind `a`:
//
//   a         fields     meaning
//   _empty    -          prints nothing
//   _labels   lab        label definition, without the colon
//   _str      s          a text line written verbatim (indented)
//   _opcode   op, o1-o3  instruction or directive; operands filled from o1 on
//
// `_inline` marks entries made while an `asm` block was read; the peephole
// passes leave them alone.
struct AsmRecord {
  pAsmRecord prev = nullptr;
  pAsmRecord next = nullptr;
  bool _inline = false;
  asmnodetype a = _empty;
  std::string lab;  // at most 64 characters
  std::string s;    // at most 127 characters
  opcode_num op = _none_;
  Operand o1, o2, o3;
  int32_t line = 0;  // source line the entry was generated for; 0 unknown
  AsmPoolSlot slot;
};

// A list head: first and last entry, both nil when empty.
struct tAsmList {
  pAsmRecord First = nullptr;
  pAsmRecord Rear = nullptr;
};

struct AsmlState {
  tAsmList AsmList;  // the current list: every operation below works on it
  // Owner of every entry alive, in any list (current, saved in a tree node
  // or a routine symbol) or in none.
  std::vector<std::unique_ptr<AsmRecord>> pool;
  // On while an `asm` block is read: the entries made then are `_inline`.
  bool inlineEntries = false;
  // The source line new entries are made for (the generator sets it; 0
  // while nothing is generated for a line, as in the optimizer).
  int32_t line = 0;
};
extern AsmlState Asml;

// Frees every entry and empties the current list (start of a compilation, or
// after an abandoned one).
void ResetAsmList();

// --------------------------------------------------------------- list operations
void CreateAsmList();
pAsmRecord NewAsmEntry();
void AddAsmEntry(pAsmRecord& a);
void InsertAsmEntry(pAsmRecord& a);
void DeleteAsmEntry(pAsmRecord& a);
void RemoveLastAsmEntry();
void DestroyAsmList();
void AttachAsmList(const tAsmList& list);
// Frees the entries of a saved list that is not the current one (a list kept
// in a tree node or a symbol) and empties the head.
void DestroySavedAsmList(tAsmList& list);
// Frees an entry that is linked into no list.
void DisposeAsmEntry(pAsmRecord& a);
// Number of entries alive in the pool.
size_t AsmEntryCount();

// ------------------------------------------------------------ location helpers
void ClearLoc(location& l);
std::string CreateName(location& l);

// ----------------------------------------------------------------- emit family
// emit_ members append to the current list, iemit_ members put the entry in
// front of it. Sizes travel as 16-bit values and are stored in the 8-bit size.
pAsmRecord emit_label(const std::string& lab);
pAsmRecord iemit_label(const std::string& lab);
pAsmRecord emit_string(const std::string& s);
pAsmRecord iemit_string(const std::string& s);
pAsmRecord emit_non(opcode_num op);
pAsmRecord emit_reg(opcode_num op, int16_t s, regs r);
pAsmRecord iemit_reg(opcode_num op, int16_t s, regs r);
pAsmRecord emit_loc(opcode_num op, int16_t s, const location& loc);
pAsmRecord emit_ord(opcode_num op, int16_t s, int32_t n);
pAsmRecord emit_lab(opcode_num op, int16_t s, const std::string& lab);
pAsmRecord iemit_lab(opcode_num op, int16_t s, const std::string& lab);
pAsmRecord emit_fpu(opcode_num op, int16_t f);
pAsmRecord emit_mmx(opcode_num op, int16_t f);
pAsmRecord emit_reg_reg(opcode_num op, int16_t s1, regs r1, int16_t s2, regs r2);
pAsmRecord iemit_reg_reg(opcode_num op, int16_t s1, regs r1, int16_t s2, regs r2);
pAsmRecord emit_reg_loc(opcode_num op, int16_t s1, regs r, int16_t s2, const location& loc);
pAsmRecord emit_reg_lab(opcode_num op, int16_t s1, regs r, int16_t s2, const std::string& lab);
pAsmRecord emit_reg_ord(opcode_num op, int16_t s1, regs r, int32_t n);
pAsmRecord iemit_reg_ord(opcode_num op, int16_t s1, regs r, int32_t n);
pAsmRecord emit_ord_reg(opcode_num op, int32_t n, int16_t s1, regs r);
pAsmRecord emit_reg_reg_reg(opcode_num op, int16_t s1, regs r1, int16_t s2, regs r2, int16_t s3,
                            regs r3);
pAsmRecord emit_reg_reg_ord(opcode_num op, int16_t s1, regs r1, int16_t s2, regs r2, int32_t n);
pAsmRecord emit_loc_reg(opcode_num op, int16_t s1, const location& loc, int16_t s2, regs r);
pAsmRecord emit_loc_ord(opcode_num op, int16_t s, const location& loc, int32_t n);
pAsmRecord emit_loc_mmx(opcode_num op, int16_t s, const location& loc, int16_t f);
pAsmRecord emit_fpu_fpu(opcode_num op, int16_t f1, int16_t f2);
pAsmRecord emit_mmx_mmx(opcode_num op, int16_t f1, int16_t f2);
pAsmRecord emit_mmx_loc(opcode_num op, int16_t f, int16_t s, const location& loc);

// ------------------------------------------------------------ unit-file images
// Integers little-endian, strings as a length byte and their full width; only
// the fields of the current arm are written, every other byte is 0. The
// readers reject values outside their enumerations (false), so a damaged unit
// file cannot produce an entry the writer cannot print.
constexpr int kOperandImageSize = 91;
constexpr int kAsmEntryImageSize = 285;
void StoreLocation(const location& l, uint8_t* out);
bool LoadLocation(const uint8_t* in, location& l);
void StoreOperand(const Operand& o, uint8_t* out);
bool LoadOperand(const uint8_t* in, Operand& o);
// The links are written as 0; LoadAsmEntry leaves `prev`, `next` and the
// pool slot of `a` untouched.
void StoreAsmEntry(const AsmRecord& a, uint8_t* out);
bool LoadAsmEntry(const uint8_t* in, AsmRecord& a);

}  // namespace zyk
