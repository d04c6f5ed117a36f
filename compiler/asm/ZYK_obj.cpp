// Building the object module: entries and lines become items of the current
// section, labels and declarations become symbols; ObjLayout places the
// items, relaxing jumps, and turns fixups into bytes or relocations.
#include "ZYK_obj.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace zyk {

namespace {

std::string Upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// Blanks and tabs go from both ends, but "\r" only from the right, where a line with a CR LF
// ending leaves it. An all-blank string gives a == b and so an empty result.
std::string Trim(const std::string& s) {
  size_t a = 0, b = s.size();
  while (a < b && (s[a] == ' ' || s[a] == '\t')) ++a;
  while (b > a && (s[b - 1] == ' ' || s[b - 1] == '\t' || s[b - 1] == '\r')) --b;
  return s.substr(a, b - a);
}

// ------------------------------------------------------------ sections

void SelectSection(ObjModule& m, const std::string& name) {
  // Selecting a known name goes back to that section with its items and its `open` flag intact, so
  // code that alternates between two sections keeps appending to each.
  for (size_t i = 0; i < m.sections.size(); ++i) {
    if (m.sections[i].name != name) continue;
    m.current = static_cast<int>(i);
    return;
  }
  // The attributes NASM gives its standard sections.
  ObjSection s;
  s.name = name;
  s.code = name == ".text";
  s.nobits = name == ".bss";
  s.align = s.code ? 16 : (name == ".data" || s.nobits) ? 4 : 1;
  // This may move the whole `sections` vector, so an ObjSection reference must not be held across
  // a call that can select a new section.
  m.sections.push_back(s);
  m.current = static_cast<int>(m.sections.size() - 1);
}

// A module that has named no section yet gets .text here, so callers can rely on a valid current
// section. The reference holds until another section is added.
ObjSection& Current(ObjModule& m) {
  if (m.current < 0) SelectSection(m, ".text");
  return m.sections[m.current];
}

// The open bytes item of the current section (a new one when the last item
// is of another kind).
ObjItem& OpenItem(ObjSection& s) {
  // `open` belongs to the section, not the module. While it is set, the last item is an oi_bytes
  // item whose bytes end at the end of `bytes`, so growing `len` is enough to extend it.
  if (!s.open) {
    ObjItem it;
    it.start = static_cast<uint32_t>(s.bytes.size());
    s.items.push_back(it);
    s.open = true;
  }
  return s.items.back();
}

// Closing the section here makes the next bytes or label start a fresh bytes item. Without it,
// OpenItem would hand out this jump, alignment or reservation as if it held bytes.
void AddItem(ObjSection& s, const ObjItem& it) {
  s.items.push_back(it);
  s.open = false;
}

void AddBytes(ObjSection& s, const uint8_t* b, size_t n) {
  ObjItem& it = OpenItem(s);
  s.bytes.insert(s.bytes.end(), b, b + n);
  it.len += static_cast<uint32_t>(n);
}

// ------------------------------------------------------------ symbols

// The number of a generated label "L" + decimal digits (no leading zero),
// or -1: those labels, most of a module's, are found by number.
int32_t GeneratedLabelNumber(const std::string& name) {
  // The limit of 9 characters leaves at most 8 digits, so n stays below 100,000,000 and cannot
  // overflow. "L07" is refused because it would otherwise share number 7 with "L7"; such names go
  // through the name map.
  if (name.size() < 2 || name.size() > 9 || name[0] != 'L' || name[1] == '0') return -1;
  int32_t n = 0;
  for (size_t i = 1; i < name.size(); ++i) {
    if (name[i] < '0' || name[i] > '9') return -1;
    n = n * 10 + (name[i] - '0');
  }
  return n;
}

int32_t NewSymbol(ObjModule& m, const std::string& name) {
  ObjSymbol s;
  s.name = name;
  m.symbols.push_back(std::move(s));
  return static_cast<int32_t>(m.symbols.size() - 1);
}

// Finds the symbol of a full name or creates it undefined, so a use may come before the
// definition. Callers apply FullName first when the name is a source word. Adding a symbol can
// move `symbols`, so references into it do not survive this call; indexes do.
int32_t SymbolIndex(ObjModule& m, const std::string& name) {
  if (const int32_t n = GeneratedLabelNumber(name); n >= 0) {
    // Growing to about twice the number keeps resizes rare when labels rise one by one: L100 on an
    // empty table makes 216 slots, the new ones set to -1 for "no symbol".
    if (static_cast<size_t>(n) >= m.byNumber.size()) m.byNumber.resize(static_cast<size_t>(n) * 2 + 16, -1);
    int32_t& slot = m.byNumber[static_cast<size_t>(n)];
    if (slot < 0) slot = NewSymbol(m, name);
    return slot;
  }
  // The index stored is the one the next push_back will give, so NewSymbol has to follow at once
  // when the name was added.
  auto [at, added] = m.byName.try_emplace(name, static_cast<int32_t>(m.symbols.size()));
  if (added) NewSymbol(m, name);
  return at->second;
}

// The symbol of a name, or -1 when it has none yet.
int32_t FindSymbol(const ObjModule& m, const std::string& name) {
  if (const int32_t n = GeneratedLabelNumber(name); n >= 0)
    return static_cast<size_t>(n) < m.byNumber.size() ? m.byNumber[static_cast<size_t>(n)] : -1;
  auto found = m.byName.find(name);
  return found == m.byName.end() ? -1 : found->second;
}

// A name of the source as the symbol it stands for: "$" in front only marks
// a name; a name starting with "." belongs to the last ordinary label.
std::string FullName(const ObjModule& m, const std::string& word) {
  std::string name = !word.empty() && word[0] == '$' ? word.substr(1) : word;
  if (!name.empty() && name[0] == '.') name = m.lastLabel + name;
  return name;
}

bool DefineLabel(ObjModule& m, const std::string& word, std::string& error) {
  const std::string name = FullName(m, word);
  if (name.empty()) return error = "Empty label", false;
  // The full name was built above with the old scope; from here on, names with a leading "."
  // attach to this label. Local labels leave the scope alone.
  if (word[0] != '.') m.lastLabel = name;
  ObjSymbol& s = m.symbols[SymbolIndex(m, name)];
  // This also refuses a name already given a value by equ, since its section is kAbsSection. A
  // symbol that was just used, or declared global or extern, still has -1 and may be defined.
  if (s.section != -1) return error = "Label " + name + " defined twice", false;
  ObjSection& sec = Current(m);
  // A label is tied to an item and a byte within it, not to a section offset, because jumps before
  // it may still grow. After a jump this opens an empty bytes item for the label to sit in.
  ObjItem& it = OpenItem(sec);
  s.section = m.current;
  s.item = static_cast<uint32_t>(sec.items.size() - 1);
  s.off = it.len;
  // The counter is raised before it is stored, so 0 is left for symbols that were neither defined
  // nor declared extern.
  s.order = ++m.order;
  return true;
}

// equ values known so far, for operands that use them (one module at a time).
const ObjModule* gEquModule = nullptr;

// Handed to the operand parser as a callback with no module argument, hence the global pointer. It
// fails for labels and for names without a value so far, and the early test on `equCount` saves a
// lookup per name in modules without equ.
bool LookupEqu(const std::string& name, int32_t& value) {
  if (!gEquModule || gEquModule->equCount == 0) return false;
  const int32_t i = FindSymbol(*gEquModule, name);
  if (i < 0) return false;
  const ObjSymbol& s = gEquModule->symbols[i];
  if (s.section != kAbsSection) return false;
  value = s.value;
  return true;
}

// Sets the module LookupEqu reads for the length of one public call. Scopes must not nest: the end
// of an inner one clears the pointer for the outer one too, which is why ObjEntry calls Line and
// not ObjLine.
struct EquScope {
  explicit EquScope(const ObjModule& m) { gEquModule = &m; }
  ~EquScope() { gEquModule = nullptr; }
};

// ------------------------------------------------------------ instructions

bool Unknown(const std::string& what, std::string& error) {
  error = "Instruction form not known to the object writer: " + what;
  return false;
}

void AddFixAt(ObjModule& m, ObjSection& s, uint32_t item, const EncFix& f, uint32_t base) {
  ObjFix x;
  x.item = item;
  // The encoder counts `at` from the start of the instruction, while the fixup counts from the
  // start of the item; `base` is the item's length before the instruction was added.
  x.at = base + f.at;
  x.width = f.width;
  x.tail = f.tail;
  x.pcrel = f.pcrel;
  x.sym = SymbolIndex(m, f.sym);
  x.addend = f.addend;
  // Marks a real reference left in the output. A name replaced by its equ value has no fixup and
  // so is not marked here.
  m.symbols[x.sym].used = true;
  s.fixes.push_back(x);
}

// For bytes just added at the end of the section: the fixup belongs to the last item, so call it
// before another item is started.
void AddFix(ObjModule& m, ObjSection& s, const EncFix& f, uint32_t base) {
  AddFixAt(m, s, static_cast<uint32_t>(s.items.size() - 1), f, base);
}

void AddEncoded(ObjModule& m, const EncResult& r) {
  ObjSection& s = Current(m);
  ObjItem& it = OpenItem(s);
  // Must be read before AddBytes, which raises it.len past this instruction.
  const uint32_t base = it.len;
  AddBytes(s, r.bytes, r.len);
  for (int i = 0; i < r.nfix; ++i) AddFix(m, s, r.fix[i], base);
}

// True when an operand names a symbol not defined yet in a place where an
// equ value would give a shorter form (a displacement beside a register,
// an immediate).
bool MayBeEqu(const ObjModule& m, const EncOp* ops, int n) {
  // An equ already known was replaced by its number when the operand was parsed, so a symbol left
  // here is a label, an extern or a name still to come. Only the last kind makes the instruction
  // wait.
  for (int i = 0; i < n; ++i) {
    const EncOp& e = ops[i];
    if (e.sym.empty() || (e.k == ek_mem && e.base < 0 && e.index < 0)) continue;
    const int32_t found = FindSymbol(m, e.sym);
    if (found < 0) return true;
    const ObjSymbol& s = m.symbols[found];
    if (s.section == -1 && !s.external) return true;
  }
  return false;
}

// False when the encoder does not know the form (the caller names it).
bool Instruction(ObjModule& m, opcode_num op, const EncOp* ops, int n) {
  const int cc = JumpCondition(op);
  // Takes just jumps to a symbol. A jump through a register or memory has another operand kind and
  // goes to the encoder like other instructions.
  if (cc >= 0 && n == 1 && ops[0].k == ek_imm && !ops[0].sym.empty()) {
    ObjItem it;
    it.kind = oi_jump;
    it.cc = static_cast<uint8_t>(cc);
    it.near = ops[0].near;
    // A written near or short fixes the size, so Relax leaves the jump alone. A forced short jump
    // that cannot reach is reported later by Resolve.
    it.forced = ops[0].near || ops[0].shortJump;
    it.target = SymbolIndex(m, ops[0].sym);
    it.addend = ops[0].disp;
    m.symbols[it.target].used = true;
    AddItem(Current(m), it);
    return true;
  }
  EncResult r;
  // Encoding comes before the decision to defer, so an unknown form is reported at its own line.
  // If the instruction is deferred, this result is dropped and it is encoded again in
  // EncodeDeferred.
  if (!EncodeInstruction(op, ops, n, r)) return false;
  // A call's target is always a 32-bit displacement, whatever it names.
  if (op != _call_ && MayBeEqu(m, ops, n)) {
    ObjDeferred d;
    d.op = op;
    // `ops` in ObjDeferred has room for three operands; the callers stop at three before they get
    // here.
    std::copy(ops, ops + n, d.ops);
    d.n = n;
    ObjItem it;
    it.kind = oi_defer;
    // For a deferred item `start` is an index into m.deferred, not a byte position. The item has a
    // place in the section's order but no size yet.
    it.start = static_cast<uint32_t>(m.deferred.size());
    m.deferred.push_back(std::move(d));
    AddItem(Current(m), it);
    return true;
  }
  AddEncoded(m, r);
  return true;
}

// ------------------------------------------------------------ data

// The value of a data item: a number, a real, or a symbol plus a number.
struct DataValue {
  bool real = false;
  double d = 0;
  int64_t n = 0;
  std::string sym;
};

bool ParseReal(const std::string& t, double& d) {
  std::string s = t;
  bool neg = false;
  if (!s.empty() && (s[0] == '-' || s[0] == '+')) {
    neg = s[0] == '-';
    s = Trim(s.substr(1));
  }
  if (s == "__QNaN__" || s == "__?QNaN?__") {
    d = std::nan("");
  } else if (s == "__Infinity__" || s == "__?Infinity?__") {
    d = HUGE_VAL;
  } else {
    char* end = nullptr;
    d = std::strtod(s.c_str(), &end);
    // The whole text must be consumed, so "1.5x" is refused instead of being read as 1.5.
    if (end == s.c_str() || *end != 0) return false;
  }
  if (neg) d = -d;
  return true;
}

// A real is written with a digit first (after its sign) and a point or an
// exponent, or as one of the special names; anything else is an integer
// expression.
bool LooksReal(const std::string& t) {
  size_t i = t[0] == '-' || t[0] == '+' ? 1 : 0;
  while (i < t.size() && t[i] == ' ') ++i;
  if (t.find("__") != std::string::npos) return true;
  if (i >= t.size() || !std::isdigit(static_cast<unsigned char>(t[i]))) return false;
  // Hexadecimal numbers may contain the digit E, as in 0x1E or 1Eh, and would pass for an exponent
  // in the test below.
  if (t.compare(i, 2, "0x") == 0 || t.compare(i, 2, "0X") == 0 || t.back() == 'h' || t.back() == 'H') return false;
  return t.find_first_of(".eE", i) != std::string::npos;
}

bool ParseDataValue(const std::string& text, DataValue& v) {
  const std::string t = Trim(text);
  if (t.empty()) return false;
  if (LooksReal(t)) {
    v.real = true;
    return ParseReal(t, v.d);
  }
  EncOp e;
  // Registers and memory operands are refused. What remains is a number, with equ names already
  // folded in, or a symbol plus an addend.
  if (!ParseOperandText(t, e, LookupEqu) || e.k != ek_imm) return false;
  v.n = e.disp;
  v.sym = e.sym;
  return true;
}

// The 80-bit form of a double (exact: every double is an extended value).
void Extended(double d, uint8_t out[10]) {
  uint64_t bits;
  std::memcpy(&bits, &d, 8);
  const bool neg = bits >> 63;
  const int exp = static_cast<int>((bits >> 52) & 0x7FF);
  uint64_t frac = bits & ((1ULL << 52) - 1);
  uint64_t mant = 0;
  int e = 0;
  if (exp == 0x7FF) {
    e = 0x7FFF;
    mant = (1ULL << 63) | (frac << 11);
  } else if (exp == 0 && frac == 0) {
    e = 0;
  } else if (exp == 0) {
    // A subnormal double is a normal number in the wider exponent range, so shift until the
    // leading 1 reaches bit 52 and lower the exponent to match. The smallest, frac 1, takes 52
    // shifts: e = 1 - 1023 - 52 + 16383 = 15309, which is 2^-1074.
    int shift = 0;
    while (!(frac & (1ULL << 52))) frac <<= 1, ++shift;
    e = 1 - 1023 - shift + 16383;
    mant = frac << 11;
  } else {
    e = exp - 1023 + 16383;
    mant = (1ULL << 63) | (frac << 11);
  }
  for (int i = 0; i < 8; ++i) out[i] = static_cast<uint8_t>(mant >> (8 * i));
  const int se = e | (neg ? 0x8000 : 0);
  out[8] = static_cast<uint8_t>(se);
  out[9] = static_cast<uint8_t>(se >> 8);
}

// Splits a list at the commas that are outside quotes and brackets.
std::vector<std::string> SplitList(const std::string& s) {
  std::vector<std::string> parts;
  std::string cur;
  char quote = 0;
  int depth = 0;
  for (char c : s) {
    if (quote) {
      if (c == quote) quote = 0;
    } else if (c == '\'' || c == '"' || c == '`') {
      quote = c;
    } else if (c == '[') {
      ++depth;
    } else if (c == ']') {
      --depth;
    } else if (c == ',' && depth == 0) {
      parts.push_back(cur);
      cur.clear();
      continue;
    }
    cur += c;
  }
  // A blank list gives no parts, but after a comma the last part is kept even when blank: "1,"
  // gives "1" and "". Data then rejects the blank part, while Declare skips it.
  if (!Trim(cur).empty() || !parts.empty()) parts.push_back(cur);
  return parts;
}

// db/dw/dd/dq/dt: `unit` bytes per value.
bool Data(ObjModule& m, int unit, const std::string& list, std::string& error) {
  ObjSection& s = Current(m);
  for (const std::string& part : SplitList(list)) {
    const std::string t = Trim(part);
    if (t.size() >= 2 && (t[0] == '\'' || t[0] == '"' || t[0] == '`') && t.back() == t[0]) {
      // Characters are stored in order and the string is filled with zero bytes up to a whole
      // number of units: dw 'abc' takes 4 bytes, dd 'abcde' takes 8.
      std::string chars = t.substr(1, t.size() - 2);
      while (chars.size() % unit) chars += '\0';
      AddBytes(s, reinterpret_cast<const uint8_t*>(chars.data()), chars.size());
      continue;
    }
    DataValue v;
    if (!ParseDataValue(t, v)) return Unknown(t, error);
    uint8_t b[10] = {};
    if (v.real) {
      if (unit == 4) {
        const float f = static_cast<float>(v.d);
        std::memcpy(b, &f, 4);
      } else if (unit == 8) {
        std::memcpy(b, &v.d, 8);
      } else if (unit == 10) {
        Extended(v.d, b);
      } else {
        return Unknown(t, error);
      }
    } else {
      // Low byte first, so dw 0x1234 stores 34 12. The bound of 8 matters for dt, where a shift of
      // a 64-bit value by 64 or more would be undefined.
      for (int i = 0; i < unit && i < 8; ++i) b[i] = static_cast<uint8_t>(static_cast<uint64_t>(v.n) >> (8 * i));
      if (!v.sym.empty()) {
        // Only a 4-byte field can hold the address of a symbol, because Resolve writes relocations
        // of that width alone.
        if (unit != 4) return Unknown(t, error);
        EncFix f;
        f.sym = v.sym;
        f.addend = static_cast<int32_t>(v.n);
        // Taken before the bytes are added, as the fixup needs the place of this value's first
        // byte. The bytes stored now just hold the room; Resolve writes the final field over them.
        const uint32_t base = OpenItem(s).len;
        AddBytes(s, b, 4);
        AddFix(m, s, f, base);
        continue;
      }
    }
    AddBytes(s, b, unit);
  }
  return true;
}

bool Reserve(ObjModule& m, int unit, const std::string& count, std::string& error) {
  EncOp e;
  // The count must be a plain number at this point, so an equ used in it has to be defined
  // earlier; reservations are not deferred as instructions are.
  if (!ParseOperandText(count, e, LookupEqu) || e.k != ek_imm || !e.sym.empty() || e.disp < 0)
    return Unknown(count, error);
  ObjItem it;
  it.kind = oi_reserve;
  it.len = static_cast<uint32_t>(e.disp) * static_cast<uint32_t>(unit);
  AddItem(Current(m), it);
  return true;
}

bool Align(ObjModule& m, const std::string& arg, std::string& error) {
  EncOp e;
  // A fill argument after the comma is dropped: "16, db 0" aligns to 16, and Emit does the
  // filling.
  const std::string n = Trim(arg.substr(0, arg.find(',')));
  // A power of two shares no bits with the number below it: 16 & 15 is 0, but 12 & 11 is 8 and is
  // refused.
  if (!ParseOperandText(n, e, LookupEqu) || e.k != ek_imm || e.disp <= 0 || (e.disp & (e.disp - 1)))
    return Unknown("ALIGN " + arg, error);
  ObjItem it;
  it.kind = oi_align;
  it.len = static_cast<uint32_t>(e.disp);
  ObjSection& s = Current(m);
  // Padding is computed from the section's start, so the section itself must be at least as
  // strictly aligned for the final address to come out right.
  if (it.len > s.align) s.align = it.len;
  AddItem(s, it);
  return true;
}

bool Equ(ObjModule& m, const std::string& name, const std::string& value, std::string& error) {
  EncOp e;
  // The value has to be a constant now. It may use equ names defined above it, but not labels or
  // names that come later.
  if (!ParseOperandText(value, e, LookupEqu) || e.k != ek_imm || !e.sym.empty()) return Unknown(value, error);
  ObjSymbol& s = m.symbols[SymbolIndex(m, FullName(m, name))];
  if (s.section != -1) return error = "Label " + s.name + " defined twice", false;
  s.section = kAbsSection;
  s.value = e.disp;
  // Turns on the lookups in LookupEqu, which are skipped while the count is zero.
  ++m.equCount;
  s.order = ++m.order;
  return true;
}

int DataUnit(const std::string& w) {
  static const char* const kData[] = {"DB", "DW", "DD", "DQ", "DT"};
  static const int kUnits[] = {1, 2, 4, 8, 10};
  for (int i = 0; i < 5; ++i)
    if (w == kData[i]) return kUnits[i];
  return 0;
}

int ReserveUnit(const std::string& w) {
  static const char* const kRes[] = {"RESB", "RESW", "RESD", "RESQ", "REST"};
  static const int kUnits[] = {1, 2, 4, 8, 10};
  for (int i = 0; i < 5; ++i)
    if (w == kRes[i]) return kUnits[i];
  return 0;
}

// ------------------------------------------------------------ lines

// The first word of `s` from `pos` (up to a blank, tab, ":" or the end).
std::string NextWord(const std::string& s, size_t& pos) {
  while (pos < s.size() && (s[pos] == ' ' || s[pos] == '\t')) ++pos;
  size_t start = pos;
  while (pos < s.size() && s[pos] != ' ' && s[pos] != '\t' && s[pos] != ':') ++pos;
  return s.substr(start, pos - start);
}

// A line without its comment (";" outside quotes).
std::string StripComment(const std::string& line) {
  char quote = 0;
  for (size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (quote) {
      if (c == quote) quote = 0;
    } else if (c == '\'' || c == '"' || c == '`') {
      quote = c;
    } else if (c == ';') {
      return line.substr(0, i);
    }
  }
  return line;
}

bool Declare(ObjModule& m, bool global, const std::string& names) {
  for (const std::string& part : SplitList(names)) {
    std::string name = Trim(part);
    const size_t colon = name.find(':');  // "name:function" and the like
    if (colon != std::string::npos) name = Trim(name.substr(0, colon));
    if (name.empty()) continue;
    // Declaring creates the symbol if needed and does not define it, so a global line may stand
    // before its label. The order number is taken by the first extern alone; repeats change
    // nothing.
    ObjSymbol& s = m.symbols[SymbolIndex(m, FullName(m, name))];
    if (global) {
      s.global = true;
    } else if (!s.external) {
      s.external = true;
      s.order = ++m.order;
    }
  }
  return true;
}

// A directive word (and its rest of line); false when the word is none.
bool Directive(ObjModule& m, const std::string& word, const std::string& rest, bool& done,
               std::string& error) {
  // Two answers come back: the return value says whether it worked, `done` whether the word was a
  // directive at all.
  done = true;
  const std::string w = Upper(word);
  if (w == "BITS") return Trim(rest) == "32" || (error = "Only BITS 32 is supported", false);
  if (w == "SECTION" || w == "SEGMENT") {
    size_t p = 0;
    SelectSection(m, NextWord(rest, p));
    return true;
  }
  if (w == "GLOBAL" || w == "EXTERN") return Declare(m, w == "GLOBAL", rest);
  if (w == "ALIGN" || w == "ALIGNB") return Align(m, rest, error);
  if (w == "%INCLUDE" || w == "CPU" || w == "DEFAULT") return true;
  if (int unit = DataUnit(w)) return Data(m, unit, rest, error);
  if (int unit = ReserveUnit(w)) return Reserve(m, unit, rest, error);
  // An ordinary word is not an error. The function returns true with `done` false, and the caller
  // goes on to try the line as something else.
  done = false;
  return true;
}

// mnemonic [ operand { "," operand } ], or a prefix and such an instruction.
bool InstructionLine(ObjModule& m, const std::string& text, std::string& error) {
  size_t p = 0;
  const std::string word = NextWord(text, p);
  const opcode_num op = MnemonicOf(word);
  if (op == _none_) return Unknown(Trim(text), error);
  const std::string rest = Trim(text.substr(p));
  if ((op == _rep_ || op == _repe_ || op == _repne_) && !rest.empty()) {
    // The prefix is encoded as an instruction of its own, and the rest of the line is then handled
    // from the start, directly behind it.
    if (!Instruction(m, op, nullptr, 0)) return Unknown(Trim(text), error);
    return InstructionLine(m, rest, error);
  }
  EncOp ops[3];
  int n = 0;
  if (!rest.empty()) {
    for (const std::string& part : SplitList(rest)) {
      // The test for n == 3 comes first, so a fourth operand is refused before it could be written
      // past the end of `ops`.
      if (n == 3 || !ParseOperandText(part, ops[n], LookupEqu)) return Unknown(Trim(text), error);
      ++n;
    }
  }
  return Instruction(m, op, ops, n) || Unknown(Trim(text), error);
}

bool Line(ObjModule& m, const std::string& raw, std::string& error) {
  std::string line = Trim(StripComment(raw));
  if (line.empty()) return true;
  // [directive ...], as NASM's primitive form
  if (line[0] == '[') {
    if (line.back() != ']') return Unknown(line, error);
    line = Trim(line.substr(1, line.size() - 2));
    size_t p = 0;
    const std::string w = Upper(NextWord(line, p));
    if (w == "SECTION" || w == "SEGMENT" || w == "BITS" || w == "GLOBAL" || w == "EXTERN") {
      bool done = false;
      return Directive(m, w, line.substr(p), done, error);
    }
    return true;  // WARNING, OPTIMIZE and the like change nothing here
  }
  size_t p = 0;
  std::string word = NextWord(line, p);
  // In "L1: db 5" the word is "L1" and p stands on the colon; the label is defined and the loop of
  // tests below sees just "db 5". A label alone on its line ends here.
  if (p < line.size() && line[p] == ':') {
    if (!DefineLabel(m, word, error)) return false;
    line = Trim(line.substr(p + 1));
    if (line.empty()) return true;
    p = 0;
    word = NextWord(line, p);
  }
  bool done = false;
  if (!Directive(m, word, line.substr(p), done, error)) return false;
  if (done) return true;
  // Directives and mnemonics are tried before the colonless label, so a label spelled like one of
  // them needs its colon.
  if (MnemonicOf(word) != _none_) return InstructionLine(m, line, error);
  // A label without its colon before a directive, or "name equ value".
  size_t q = p;
  const std::string second = Upper(NextWord(line, q));
  if (second == "EQU") return Equ(m, word, line.substr(q), error);
  if (DataUnit(second) || ReserveUnit(second)) {
    // The label goes in before the data, so it marks the first byte of what follows.
    if (!DefineLabel(m, word, error)) return false;
    return Directive(m, second, line.substr(q), done, error);
  }
  return Unknown(line, error);
}

// ------------------------------------------------------------ entries

// The text of an entry for messages.
std::string EntryText(const AsmRecord& a) {
  std::string t = OpcodeName(a.op);
  for (const Operand* o : {&a.o1, &a.o2, &a.o3}) {
    if (o->o == _non) break;
    t += o == &a.o1 ? " " : ", ";
    switch (o->o) {
      case _reg: t += RegName(NarrowReg(o->reg, o->size)); break;
      case _mem: {
        location l = o->loc;
        t += "[" + CreateName(l) + "]";
        break;
      }
      case _ord: t += std::to_string(o->n); break;
      case _lab: t += o->lab; break;
      case _fpu: t += "st" + std::to_string(o->f); break;
      case _mmx: t += "mm" + std::to_string(o->f); break;
      case _non: break;
    }
  }
  return t;
}

bool DataEntry(ObjModule& m, const AsmRecord& a, std::string& error) {
  const std::string w = Upper(OpcodeName(a.op));
  std::string args;
  for (const Operand* o : {&a.o1, &a.o2, &a.o3}) {
    if (o->o == _non) break;
    EncOp e;
    if (!OperandToEnc(*o, e, LookupEqu) || e.k != ek_imm) return Unknown(EntryText(a), error);
    if (!args.empty()) args += ", ";
    // The operands are turned back into text, such as "L5 + 4", so that entries and source lines
    // share the same code in Directive.
    args += e.sym.empty() ? std::to_string(e.disp) : e.sym + " + " + std::to_string(e.disp);
  }
  bool done = false;
  if (!Directive(m, w, args, done, error)) return false;
  return done || Unknown(EntryText(a), error);
}

bool OpcodeEntry(ObjModule& m, const AsmRecord& a, std::string& error) {
  switch (a.op) {
    case _db_: case _dw_: case _dd_: case _dq_: case _dt_:
    case _resb_: case _resw_: case _resd_: case _resq_: case _rest_:
    case _align_:
      return DataEntry(m, a, error);
    default: break;
  }
  // rep with the string instruction as its operand text ("rep movsb").
  if ((a.op == _rep_ || a.op == _repe_ || a.op == _repne_) && a.o1.o == _lab && a.o2.o == _non) {
    if (!Instruction(m, a.op, nullptr, 0)) return Unknown(EntryText(a), error);
    return InstructionLine(m, a.o1.lab, error);
  }
  EncOp ops[3];
  int n = 0;
  for (const Operand* o : {&a.o1, &a.o2, &a.o3}) {
    if (o->o == _non) break;
    if (!OperandToEnc(*o, ops[n], LookupEqu)) return Unknown(EntryText(a), error);
    ++n;
  }
  return Instruction(m, a.op, ops, n) || Unknown(EntryText(a), error);
}

// ------------------------------------------------------------ layout

uint32_t ItemSize(const ObjItem& it, uint32_t offset) {
  switch (it.kind) {
    case oi_bytes:
    case oi_reserve: return it.len;
    // The outer remainder turns a full step into none: with len 16, offset 13 needs 3 bytes, and
    // offset 32 needs 0 rather than 16.
    case oi_align: return (it.len - offset % it.len) % it.len;
    // A short jump is opcode plus 8-bit displacement; near is E9 plus 4 bytes for jmp, or 0F 8x
    // plus 4 bytes for a condition. Emit must write exactly these sizes.
    case oi_jump: return !it.near ? 2 : it.cc == 16 ? 5 : 6;
    case oi_defer: break;  // encoded before the layout starts
  }
  return 0;
}

// Items are placed in order because the size of an alignment depends on the offset it starts at.
// Returns the section's total size.
uint32_t PlaceItems(ObjSection& s) {
  uint32_t offset = 0;
  for (ObjItem& it : s.items) {
    it.offset = offset;
    it.size = ItemSize(it, offset);
    offset += it.size;
  }
  return offset;
}

// Valid for symbols defined in a section, and only as current as the last PlaceItems of that
// section.
uint32_t SymbolOffset(const ObjModule& m, const ObjSymbol& sym) {
  return m.sections[sym.section].items[sym.item].offset + sym.off;
}

bool SameSection(const ObjModule& m, int section, int32_t sym) {
  return m.symbols[sym].section == section;
}

// Jumps start short; one that does not reach grows to near, which can move
// others out of reach, until nothing changes. Offsets only grow, so this
// ends, and every jump that stays short reaches.
void Relax(ObjModule& m, int index) {
  ObjSection& s = m.sections[index];
  // The distance to another section, or to a symbol not defined here, is unknown, so these jumps
  // go near at once. It also means the loop below asks SymbolOffset just for targets placed in
  // this section.
  for (ObjItem& it : s.items)
    if (it.kind == oi_jump && !it.forced && !SameSection(m, index, it.target)) it.near = true;
  for (bool changed = true; changed;) {
    changed = false;
    s.size = PlaceItems(s);
    for (ObjItem& it : s.items) {
      if (it.kind != oi_jump || it.near || it.forced) continue;
      // Counted from the end of the jump, as the processor does. A short jump at offset 0 reaches
      // targets from 0 - 126 up to 129, that is 2 + 127.
      const int64_t disp = static_cast<int64_t>(SymbolOffset(m, m.symbols[it.target])) + it.addend -
                           (it.offset + it.size);
      // The offsets stay as they are until the next pass places the items again. The last pass
      // changes nothing, so offsets, sizes and s.size agree when the loop ends.
      if (disp < -128 || disp > 127) it.near = changed = true;
    }
  }
}

void Put(std::vector<uint8_t>& out, uint32_t at, int width, int64_t v) {
  for (int i = 0; i < width; ++i) out[at + i] = static_cast<uint8_t>(static_cast<uint64_t>(v) >> (8 * i));
}

// A field's value: resolved here, or left to the linker with a relocation.
bool Resolve(ObjModule& m, int index, std::vector<uint8_t>& out, uint32_t pos, const ObjFix& f,
             std::string& error) {
  const ObjSymbol& sym = m.symbols[f.sym];
  std::vector<ObjReloc>& rel = m.relocs[index];
  // A relative displacement counts from the end of the instruction; `tail` is the number of its
  // bytes after the field. A 4-byte field at 10 with tail 1 ends at 15.
  const int64_t end = static_cast<int64_t>(pos) + f.width + f.tail;
  if (sym.section == kAbsSection) {
    // An equ value has no place in a section, so there is no distance to compute to it.
    if (f.pcrel) return error = "Jump to a constant: " + sym.name, false;
    Put(out, pos, f.width, static_cast<int64_t>(sym.value) + f.addend);
    return true;
  }
  if (sym.section >= 0) {
    const int64_t target = static_cast<int64_t>(SymbolOffset(m, sym)) + f.addend;
    // Both ends move together when the section is placed, so the distance is final and needs no
    // relocation. The range check matters for forced short jumps, which Relax did not look at.
    if (f.pcrel && sym.section == index) {
      const int64_t disp = target - end;
      if (f.width == 1 && (disp < -128 || disp > 127)) return error = "Short jump out of range: " + sym.name, false;
      Put(out, pos, f.width, disp);
      return true;
    }
    if (f.width != 4) return error = "Short jump to another section: " + sym.name, false;
    // The linker adds to the value in the field, and for rel_pc32 subtracts the address of the
    // field, not of the instruction's end. The difference end - pos makes up for that: with no
    // tail, a call to offset 32 stores 28.
    Put(out, pos, 4, f.pcrel ? target - (end - pos) : target);
    rel.push_back(ObjReloc{pos, -sym.section - 1, f.pcrel ? rel_pc32 : rel_32});
    return true;
  }
  // Reached with the symbol undefined in this module. A definition is tested earlier, so it wins
  // over an extern declaration of the same name.
  if (!sym.external) return error = "Symbol " + sym.name + " not defined", false;
  if (f.width != 4) return error = "Short jump to an external symbol: " + sym.name, false;
  // The symbol's address is the linker's to add. A plain call to an extern stores 0 - 4 = -4.
  Put(out, pos, 4, f.pcrel ? f.addend - (end - pos) : f.addend);
  rel.push_back(ObjReloc{pos, f.sym, f.pcrel ? rel_pc32 : rel_32});
  return true;
}

// The section's final bytes: items in place, jumps written, fixups filled.
bool Emit(ObjModule& m, int index, std::string& error) {
  ObjSection& s = m.sections[index];
  // Zero-filled, which is all an oi_reserve item needs. A nobits section keeps its size but gets
  // no bytes.
  std::vector<uint8_t> out(s.nobits ? 0 : s.size, 0);
  // A copy, since the jumps add their own fields below and s.fixes should keep just those recorded
  // on input.
  std::vector<ObjFix> fixes = s.fixes;
  for (const ObjItem& it : s.items) {
    if (s.nobits) continue;
    switch (it.kind) {
      case oi_bytes:
        if (it.len) std::memcpy(out.data() + it.offset, s.bytes.data() + it.start, it.len);
        break;
      case oi_reserve:
      case oi_defer: break;
      case oi_align:
        if (it.size) std::memset(out.data() + it.offset, 0x90, it.size);
        break;
      case oi_jump: {
        uint32_t at = it.offset;
        if (!it.near) {
          // For cc 4 the short form is 74 and the near form 0F 84; 16 stands for the jump without
          // a condition.
          out[at++] = static_cast<uint8_t>(it.cc == 16 ? 0xEB : 0x70 + it.cc);
        } else if (it.cc == 16) {
          out[at++] = 0xE9;
        } else {
          out[at++] = 0x0F;
          out[at++] = static_cast<uint8_t>(0x80 + it.cc);
        }
        ObjFix f;
        f.item = static_cast<uint32_t>(&it - s.items.data());
        // The displacement follows the opcode: byte 1 of the item for a short jump or E9, byte 2
        // after 0F 8x.
        f.at = at - it.offset;
        f.width = it.near ? 4 : 1;
        f.pcrel = true;
        f.sym = it.target;
        f.addend = it.addend;
        fixes.push_back(f);
        break;
      }
    }
  }
  if (!s.nobits) {
    for (const ObjFix& f : fixes)
      if (!Resolve(m, index, out, s.items[f.item].offset + f.at, f, error)) return false;
  }
  std::vector<ObjReloc>& rel = m.relocs[index];
  // Fields of jumps and of deferred instructions were added after the others, so the relocations
  // do not come out in offset order by themselves.
  std::stable_sort(rel.begin(), rel.end(), [](const ObjReloc& a, const ObjReloc& b) { return a.offset < b.offset; });
  // From here on `bytes` is addressed by item offset and no longer by `start`, so the section
  // cannot be extended or emitted a second time.
  s.bytes = std::move(out);
  return true;
}

// The deferred instructions with every equ value known.
bool EncodeDeferred(ObjModule& m, std::string& error) {
  EquScope scope(m);
  for (ObjSection& s : m.sections) {
    for (size_t i = 0; i < s.items.size(); ++i) {
      ObjItem& it = s.items[i];
      if (it.kind != oi_defer) continue;
      ObjDeferred& d = m.deferred[it.start];
      for (int k = 0; k < d.n; ++k) {
        int32_t value = 0;
        if (!d.ops[k].sym.empty() && LookupEqu(d.ops[k].sym, value)) {
          // With the name turned into a number, the encoder is free to choose a shorter form.
          // Names that proved to be labels or externs stay and become fixups.
          d.ops[k].disp += value;
          d.ops[k].sym.clear();
        }
      }
      EncResult r;
      if (!EncodeInstruction(d.op, d.ops, d.n, r)) return Unknown(OpcodeName(d.op), error);
      it.kind = oi_bytes;
      // `start` changes meaning here, from index into m.deferred to byte position. The bytes go at
      // the end of `bytes` although the item may sit in the middle; Emit puts them in item order.
      it.start = static_cast<uint32_t>(s.bytes.size());
      it.len = r.len;
      s.bytes.insert(s.bytes.end(), r.bytes, r.bytes + r.len);
      // The item may have others after it, so its index is given explicitly, and the base is 0
      // because it holds this one instruction.
      for (int f = 0; f < r.nfix; ++f) AddFixAt(m, s, static_cast<uint32_t>(i), r.fix[f], 0);
    }
  }
  return true;
}

}  // namespace

