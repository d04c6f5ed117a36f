// The x86 encoder: operands from assembly-list entries and from text, and
// the machine code of each instruction form. Where several encodings exist
// it picks the one an optimizing NASM picks (sign-extended byte immediates,
// accumulator and moffs forms, disp8, the r/m,reg form for reg,reg), so the
// two objects of one program disassemble alike.
#include "ZYK_enc.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace zyk {

namespace {

// ------------------------------------------------------------ registers

struct RegCode {
  int8_t number, size;
  bool seg;
};
// By `regs` ordinal: none, ah, al, ax, bh, bl, bp, bx, ch, cl, cs, cx, dh,
// di, dl, ds, dx, eax, edx, ecx, ebx, esi, edi, esp, ebp, es, fs, gs, si, sp, ss.
constexpr RegCode kRegCodes[kRegCount] = {
    {-1, 0, false}, {4, 1, false}, {0, 1, false}, {0, 2, false}, {7, 1, false}, {3, 1, false},
    {5, 2, false},  {3, 2, false}, {5, 1, false}, {1, 1, false}, {1, 2, true},  {1, 2, false},
    {6, 1, false},  {7, 2, false}, {2, 1, false}, {3, 2, true},  {2, 2, false}, {0, 4, false},
    {2, 4, false},  {1, 4, false}, {3, 4, false}, {6, 4, false}, {7, 4, false}, {4, 4, false},
    {5, 4, false},  {0, 2, true},  {4, 2, true},  {5, 2, true},  {6, 2, false}, {4, 2, false},
    {2, 2, true},
};

// Segment override prefix bytes by segment register number (es cs ss ds fs gs).
constexpr uint8_t kSegPrefix[6] = {0x26, 0x2E, 0x36, 0x3E, 0x64, 0x65};

regs RegisterByName(const std::string& word) {
  for (int i = 1; i < kRegCount; ++i)
    if (word == r[i]) return static_cast<regs>(i);
  return none;
}

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// ------------------------------------------------------------ operand text

bool IsNameChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '$' || c == '@' || c == '.' ||
         c == '?' || c == '#' || c == '~';
}

// A name as the assembler reads it: a leading "$" only marks a word as a
// name and is not part of it.
std::string SymbolName(const std::string& word) { return !word.empty() && word[0] == '$' ? word.substr(1) : word; }

bool ParseNumber(const std::string& w, int32_t& v) {
  if (w.empty() || !std::isdigit(static_cast<unsigned char>(w[0]))) return false;
  char* end = nullptr;
  long long n;
  if (w.size() > 2 && w[0] == '0' && (w[1] == 'x' || w[1] == 'X')) {
    n = std::strtoll(w.c_str() + 2, &end, 16);
  } else if (w.back() == 'h' || w.back() == 'H') {
    const std::string digits = w.substr(0, w.size() - 1);
    n = std::strtoll(digits.c_str(), &end, 16);
    if (*end != 0) return false;
    v = static_cast<int32_t>(static_cast<uint32_t>(n));
    return true;
  } else {
    n = std::strtoll(w.c_str(), &end, 10);
  }
  if (*end != 0) return false;
  v = static_cast<int32_t>(static_cast<uint32_t>(n));
  return true;
}

// A sum of terms: numbers, at most one name, and (in a memory reference)
// registers, a register times a factor.
//   terms = [ "-" ] term { ( "+" | "-" ) term }
//   term  = number | name | reg [ "*" number ] | number "*" reg
struct TermReader {
  const std::string& t;
  size_t pos;
  size_t end;
  EquLookup equ;

  void Blanks() {
    while (pos < end && (t[pos] == ' ' || t[pos] == '\t')) ++pos;
  }
  std::string Word() {
    Blanks();
    size_t s = pos;
    while (pos < end && IsNameChar(t[pos])) ++pos;
    return t.substr(s, pos - s);
  }
  bool AddRegister(EncOp& e, regs x, int factor) {
    const RegCode& c = kRegCodes[x];
    if (c.size != 4 || c.seg) return false;
    if (factor == 1 && e.base < 0) {
      e.base = c.number;
      return true;
    }
    if (e.index >= 0) return false;
    e.index = c.number;
    e.scale = static_cast<uint8_t>(factor);
    return true;
  }
  bool Read(EncOp& e, bool memory) {
    int sign = 1;
    Blanks();
    if (pos < end && t[pos] == '-') {
      sign = -1;
      ++pos;
    }
    for (;;) {
      std::string w = Word();
      if (w.empty()) return false;
      Blanks();
      int32_t n = 0;
      regs x = memory ? RegisterByName(Lower(w)) : none;
      if (pos < end && t[pos] == '*') {
        ++pos;
        std::string w2 = Word();
        int32_t f = 0;
        regs y = RegisterByName(Lower(w2));
        if (x != none && ParseNumber(w2, f)) {
        } else if (y != none && ParseNumber(w, f)) {
          x = y;
        } else {
          return false;
        }
        if (sign < 0 || !AddRegister(e, x, f)) return false;
      } else if (x != none) {
        if (sign < 0 || !AddRegister(e, x, 1)) return false;
      } else if (ParseNumber(w, n)) {
        e.disp += sign * n;
      } else {
        std::string name = SymbolName(w);
        int32_t value = 0;
        if (equ && equ(name, value)) {
          e.disp += sign * value;
        } else {
          if (sign < 0 || !e.sym.empty()) return false;
          e.sym = name;
        }
      }
      Blanks();
      if (pos >= end) return true;
      if (t[pos] == '+') {
        sign = 1;
      } else if (t[pos] == '-') {
        sign = -1;
      } else {
        return false;
      }
      ++pos;
    }
  }
};

bool ParseTerms(const std::string& t, size_t from, size_t to, EncOp& e, bool memory, EquLookup equ) {
  TermReader reader{t, from, to, equ};
  return reader.Read(e, memory);
}

// A memory reference's text between its brackets: [ seg ":" ] terms.
bool ParseMemory(const std::string& t, size_t from, size_t to, EncOp& e, EquLookup equ) {
  e.k = ek_mem;
  size_t colon = t.find(':', from);
  if (colon != std::string::npos && colon < to) {
    while (from < colon && t[from] == ' ') ++from;
    const regs s = RegisterByName(Lower(t.substr(from, colon - from)));
    if (s == none || !kRegCodes[s].seg) return false;
    e.segPrefix = kSegPrefix[kRegCodes[s].number];
    from = colon + 1;
  }
  return ParseTerms(t, from, to, e, true, equ);
}

struct SizeWord {
  const char* word;
  int8_t size;
};
constexpr SizeWord kSizeWords[] = {{"byte", 1},  {"word", 2},  {"dword", 4}, {"qword", 8},
                                   {"tword", 10}, {"tbyte", 10}, {"near", 16}, {"short", 17}};

// ------------------------------------------------------------ output

bool FitsByte(int32_t v) { return v >= -128 && v <= 127; }

// Truncates a value to an operand width as the instruction stores it.
int32_t AtWidth(int32_t v, int size) {
  if (size == 1) return static_cast<int8_t>(v);
  if (size == 2) return static_cast<int16_t>(v);
  return v;
}

