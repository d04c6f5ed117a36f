// Inline assembler: reads the Intel-syntax instructions of an `asm` block
// into entries of the current assembly list. Operands may name registers,
// Pascal variables, fields, constants and routine-local "@" labels; memory
// operands take their addresses from the code generator's own location rules.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ZYK_asml.h"
#include "ZYK_regs.h"

namespace zyk {

struct SymbolRecord;

// State of the block being read. Register symbols made for an operand
// expression are kept apart from the symbol table and freed once the
// operand is done.
struct InAsmState {
  int32_t line = 0;  // source line of the instruction read: where its errors point
  std::vector<SymbolRecord*> regSymbols;
};
extern InAsmState InAsm;

// Forgets an abandoned block (the records it pointed at died with the run).
void ResetInlineAssembler();

// block = { [ "@" label ":" ] [ instruction ] { ";" instruction } line-end } END
// Reads instructions up to the END of the block (which stays the current
// token) and appends their entries to the current list, which the caller
// has started fresh.
void ReadAsmBlock();
// The whole block as a list of its own: starts a fresh current list, reads
// the block into it and puts back the list that was current before. The
// result belongs to the caller (the `asm` statement's tree node).
tAsmList ReadAsmBlockList();

// The mnemonic `s` in any case; _none_ for none or fewer than 2 characters.
opcode_num IsOpcode(const std::string& s);
// The register named `s` in any case; none for none.
regs IsReg(const std::string& s);
// 1 for the byte registers, 4 for the 32-bit ones, 2 for every other
// register, 0 for none.
int16_t CheckRegSize(regs x);
// BYTE 1, WORD 2, DWORD 4, QWORD 8, TBYTE 10, OFFSET -1, NEAR 16 (any case);
// 0 for any other word.
int16_t CheckPtrSize(const std::string& s);
// A string of 2 or 4 characters as a number, the first character in the
// most significant byte; 0 for other lengths.
int32_t StringToNumber(const std::string& s);

// operand = register | "@" label | st0..st7 | mm0..mm7 | ST [ "(" n ")" ]
//         | expression-operand
// `loc.l` tells the kind: register_, memref, ordconst, fpu, lab or mmx;
// `size` is the size code of a memory, constant or label operand.
void ParseOperand(opcode_num op, int16_t& size, location& loc);
// expression-operand = [ size [ PTR ] ] [ segreg ":" ]
//                      ( "@" label | "[" expression "]" | expression )
void CheckExpression(location& loc, int16_t& size);

}  // namespace zyk
