// What one assembly entry does to the machine, as far as the low-level
// optimizer must know: which register families it reads and writes, whether
// it reads or writes memory, and what it does to the flags. Every question
// has a conservative answer for entries it does not know (`known` false).
#pragma once

#include <cstdint>

#include "ZYK_asml.h"

namespace zyk {

// The register family of a register (al, ah, ax, eax -> eax; si -> esi;
// segment registers and none map to themselves).
regs RegFamily(regs x);
// One bit per family of the eight general registers; 0 for the others.
uint32_t FamilyBit(regs x);
constexpr uint32_t kAllFamilies = 0xFF;

enum FlagUse : uint8_t {
  flags_none,   // neither reads nor changes the flags
  flags_read,   // reads them (conditional jumps, setcc, adc, ...)
  flags_write,  // sets every status flag without reading one (or leaves them undefined)
  flags_rw,     // reads or keeps some and sets others (inc, dec, shifts, rotates)
};

struct Effects {
  bool known = false;      // false: treat the entry as reading and writing everything
  bool control = false;    // jump, call, return, loop, interrupt: ends a straight run
  bool fpu = false;        // uses the floating-point stack
  uint32_t reads = 0;      // register families read (address registers included)
  uint32_t writes = 0;     // register families changed (in part or whole)
  uint32_t fullWrites = 0; // families given a new 32-bit value that does not depend on the old one
  bool memRead = false;
  bool memWrite = false;   // through a memory operand, or the stack for push/call
  FlagUse flags = flags_rw;
};

// The effects of an entry. Labels are `control` (something may jump there);
// comment lines (text starting with ';') have known, empty effects; any other
// text line and every inline-assembler entry is unknown.
Effects EntryEffects(const AsmRecord& a);

bool IsConditionalJump(opcode_num op);  // ja .. jz
bool IsJump(opcode_num op);             // conditional jumps and jmp

}  // namespace zyk