struct Out {
  EncResult& r;
  void B(int b) { r.bytes[r.len++] = static_cast<uint8_t>(b); }
  void W(int32_t v) {
    B(v & 0xFF);
    B((v >> 8) & 0xFF);
  }
  void D(int32_t v) {
    for (int i = 0; i < 4; ++i) B((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF);
  }
  // A field of `width` bytes holding sym + value (an absolute fixup when
  // the symbol is set).
  bool Field(int width, int32_t value, const std::string& sym) {
    if (!sym.empty()) {
      if (width != 4 || r.nfix == 2) return false;
      EncFix& f = r.fix[r.nfix++];
      f.at = r.len;
      f.width = 4;
      f.sym = sym;
      f.addend = value;
    }
    if (width == 1) B(value);
    if (width == 2) W(value);
    if (width == 4) D(value);
    return true;
  }
  bool Imm(const EncOp& i, int width) { return Field(width, AtWidth(i.disp, width), i.sym); }
};

// Alphabetical rank of the 32-bit register names by register number
// (eax ecx edx ebx esp ebp esi edi).
constexpr int kNameRank[8] = {0, 3, 5, 2, 7, 1, 6, 4};

// Scale factor code of a SIB byte.
int ScaleCode(int s) { return s == 8 ? 3 : s == 4 ? 2 : s == 2 ? 1 : 0; }

// ModRM (and SIB and displacement) of `rm` with `field` in the reg bits.
bool ModRM(Out& o, int field, EncOp rm) {
  if (rm.k == ek_reg || rm.k == ek_mmx) {
    o.B(0xC0 | (field << 3) | rm.reg);
    return true;
  }
  if (rm.k != ek_mem) return false;
  // Written the way NASM reads them: [r*1] is [r], [r*2] is [r + r], and a
  // scaled index of 3, 5 or 9 without a base becomes base plus index.
  if (rm.index >= 0 && rm.base < 0) {
    if (rm.scale == 1) {
      rm.base = rm.index;
      rm.index = -1;
    } else if (rm.scale == 2 || rm.scale == 3 || rm.scale == 5 || rm.scale == 9) {
      rm.base = rm.index;
      rm.scale = rm.scale == 2 ? 1 : static_cast<uint8_t>(rm.scale - 1);
    }
  }
  // Two registers without a factor beside a symbol: NASM takes the one
  // whose name sorts first as the base (without a symbol, the first written).
  if (!rm.sym.empty() && rm.base >= 0 && rm.index >= 0 && rm.scale == 1 &&
      kNameRank[rm.index] < kNameRank[rm.base])
    std::swap(rm.base, rm.index);
  if (rm.index == 4) {
    if (rm.scale != 1 || rm.base == 4) return false;
    std::swap(rm.index, rm.base);
  }
  if (rm.scale != 1 && rm.scale != 2 && rm.scale != 4 && rm.scale != 8) return false;
  const bool sym = !rm.sym.empty();
  if (rm.base < 0 && rm.index < 0) {
    o.B((field << 3) | 5);
    return o.Field(4, rm.disp, rm.sym);
  }
  if (rm.base < 0) {
    o.B((field << 3) | 4);
    o.B((ScaleCode(rm.scale) << 6) | (rm.index << 3) | 5);
    return o.Field(4, rm.disp, rm.sym);
  }
  int mod = 2;
  if (!sym && rm.disp == 0 && rm.base != 5) {
    mod = 0;
  } else if (!sym && FitsByte(rm.disp)) {
    mod = 1;
  }
  if (rm.index >= 0 || rm.base == 4) {
    o.B((mod << 6) | (field << 3) | 4);
    const int index = rm.index >= 0 ? rm.index : 4;
    o.B((ScaleCode(rm.scale) << 6) | (index << 3) | rm.base);
  } else {
    o.B((mod << 6) | (field << 3) | rm.base);
  }
  if (mod == 1) o.B(rm.disp);
  if (mod == 2) return o.Field(4, rm.disp, rm.sym);
  return true;
}

// ------------------------------------------------------------ sizes

bool IsGp(const EncOp& e) { return e.k == ek_reg && !e.seg; }
bool IsRM(const EncOp& e) { return IsGp(e) || e.k == ek_mem; }
bool IsAcc(const EncOp& e) { return IsGp(e) && e.reg == 0; }
bool IsPlainAddress(const EncOp& e) { return e.k == ek_mem && e.base < 0 && e.index < 0; }
int MemSize(const EncOp& e) { return e.size == 16 ? 0 : e.size; }

// The operation width of two operands: both agree, or one of them has none.
int Width(const EncOp& a, const EncOp& b) {
  int x = a.k == ek_imm ? 0 : MemSize(a);
  int y = b.k == ek_imm ? 0 : MemSize(b);
  if (x == 0) return y;
  if (y == 0 || x == y) return x;
  return -1;
}

// The operand-size and segment prefixes (segment first, as NASM writes them).
void Prefixes(Out& o, const EncOp* ops, int count, int width) {
  for (int i = 0; i < count; ++i)
    if (ops[i].k == ek_mem && ops[i].segPrefix) o.B(ops[i].segPrefix);
  if (width == 2) o.B(0x66);
}

// ------------------------------------------------------------ forms

using Ops = const EncOp*;

// add or adc sbb and sub xor cmp: digit 0-7.
bool Arith(Out& o, int digit, Ops x, int n) {
  if (n != 2) return false;
  const EncOp &d = x[0], &s = x[1];
  if (s.k == ek_imm) {
    int w = MemSize(d) ? MemSize(d) : s.size;
    if (!IsRM(d) || (w != 1 && w != 2 && w != 4)) return false;
    Prefixes(o, x, n, w);
    if (w == 1) {
      if (IsAcc(d)) {
        o.B(digit * 8 + 4);
      } else {
        o.B(0x80);
        if (!ModRM(o, digit, d)) return false;
      }
      return o.Imm(s, 1);
    }
    if (s.sym.empty() && FitsByte(AtWidth(s.disp, w))) {
      o.B(0x83);
      return ModRM(o, digit, d) && o.Imm(s, 1);
    }
    if (IsAcc(d)) {
      o.B(digit * 8 + 5);
    } else {
      o.B(0x81);
      if (!ModRM(o, digit, d)) return false;
    }
    return o.Imm(s, w);
  }
  const int w = Width(d, s);
  if (w <= 0 || w == 8 || w == 10) return false;
  Prefixes(o, x, n, w);
  const int wide = w == 1 ? 0 : 1;
  if (IsGp(s) && IsRM(d)) {
    o.B(digit * 8 + wide);
    return ModRM(o, s.reg, d);
  }
  if (IsGp(d) && s.k == ek_mem) {
    o.B(digit * 8 + 2 + wide);
    return ModRM(o, d.reg, s);
  }
  return false;
}

bool Mov(Out& o, Ops x, int n) {
  if (n != 2) return false;
  const EncOp &d = x[0], &s = x[1];
  if (d.k == ek_reg && d.seg) {
    if (!IsRM(s) || s.size == 1) return false;
    Prefixes(o, x, n, 0);
    o.B(0x8E);
    return ModRM(o, d.reg, s);
  }
  if (s.k == ek_reg && s.seg) {
    if (!IsRM(d)) return false;
    Prefixes(o, x, n, IsGp(d) ? d.size : 0);
    o.B(0x8C);
    return ModRM(o, s.reg, d);
  }
  if (s.k == ek_imm) {
    int w = MemSize(d) ? MemSize(d) : s.size;
    if (!IsRM(d) || (w != 1 && w != 2 && w != 4)) return false;
    Prefixes(o, x, n, w);
    if (IsGp(d)) {
      o.B((w == 1 ? 0xB0 : 0xB8) + d.reg);
    } else {
      o.B(w == 1 ? 0xC6 : 0xC7);
      if (!ModRM(o, 0, d)) return false;
    }
    return o.Imm(s, w);
  }
  const int w = Width(d, s);
  if (w <= 0 || w == 8 || w == 10) return false;
  const int wide = w == 1 ? 0 : 1;
  if (IsAcc(d) && IsPlainAddress(s)) {
    Prefixes(o, x, n, w);
    o.B(0xA0 + wide);
    return o.Field(4, s.disp, s.sym);
  }
  if (IsAcc(s) && IsPlainAddress(d)) {
    Prefixes(o, x, n, w);
    o.B(0xA2 + wide);
    return o.Field(4, d.disp, d.sym);
  }
  Prefixes(o, x, n, w);
  if (IsGp(s) && IsRM(d)) {
    o.B(0x88 + wide);
    return ModRM(o, s.reg, d);
  }
  if (IsGp(d) && s.k == ek_mem) {
    o.B(0x8A + wide);
    return ModRM(o, d.reg, s);
  }
  return false;
}

// One r/m operand in the F6/F7, FE/FF or 8F groups: `base` is the byte
// form's opcode, base + 1 the wider one.
bool Group(Out& o, int base, int digit, Ops x, int n) {
  if (n != 1 || !IsRM(x[0])) return false;
  const int w = MemSize(x[0]);
  if (w != 1 && w != 2 && w != 4) return false;
  Prefixes(o, x, n, w);
  o.B(w == 1 ? base : base + 1);
  return ModRM(o, digit, x[0]);
}

bool IncDec(Out& o, int digit, Ops x, int n) {
  if (n == 1 && IsGp(x[0]) && x[0].size != 1) {
    Prefixes(o, x, n, x[0].size);
    o.B(0x40 + digit * 8 + x[0].reg);
    return true;
  }
  return Group(o, 0xFE, digit, x, n);
}

// push/pop of a segment register, by register number (es cs ss ds fs gs).
constexpr uint16_t kPushSeg[6] = {0x06, 0x0E, 0x16, 0x1E, 0x0FA0, 0x0FA8};
constexpr uint16_t kPopSeg[6] = {0x07, 0, 0x17, 0x1F, 0x0FA1, 0x0FA9};

bool PushPop(Out& o, bool push, Ops x, int n) {
  if (n != 1) return false;
  const EncOp& a = x[0];
  if (a.k == ek_reg && a.seg) {
    const uint16_t code = (push ? kPushSeg : kPopSeg)[a.reg];
    if (code == 0) return false;
    if (code > 0xFF) o.B(code >> 8);
    o.B(code & 0xFF);
    return true;
  }
  if (IsGp(a)) {
    if (a.size == 1) return false;
    Prefixes(o, x, n, a.size);
    o.B((push ? 0x50 : 0x58) + a.reg);
    return true;
  }
  if (a.k == ek_mem) {
    const int w = MemSize(a) ? MemSize(a) : 4;
    if (w != 2 && w != 4) return false;
    Prefixes(o, x, n, w);
    o.B(push ? 0xFF : 0x8F);
    return ModRM(o, push ? 6 : 0, a);
  }
  if (a.k != ek_imm || !push) return false;
  const int w = a.size == 2 ? 2 : 4;
  Prefixes(o, x, n, w);
  if (a.sym.empty() && FitsByte(AtWidth(a.disp, w))) {
    o.B(0x6A);
    return o.Imm(a, 1);
  }
  o.B(0x68);
  return o.Imm(a, w);
}

// rol ror rcl rcr shl/sal shr - sar: digit 0-7.
bool Shift(Out& o, int digit, Ops x, int n) {
  if (n < 1 || n > 2 || !IsRM(x[0])) return false;
  const int w = MemSize(x[0]);
  if (w != 1 && w != 2 && w != 4) return false;
  const int wide = w == 1 ? 0 : 1;
  Prefixes(o, x, 1, w);
  if (n == 1 || (x[1].k == ek_imm && x[1].sym.empty() && x[1].disp == 1)) {
    o.B(0xD0 + wide);
    return ModRM(o, digit, x[0]);
  }
  if (IsGp(x[1]) && x[1].size == 1 && x[1].reg == 1) {
    o.B(0xD2 + wide);
    return ModRM(o, digit, x[0]);
  }
  if (x[1].k != ek_imm) return false;
  o.B(0xC0 + wide);
  return ModRM(o, digit, x[0]) && o.Imm(x[1], 1);
}

bool Test(Out& o, Ops x, int n) {
  if (n != 2) return false;
  const EncOp &d = x[0], &s = x[1];
  if (s.k == ek_imm) {
    int w = MemSize(d) ? MemSize(d) : s.size;
    if (!IsRM(d) || (w != 1 && w != 2 && w != 4)) return false;
    Prefixes(o, x, n, w);
    if (IsAcc(d)) {
      o.B(w == 1 ? 0xA8 : 0xA9);
    } else {
      o.B(w == 1 ? 0xF6 : 0xF7);
      if (!ModRM(o, 0, d)) return false;
    }
    return o.Imm(s, w);
  }
  const int w = Width(d, s);
  if (w != 1 && w != 2 && w != 4) return false;
  Prefixes(o, x, n, w);
  o.B(w == 1 ? 0x84 : 0x85);
  if (IsGp(s) && IsRM(d)) return ModRM(o, s.reg, d);
  if (IsGp(d) && s.k == ek_mem) return ModRM(o, d.reg, s);
  return false;
}

// reg, r/m with a two-byte opcode 0F `code` (bsf, bsr, cmovcc, imul, lar, ...).
bool RegRM0F(Out& o, int code, Ops x, int n) {
  if (n != 2 || !IsGp(x[0]) || x[0].size == 1 || !IsRM(x[1])) return false;
  if (MemSize(x[1]) && MemSize(x[1]) != x[0].size) return false;
  Prefixes(o, x, n, x[0].size);
  o.B(0x0F);
  o.B(code);
  return ModRM(o, x[0].reg, x[1]);
}

bool MovExtend(Out& o, int code, Ops x, int n) {
  if (n != 2 || !IsGp(x[0]) || x[0].size == 1 || !IsRM(x[1])) return false;
  const int from = MemSize(x[1]);
  if ((from != 1 && from != 2) || from >= x[0].size) return false;
  Prefixes(o, x, n, x[0].size);
  o.B(0x0F);
  o.B(code + (from == 2 ? 1 : 0));
  return ModRM(o, x[0].reg, x[1]);
}

bool Imul(Out& o, Ops x, int n) {
  if (n == 1) return Group(o, 0xF6, 5, x, n);
  if (!IsGp(x[0]) || x[0].size == 1) return false;
  if (n == 2 && x[1].k != ek_imm) return RegRM0F(o, 0xAF, x, n);
  const EncOp& src = n == 2 ? x[0] : x[1];
  const EncOp& imm = x[n - 1];
  if (imm.k != ek_imm || !IsRM(src)) return false;
  const int w = x[0].size;
  Prefixes(o, x, n, w);
  if (imm.sym.empty() && FitsByte(AtWidth(imm.disp, w))) {
    o.B(0x6B);
    return ModRM(o, x[0].reg, src) && o.Imm(imm, 1);
  }
  o.B(0x69);
  return ModRM(o, x[0].reg, src) && o.Imm(imm, w);
}

bool Lea(Out& o, Ops x, int n) {
  if (n != 2 || !IsGp(x[0]) || x[0].size == 1 || x[1].k != ek_mem) return false;
  Prefixes(o, x, n, x[0].size);
  o.B(0x8D);
  return ModRM(o, x[0].reg, x[1]);
}

// A pc-relative target: jcc (cc 0-15), jmp (16), call (17).
bool Branch(Out& o, int cc, Ops x, int n) {
  if (n != 1) return false;
  const EncOp& t = x[0];
  if (t.k == ek_imm) {
    if (t.sym.empty()) return false;
    if (cc < 16) {
      o.B(0x0F);
      o.B(0x80 + cc);
    } else {
      o.B(cc == 16 ? 0xE9 : 0xE8);
    }
    EncFix& f = o.r.fix[o.r.nfix++];
    f.at = o.r.len;
    f.pcrel = true;
    f.sym = t.sym;
    f.addend = t.disp;
    o.D(0);
    return true;
  }
  if (cc < 16 || !IsRM(t) || (IsGp(t) && t.size != 4) || (t.k == ek_mem && MemSize(t) != 0 && MemSize(t) != 4))
    return false;
  Prefixes(o, x, n, 0);
  o.B(0xFF);
  return ModRM(o, cc == 16 ? 4 : 2, t);
}

// loop, loope, loopne, jecxz (and jcxz with its address-size prefix).
bool ShortBranch(Out& o, int prefix, int code, Ops x, int n) {
  if (n != 1 || x[0].k != ek_imm || x[0].sym.empty()) return false;
  if (prefix) o.B(prefix);
  o.B(code);
  EncFix& f = o.r.fix[o.r.nfix++];
  f.at = o.r.len;
  f.width = 1;
  f.pcrel = true;
  f.sym = x[0].sym;
  f.addend = x[0].disp;
  o.B(0);
  return true;
}

bool Ret(Out& o, int code, Ops x, int n) {
  if (n == 0) {
    o.B(code + 1);
    return true;
  }
  if (n != 1 || x[0].k != ek_imm || !x[0].sym.empty()) return false;
  o.B(code);
  o.W(x[0].disp);
  return true;
}

bool Xchg(Out& o, Ops x, int n) {
  if (n != 2) return false;
  const EncOp &a = x[0], &b = x[1];
  const int w = Width(a, b);
  if (w != 1 && w != 2 && w != 4) return false;
  Prefixes(o, x, n, w);
  if (w != 1 && IsGp(a) && IsGp(b) && (a.reg == 0 || b.reg == 0)) {
    o.B(0x90 + (a.reg == 0 ? b.reg : a.reg));
    return true;
  }
  o.B(w == 1 ? 0x86 : 0x87);
  if (IsGp(a)) return IsRM(b) && ModRM(o, a.reg, b);
  return IsGp(b) && ModRM(o, b.reg, a);
}

// r/m, reg with 0F `code` (bt, xadd, cmpxchg, ...); `byteForm` is the code of
// the byte form or 0.
bool RMReg0F(Out& o, int code, int byteForm, Ops x, int n) {
  if (n != 2 || !IsGp(x[1]) || !IsRM(x[0])) return false;
  const int w = Width(x[0], x[1]);
  if (w <= 0 || (w == 1 && !byteForm)) return false;
  Prefixes(o, x, n, w);
  o.B(0x0F);
  o.B(w == 1 ? byteForm : code);
  return ModRM(o, x[1].reg, x[0]);
}

bool BitTest(Out& o, int code, int digit, Ops x, int n) {
  if (n == 2 && x[1].k == ek_imm) {
    const int w = MemSize(x[0]);
    if (!IsRM(x[0]) || (w != 2 && w != 4)) return false;
    Prefixes(o, x, n, w);
    o.B(0x0F);
    o.B(0xBA);
    return ModRM(o, digit, x[0]) && o.Imm(x[1], 1);
  }
  return RMReg0F(o, code, 0, x, n);
}

bool DoubleShift(Out& o, int code, Ops x, int n) {
  if (n != 3 || !IsRM(x[0]) || !IsGp(x[1])) return false;
  const int w = Width(x[0], x[1]);
  if (w != 2 && w != 4) return false;
  Prefixes(o, x, n, w);
  o.B(0x0F);
  if (IsGp(x[2]) && x[2].size == 1 && x[2].reg == 1) {
    o.B(code + 1);
    return ModRM(o, x[1].reg, x[0]);
  }
  if (x[2].k != ek_imm) return false;
  o.B(code);
  return ModRM(o, x[1].reg, x[0]) && o.Imm(x[2], 1);
}

bool InOut(Out& o, bool in, Ops x, int n) {
  if (n != 2) return false;
  const EncOp& acc = in ? x[0] : x[1];
  const EncOp& port = in ? x[1] : x[0];
  if (!IsAcc(acc)) return false;
  Prefixes(o, x, 0, acc.size);
  const int wide = acc.size == 1 ? 0 : 1;
  if (IsGp(port) && port.size == 2 && port.reg == 2) {
    o.B((in ? 0xEC : 0xEE) + wide);
    return true;
  }
  if (port.k != ek_imm) return false;
  o.B((in ? 0xE4 : 0xE6) + wide);
  return o.Imm(port, 1);
}

// reg, mem with a far pointer (les, lds, lfs, lgs, lss).
bool LoadFar(Out& o, int code, Ops x, int n) {
  if (n != 2 || !IsGp(x[0]) || x[0].size == 1 || x[1].k != ek_mem) return false;
  Prefixes(o, x, n, x[0].size);
  if (code > 0xFF) o.B(code >> 8);
  o.B(code & 0xFF);
  return ModRM(o, x[0].reg, x[1]);
}

// 0F `second` /digit over one r/m operand (system instructions).
bool System(Out& o, int second, int digit, Ops x, int n) {
  if (n != 1 || !IsRM(x[0])) return false;
  Prefixes(o, x, n, 0);
  o.B(0x0F);
  o.B(second);
  return ModRM(o, digit, x[0]);
}

// ------------------------------------------------------------ FPU

bool IsSt(const EncOp& e, int i) { return e.k == ek_fpu && e.reg == i; }

// Memory operand of an FPU instruction by size: the opcode and digit for
// sizes 2, 4, 8 and 10 (0 where the size is not allowed).
struct FpuMem {
  uint16_t op2, op4, op8, op10;
  int8_t d2, d4, d8, d10;
};

bool FpuMemory(Out& o, const FpuMem& m, Ops x, int n) {
  if (n != 1 || x[0].k != ek_mem) return false;
  int op = 0, digit = 0;
  switch (MemSize(x[0])) {
    case 2: op = m.op2, digit = m.d2; break;
    case 4: op = m.op4, digit = m.d4; break;
    case 8: op = m.op8, digit = m.d8; break;
    case 10: op = m.op10, digit = m.d10; break;
    default: return false;
  }
  if (op == 0) return false;
  Prefixes(o, x, n, 0);
  if (op > 0xFF) o.B(op >> 8);
  o.B(op & 0xFF);
  return ModRM(o, digit, x[0]);
}

// fld, fst, fstp: memory by size or st(i) with `reg` (two bytes).
bool FpuLoadStore(Out& o, const FpuMem& m, int reg, Ops x, int n) {
  if (n == 1 && x[0].k == ek_fpu) {
    o.B(reg >> 8);
    o.B((reg & 0xFF) + x[0].reg);
    return true;
  }
  return FpuMemory(o, m, x, n);
}

// fadd fmul fcom fcomp fsub fsubr fdiv fdivr: digit 0-7.
bool FpuArith(Out& o, int digit, Ops x, int n) {
  if (n == 1 && x[0].k == ek_mem) return FpuMemory(o, FpuMem{0, 0xD8, 0xDC, 0, 0, static_cast<int8_t>(digit), static_cast<int8_t>(digit), 0}, x, n);
  if (n == 0 && (digit == 2 || digit == 3)) {
    o.B(0xD8);
    o.B(0xC1 + digit * 8);
    return true;
  }
  if (n == 1 && x[0].k == ek_fpu) {
    o.B(0xD8);
    o.B(0xC0 + digit * 8 + x[0].reg);
    return true;
  }
  if (n != 2 || x[0].k != ek_fpu || x[1].k != ek_fpu) return false;
  // "op st(i), st0" takes the DC form, even for i = 0.
  if (!IsSt(x[1], 0) || digit == 2 || digit == 3) {
    if (!IsSt(x[0], 0)) return false;
    o.B(0xD8);
    o.B(0xC0 + digit * 8 + x[1].reg);
    return true;
  }
  // The DC forms swap sub/subr and div/divr in their digit.
  const int swapped = digit >= 4 ? digit ^ 1 : digit;
  o.B(0xDC);
  o.B(0xC0 + swapped * 8 + x[0].reg);
  return true;
}

// faddp fmulp - - fsubp fsubrp fdivp fdivrp: digit as for FpuArith.
bool FpuPop(Out& o, int digit, Ops x, int n) {
  int i = 1;
  if (n == 1 && x[0].k == ek_fpu) {
    i = x[0].reg;
  } else if (n == 2 && x[0].k == ek_fpu && IsSt(x[1], 0)) {
    i = x[0].reg;
  } else if (n != 0) {
    return false;
  }
  const int swapped = digit >= 4 ? digit ^ 1 : digit;
  o.B(0xDE);
  o.B(0xC0 + swapped * 8 + i);
  return true;
}

// An instruction over st(i), written "op", "op st(i)" or "op st0, st(i)":
// the two bytes and the register that "op" alone means.
bool FpuStack(Out& o, int code, int implicit, Ops x, int n) {
  int i = implicit;
  if (n == 1 && x[0].k == ek_fpu) {
    i = x[0].reg;
  } else if (n == 2 && IsSt(x[0], 0) && x[1].k == ek_fpu) {
    i = x[1].reg;
  } else if (n != 0 || implicit < 0) {
    return false;
  }
  o.B(code >> 8);
  o.B((code & 0xFF) + i);
  return true;
}

bool Fstsw(Out& o, bool wait, Ops x, int n) {
  if (wait) o.B(0x9B);
  if (n == 1 && IsAcc(x[0]) && x[0].size == 2) {
    o.B(0xDF);
    o.B(0xE0);
    return true;
  }
  return FpuMemory(o, FpuMem{0xDD, 0, 0, 0, 7, 0, 0, 0}, x, n);
}

// ------------------------------------------------------------ MMX

bool IsMmxRM(const EncOp& e) { return e.k == ek_mmx || (e.k == ek_mem && (MemSize(e) == 0 || MemSize(e) == 8)); }

bool Mmx(Out& o, int code, Ops x, int n) {
  if (n != 2 || x[0].k != ek_mmx || !IsMmxRM(x[1])) return false;
  Prefixes(o, x, n, 0);
  o.B(0x0F);
  o.B(code);
  return ModRM(o, x[0].reg, x[1]);
}

// A shift by register or memory (`code`) or by an immediate (0F `immCode` /digit ib).
bool MmxShift(Out& o, int code, int immCode, int digit, Ops x, int n) {
  if (n == 2 && x[0].k == ek_mmx && x[1].k == ek_imm) {
    o.B(0x0F);
    o.B(immCode);
    return ModRM(o, digit, x[0]) && o.Imm(x[1], 1);
  }
  return Mmx(o, code, x, n);
}

bool Movd(Out& o, Ops x, int n) {
  if (n != 2) return false;
  const bool load = x[0].k == ek_mmx;
  const EncOp& mm = load ? x[0] : x[1];
  const EncOp& rm = load ? x[1] : x[0];
  if (mm.k != ek_mmx || !IsRM(rm) || (MemSize(rm) != 0 && MemSize(rm) != 4)) return false;
  Prefixes(o, x, n, 0);
  o.B(0x0F);
  o.B(load ? 0x6E : 0x7E);
  return ModRM(o, mm.reg, rm);
}

bool Movq(Out& o, Ops x, int n) {
  if (n == 2 && x[0].k == ek_mem && x[1].k == ek_mmx && (MemSize(x[0]) == 0 || MemSize(x[0]) == 8)) {
    Prefixes(o, x, n, 0);
    o.B(0x0F);
    o.B(0x7F);
    return ModRM(o, x[1].reg, x[0]);
  }
  return Mmx(o, 0x6F, x, n);
}

// ------------------------------------------------------------ tables

// Instructions without operands: up to three bytes, the count first.
struct Fixed {
  opcode_num op;
  uint8_t len, b[3];
};
constexpr Fixed kFixed[] = {
    {_nop_, 1, {0x90}},        {_popa_, 1, {0x61}},       {_popad_, 1, {0x61}},
    {_popaw_, 2, {0x66, 0x61}}, {_popf_, 1, {0x9D}},      {_popfd_, 1, {0x9D}},
    {_popfw_, 2, {0x66, 0x9D}}, {_pusha_, 1, {0x60}},     {_pushad_, 1, {0x60}},
    {_pushaw_, 2, {0x66, 0x60}}, {_pushf_, 1, {0x9C}},    {_pushfd_, 1, {0x9C}},
    {_pushfw_, 2, {0x66, 0x9C}}, {_clc_, 1, {0xF8}},      {_cld_, 1, {0xFC}},
    {_cli_, 1, {0xFA}},        {_cmc_, 1, {0xF5}},        {_sahf_, 1, {0x9E}},
    {_stc_, 1, {0xF9}},        {_std_, 1, {0xFD}},        {_sti_, 1, {0xFB}},
    {_aaa_, 1, {0x37}},        {_aas_, 1, {0x3F}},        {_daa_, 1, {0x27}},
    {_das_, 1, {0x2F}},        {_lahf_, 1, {0x9F}},       {_int01_, 1, {0xF1}},
    {_int1_, 1, {0xF1}},       {_icebp_, 1, {0xF1}},      {_int3_, 1, {0xCC}},
    {_into_, 1, {0xCE}},       {_iret_, 1, {0xCF}},       {_iretd_, 1, {0xCF}},
    {_iretw_, 2, {0x66, 0xCF}}, {_rep_, 1, {0xF3}},       {_repe_, 1, {0xF3}},
    {_repne_, 1, {0xF2}},      {_cmpsb_, 1, {0xA6}},      {_cmpsd_, 1, {0xA7}},
    {_cmpsw_, 2, {0x66, 0xA7}}, {_insb_, 1, {0x6C}},      {_insd_, 1, {0x6D}},
    {_insw_, 2, {0x66, 0x6D}}, {_lodsb_, 1, {0xAC}},      {_lodsd_, 1, {0xAD}},
    {_lodsw_, 2, {0x66, 0xAD}}, {_movsb_, 1, {0xA4}},     {_movsd_, 1, {0xA5}},
    {_movsw_, 2, {0x66, 0xA5}}, {_outsb_, 1, {0x6E}},     {_outsd_, 1, {0x6F}},
    {_outsw_, 2, {0x66, 0x6F}}, {_scasb_, 1, {0xAE}},     {_scasd_, 1, {0xAF}},
    {_scasw_, 2, {0x66, 0xAF}}, {_stosb_, 1, {0xAA}},     {_stosd_, 1, {0xAB}},
    {_stosw_, 2, {0x66, 0xAB}}, {_cbw_, 2, {0x66, 0x98}}, {_cwde_, 1, {0x98}},
    {_cwd_, 2, {0x66, 0x99}},  {_cdq_, 1, {0x99}},        {_clts_, 2, {0x0F, 0x06}},
    {_cpuid_, 2, {0x0F, 0xA2}}, {_hlt_, 1, {0xF4}},       {_invd_, 2, {0x0F, 0x08}},
    {_leave_, 1, {0xC9}},      {_rdmsr_, 2, {0x0F, 0x32}}, {_rdpmc_, 2, {0x0F, 0x33}},
    {_rdtsc_, 2, {0x0F, 0x31}}, {_rsm_, 2, {0x0F, 0xAA}}, {_salc_, 1, {0xD6}},
    {_wait_, 1, {0x9B}},       {_wbinvd_, 2, {0x0F, 0x09}}, {_wrmsr_, 2, {0x0F, 0x30}},
    {_xlatb_, 1, {0xD7}},      {_aam_, 2, {0xD4, 0x0A}},  {_aad_, 2, {0xD5, 0x0A}},
    {_f2xm1_, 2, {0xD9, 0xF0}}, {_fabs_, 2, {0xD9, 0xE1}}, {_fchs_, 2, {0xD9, 0xE0}},
    {_fclex_, 3, {0x9B, 0xDB, 0xE2}}, {_fnclex_, 2, {0xDB, 0xE2}}, {_fcompp_, 2, {0xDE, 0xD9}},
    {_fcos_, 2, {0xD9, 0xFF}}, {_fdecstp_, 2, {0xD9, 0xF6}}, {_fdisi_, 3, {0x9B, 0xDB, 0xE1}},
    {_fndisi_, 2, {0xDB, 0xE1}}, {_feni_, 3, {0x9B, 0xDB, 0xE0}}, {_fneni_, 2, {0xDB, 0xE0}},
    {_fincstp_, 2, {0xD9, 0xF7}}, {_finit_, 3, {0x9B, 0xDB, 0xE3}}, {_fninit_, 2, {0xDB, 0xE3}},
    {_fld1_, 2, {0xD9, 0xE8}}, {_fldl2e_, 2, {0xD9, 0xEA}}, {_fldl2t_, 2, {0xD9, 0xE9}},
    {_fldlg2_, 2, {0xD9, 0xEC}}, {_fldln2_, 2, {0xD9, 0xED}}, {_fldpi_, 2, {0xD9, 0xEB}},
    {_fldz_, 2, {0xD9, 0xEE}}, {_fnop_, 2, {0xD9, 0xD0}}, {_fpatan_, 2, {0xD9, 0xF3}},
    {_fprem_, 2, {0xD9, 0xF8}}, {_fprem1_, 2, {0xD9, 0xF5}}, {_fptan_, 2, {0xD9, 0xF2}},
    {_frndint_, 2, {0xD9, 0xFC}}, {_fscale_, 2, {0xD9, 0xFD}}, {_fsetpm_, 2, {0xDB, 0xE4}},
    {_fsin_, 2, {0xD9, 0xFE}}, {_fsincos_, 2, {0xD9, 0xFB}}, {_fsqrt_, 2, {0xD9, 0xFA}},
    {_ftst_, 2, {0xD9, 0xE4}}, {_fucompp_, 2, {0xDA, 0xE9}}, {_fxam_, 2, {0xD9, 0xE5}},
    {_fxtract_, 2, {0xD9, 0xF4}}, {_fyl2x_, 2, {0xD9, 0xF1}}, {_fyl2xp1_, 2, {0xD9, 0xF9}},
    {_emms_, 2, {0x0F, 0x77}}, {_femms_, 2, {0x0F, 0x0E}},
};

// MMX operations over mm, mm/m64: 0F `code`.
struct MmxOp {
  opcode_num op;
  uint8_t code;
};
constexpr MmxOp kMmx[] = {
    {_packssdw_, 0x6B}, {_packsswb_, 0x63}, {_packuswb_, 0x67}, {_paddb_, 0xFC},  {_paddd_, 0xFE},
    {_paddsb_, 0xEC},   {_paddsw_, 0xED},   {_paddusb_, 0xDC},  {_paddusw_, 0xDD}, {_paddw_, 0xFD},
    {_pand_, 0xDB},     {_pandn_, 0xDF},    {_pcmpeqb_, 0x74},  {_pcmpeqd_, 0x76}, {_pcmpeqw_, 0x75},
    {_pcmpgtb_, 0x64},  {_pcmpgtd_, 0x66},  {_pcmpgtw_, 0x65},  {_pmaddwd_, 0xF5}, {_pmulhw_, 0xE5},
    {_pmullw_, 0xD5},   {_por_, 0xEB},      {_psubb_, 0xF8},    {_psubd_, 0xFA},   {_psubsb_, 0xE8},
    {_psubsw_, 0xE9},   {_psubusb_, 0xD8},  {_psubusw_, 0xD9},  {_psubw_, 0xF9},   {_punpckhbw_, 0x68},
    {_punpckhdq_, 0x6A}, {_punpckhwd_, 0x69}, {_punpcklbw_, 0x60}, {_punpckldq_, 0x62},
    {_punpcklwd_, 0x61}, {_pxor_, 0xEF},
};

struct MmxShiftOp {
  opcode_num op;
  uint8_t code, immCode, digit;
};
constexpr MmxShiftOp kMmxShift[] = {
    {_psllw_, 0xF1, 0x71, 6}, {_pslld_, 0xF2, 0x72, 6}, {_psllq_, 0xF3, 0x73, 6},
    {_psraw_, 0xE1, 0x71, 4}, {_psrad_, 0xE2, 0x72, 4}, {_psrlw_, 0xD1, 0x71, 2},
    {_psrld_, 0xD2, 0x72, 2}, {_psrlq_, 0xD3, 0x73, 2},
};

// Condition codes of the jcc, setcc and cmovcc spellings after their stem.
struct Cond {
  const char* name;
  uint8_t cc;
};
constexpr Cond kConds[] = {
    {"o", 0},   {"no", 1},  {"b", 2},   {"c", 2},   {"nae", 2}, {"ae", 3}, {"nb", 3},  {"nc", 3},
    {"e", 4},   {"z", 4},   {"ne", 5},  {"nz", 5},  {"be", 6},  {"na", 6}, {"a", 7},   {"nbe", 7},
    {"s", 8},   {"ns", 9},  {"p", 10},  {"pe", 10}, {"np", 11}, {"po", 11}, {"l", 12}, {"nge", 12},
    {"ge", 13}, {"nl", 13}, {"le", 14}, {"ng", 14}, {"g", 15},  {"nle", 15},
};

// The condition of a mnemonic that starts with `stem`, or -1.
int ConditionAfter(opcode_num op, const char* stem) {
  const char* name = OpcodeName(op);
  const size_t n = std::strlen(stem);
  if (std::strncmp(name, stem, n) != 0) return -1;
  for (const Cond& c : kConds)
    if (std::strcmp(name + n, c.name) == 0) return c.cc;
  return -1;
}

bool FromTables(Out& o, opcode_num op, Ops x, int n) {
  if (n == 0) {
    for (const Fixed& f : kFixed) {
      if (f.op != op) continue;
      for (int i = 0; i < f.len; ++i) o.B(f.b[i]);
      return true;
    }
  }
  for (const MmxOp& m : kMmx)
    if (m.op == op) return Mmx(o, m.code, x, n);
  for (const MmxShiftOp& m : kMmxShift)
    if (m.op == op) return MmxShift(o, m.code, m.immCode, m.digit, x, n);
  if (op >= _seta_ && op <= _setz_) {
    const int cc = ConditionAfter(op, "set");
    if (n != 1 || !IsRM(x[0]) || (MemSize(x[0]) != 0 && MemSize(x[0]) != 1)) return false;
    Prefixes(o, x, n, 0);
    o.B(0x0F);
    o.B(0x90 + cc);
    return ModRM(o, 0, x[0]);
  }
  if (op >= _cmova_ && op <= _cmovz_) return RegRM0F(o, 0x40 + ConditionAfter(op, "cmov"), x, n);
  const int cc = JumpCondition(op);
  if (cc >= 0) return Branch(o, cc, x, n);
  return false;
}

// ------------------------------------------------------------ dispatch

bool Encode(Out& o, opcode_num op, Ops x, int n) {
  switch (op) {
    case _add_: return Arith(o, 0, x, n);
    case _or_: return Arith(o, 1, x, n);
    case _adc_: return Arith(o, 2, x, n);
    case _sbb_: return Arith(o, 3, x, n);
    case _and_: return Arith(o, 4, x, n);
    case _sub_: return Arith(o, 5, x, n);
    case _xor_: return Arith(o, 6, x, n);
    case _cmp_: return Arith(o, 7, x, n);
    case _mov_: return Mov(o, x, n);
    case _not_: return Group(o, 0xF6, 2, x, n);
    case _neg_: return Group(o, 0xF6, 3, x, n);
    case _mul_: return Group(o, 0xF6, 4, x, n);
    case _div_: return Group(o, 0xF6, 6, x, n);
    case _idiv_: return Group(o, 0xF6, 7, x, n);
    case _imul_: return Imul(o, x, n);
    case _inc_: return IncDec(o, 0, x, n);
    case _dec_: return IncDec(o, 1, x, n);
    case _push_: return PushPop(o, true, x, n);
    case _pop_: return PushPop(o, false, x, n);
    case _rol_: return Shift(o, 0, x, n);
    case _ror_: return Shift(o, 1, x, n);
    case _rcl_: return Shift(o, 2, x, n);
    case _rcr_: return Shift(o, 3, x, n);
    case _shl_:
    case _sal_: return Shift(o, 4, x, n);
    case _shr_: return Shift(o, 5, x, n);
    case _sar_: return Shift(o, 7, x, n);
    case _test_: return Test(o, x, n);
    case _lea_: return Lea(o, x, n);
    case _movzx_: return MovExtend(o, 0xB6, x, n);
    case _movsx_: return MovExtend(o, 0xBE, x, n);
    case _call_: return Branch(o, 17, x, n);
    case _loop_: return ShortBranch(o, 0, 0xE2, x, n);
    case _loope_:
    case _loopz_: return ShortBranch(o, 0, 0xE1, x, n);
    case _loopne_:
    case _loopnz_: return ShortBranch(o, 0, 0xE0, x, n);
    case _jecxz_: return ShortBranch(o, 0, 0xE3, x, n);
    case _jcxz_: return ShortBranch(o, 0x67, 0xE3, x, n);
    case _ret_:
    case _retn_: return Ret(o, 0xC2, x, n);
    case _retf_: return Ret(o, 0xCA, x, n);
    case _int_:
      if (n != 1 || x[0].k != ek_imm) return false;
      o.B(0xCD);
      return o.Imm(x[0], 1);
    case _enter_:
      if (n != 2 || x[0].k != ek_imm || x[1].k != ek_imm) return false;
      o.B(0xC8);
      return o.Imm(x[0], 2) && o.Imm(x[1], 1);
    case _xchg_: return Xchg(o, x, n);
    case _bswap_:
      if (n != 1 || !IsGp(x[0]) || x[0].size != 4) return false;
      o.B(0x0F);
      o.B(0xC8 + x[0].reg);
      return true;
    case _bt_: return BitTest(o, 0xA3, 4, x, n);
    case _bts_: return BitTest(o, 0xAB, 5, x, n);
    case _btr_: return BitTest(o, 0xB3, 6, x, n);
    case _btc_: return BitTest(o, 0xBB, 7, x, n);
    case _bsf_: return RegRM0F(o, 0xBC, x, n);
    case _bsr_: return RegRM0F(o, 0xBD, x, n);
    case _lar_: return RegRM0F(o, 0x02, x, n);
    case _lsl_: return RegRM0F(o, 0x03, x, n);
    case _shld_: return DoubleShift(o, 0xA4, x, n);
    case _shrd_: return DoubleShift(o, 0xAC, x, n);
    case _xadd_: return RMReg0F(o, 0xC1, 0xC0, x, n);
    case _cmpxchg_: return RMReg0F(o, 0xB1, 0xB0, x, n);
    case _cmpxchg8b_:
      if (n != 1 || x[0].k != ek_mem) return false;
      return System(o, 0xC7, 1, x, n);
    case _in_: return InOut(o, true, x, n);
    case _out_: return InOut(o, false, x, n);
    case _les_: return LoadFar(o, 0xC4, x, n);
    case _lds_: return LoadFar(o, 0xC5, x, n);
    case _lss_: return LoadFar(o, 0x0FB2, x, n);
    case _lfs_: return LoadFar(o, 0x0FB4, x, n);
    case _lgs_: return LoadFar(o, 0x0FB5, x, n);
    case _bound_: return LoadFar(o, 0x62, x, n);
    case _arpl_:
      if (n != 2 || !IsRM(x[0]) || !IsGp(x[1]) || x[1].size != 2) return false;
      Prefixes(o, x, n, 0);
      o.B(0x63);
      return ModRM(o, x[1].reg, x[0]);
    case _sldt_: return System(o, 0x00, 0, x, n);
    case _str_: return System(o, 0x00, 1, x, n);
    case _lldt_: return System(o, 0x00, 2, x, n);
    case _ltr_: return System(o, 0x00, 3, x, n);
    case _verr_: return System(o, 0x00, 4, x, n);
    case _verw_: return System(o, 0x00, 5, x, n);
    case _sgdt_: return System(o, 0x01, 0, x, n);
    case _sidt_: return System(o, 0x01, 1, x, n);
    case _lgdt_: return System(o, 0x01, 2, x, n);
    case _lidt_: return System(o, 0x01, 3, x, n);
    case _smsw_: return System(o, 0x01, 4, x, n);
    case _lmsw_: return System(o, 0x01, 6, x, n);
    case _invlpg_: return System(o, 0x01, 7, x, n);
    // FPU
    case _fld_: return FpuLoadStore(o, FpuMem{0, 0xD9, 0xDD, 0xDB, 0, 0, 0, 5}, 0xD9C0, x, n);
    case _fst_: return FpuLoadStore(o, FpuMem{0, 0xD9, 0xDD, 0, 0, 2, 2, 0}, 0xDDD0, x, n);
    case _fstp_: return FpuLoadStore(o, FpuMem{0, 0xD9, 0xDD, 0xDB, 0, 3, 3, 7}, 0xDDD8, x, n);
    case _fild_: return FpuMemory(o, FpuMem{0xDF, 0xDB, 0xDF, 0, 0, 0, 5, 0}, x, n);
    case _fist_: return FpuMemory(o, FpuMem{0xDF, 0xDB, 0, 0, 2, 2, 0, 0}, x, n);
    case _fistp_: return FpuMemory(o, FpuMem{0xDF, 0xDB, 0xDF, 0, 3, 3, 7, 0}, x, n);
    case _fbld_: return FpuMemory(o, FpuMem{0, 0, 0, 0xDF, 0, 0, 0, 4}, x, n);
    case _fbstp_: return FpuMemory(o, FpuMem{0, 0, 0, 0xDF, 0, 0, 0, 6}, x, n);
    case _fadd_: return FpuArith(o, 0, x, n);
    case _fmul_: return FpuArith(o, 1, x, n);
    case _fcom_: return FpuArith(o, 2, x, n);
    case _fcomp_: return FpuArith(o, 3, x, n);
    case _fsub_: return FpuArith(o, 4, x, n);
    case _fsubr_: return FpuArith(o, 5, x, n);
    case _fdiv_: return FpuArith(o, 6, x, n);
    case _fdivr_: return FpuArith(o, 7, x, n);
    case _faddp_: return FpuPop(o, 0, x, n);
    case _fmulp_: return FpuPop(o, 1, x, n);
    case _fsubp_: return FpuPop(o, 4, x, n);
    case _fsubrp_: return FpuPop(o, 5, x, n);
    case _fdivp_: return FpuPop(o, 6, x, n);
    case _fdivrp_: return FpuPop(o, 7, x, n);
    case _fiadd_: return FpuMemory(o, FpuMem{0xDE, 0xDA, 0, 0, 0, 0, 0, 0}, x, n);
    case _fimul_: return FpuMemory(o, FpuMem{0xDE, 0xDA, 0, 0, 1, 1, 0, 0}, x, n);
    case _ficom_: return FpuMemory(o, FpuMem{0xDE, 0xDA, 0, 0, 2, 2, 0, 0}, x, n);
    case _ficomp_: return FpuMemory(o, FpuMem{0xDE, 0xDA, 0, 0, 3, 3, 0, 0}, x, n);
    case _fisub_: return FpuMemory(o, FpuMem{0xDE, 0xDA, 0, 0, 4, 4, 0, 0}, x, n);
    case _fisubr_: return FpuMemory(o, FpuMem{0xDE, 0xDA, 0, 0, 5, 5, 0, 0}, x, n);
    case _fidiv_: return FpuMemory(o, FpuMem{0xDE, 0xDA, 0, 0, 6, 6, 0, 0}, x, n);
    case _fidivr_: return FpuMemory(o, FpuMem{0xDE, 0xDA, 0, 0, 7, 7, 0, 0}, x, n);
    case _fxch_: return FpuStack(o, 0xD9C8, 1, x, n);
    case _fucom_: return FpuStack(o, 0xDDE0, 1, x, n);
    case _fucomp_: return FpuStack(o, 0xDDE8, 1, x, n);
    case _fcomi_: return FpuStack(o, 0xDBF0, 1, x, n);
    case _fcomip_: return FpuStack(o, 0xDFF0, 1, x, n);
    case _fucomi_: return FpuStack(o, 0xDBE8, 1, x, n);
    case _fucomip_: return FpuStack(o, 0xDFE8, 1, x, n);
    case _ffree_: return FpuStack(o, 0xDDC0, -1, x, n);
    case _fcmovb_: return FpuStack(o, 0xDAC0, -1, x, n);
    case _fcmove_: return FpuStack(o, 0xDAC8, -1, x, n);
    case _fcmovbe_: return FpuStack(o, 0xDAD0, -1, x, n);
    case _fcmovu_: return FpuStack(o, 0xDAD8, -1, x, n);
    case _fcmovnb_: return FpuStack(o, 0xDBC0, -1, x, n);
    case _fcmovne_: return FpuStack(o, 0xDBC8, -1, x, n);
    case _fcmovnbe_: return FpuStack(o, 0xDBD0, -1, x, n);
    case _fcmovnu_: return FpuStack(o, 0xDBD8, -1, x, n);
    case _fldcw_: return FpuMemory(o, FpuMem{0xD9, 0, 0, 0, 5, 0, 0, 0}, x, n);
    case _fnstcw_: return FpuMemory(o, FpuMem{0xD9, 0, 0, 0, 7, 0, 0, 0}, x, n);
    case _fstcw_: return FpuMemory(o, FpuMem{0x9BD9, 0, 0, 0, 7, 0, 0, 0}, x, n);
    case _fnstsw_: return Fstsw(o, false, x, n);
    case _fstsw_: return Fstsw(o, true, x, n);
    case _fldenv_: return n == 1 && x[0].k == ek_mem && (Prefixes(o, x, n, 0), o.B(0xD9), ModRM(o, 4, x[0]));
    case _fnstenv_: return n == 1 && x[0].k == ek_mem && (Prefixes(o, x, n, 0), o.B(0xD9), ModRM(o, 6, x[0]));
    case _fstenv_:
      return n == 1 && x[0].k == ek_mem && (o.B(0x9B), Prefixes(o, x, n, 0), o.B(0xD9), ModRM(o, 6, x[0]));
    case _frstor_: return n == 1 && x[0].k == ek_mem && (Prefixes(o, x, n, 0), o.B(0xDD), ModRM(o, 4, x[0]));
    case _fnsave_: return n == 1 && x[0].k == ek_mem && (Prefixes(o, x, n, 0), o.B(0xDD), ModRM(o, 6, x[0]));
    case _fsave_:
      return n == 1 && x[0].k == ek_mem && (o.B(0x9B), Prefixes(o, x, n, 0), o.B(0xDD), ModRM(o, 6, x[0]));
    case _movd_: return Movd(o, x, n);
    case _movq_: return Movq(o, x, n);
    default: return FromTables(o, op, x, n);
  }
}

}  // namespace

