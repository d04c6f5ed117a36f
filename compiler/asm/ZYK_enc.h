// x86 machine code for one instruction: the operand form the encoder works
// on (EncOp), its conversion from assembly-list operands and from operand
// text, and EncodeInstruction, which picks the shortest encoding of a
// mnemonic over its operands (the choices an optimizing NASM makes).
#pragma once

#include <cstdint>
#include <string>

#include "ZYK_asml.h"

namespace zyk {

enum EncKind : uint8_t { ek_none, ek_reg, ek_mem, ek_imm, ek_fpu, ek_mmx };

// One operand ready for encoding. What the fields mean for each kind:
//
//   k        fields                       meaning
//   ek_reg   reg, size, seg               register number 0-7 of width size
//                                         (1, 2, 4); seg for es..gs (size 2)
//   ek_mem   base, index, scale, disp,    [seg: sym + base + index*scale + disp];
//            sym, segPrefix, size         size 0 when the text gives none
//   ek_imm   disp, sym, size              value or address sym + disp
//   ek_fpu   reg                          st(reg)
//   ek_mmx   reg                          mm(reg)
//
// `near` marks a jump target written with the dialect's jump prefix,
// `shortJump` one written with "short".
struct EncOp {
  EncKind k = ek_none;
  int8_t size = 0;
  int8_t reg = 0;
  bool seg = false;
  bool near = false;
  bool shortJump = false;
  int8_t base = -1, index = -1;
  uint8_t scale = 1;
  uint8_t segPrefix = 0;  // 0 none, else the prefix byte
  int32_t disp = 0;
  std::string sym;        // empty: a plain number
};

// A field of an instruction that is only known when symbols are placed:
// `width` bytes at `at`, holding sym + addend, or relative to the end of
// the instruction (`pcrel`) when `tail` bytes follow the field.
struct EncFix {
  uint8_t at = 0;
  uint8_t width = 4;
  bool pcrel = false;
  uint8_t tail = 0;
  std::string sym;
  int32_t addend = 0;
};

struct EncResult {
  uint8_t bytes[16];
  uint8_t len = 0;
  EncFix fix[2];
  uint8_t nfix = 0;
};

// Looks up a name in the symbol-independent constant table (equ values
// defined before their use); null when the caller has none.
using EquLookup = bool (*)(const std::string& name, int32_t& value);

// The operand of an assembly-list entry; false for a form with no machine
// meaning (an `offset` memory operand with registers, say).
bool OperandToEnc(const Operand& o, EncOp& e, EquLookup equ);
// Operand text as the assembly file would read it ("dword [ebp - 8]",
// "st1", "L12", "_X + 4"); false when it cannot be read.
bool ParseOperandText(const std::string& text, EncOp& e, EquLookup equ);
// The mnemonic of a text (any case); _none_ when it is none.
opcode_num MnemonicOf(const std::string& word);

// The encoding of `op` over `count` operands into `out`; false when the
// encoder does not know the form. A jump or call to a symbol gets a
// pc-relative field (the near form; the caller relaxes jumps).
bool EncodeInstruction(opcode_num op, const EncOp* ops, int count, EncResult& out);

// Condition code 0-15 of a conditional jump, 16 for jmp, -1 otherwise.
int JumpCondition(opcode_num op);
// The register number and width of a general or segment register.
bool RegisterCode(regs x, int8_t& number, int8_t& size, bool& seg);

}  // namespace zyk