bool ObjEntry(ObjModule& m, const AsmRecord& a, std::string& error) {
  EquScope scope(m);
  switch (a.a) {
    case _labels: return DefineLabel(m, a.lab, error);
    case _str: return Line(m, a.s, error);
    case _opcode: return OpcodeEntry(m, a, error);
    case _empty: return true;
  }
  return true;
}

bool ObjLine(ObjModule& m, const std::string& line, std::string& error) {
  EquScope scope(m);
  return Line(m, line, error);
}

bool ObjLayout(ObjModule& m, std::string& error) {
  // Makes sure that even a module without input has a section.
  Current(m);
  // Must come before Relax: a deferred item counts as size 0, so its offsets would be wrong.
  if (!EncodeDeferred(m, error)) return false;
  m.relocs.assign(m.sections.size(), {});
  // All sections are relaxed before the first is emitted, since Resolve may need the final offset
  // of a symbol in a later section.
  for (size_t i = 0; i < m.sections.size(); ++i) Relax(m, static_cast<int>(i));
  for (size_t i = 0; i < m.sections.size(); ++i)
    if (!Emit(m, static_cast<int>(i), error)) return false;
  // Equ symbols keep their own value, and undefined or extern ones keep 0.
  for (ObjSymbol& s : m.symbols)
    if (s.section >= 0) s.value = static_cast<int32_t>(SymbolOffset(m, s));
  return true;
}

}  // namespace zyk