// ------------------------------------------------------------ interface

bool RegisterCode(regs x, int8_t& number, int8_t& size, bool& seg) {
  if (x == none || x >= kRegCount) return false;
  number = kRegCodes[x].number;
  size = kRegCodes[x].size;
  seg = kRegCodes[x].seg;
  return true;
}

opcode_num MnemonicOf(const std::string& word) {
  const std::string w = Lower(word);
  for (int i = 1; i < kOpcodeCount; ++i)
    if (w == opcodes[i]) return static_cast<opcode_num>(i);
  return _none_;
}

int JumpCondition(opcode_num op) {
  if (op == _jmp_) return 16;
  if (op < _ja_ || op > _jz_) return -1;
  return ConditionAfter(op, "j");
}

bool OperandToEnc(const Operand& o, EncOp& e, EquLookup equ) {
  e = EncOp{};
  switch (o.o) {
    case _reg:
      e.k = ek_reg;
      return RegisterCode(NarrowReg(o.reg, o.size), e.reg, e.size, e.seg);
    case _fpu:
    case _mmx:
      e.k = o.o == _fpu ? ek_fpu : ek_mmx;
      e.reg = static_cast<int8_t>(o.f);
      return o.f >= 0 && o.f <= 7;
    case _ord:
      e.k = ek_imm;
      e.disp = o.n;
      e.size = o.size == 16 ? 0 : o.size;
      e.near = o.size == 16;
      return true;
    case _lab:
      if (!ParseOperandText(o.lab, e, equ)) return false;
      if (o.size == 16) e.near = true;
      else if (o.size > 0) e.size = static_cast<int8_t>(o.size);
      return true;
    case _mem: {
      const location& l = o.loc;
      // Direct memory goes through fs and has no name (as its text says).
      const bool direct = l.l == directmem;
      const std::string name = direct ? std::string() : l.name;
      const regs prefix = direct ? fs : l.prefix;
      e.k = ek_mem;
      e.size = o.size == 16 ? 0 : o.size;
      e.disp = l.offset;
      if (!name.empty() && !ParseTerms(name, 0, name.size(), e, false, equ)) return false;
      TermReader regsOnly{name, 0, 0, equ};
      if (l.base != none && !regsOnly.AddRegister(e, l.base, 1)) return false;
      if (l.index != none && !regsOnly.AddRegister(e, l.index, l.factor > 1 ? l.factor : 1)) return false;
      if (prefix != none) {
        if (!kRegCodes[prefix].seg) return false;
        e.segPrefix = kSegPrefix[kRegCodes[prefix].number];
      }
      if (o.size == -1) {
        // The address itself: an immediate, which cannot hold registers.
        if (e.base >= 0 || e.index >= 0 || e.segPrefix) return false;
        e.k = ek_imm;
        e.size = 0;
      }
      return true;
    }
    case _non: break;
  }
  return false;
}

