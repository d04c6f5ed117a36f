// Readable one-line dumps of symbols, types, symbol lists and the literal
// pool, for tests and debugging. The formats are compact and stable.
#pragma once

#include <string>

#include "ZYK_symb.h"

namespace zyk {

// e.g. "u8bit 0..255", "array[u8bit 1..3] of string[10]", "^_R",
// "record{_A@0:u8bit 0..255,_B@1:s32bit ...}", "object{...}".
std::string DumpType(const TypeRecord* t);
// e.g. "var _X: u8bit 0..255 @4 Local L1" or "func _F$ -> ... P4 L8".
std::string DumpSymbol(const SymbolRecord* s);
// One DumpSymbol line per symbol, in list order.
std::string DumpList(const SymbolList* l);
// One line per pool entry: "label kind size value".
std::string DumpPool(const ConstantList& l);

}  // namespace zyk
