// The object module of one compiled module: sections of items (encoded
// bytes, relaxable jumps, reservations, alignment), symbols and fixups. It is
// fed with what the assembly file receives, entry by entry and line by line
// (NASM syntax for the directive and data lines), laid out with jumps
// relaxed to the shortest form that reaches, and handed to the ELF writer.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "ZYK_asml.h"
#include "ZYK_enc.h"

namespace zyk {

// One piece of a section. What the fields mean for each kind:
//
//   kind        fields               meaning
//   oi_bytes    start, len           len encoded bytes at start in `bytes`
//   oi_reserve  len                  len zero bytes (nothing in .bss)
//   oi_align    len                  padding to a multiple of len (nop, 0x90)
//   oi_jump     cc, near, target,    jcc (cc 0-15) or jmp (16) to the symbol
//               addend               `target` + addend; short until it must
//                                    be near (`forced`: near or short as
//                                    written)
//   oi_defer    start                instruction `deferred[start]`, encoded
//                                    when its symbols are known (an equ
//                                    defined after its use changes its size)
//
// `offset` and `size` are the item's place once laid out.
enum ObjItemKind : uint8_t { oi_bytes, oi_reserve, oi_align, oi_jump, oi_defer };
struct ObjItem {
  ObjItemKind kind = oi_bytes;
  uint8_t cc = 0;
  bool near = false;
  bool forced = false;
  uint32_t start = 0, len = 0;
  int32_t target = -1;
  int32_t addend = 0;
  uint32_t offset = 0, size = 0;
};

// A field to fill once symbols are placed: at byte `at` of item `item`.
struct ObjFix {
  uint32_t item = 0;
  uint32_t at = 0;
  uint8_t width = 4;
  uint8_t tail = 0;
  bool pcrel = false;
  int32_t sym = -1;
  int32_t addend = 0;
};

struct ObjSection {
  std::string name;
  bool nobits = false;   // .bss: sizes only
  bool code = false;     // executable
  uint32_t align = 1;
  std::vector<uint8_t> bytes;
  std::vector<ObjItem> items;
  std::vector<ObjFix> fixes;
  bool open = false;     // the last item takes more bytes
  uint32_t size = 0;     // once laid out
};

// A symbol. `section` is -1 while undefined, kAbsSection for an equ value;
// a label lies at byte `off` of item `item` of its section.
constexpr int kAbsSection = -2;
struct ObjSymbol {
  std::string name;
  int section = -1;
  uint32_t item = 0, off = 0;
  int32_t value = 0;       // equ value; the offset once laid out
  bool global = false;
  bool external = false;
  bool used = false;
  uint32_t order = 0;      // when it was defined or declared
};

// The relocations the writer emits: against a symbol (index into `symbols`)
// or against a section's own symbol (sym < 0: section -sym - 1).
enum ObjRelocType : uint8_t { rel_32 = 1, rel_pc32 = 2 };
struct ObjReloc {
  uint32_t offset;
  int32_t sym;
  ObjRelocType type;
};

struct ObjDeferred {
  opcode_num op = _none_;
  EncOp ops[3];
  int n = 0;
};

struct ObjModule {
  std::string fileName;  // the assembly file's name, for the file symbol
  std::vector<ObjSection> sections;
  int current = -1;
  std::vector<ObjSymbol> symbols;
  std::unordered_map<std::string, int32_t> byName;
  std::vector<int32_t> byNumber;  // generated labels L1, L2, ... (-1: none)
  std::string lastLabel;  // the scope of labels starting with "."
  uint32_t order = 0;
  uint32_t equCount = 0;  // symbols defined by equ (none: no lookups)
  std::vector<ObjDeferred> deferred;
  // After Layout: each section's relocations, in offset order.
  std::vector<std::vector<ObjReloc>> relocs;
};

// Each returns false with `error` set when the entry or line cannot be
// encoded; the module is then unusable.
bool ObjEntry(ObjModule& m, const AsmRecord& a, std::string& error);
bool ObjLine(ObjModule& m, const std::string& line, std::string& error);
// Places every item (jumps relaxed), resolves fixups and collects the
// relocations; false for an undefined symbol or a short jump out of reach.
bool ObjLayout(ObjModule& m, std::string& error);

}  // namespace zyk