bool ParseOperandText(const std::string& text, EncOp& e, EquLookup equ) {
  e = EncOp{};
  size_t from = 0, to = text.size();
  while (from < to && (text[from] == ' ' || text[from] == '\t')) ++from;
  while (to > from && (text[to - 1] == ' ' || text[to - 1] == '\t')) --to;
  // Size words in front ("dword", "near"), each followed by a blank.
  for (bool more = true; more;) {
    more = false;
    for (const SizeWord& w : kSizeWords) {
      const size_t n = std::strlen(w.word);
      if (to - from > n && (text[from + n] == ' ' || text[from + n] == '[') &&
          Lower(text.substr(from, n)) == w.word) {
        if (w.size == 16) e.near = true;
        else if (w.size == 17) e.shortJump = true;
        else e.size = w.size;
        from += n;
        while (from < to && text[from] == ' ') ++from;
        more = true;
      }
    }
  }
  if (from >= to) return false;
  if (text[from] == '[') {
    if (text[to - 1] != ']') return false;
    const int8_t size = e.size;
    if (!ParseMemory(text, from + 1, to - 1, e, equ)) return false;
    e.size = size;
    return true;
  }
  const std::string word = Lower(text.substr(from, to - from));
  if (regs x = RegisterByName(word); x != none) {
    e.k = ek_reg;
    return RegisterCode(x, e.reg, e.size, e.seg);
  }
  // st, st0, st(0); mm0
  if (word == "st" || (word.size() == 3 && word.compare(0, 2, "st") == 0 && word[2] >= '0' && word[2] <= '7') ||
      (word.size() == 5 && word.compare(0, 3, "st(") == 0 && word[3] >= '0' && word[3] <= '7' && word[4] == ')')) {
    e.k = ek_fpu;
    e.reg = static_cast<int8_t>(word.size() == 2 ? 0 : word[word.size() == 3 ? 2 : 3] - '0');
    return true;
  }
  if (word.size() == 3 && word[0] == 'm' && word[1] == 'm' && word[2] >= '0' && word[2] <= '7') {
    e.k = ek_mmx;
    e.reg = static_cast<int8_t>(word[2] - '0');
    return true;
  }
  e.k = ek_imm;
  const int8_t size = e.size;
  const bool near = e.near, shortJump = e.shortJump;
  if (!ParseTerms(text, from, to, e, false, equ)) return false;
  e.size = size;
  e.near = near;
  e.shortJump = shortJump;
  return true;
}

bool EncodeInstruction(opcode_num op, const EncOp* ops, int count, EncResult& out) {
  out = EncResult{};
  Out o{out};
  return Encode(o, op, ops, count);
}

}  // namespace zyk
