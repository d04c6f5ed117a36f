// Registers and value locations: the register enumeration with its name
// table `r`, and the `location` record that says where a value is now. Every
// tree node and every memory operand of the assembly list carries one.
#pragma once

#include <cstdint>
#include <string>

namespace zyk {

// The ordinals are stored in unit files (inside assembly entries) and must
// not change.
enum regs : uint8_t {
  none, ah, al, ax, bh, bl, bp, bx, ch, cl, cs, cx, dh, di, dl, ds,
  dx, eax, edx, ecx, ebx, esi, edi, esp, ebp, es, fs, gs, si, sp, ss,
};
constexpr int kRegCount = ss + 1;

// Printed register names, the enumeration names in lower case; `none` prints
// as nothing.
inline constexpr const char* r[kRegCount] = {
    "",   "ah", "al", "ax", "bh",  "bl",  "bp",  "bx",  "ch",  "cl",  "cs",
    "cx", "dh", "di", "dl", "ds",  "dx",  "eax", "edx", "ecx", "ebx", "esi",
    "edi", "esp", "ebp", "es", "fs", "gs",  "si",  "sp",  "ss",
};
inline const char* RegName(regs x) { return x < kRegCount ? r[x] : ""; }

// The register an operand of `size` names: eax/edx/ecx/ebx narrowed to their
// low byte (size 1) or word (size 2); every other register keeps its name.
inline regs NarrowReg(regs x, int size) {
  struct Narrowing {
    regs wide, byte, word;
  };
  constexpr Narrowing kNarrowing[] = {{eax, al, ax}, {edx, dl, dx}, {ecx, cl, cx}, {ebx, bl, bx}};
  for (const Narrowing& n : kNarrowing) {
    if (n.wide != x) continue;
    if (size == 1) return n.byte;
    if (size == 2) return n.word;
  }
  return x;
}

// `register` is a C++ keyword, hence `register_`. Ordinals are stored too.
enum loc_type : uint8_t {
  undef, register_, memref, ordconst, fpu, port, directmem, lab, mmx,
};
constexpr int kLocTypeCount = mmx + 1;

// A value's place. What the fields mean for each kind `l`:
//
//   l                   fields used
//   undef               nothing (no value yet)
//   register_           reg
//   memref              name + base + index * factor + offset, in segment
//                       `prefix` when it is not `none`
//   port                the same memory fields give the port number
//   directmem           the same, always printed as fs: without the name
//   ordconst            value
//   fpu, mmx            nr (inline assembler's register number; a value the
//                       generator computed in `fpu` is on top of the stack)
//   lab                 lname
//
// `prefix` applies to every kind. The arms do not overlay in memory: only the
// fields of the current arm mean anything, and the 89-byte unit-file image
// (StoreLocation, ZYK_asml) holds only those. Names longer than 79
// characters are kept whole in memory and cut only in the image.
struct location {
  regs prefix = none;
  loc_type l = undef;
  regs reg = none;
  regs base = none;
  regs index = none;
  uint8_t factor = 1;  // a fresh location is a memory reference with scale 1
  int32_t offset = 0;
  std::string name;    // at most 79 characters
  int32_t value = 0;
  uint8_t nr = 0;
  std::string lname;   // at most 79 characters
};
constexpr int kLocationImageSize = 89;
constexpr int kLocNameMax = 79;

}  // namespace zyk
