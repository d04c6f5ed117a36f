// Low-level optimizer: each rewrite on a small list, and the same list with
// one thing changed that makes the rewrite wrong, which must stay as it was.
// Lists are written one entry per line: "L1:" a label, "!" in front an entry
// of the inline assembler, operands eax (al, ax: the same register at byte and
// word size), d[...]/b[...]/w[...]/q[...]/t[...] memory of that size, a[...]
// an address (size -1), numbers, st0..st7 the FPU stack, and @L1 a label
// operand.
#include <gtest/gtest.h>

#include <cctype>
#include <sstream>
#include <string>
#include <unordered_map>
#include <vector>

#include "ZYK_asm.h"
#include "ZYK_asml.h"
#include "ZYK_lopt.h"
#include "ZYK_switch.h"
#include "ZYK_symb.h"

namespace zyk {
namespace {

// The size comes back through the reference and the register through the return value, so al, ax
// and eax all give eax with sizes 1, 2 and 4. An unknown name returns none and leaves size as the
// caller set it.
regs ParseReg(const std::string& t, int8_t& size) {
  // There are no byte or word entries for esi, edi, esp and ebp, so a row that names a low part of
  // one of them fails in ParseOperand.
  struct Named { const char* name; regs r; int8_t size; };
  static const Named names[] = {
      {"eax", eax, 4}, {"edx", edx, 4}, {"ecx", ecx, 4}, {"ebx", ebx, 4}, {"esi", esi, 4},
      {"edi", edi, 4}, {"esp", esp, 4}, {"ebp", ebp, 4}, {"al", eax, 1},  {"dl", edx, 1},
      {"cl", ecx, 1},  {"bl", ebx, 1},  {"ax", eax, 2},  {"dx", edx, 2},  {"cx", ecx, 2},  {"bx", ebx, 2},
  };
  for (const Named& n : names)
    if (t == n.name) {
      size = n.size;
      return n.r;
    }
  // ParseMemory relies on none to tell a symbol from a register. A symbol in a row therefore must
  // not be spelled like a table entry: cl inside brackets would be taken as ecx, not as a global.
  return none;
}

// The text between the brackets is cut into signed terms and each term is sorted by its form. For
// d[y+edx*4-40] the letter gives size 4, y becomes the name, edx the index with factor 4, and 40
// with its minus sign the offset -40.
Operand ParseMemory(const std::string& t) {
  Operand o;
  o.o = _mem;
  o.loc.l = memref;
  const std::string sizes = "bwdqta";
  // The codes stand in the same order as the letters in sizes, and the position of a letter
  // indexes this array directly. The letter must be one of the six, and a new size needs an entry
  // in both.
  const int8_t codes[] = {1, 2, 4, 8, 10, -1};
  size_t open = t.find('[');
  // Only a single letter in front of the bracket sets a size. In [ebx], as the lea rows write it,
  // the bracket is at position 0 and the operand keeps its default size, which MemoryText then
  // prints without a letter.
  if (open == 1) o.size = codes[sizes.find(t[0])];
  // The bracket must be the last character. For d[ebp-4] the length is 8 and open is 1, so 5
  // characters from position 2 are taken, which is ebp-4.
  std::string inner = t.substr(open + 1, t.size() - open - 2);
  size_t i = 0;
  while (i < inner.size()) {
    int sign = 1;
    // The index moves past the sign in the same expression that tests it. A first term without a
    // sign counts as positive and nothing is skipped. The sign is applied to numbers only, so a
    // register or a name may only be added.
    if (inner[i] == '+' || inner[i] == '-') sign = inner[i++] == '-' ? -1 : 1;
    size_t j = i;
    while (j < inner.size() && inner[j] != '+' && inner[j] != '-') ++j;
    std::string term = inner.substr(i, j - i);
    i = j;
    int8_t size = 0;
    size_t star = term.find('*');
    // The order of these tests matters. A number is recognised by its first digit, then a star
    // marks a scaled index, because edx*4 as a whole is no register name. What is left is looked
    // up as a register, and only if that fails is it taken as a symbol.
    if (std::isdigit(static_cast<unsigned char>(term[0]))) {
      // Offsets add up, so several numbers in one address are allowed, although MemoryText prints
      // their sum as one number.
      o.loc.offset += sign * std::stoi(term);
    } else if (star != std::string::npos) {
      // A scaled register goes to the index even when there is no base. The row lea_index_is_mov
      // needs this: [ebx*1] must arrive as an index with factor 1 and not as a base.
      o.loc.index = ParseReg(term.substr(0, star), size);
      o.loc.factor = static_cast<uint8_t>(std::stoi(term.substr(star + 1)));
    } else if (ParseReg(term, size) != none) {
      (o.loc.base == none ? o.loc.base : o.loc.index) = ParseReg(term, size);
    } else {
      // A second name would replace the first, so an address holds at most one symbol.
      o.loc.name = term;
    }
  }
  return o;
}

// The kind is decided by the shape of the text, and the order keeps the kinds apart: a bracket
// anywhere means memory, then st and one digit, then a label, then a number with an optional
// minus. Only what remains is looked up as a register.
Operand ParseOperand(const std::string& t) {
  Operand o;
  int8_t size = 0;
  if (t.find('[') != std::string::npos) return ParseMemory(t);
  // Exactly three characters are required and the digit is taken as it stands, so st1 becomes the
  // FPU operand 1. This has to come before the register lookup, which knows no FPU names and would
  // report an error.
  if (t.size() == 3 && t.rfind("st", 0) == 0 && std::isdigit(static_cast<unsigned char>(t[2]))) {
    o.o = _fpu;
    o.f = static_cast<int16_t>(t[2] - '0');
  } else if (t[0] == '@') {
    o.o = _lab;
    o.lab = t.substr(1);
  } else if (std::isdigit(static_cast<unsigned char>(t[0])) || t[0] == '-') {
    o.o = _ord;
    o.n = std::stoi(t);
  } else {
    o.o = _reg;
    o.reg = ParseReg(t, size);
    o.size = size;
    // A misspelt operand is reported here with its text. The check does not stop the test, so the
    // list comparison that follows may fail as well.
    EXPECT_NE(o.reg, none) << t;
  }
  return o;
}

// The position in the table opcodes is also the enum value, so the name is searched from entry 1
// up and the index is cast. A misspelt instruction in a row fails the test with its name and
// yields _none_.
opcode_num ParseOpcode(const std::string& name) {
  for (int i = 1; i < kOpcodeCount; ++i)
    if (name == opcodes[i]) return static_cast<opcode_num>(i);
  ADD_FAILURE() << "no opcode " << name;
  return _none_;
}

// Any earlier list is dropped first, so a test may call this several times. Pointers to entries,
// such as the keys made by CallPops, belong to the list built last and must be collected after
// this call.
void BuildList(const std::vector<std::string>& lines) {
  ResetAsmList();
  // Each line is copied because the mark of an inline entry is cut off it below, while the caller
  // still compares the original text with the result.
  for (std::string line : lines) {
    // The flag is set anew for every line, and before the entry is made. Without the switch back
    // to false, one marked line would turn all the later ones into inline entries, which the
    // passes leave alone.
    Asml.inlineEntries = line[0] == '!';
    if (Asml.inlineEntries) line.erase(0, 1);
    // A label is recognised by its last character, so nothing may follow the colon. The name is
    // passed on without it, which matches operands such as @L1, whose name is L1.
    if (line.back() == ':') {
      emit_label(line.substr(0, line.size() - 1));
      continue;
    }
    std::istringstream in(line);
    std::string op;
    in >> op;
    // The entry is made without operands and they are filled in afterwards. That lets a row give
    // operand sizes and combinations freely, such as a push of a[ebp-4].
    pAsmRecord a = emit_non(ParseOpcode(op));
    std::string rest;
    std::getline(in, rest);
    Operand* slots[3] = {&a->o1, &a->o2, &a->o3};
    int k = 0;
    std::stringstream parts(rest);
    // Addresses contain no comma, so splitting at commas separates whole operands. Instructions
    // without operands, such as cdq, leave rest empty and the loop does not run. There are three
    // slots and k is not checked, so a line may carry at most three operands.
    for (std::string part; std::getline(parts, part, ',');) {
      part.erase(0, part.find_first_not_of(' '));
      if (!part.empty()) *slots[k++] = ParseOperand(part);
    }
  }
  // The passes under test may add entries of their own. With the flag left on after a last line
  // that is marked, those would be made as inline entries too.
  Asml.inlineEntries = false;
}

// This is the way back from ParseReg. The low parts are named only for the four registers that
// have them in the tables; any other size, or one of the other registers, gives the full name.
std::string RegText(regs x, int8_t size) {
  const char* byte[] = {"al", "dl", "cl", "bl"};
  const char* word[] = {"ax", "dx", "cx", "bx"};
  const regs four[] = {eax, edx, ecx, ebx};
  for (int i = 0; i < 4; ++i)
    if (x == four[i] && (size == 1 || size == 2)) return size == 1 ? byte[i] : word[i];
  return RegName(x);
}

// The parts come out in one fixed order: name, base, index with its factor, offset. Rows are
// compared as text, so they must be written in this order too: d[ebp+y] would come back as
// d[y+ebp] and fail although no pass touched it. An index is printed with its factor even when
// that is 1.
std::string MemoryText(const Operand& o) {
  std::string t;
  switch (o.size) {
    case 1: t = "b"; break;
    case 2: t = "w"; break;
    case 4: t = "d"; break;
    case 8: t = "q"; break;
    case 10: t = "t"; break;
    case -1: t = "a"; break;
    default: break;
  }
  std::string in = o.loc.name;
  auto add = [&in](const std::string& s) { in += in.empty() ? s : "+" + s; };
  if (o.loc.base != none) add(RegName(o.loc.base));
  if (o.loc.index != none) add(std::string(RegName(o.loc.index)) + "*" + std::to_string(o.loc.factor));
  // An offset of 0 is printed only when the brackets would otherwise be empty. This is why the
  // expected text for p+edi*4+0 is d[p+edi*4].
  if (o.loc.offset > 0 || (o.loc.offset == 0 && in.empty())) add(std::to_string(o.loc.offset));
  // A negative number brings its own minus, so it is appended without the plus that add would put
  // in: ebp and -4 give ebp-4.
  if (o.loc.offset < 0) in += std::to_string(o.loc.offset);
  return t + "[" + in + "]";
}

// An operand kind that the notation does not cover prints as a question mark. A pass that produces
// one therefore shows up as a difference in the list instead of passing unseen.
std::string OperandString(const Operand& o) {
  switch (o.o) {
    case _reg: return RegText(o.reg, o.size);
    case _mem: return MemoryText(o);
    case _ord: return std::to_string(o.n);
    case _lab: return "@" + o.lab;
    case _fpu: return "st" + std::to_string(o.f);
    default: return "?";
  }
}

// The list is turned back into the notation that BuildList reads, so a list no pass has changed
// must give exactly its source lines. That makes the spacing part of the contract: one blank after
// the instruction and a comma with one blank between operands. Only labels get a form of their
// own; other entries are printed as instructions.
std::vector<std::string> ListText() {
  std::vector<std::string> out;
  for (pAsmRecord a = Asml.AsmList.First; a; a = a->next) {
    if (a->a == _labels) {
      out.push_back(a->lab + ":");
      continue;
    }
    std::string t = std::string(a->_inline ? "!" : "") + opcodes[a->op];
    const Operand* ops[3] = {&a->o1, &a->o2, &a->o3};
    // Printing ends at the first unused operand, so a pass that clears an operand must not leave a
    // used one behind it, or that one would be missing from the text.
    for (int k = 0; k < 3 && ops[k]->o != _non; ++k) t += (k ? ", " : " ") + OperandString(*ops[k]);
    out.push_back(t);
  }
  return out;
}

// The hook is called by the optimizer from outside any test object, so the lines are collected in
// a global. SetUp empties it before each test.
std::vector<std::string> Traced;
void Capture(const std::string& line) { Traced.push_back(line); }

// The wrappers give a pass the signature that Case::run takes, so a row can name a pass instead of
// running the whole optimizer. What the pass does still depends on the level in the row: at 4 the
// loop rows below expect far more from Track than the level 3 rows do.
void Track() { AnalyzeRegisterUsage(); }
void Reorder() { OptimizeRegisterUsage(); }

struct Case {
  // This is also the name of the generated test, so it may hold only letters, digits and
  // underscores and must be unique within its table.
  const char* what;
  int level;
  std::vector<std::string> before;
  // Because empty stands for unchanged, a row cannot express that everything is removed. A rewrite
  // that deletes entries needs at least one neighbour that survives, such as the push after
  // add_zero_goes.
  std::vector<std::string> after;  // empty: unchanged
  // A row that names no pass runs the complete optimizer, so its expected text has to include the
  // effect of every pass active at its level.
  void (*run)() = LowLevelOptimize;
};
// Found by GoogleTest through the namespace of Case. A failure then shows the name of the row
// instead of the bytes of the struct.
void PrintTo(const Case& c, std::ostream* os) { *os << c.what; }
std::string CaseName(const ::testing::TestParamInfo<Case>& i) { return i.param.what; }

// The optimizer takes its settings from globals, so the fixture saves the level and the processor
// and puts them back. Tests that change other globals, such as the align directive, have to
// restore them themselves.
class LoptTest : public ::testing::TestWithParam<Case> {
 protected:
  void SetUp() override {
    savedLevel_ = Sw.OptimizeLevel;
    savedCpu_ = CPU;
    // The rows assume this processor. The choice matters for the result: with K6 selected, mov
    // eax, 0 is not turned into xor.
    CPU = Pentium;
    Lopt.trace = Capture;
    // With 0 no frame slot is reserved, so the rows may expect [ebp-4] to move into a register.
    // With 4 the same slot must stay in memory, as ResultSlotStaysInMemory checks.
    Lopt.ResultSlot = 0;
    Traced.clear();
  }
  void TearDown() override {
    ResetAsmList();
    Sw.OptimizeLevel = savedLevel_;
    CPU = savedCpu_;
    Lopt.trace = nullptr;
    Lopt.ResultSlot = 0;
  }
  int16_t savedLevel_ = 1;
  cpus savedCpu_ = Pentium;
};

// One body serves all the tables. The level is set before the list is built and run, and the whole
// list is compared, so an entry that is moved, added or left over fails just like a wrong operand.
TEST_P(LoptTest, RewritesOnlyWhatIsSafe) {
  const Case& c = GetParam();
  Sw.OptimizeLevel = static_cast<int16_t>(c.level);
  BuildList(c.before);
  c.run();
  EXPECT_EQ(ListText(), c.after.empty() ? c.before : c.after);
}

// Level 1: the three peephole passes.
const Case kPeephole[] = {
    {"lea_base_is_mov", 1, {"lea eax, [ebx]"}, {"mov eax, ebx"}},
    {"lea_index_is_mov", 1, {"lea eax, [ebx*1]"}, {"mov eax, ebx"}},
    {"lea_with_offset_stays", 1, {"lea eax, [ebx+4]"}, {}},
    {"lea_base_and_index_stays", 1, {"lea eax, [ebx+ecx*1]"}, {}},
    {"mov_zero_is_xor", 1, {"mov eax, 0", "push eax"}, {"xor eax, eax", "push eax"}},
    {"mov_zero_before_flag_reader_stays", 1, {"cmp ebx, 1", "mov eax, 0", "jl @L1", "L1:"}, {}},
    {"mov_zero_before_setcc_stays", 1, {"cmp ebx, 1", "mov eax, 0", "setl al"}, {}},
    {"add_zero_goes", 1, {"add eax, 0", "push eax"}, {"push eax"}},
    {"sub_zero_memory_goes", 1, {"sub d[x], 0", "push eax"}, {"push eax"}},
    {"add_zero_before_jz_stays", 1, {"add eax, 0", "jz @L1", "L1:"}, {}},
    {"shl_zero_before_jz_goes", 1, {"shl eax, 0", "jz @L1", "L1:"}, {"jz @L1", "L1:"}},
    {"and_zero_is_xor", 1, {"and eax, 0"}, {"xor eax, eax"}},
    {"imul_zero_is_xor", 1, {"imul eax, 0"}, {"xor eax, eax"}},
    {"imul_three_operands_stays", 1, {"imul eax, d[x], 0"}, {}},
    {"cmp_zero_is_test", 1, {"cmp eax, 0", "jl @L1", "L1:"}, {"test eax, eax", "jl @L1", "L1:"}},
    {"cmp_memory_zero_stays", 1, {"cmp d[x], 0", "jl @L1", "L1:"}, {}},
    {"fld_faddp_is_fadd", 1, {"fld q[x]", "faddp"}, {"fadd q[x]"}},
    {"fld_fsubrp_is_fsubr", 1, {"fld d[x]", "fsubrp"}, {"fsubr d[x]"}},
    {"fld_tbyte_faddp_stays", 1, {"fld t[x]", "faddp"}, {}},
    {"store_twice_once", 1, {"mov d[x], eax", "mov d[x], eax"}, {"mov d[x], eax"}},
    {"store_two_registers_stays", 1, {"mov d[x], eax", "mov d[x], edx"}, {}},
    {"load_twice_once", 1, {"mov eax, d[x]", "mov eax, d[x]"}, {"mov eax, d[x]"}},
    {"load_through_itself_twice_stays", 1, {"mov eax, d[eax]", "mov eax, d[eax]"}, {}},
    {"load_into_two_is_move", 1, {"mov eax, d[x]", "mov edx, d[x]"}, {"mov eax, d[x]", "mov edx, eax"}},
    {"byte_load_into_two_is_move", 1, {"mov al, b[x]", "mov dl, b[x]"}, {"mov al, b[x]", "mov dl, al"}},
    {"movzx_into_two_is_move", 1, {"movzx eax, b[x]", "movzx edx, b[x]"}, {"movzx eax, b[x]", "mov edx, eax"}},
    {"loads_of_two_sizes_stay", 1, {"movzx eax, b[x]", "movzx edx, w[x]"}, {}},
    {"store_then_compare_uses_register", 1, {"mov d[x], eax", "cmp d[x], 5"}, {"mov d[x], eax", "cmp eax, 5"}},
    {"store_then_compare_elsewhere_stays", 1, {"mov d[x], eax", "cmp d[y], 5"}, {}},
    {"shl_add_is_lea", 1, {"shl eax, 2", "add eax, 12"}, {"lea eax, [eax*4+12]"}},
    {"shl_sub_is_lea", 1, {"shl eax, 3", "sub eax, 8"}, {"lea eax, [eax*8-8]"}},
    {"shl_by_four_add_stays", 1, {"shl eax, 4", "add eax, 12"}, {}},
    {"shl_add_before_jz_stays", 1, {"shl eax, 2", "add eax, 12", "jz @L1", "L1:"}, {}},
    {"adds_fold", 1, {"add esp, 4", "add esp, 8"}, {"add esp, 12"}},
    {"subs_fold", 1, {"sub eax, 1", "sub eax, 2", "push eax"}, {"sub eax, 3", "push eax"}},
    {"adds_before_jc_stay", 1, {"add eax, 4", "add eax, 8", "jc @L1", "L1:"}, {}},
    {"byte_adds_stay", 1, {"add al, 100", "add al, 100"}, {}},
    {"jump_to_next_goes", 1, {"jmp @L5", "L5:"}, {"L5:"}},
    {"jump_elsewhere_stays", 1, {"jmp @L5", "L6:", "L5:"}, {}},
    {"dec_test_jnz_drops_test", 1, {"dec eax", "test eax, eax", "jnz @L1", "L1:"}, {"dec eax", "jnz @L1", "L1:"}},
    {"test_other_operand_stays", 1, {"dec eax", "test eax, 1", "jnz @L1", "L1:"}, {}},
    {"dec_test_jnz_over_jump_drops_test", 1,
     {"dec eax", "test eax, eax", "jnz @L1", "inc d[t]", "jmp @L2", "L1:", "sub d[t], 2", "L2:", "cmp ecx, 1"},
     {"dec eax", "jnz @L1", "inc d[t]", "jmp @L2", "L1:", "sub d[t], 2", "L2:", "cmp ecx, 1"}},
    {"test_whose_carry_is_read_after_jump_stays", 1,
     {"dec eax", "test eax, eax", "jnz @L1", "jmp @L2", "L1:", "L2:", "jc @L3", "L3:"}, {}},
    {"and_cmp_zero_jz_drops_compare", 1, {"and eax, 1", "cmp eax, 0", "jz @L1", "L1:"}, {"and eax, 1", "jz @L1", "L1:"}},
    {"and_then_test_of_low_byte_goes", 1, {"and eax, 1", "test al, al", "jl @L1", "L1:"}, {"and eax, 1", "jl @L1", "L1:"}},
    {"and_128_then_test_of_low_byte_stays", 1, {"and eax, 128", "test al, al", "jl @L1", "L1:"}, {}},
    {"and_then_test_of_other_byte_stays", 1, {"and eax, 1", "test dl, dl", "jl @L1", "L1:"}, {}},
    {"test_after_shift_by_cl_stays", 1, {"shl eax, cl", "test eax, eax", "jz @L1", "L1:"}, {}},
    {"test_whose_carry_is_read_stays", 1,
     {"sub eax, edx", "test eax, eax", "jz @L1", "jl @L2", "L1:", "L2:"}, {}},
    {"test_whose_carry_is_read_at_target_stays", 1,
     {"sub eax, edx", "test eax, eax", "jz @L1", "push eax", "L1:", "jl @L2", "L2:"}, {}},
    {"load_add_store_is_add", 1, {"mov eax, d[x]", "add eax, 1", "mov d[x], eax"}, {"add d[x], 1"}},
    {"byte_load_or_store_is_or", 1, {"mov al, b[x]", "or al, 4", "mov b[x], al"}, {"or b[x], 4"}},
    {"load_inc_store_is_inc", 1, {"mov eax, d[ebp-4]", "inc eax", "mov d[ebp-4], eax"}, {"inc d[ebp-4]"}},
    {"load_add_store_then_read_stays", 1, {"mov eax, d[x]", "add eax, 1", "mov d[x], eax", "push eax"}, {}},
    {"load_add_store_read_after_jump_stays", 1,
     {"mov eax, d[x]", "add eax, 1", "mov d[x], eax", "jmp @L1", "L2:", "L1:", "push eax"}, {}},
    {"load_add_store_overwritten_goes", 1,
     {"mov eax, d[x]", "add eax, 1", "mov d[x], eax", "mov eax, d[y]"}, {"add d[x], 1", "mov eax, d[y]"}},
    // A call reads the register parameters the generator loads right before
    // it, and esi when esi carries Self or a with record (the default here).
    {"load_add_store_before_call_goes", 1, {"mov eax, d[x]", "add eax, 1", "mov d[x], eax", "call @F"},
     {"add d[x], 1", "call @F"}},
    {"esi_value_before_call_stays", 1, {"mov esi, d[x]", "add esi, 1", "mov d[x], esi", "call @F"}, {}},
    {"address_through_register_stays", 1, {"mov eax, d[eax+4]", "add eax, 1", "mov d[eax+4], eax"}, {}},
    {"mov_zero_before_shift_is_xor", 1, {"mov eax, 0", "shl edx, 2", "jl @L1", "L1:"},
     {"xor eax, eax", "shl edx, 2", "jl @L1", "L1:"}},
    {"mov_zero_before_shift_by_cl_stays", 1, {"mov eax, 0", "shl edx, cl", "jl @L1", "L1:"}, {}},
    {"mov_zero_before_rotate_stays", 1, {"mov eax, 0", "rol edx, 2", "jl @L1", "L1:"}, {}},
    {"mov_zero_before_inc_then_cmp_is_xor", 1, {"mov eax, 0", "inc edx", "cmp edx, 3", "jl @L1", "L1:"},
     {"xor eax, eax", "inc edx", "cmp edx, 3", "jl @L1", "L1:"}},
    {"mov_zero_before_inc_then_jc_stays", 1, {"mov eax, 0", "inc edx", "jc @L1", "L1:"}, {}},
    {"add_then_copy_back_in_place", 1, {"add eax, esi", "mov esi, eax", "push esi"}, {"add esi, eax", "push esi"}},
    {"imul_then_copy_back_in_place", 1, {"imul eax, ecx", "mov ecx, eax"}, {"imul ecx, eax"}},
    {"add_then_copy_back_read_later_stays", 1, {"add eax, esi", "mov esi, eax", "push eax"}, {}},
    {"sub_then_copy_back_stays", 1, {"sub eax, esi", "mov esi, eax"}, {}},
    {"byte_add_then_copy_back_stays", 1, {"add al, dl", "mov dl, al"}, {}},
    {"pop_into_copy", 1, {"mov edx, eax", "pop eax", "add eax, edx", "push eax"}, {"pop edx", "add eax, edx", "push eax"}},
    {"pop_into_copy_read_later_stays", 1, {"mov edx, eax", "pop eax", "add eax, edx", "push edx"}, {}},
    {"pop_into_copy_sub_stays", 1, {"mov edx, eax", "pop eax", "sub eax, edx"}, {}},
    {"sign_of_eax_is_cdq", 1, {"mov edx, eax", "sar edx, 31", "idiv ecx"}, {"cdq", "idiv ecx"}},
    {"sign_before_flag_reader_stays", 1, {"mov edx, eax", "sar edx, 31", "js @L1", "L1:"}, {}},
    {"sign_of_other_register_stays", 1, {"mov edx, ecx", "sar edx, 31", "idiv ecx"}, {}},
    {"inline_mov_zero_stays", 1, {"!mov eax, 0", "push eax"}, {}},
    {"inline_lea_stays", 1, {"!lea eax, [ebx]"}, {}},
    {"inline_in_window_stays", 1, {"mov eax, d[x]", "!mov edx, d[x]"}, {}},
    {"level_zero_changes_nothing", 0, {"mov eax, 0", "lea eax, [ebx]", "jmp @L1", "L1:"}, {}},
};
// Many pairs above turn on the flags. mov leaves them alone but xor sets them, so a jump that
// still needs the earlier compare blocks the change. shl by 0 sets no flags and may go before jz,
// while add of 0 does set them and must stay. After and eax, 1 the byte al has its sign bit clear,
// as eax has, so the test of al adds nothing; after and eax, 128 the value 128 is negative as a
// byte but positive in eax, so jl would decide differently.
INSTANTIATE_TEST_SUITE_P(Peephole, LoptTest, ::testing::ValuesIn(kPeephole),
                         CaseName);

// Level 3: register contents.
const Case kTracking[] = {
    {"reload_becomes_move", 3, {"mov eax, d[x]", "mov edx, d[y]", "mov ecx, d[x]"},
     {"mov eax, d[x]", "mov edx, d[y]", "mov ecx, eax"}, Track},
    {"reload_into_holder_goes", 3, {"mov eax, d[x]", "mov edx, 1", "mov eax, d[x]"}, {"mov eax, d[x]", "mov edx, 1"}, Track},
    {"stored_register_holds_value", 3, {"mov d[x], edx", "mov eax, 1", "mov ecx, d[x]"},
     {"mov d[x], edx", "mov eax, 1", "mov ecx, edx"}, Track},
    {"frame_store_keeps_global", 3, {"mov eax, d[x]", "mov d[ebp-4], ecx", "mov ecx, d[x]"},
     {"mov eax, d[x]", "mov d[ebp-4], ecx", "mov ecx, eax"}, Track},
    {"store_to_location_forgets", 3, {"mov eax, d[x]", "add d[x], 1", "mov ecx, d[x]"}, {}, Track},
    {"register_from_immediate_forgets", 3, {"mov eax, d[x]", "mov eax, 5", "mov ecx, d[x]"}, {}, Track},
    {"register_from_register_forgets", 3, {"mov eax, d[x]", "mov eax, edx", "mov ecx, d[x]"}, {}, Track},
    {"string_instruction_forgets", 3, {"mov eax, d[ebp-4]", "movsd", "mov ecx, d[ebp-4]"}, {}, Track},
    {"call_forgets", 3, {"mov eax, d[x]", "call @F", "mov ecx, d[x]"}, {}, Track},
    {"store_through_pointer_forgets", 3, {"mov eax, d[x]", "mov d[edx], ecx", "mov ecx, d[x]"}, {}, Track},
    {"store_to_other_global_keeps", 3, {"mov eax, d[x]", "mov d[y+edx*4], ecx", "mov ecx, d[x]"},
     {"mov eax, d[x]", "mov d[y+edx*4], ecx", "mov ecx, eax"}, Track},
    {"indexed_store_to_same_global_forgets", 3, {"mov eax, d[x+4]", "mov d[x+edx*4], ecx", "mov ecx, d[x+4]"}, {}, Track},
    {"overlapping_global_store_forgets", 3, {"mov eax, d[x+4]", "mov w[x+6], cx", "mov ecx, d[x+4]"}, {}, Track},
    {"indexed_frame_store_forgets", 3, {"mov eax, d[ebp-8]", "mov d[ebp+edx*4-40], ecx", "mov ecx, d[ebp-8]"}, {}, Track},
    {"overlapping_frame_store_forgets", 3, {"mov eax, d[ebp-8]", "mov b[ebp-6], cl", "mov ecx, d[ebp-8]"}, {}, Track},
    {"label_forgets", 3, {"mov eax, d[x]", "L1:", "mov ecx, d[x]"}, {}, Track},
    {"indexed_location_not_tracked", 3, {"mov eax, d[x+edx*4]", "push eax", "mov ecx, d[x+edx*4]"}, {}, Track},
    {"changed_index_not_tracked", 3, {"mov eax, d[x+edx*4]", "inc edx", "mov ecx, d[x+edx*4]"}, {}, Track},
    {"other_size_not_replaced", 3, {"mov eax, d[x]", "push eax", "movzx ecx, b[x]"}, {}, Track},
    {"level_two_does_not_track", 2, {"mov eax, d[x]", "push edx", "mov ecx, d[x]"}, {}},
    // A register stored elsewhere still holds what it held.
    {"register_stored_elsewhere_keeps_value", 3, {"mov eax, d[x]", "mov d[y+edx*4], eax", "mov ecx, d[x]"},
     {"mov eax, d[x]", "mov d[y+edx*4], eax", "mov ecx, eax"}, Track},
    {"new_ebp_keeps_globals", 3, {"mov eax, d[x]", "mov ebp, 11", "mov ecx, d[x]"},
     {"mov eax, d[x]", "mov ebp, 11", "mov ecx, eax"}, Track},
    {"new_ebp_forgets_frame_slots", 3, {"mov eax, d[ebp-8]", "pop ebp", "mov ecx, d[ebp-8]"}, {}, Track},
    {"register_stored_into_same_name_forgets", 3, {"mov eax, d[x]", "mov d[x+edx*4], eax", "mov ecx, d[x]"}, {},
     Track},
    // From level 4 the tracker runs again after the loop passes, and a label
    // that nothing names is passed over.
    {"label_only_fallen_into_keeps_value", 4, {"mov d[j], edi", "L5:", "mov eax, d[j]", "push eax"},
     {"mov d[j], edi", "L5:", "push edi"}},
    {"label_jumped_to_forgets", 4, {"jz @L5", "mov d[j], edi", "L5:", "mov eax, d[j]", "push eax"}, {}},
    {"label_named_by_inline_code_forgets", 4, {"mov d[j], edi", "L5:", "mov eax, d[j]", "push eax", "!jmp @L5"}, {}},
    {"label_fallen_into_at_level_three_forgets", 3, {"mov d[j], edi", "L5:", "mov eax, d[j]", "push eax"}, {}},
};
// Whether a store spoils a remembered value depends on the bytes it may touch. d[x+4] covers bytes
// 4 to 7, so w[x+6] overlaps it; d[ebp-8] reaches up to ebp-5, so b[ebp-6] lies inside. An index
// can reach any offset of the same name, which is why d[x+edx*4] forgets x but d[y+edx*4] does
// not. A new ebp makes [ebp-8] a different place and leaves globals as they were.
INSTANTIATE_TEST_SUITE_P(Tracking, LoptTest, ::testing::ValuesIn(kTracking),
                         CaseName);

// Runs copy propagation alone, so that the rows do not also show what the tracker would make of
// the result.
void Copies() { PropagateCopies(); }

// Level 3: a register copied into another read in its place.
const Case kCopies[] = {
    {"copy_into_address_goes", 3, {"mov eax, ebx", "mov edx, d[x]", "mov eax, d[y+eax*4]", "push eax"},
     {"mov edx, d[x]", "mov eax, d[y+ebx*4]", "push eax"}, Copies},
    {"copy_into_compare_goes", 3, {"mov eax, ebx", "cmp eax, 5", "jl @L1", "L1:"}, {"cmp ebx, 5", "jl @L1", "L1:"},
     Copies},
    {"copy_read_twice_goes", 3, {"mov eax, edi", "mov edx, eax", "mov eax, d[p+eax*4-4]", "inc edx"},
     {"mov edx, edi", "mov eax, d[p+edi*4-4]", "inc edx"}, Copies},
    {"copy_read_then_source_changed_stays", 3, {"mov eax, edi", "push eax", "inc edi", "mov eax, d[p+eax*4]"}, {},
     Copies},
    {"copy_source_changed_stays", 3, {"mov eax, ebx", "inc ebx", "mov eax, d[y+eax*4]"}, {}, Copies},
    {"copy_read_again_in_run_goes", 3, {"mov eax, ebx", "push eax", "push eax"}, {"push ebx", "push ebx"}, Copies},
    {"copy_read_again_past_label_stays", 3, {"mov eax, ebx", "push eax", "L1:", "push eax"}, {}, Copies},
    {"copy_updated_in_place_stays", 3, {"mov eax, ebx", "add eax, 5", "push eax"}, {}, Copies},
    {"copy_across_label_stays", 3, {"mov eax, ebx", "L1:", "push eax"}, {}, Copies},
    {"copy_read_implicitly_stays", 3, {"mov eax, ebx", "cdq", "push edx"}, {}, Copies},
    {"copy_read_as_byte_stays", 3, {"mov eax, ebx", "mov b[x], al"}, {}, Copies},
    {"copy_exchanged_stays", 3, {"mov eax, ebx", "xchg ecx, eax"}, {}, Copies},
    {"inline_copy_stays", 3, {"!mov eax, ebx", "push eax"}, {}, Copies},
    {"copy_worked_on_and_back_coalesces", 3, {"mov eax, edi", "mov b[c+eax-2], 1", "add eax, esi", "mov edi, eax", "push edi"},
     {"mov b[c+edi-2], 1", "add edi, esi", "push edi"}, Copies},
    {"copy_worked_on_read_after_stays", 3, {"mov eax, edi", "add eax, esi", "mov edi, eax", "mov d[x], eax"}, {}, Copies},
    {"copy_worked_on_with_source_stays", 3, {"mov eax, edi", "add eax, edi", "mov edi, eax"}, {}, Copies},
    {"copy_worked_on_implicitly_stays", 3, {"mov eax, edi", "cdq", "mov edi, eax"}, {}, Copies},
    {"copy_worked_on_as_byte_stays", 3, {"mov eax, edi", "mov b[x], al", "mov edi, eax"}, {}, Copies},
    {"copy_worked_on_across_label_stays", 3, {"mov eax, edi", "add eax, 1", "L1:", "mov edi, eax"}, {}, Copies},
};
// Dropping a copy needs every later read of it to be known. In the accepted rows the copy is
// overwritten, or the list ends, with no label in between. A label ends that knowledge, since
// another way may join there. Reads that are not written as an operand, as in cdq, and byte reads
// through al cannot be renamed. When the copy is worked on and moved back, both registers become
// one: edi takes the add directly, provided that eax is not read afterwards.
INSTANTIATE_TEST_SUITE_P(Copies, LoptTest, ::testing::ValuesIn(kCopies), CaseName);

// No jump back: the loop pass below leaves it alone.
const std::vector<std::string> kLeafLoop = {
    "mov d[ebp-4], 1", "L1:", "mov eax, d[ebp-4]", "add d[x], eax", "inc d[ebp-4]", "cmp d[ebp-4], 10", "jl @L2", "L2:"};

// The list is taken by value, so the shared constants stay as they are and calls can be nested to
// append several entries. The addition comes after the loop, which tests what later code forbids.
std::vector<std::string> With(std::vector<std::string> lines, const std::string& extra) {
  lines.push_back(extra);
  return lines;
}

// Level 4: frame variables in registers the list leaves free.
const Case kVariables[] = {
    {"leaf_counter_in_edi", 4, kLeafLoop,
     {"mov edi, 1", "L1:", "mov eax, edi", "add d[x], eax", "inc edi", "cmp edi, 10", "jl @L2", "L2:"}, Track},
    {"edi_taken_gives_esi", 4, With(kLeafLoop, "mov edi, 3"),
     {"mov esi, 1", "L1:", "mov eax, esi", "add d[x], eax", "inc esi", "cmp esi, 10", "jl @L2", "L2:", "mov edi, 3"},
     Track},
    {"address_taken_stays", 4, With(kLeafLoop, "lea eax, [ebp-4]"), {}, Track},
    {"address_pushed_stays", 4, With(kLeafLoop, "push a[ebp-4]"), {}, Track},
    {"call_stays", 4, With(kLeafLoop, "call @F"), {}, Track},
    {"static_link_stays", 4, With(kLeafLoop, "push ebp"), {}, Track},
    {"indexed_frame_access_stays", 4, With(kLeafLoop, "mov d[ebp+eax*4-40], 0"), {}, Track},
    {"inline_entry_stays", 4, With(kLeafLoop, "!nop"), {}, Track},
    {"fpu_use_stays", 4, With(kLeafLoop, "fild d[ebp-4]"), {}, Track},
    {"overlapping_byte_use_stays", 4, With(kLeafLoop, "mov b[ebp-3], 1"), {}, Track},
};
// All the refused rows add one entry to the same loop, after its end. That is enough, because a
// frame variable gets its register for the whole routine: one use that needs the address, or reads
// another part of the slot, keeps it in memory everywhere. b[ebp-3] is such a part, the second
// byte of the dword at ebp-4.
INSTANTIATE_TEST_SUITE_P(Variables, LoptTest, ::testing::ValuesIn(kVariables),
                         CaseName);

// Inside the loop k is read, incremented and compared, while s is read once. The rows therefore
// expect k in a register and s still in memory, in the same loop.
const std::vector<std::string> kGlobalLoop = {
    "mov d[k], 1", "L1:", "mov eax, d[k]", "add eax, d[s]", "inc d[k]", "cmp d[k], 10", "jl @L1"};

std::vector<std::string> InLoop(const std::string& extra) {
  std::vector<std::string> lines = kGlobalLoop;
  // Position 4 is just before inc d[k], so the extra entry comes after k was read and before it
  // changes. For an exit jump this means the register still holds the old count, and that is the
  // value to be stored.
  lines.insert(lines.begin() + 4, extra);
  return lines;
}

// A loop that uses all six work registers and updates d[t] once.
std::vector<std::string> BusyLoop(const std::string& extra) {
  // Each of the six registers is written inside the loop, so none can carry t across iterations
  // and only ebp is left. t is updated by a single inc, which is enough to make it worth a
  // register.
  std::vector<std::string> lines = {"mov d[t], 0",  "L1:",          "mov eax, 1", "mov ebx, eax", "mov ecx, eax",
                                    "mov edx, eax", "mov esi, eax", "mov edi, eax", "inc d[t]",   "cmp eax, 10",
                                    "jl @L1"};
  // Position 8 is just before inc d[t]. The empty string stands for no extra entry and must be
  // skipped, because BuildList looks at the first character of every line.
  if (!extra.empty()) lines.insert(lines.begin() + 8, extra);
  return lines;
}

// Level 4: locations used in a loop kept in a free register inside it.
const Case kLoops[] = {
    {"loop_counter_in_register", 4, kGlobalLoop,
     {"mov d[k], 1", "mov edi, d[k]", "L1:", "mov eax, edi", "add eax, d[s]", "inc edi", "cmp edi, 10", "jl @L1",
      "mov d[k], edi"}, Track},
    {"register_read_after_loop_skipped", 4, With(kGlobalLoop, "push edi"),
     {"mov d[k], 1", "mov esi, d[k]", "L1:", "mov eax, esi", "add eax, d[s]", "inc esi", "cmp esi, 10", "jl @L1",
      "mov d[k], esi", "push edi"}, Track},
    {"exit_jump_stores_first", 4, InLoop("jz @L9"),
     {"mov d[k], 1", "mov edi, d[k]", "L1:", "mov eax, edi", "add eax, d[s]", "mov d[k], edi", "jz @L9", "inc edi",
      "cmp edi, 10", "jl @L1", "mov d[k], edi"}, Track},
    // An unconditional jump back: the loop is left only through its exits.
    {"unconditional_back_jump_stores_at_exits", 4,
     {"mov d[k], 1", "L1:", "inc d[k]", "cmp d[k], 10", "jz @L9", "jmp @L1", "L9:"},
     {"mov d[k], 1", "mov edi, d[k]", "L1:", "inc edi", "mov d[k], edi", "cmp edi, 10", "jz @L9", "jmp @L1", "L9:"},
     Track},
    {"pointer_access_stays", 4, InLoop("mov d[edx], 0"), {}, Track},
    {"call_in_loop_stays", 4, InLoop("call @F"), {}, Track},
    {"indexed_same_name_stays", 4, InLoop("mov d[k+edx*4], 0"), {}, Track},
    {"entered_from_outside_stays", 4, {"jz @L2", "mov d[k], 1", "L1:", "inc d[k]", "L2:", "cmp d[k], 10", "jl @L1"}, {}, Track},
    {"level_three_keeps_memory", 3, kGlobalLoop, {}, Track},
    // A location used once is kept in a register only when that use updates it.
    {"single_update_in_register", 4, {"push eax", "L1:", "inc d[c]", "cmp eax, 10", "jl @L1", "L9:"},
     {"push eax", "mov edi, d[c]", "L1:", "inc edi", "cmp eax, 10", "jl @L1", "mov d[c], edi", "L9:"}, Track},
    {"single_read_stays", 4, {"push eax", "L1:", "add eax, d[c]", "cmp eax, 10", "jl @L1", "L9:"}, {}, Track},
    // A while loop: entered by a jump to its test; the load goes before it.
    {"loop_entered_by_jump_to_test", 4, {"mov d[k], 0", "jmp @L2", "L1:", "inc d[k]", "L2:", "cmp d[k], 10", "jl @L1"},
     {"mov d[k], 0", "mov edi, d[k]", "jmp @L2", "L1:", "inc edi", "L2:", "cmp edi, 10", "jl @L1", "mov d[k], edi"},
     Track},
    {"test_also_entered_from_elsewhere_stays", 4,
     {"jz @L2", "mov d[k], 0", "jmp @L2", "L1:", "inc d[k]", "L2:", "cmp d[k], 10", "jl @L1"}, {}, Track},
    // A list walk through a parameter: reads through a pointer reach no frame
    // slot while no entry of the routine points into the frame.
    {"pointer_walk_keeps_frame_slot", 4,
     {"jmp @L2", "L1:", "mov eax, d[ebp+8]", "mov eax, d[eax+4]", "mov d[ebp+8], eax", "L2:", "cmp d[ebp+8], 0",
      "jnz @L1"},
     {"mov edi, d[ebp+8]", "jmp @L2", "L1:", "mov eax, edi", "mov eax, d[eax+4]", "mov edi, eax", "L2:", "cmp edi, 0",
      "jnz @L1", "mov d[ebp+8], edi"}, Track},
    {"pointer_walk_with_frame_address_taken_stays", 4,
     {"lea edx, [ebp-8]", "jmp @L2", "L1:", "mov eax, d[ebp+8]", "mov eax, d[eax+4]", "mov d[ebp+8], eax", "L2:",
      "cmp d[ebp+8], 0", "jnz @L1"}, {}, Track},
    {"read_only_location_not_stored_back", 4,
     {"mov d[k], 1", "L1:", "mov eax, d[k]", "add eax, d[s]", "add eax, d[s]", "inc d[k]", "cmp d[k], 10", "jl @L1"},
     {"mov d[k], 1", "mov edi, d[k]", "mov esi, d[s]", "L1:", "mov eax, edi", "add eax, esi", "add eax, esi", "inc edi",
      "cmp edi, 10", "jl @L1", "mov d[k], edi"}, Track},
    // Every work register taken: a list that never names ebp lends it.
    {"ebp_lent_when_the_list_leaves_it", 4, BusyLoop(""),
     {"mov d[t], 0", "push ebp", "mov ebp, d[t]", "L1:", "mov eax, 1", "mov ebx, eax", "mov ecx, eax", "mov edx, eax", "mov esi, eax",
      "mov edi, eax", "inc ebp", "cmp eax, 10", "jl @L1", "mov d[t], ebp", "pop ebp"}, Track},
    {"ebp_of_a_frame_stays", 4, With(BusyLoop(""), "mov eax, d[ebp+8]"), {}, Track},
    {"ebp_with_second_way_out_stays", 4, BusyLoop("jz @L9"), {}, Track},
    {"ebp_with_stack_read_stays", 4, BusyLoop("mov eax, d[esp+4]"), {}, Track},
    // A qword store covers the upper half that two reads use.
    {"half_of_stored_qword_stays", 4,
     {"push eax", "L1:", "mov eax, d[c+4]", "add eax, d[c+4]", "fstp q[c]", "cmp eax, 10", "jl @L1"}, {}, Track},
    {"jump_before_top_leaving_stays", 4,
     {"mov d[k], 0", "jmp @L9", "L1:", "inc d[k]", "cmp d[k], 10", "jl @L1", "L9:"}, {}, Track},
};
// A location in a register must be loaded on the way in and, if the loop changes it, stored on
// every way out. The store is a mov, which leaves the flags alone, so it can stand between an
// instruction and the jump that reads its result. With an entry jump to the test, the load stands
// before that jump, or the first compare would read an unset register. Lending ebp adds a push and
// a pop: a second exit would miss the pop, and d[esp+4] would address another dword after the
// push.
INSTANTIATE_TEST_SUITE_P(Loops, LoptTest, ::testing::ValuesIn(kLoops), CaseName);

// Labels the rewrite makes are numbered from 101.
void KeepReals() {
  // The counter is set on every run, so that the names L101, L102 and so on in the expected lists
  // do not depend on which tests ran before. The rows use small label numbers themselves, so the
  // two ranges do not meet.
  Symb.LabelCount = 100;
  AnalyzeRegisterUsage();
}

// x := x + h, ten times.
std::vector<std::string> RealLoop(const std::string& extra, const std::string& more = "",
                                  const std::string& last = "") {
  // The additions go between the store of x and the counter step, so whatever they do happens
  // while x would be held on the FPU stack.
  std::vector<std::string> lines = {"mov ecx, 0", "L1:", "fld q[x]", "fadd q[h]", "fstp q[x]"};
  // Up to three entries can be added, in the order of the parameters. The sahf rows need all
  // three: the instruction, its jump and the target.
  for (const std::string& l : {extra, more, last})
    if (!l.empty()) lines.push_back(l);
  for (const char* l : {"inc ecx", "cmp ecx, 10", "jl @L1"}) lines.push_back(l);
  return lines;
}

// The store of st0 (at depth 1) into the double x kept in st1 below it.
const std::vector<std::string> kStoreX = {"fst q[x]", "fstp st1", "test d[x+4], 2145386496", "jnz @L101",
                                          "fld q[x]", "fstp st1", "L101:"};

// Lets an expected list mix literal lines with shared pieces such as kStoreX, which is the same
// sequence wherever one value is held just below the top of the stack.
std::vector<std::string> Join(std::initializer_list<std::vector<std::string>> parts) {
  std::vector<std::string> all;
  for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

// Used to fill the FPU stack: a load of x and seven loads of h occupy all eight registers, so
// there is no place left to keep x across the loop.
std::vector<std::string> Repeated(const std::string& line, int n) { return std::vector<std::string>(n, line); }

// Level 4: doubles a loop reads and writes kept on the FPU stack.
const Case kReals[] = {
    {"double_kept_in_st0", 4, RealLoop(""),
     Join({{"mov ecx, 0", "fld q[x]", "L1:", "fld st0", "fadd q[h]"}, kStoreX, {"inc ecx", "cmp ecx, 10", "jl @L1", "fstp st0"}}),
     KeepReals},
    {"operand_orders_kept", 4,
     {"mov ecx, 0", "L1:", "fld q[h]", "fsubr q[x]", "fdiv q[x]", "fstp q[x]", "fld q[h]", "fcomp q[x]", "fstsw ax",
      "inc ecx", "cmp ecx, 10", "jl @L1"},
     Join({{"mov ecx, 0", "fld q[x]", "L1:", "fld q[h]", "fsubr st0, st1", "fdiv st0, st1"}, kStoreX,
           {"fld q[h]", "fcomp st1", "fstsw ax", "inc ecx", "cmp ecx, 10", "jl @L1", "fstp st0"}}),
     KeepReals},
    // A while loop may run no iteration: x, read first, stays in memory.
    {"while_loop_reading_first_stays", 4,
     {"mov ecx, 0", "jmp @L2", "L1:", "fld q[x]", "fadd q[h]", "fstp q[x]", "L2:", "test ecx, ecx", "jz @L9",
      "fld q[x]", "fcomp q[h]", "fstsw ax", "sahf", "jb @L1", "L9:"}, {}, KeepReals},
    // A while loop that stores x before reading it: its register starts
    // before the entry jump, and is popped on both ways out; the
    // conditional jump out becomes a jump over the pop.
    {"while_loop_pops_at_exits", 4,
     {"mov ecx, 0", "jmp @L2", "L1:", "fld q[h]", "fstp q[x]", "fld q[x]", "fadd q[h]", "fstp q[x]", "L2:",
      "test ecx, ecx", "jz @L9", "inc ecx", "cmp ecx, 10", "jl @L1", "L9:"},
     Join({{"mov ecx, 0", "fldz", "jmp @L2", "L1:", "fld q[h]"}, kStoreX, {"fld st0", "fadd q[h]"},
           {"fst q[x]", "fstp st1", "test d[x+4], 2145386496", "jnz @L102", "fld q[x]", "fstp st1", "L102:"},
           {"L2:", "test ecx, ecx", "jnz @L103", "fstp st0", "jmp @L9", "L103:", "inc ecx", "cmp ecx, 10", "jl @L1",
            "fstp st0", "L9:"}}),
     KeepReals},
    // t is stored before every read: its register needs no load.
    {"stored_first_needs_no_load", 4,
     {"mov ecx, 0", "L1:", "fld q[h]", "fstp q[t]", "fld q[s]", "fadd q[t]", "fstp q[s]", "inc ecx", "cmp ecx, 10", "jl @L1"},
     {"mov ecx, 0", "fld q[s]", "fldz", "L1:", "fld q[h]", "fst q[t]", "fstp st1", "test d[t+4], 2145386496",
      "jnz @L101", "fld q[t]", "fstp st1", "L101:", "fld st1", "fadd st0, st1", "fst q[s]", "fstp st2",
      "test d[s+4], 2145386496", "jnz @L102", "fld q[s]", "fstp st2", "L102:", "inc ecx", "cmp ecx, 10", "jl @L1", "fstp st0",
      "fstp st0"},
     KeepReals},
    // The inner loop keeps y; the outer one then keeps r below it.
    {"nested_loops_keep_both", 4,
     {"mov ecx, 0", "L1:", "mov edx, 0", "L2:", "fld q[y]", "fmul q[h]", "fstp q[y]", "inc edx", "cmp edx, 5", "jl @L2",
      "fld q[r]", "fadd q[y]", "fstp q[r]", "inc ecx", "cmp ecx, 10", "jl @L1"},
     {"mov ecx, 0", "fld q[r]", "L1:", "mov edx, 0", "fld q[y]", "L2:", "fld st0", "fmul q[h]", "fst q[y]",
      "fstp st1", "test d[y+4], 2145386496", "jnz @L101", "fld q[y]", "fstp st1", "L101:", "inc edx", "cmp edx, 5", "jl @L2",
      "fstp st0", "fld st0", "fadd q[y]", "fst q[r]", "fstp st1", "test d[r+4], 2145386496", "jnz @L102", "fld q[r]",
      "fstp st1", "L102:", "inc ecx", "cmp ecx, 10", "jl @L1", "fstp st0"},
     KeepReals},
    {"single_stays", 4, {"mov ecx, 0", "L1:", "fld d[x]", "fadd d[h]", "fstp d[x]", "inc ecx", "cmp ecx, 10", "jl @L1"}, {},
     KeepReals},
    {"dword_half_stays", 4, RealLoop("mov eax, d[x+4]"), {}, KeepReals},
    {"real_loop_call_stays", 4, RealLoop("call @F"), {}, KeepReals},
    {"real_loop_pointer_store_stays", 4, RealLoop("mov d[edx], 0"), {}, KeepReals},
    // A pointer reaches no frame slot while no entry points into the frame.
    {"frame_double_kept_beside_pointer_read", 4,
     {"mov ecx, 0", "L1:", "fld q[ebp-8]", "fadd q[edx]", "fstp q[ebp-8]", "inc ecx", "cmp ecx, 10", "jl @L1"},
     {"mov ecx, 0", "fld q[ebp-8]", "L1:", "fld st0", "fadd q[edx]", "fst q[ebp-8]", "fstp st1",
      "test d[ebp-4], 2145386496", "jnz @L101", "fld q[ebp-8]", "fstp st1", "L101:", "inc ecx", "cmp ecx, 10",
      "jl @L1", "fstp st0"},
     KeepReals},
    {"real_loop_indexed_same_name_stays", 4, RealLoop("mov d[x+eax*4], 0"), {}, KeepReals},
    {"real_loop_inline_stays", 4, RealLoop("!nop"), {}, KeepReals},
    {"quadword_integer_load_stays", 4,
     {"mov ecx, 0", "L1:", "fld q[x]", "fadd q[h]", "fstp q[x]", "fild q[x]", "fistp q[y]", "inc ecx", "cmp ecx, 10", "jl @L1"}, {},
     KeepReals},
    // A quadword integer has up to 64 bits: stored, memory would differ.
    {"quadword_integer_stored_stays", 4,
     {"mov ecx, 0", "L1:", "fld q[x]", "fadd q[h]", "fstp q[x]", "fild q[i]", "fstp q[x]", "inc ecx", "cmp ecx, 10", "jl @L1"}, {},
     KeepReals},
    // The exponent test would change flags a later entry reads.
    {"flags_read_across_store_stay", 4,
     {"mov ecx, 0", "L1:", "fld q[x]", "fadd q[h]", "cmp eax, 1", "fstp q[x]", "setl al", "inc ecx", "cmp ecx, 10", "jl @L1"}, {},
     KeepReals},
    // sahf sets every flag but OF: past it only a reader of OF sees the test's.
    {"store_before_sahf_kept", 4, RealLoop("sahf", "jb @L2", "L2:"),
     Join({{"mov ecx, 0", "fld q[x]", "L1:", "fld st0", "fadd q[h]"}, kStoreX,
           {"sahf", "jb @L2", "L2:", "inc ecx", "cmp ecx, 10", "jl @L1", "fstp st0"}}),
     KeepReals},
    {"store_before_sahf_and_jo_stays", 4, RealLoop("sahf", "jo @L2", "L2:"), {}, KeepReals},
    {"eight_deep_leaves_no_room", 4,
     Join({{"mov ecx, 0", "L1:", "fld q[x]"}, Repeated("fld q[h]", 7), Repeated("faddp", 7),
           {"fstp q[x]", "inc ecx", "cmp ecx, 10", "jl @L1"}}),
     {}, KeepReals},
    {"real_loop_at_level_three_stays", 3, RealLoop(""), {}, KeepReals},
};
// The stack numbers shift with each load. In stored_first_needs_no_load s is loaded and fldz makes
// a place for t, so t is st0 and s is st1. After fld q[h] they are st1 and st2, and fstp st1
// writes the new value into t's place and pops. Then fld st1 copies s, t is st1 again for the add,
// and fstp st2 puts the sum into s's place. Two pops after the loop remove both, so the depth is
// the same as before it.
INSTANTIATE_TEST_SUITE_P(Reals, LoptTest, ::testing::ValuesIn(kReals), CaseName);

// A loop whose row offset (i * 25 * 64) is the same in every iteration.
std::vector<std::string> RowLoop(const std::string& extra) {
  // The shift gives i * 64 and the lea multiplies that by 5, so eax holds i * 320, which the store
  // scales by 4. The extra entry comes right after this run, where it can read the flags of the
  // shift or write i.
  std::vector<std::string> lines = {"mov d[k], 0", "L1:", "mov eax, d[i]", "shl eax, 6", "lea eax, [eax+eax*4]"};
  if (!extra.empty()) lines.push_back(extra);
  for (const char* l : {"mov d[y+eax*4], 0", "inc d[k]", "cmp d[k], 10", "jl @L1"}) lines.push_back(l);
  return lines;
}
// The expected list when the row offset has to be computed in the loop but the counter k can still
// move to edi. It must take its extra entry at the same place as RowLoop, since the rows pass the
// same text to both.
std::vector<std::string> RowLoopCounterOnly(const std::string& extra) {
  std::vector<std::string> lines = {"mov d[k], 0", "mov edi, d[k]", "L1:", "mov eax, d[i]", "shl eax, 6",
                                    "lea eax, [eax+eax*4]"};
  if (!extra.empty()) lines.push_back(extra);
  for (const char* l : {"mov d[y+eax*4], 0", "inc edi", "cmp edi, 10", "jl @L1", "mov d[k], edi"}) lines.push_back(l);
  return lines;
}

// Level 4: values the loop computes alike in every iteration, once before it.
const Case kInvariants[] = {
    {"row_offset_before_loop", 4, RowLoop(""),
     {"mov d[k], 0", "mov edi, d[k]", "mov ebx, d[i]", "shl ebx, 6", "lea ebx, [ebx+ebx*4]", "L1:", "mov eax, ebx",
      "mov d[y+eax*4], 0", "inc edi", "cmp edi, 10", "jl @L1", "mov d[k], edi"}, Track},
    {"row_of_written_name_stays", 4, RowLoop("mov d[i+ecx*4], 0"), RowLoopCounterOnly("mov d[i+ecx*4], 0"), Track},
    {"row_whose_flags_are_read_stays", 4, RowLoop("setz dl"), RowLoopCounterOnly("setz dl"), Track},
    {"row_of_register_written_stays", 4,
     {"mov d[k], 0", "L1:", "mov eax, ecx", "shl eax, 6", "mov d[y+eax*4], 0", "inc ecx", "inc d[k]", "cmp d[k], 10",
      "jl @L1"},
     {"mov d[k], 0", "mov edi, d[k]", "L1:", "mov eax, ecx", "shl eax, 6", "mov d[y+eax*4], 0", "inc ecx", "inc edi",
      "cmp edi, 10", "jl @L1", "mov d[k], edi"}, Track},
    {"row_in_loop_with_pointer_stays", 4, RowLoop("mov d[edx], 0"), {}, Track},
    {"row_at_level_three_stays", 3, RowLoop(""), {}, Track},
};
// A run moves out only if nothing in the loop can change its source. A store to d[i+ecx*4] may hit
// i itself, so the offset is computed each time, while k is another name and still gets its
// register. A store through edx could reach both i and k, so there the whole list is unchanged. In
// the accepted row edi is already taken by k, and the offset goes to ebx.
INSTANTIATE_TEST_SUITE_P(Invariants, LoptTest, ::testing::ValuesIn(kInvariants), CaseName);

// Level 4: a step over which a jump on the carry (or on zero after a
// compare with 0) skips becomes an add or subtract of the carry.
std::vector<std::string> Skip(const std::string& cmp, const std::string& jump, const std::string& step) {
  // The step is the only entry between the jump and its target. The push after the label reads esi
  // but no flags, so the rewrite may leave different flags behind; rows that test for a reader of
  // flags write out their own list.
  return {cmp, jump + " @L2", step, "L2:", "push esi"};
}
const Case kBranchless[] = {
    {"inc_unless_nonzero_adds_carry", 4, Skip("cmp b[c], 0", "jnz", "inc esi"),
     {"cmp b[c], 1", "adc esi, 0", "L2:", "push esi"}},
    {"inc_unless_zero_subtracts_borrow", 4, Skip("cmp eax, 0", "jz", "inc esi"),
     {"cmp eax, 1", "sbb esi, -1", "L2:", "push esi"}},
    {"test_of_register_compares_with_one", 4, Skip("test eax, eax", "jnz", "inc esi"),
     {"cmp eax, 1", "adc esi, 0", "L2:", "push esi"}},
    {"dec_in_memory_unless_zero", 4, Skip("cmp eax, 0", "jz", "dec d[n]"),
     {"cmp eax, 1", "adc d[n], -1", "L2:", "push esi"}},
    {"inc_unless_not_below", 4, Skip("cmp eax, edx", "jae", "inc esi"), {"cmp eax, edx", "adc esi, 0", "L2:", "push esi"}},
    {"dec_unless_below", 4, Skip("cmp eax, edx", "jb", "dec esi"), {"cmp eax, edx", "adc esi, -1", "L2:", "push esi"}},
    {"unused_label_before_step_passed", 4, {"cmp b[c], 0", "jnz @L2", "L3:", "inc esi", "L2:", "push esi"},
     {"cmp b[c], 1", "L3:", "adc esi, 0", "L2:", "push esi"}},
    {"signed_jump_stays", 4, Skip("cmp eax, edx", "jl", "inc esi"), {}},
    {"zero_jump_after_other_compare_stays", 4, Skip("cmp eax, edx", "jz", "inc esi"), {}},
    {"carry_jump_after_test_stays", 4, Skip("test eax, eax", "jae", "inc esi"), {}},
    {"flags_read_after_stays", 4, {"test eax, eax", "jnz @L2", "inc esi", "L2:", "setz dl", "push edx"}, {}},
    {"targeted_label_before_step_stays", 4, {"jmp @L3", "cmp b[c], 0", "jnz @L2", "L3:", "inc esi", "L2:", "push esi"},
     {}},
    {"jump_past_the_step_stays", 4, {"test eax, eax", "jnz @L2", "inc esi", "push esi", "L2:", "push esi"}, {}},
    {"level_three_keeps_branch", 3, Skip("cmp b[c], 0", "jnz", "inc esi"), {}},
};
// A compare with 1 sets the carry exactly when the unsigned value is 0. So inc when zero is adc
// esi, 0. For inc when nonzero, sbb esi, -1 adds 1 and takes off the carry: a value of 0 leaves
// esi as it was, a value of 5 adds 1. In the same way adc with -1 subtracts 1 unless the carry is
// set. The label stays in the list although its jump is gone, and signed jumps are refused because
// they do not read the carry.
INSTANTIATE_TEST_SUITE_P(Branchless, LoptTest, ::testing::ValuesIn(kBranchless), CaseName);

// A loop whose counter edi is copied into edx and scaled by 320 for a
// column walk, with j's value (loaded into ecx) added in the address.
std::vector<std::string> ColumnLoop(const std::string& step, const std::string& extra) {
  // The counter is stepped at the top, before it is copied, so the address uses the new value. edx
  // becomes edi * 64 and then edi * 320, and with j the load reads at b + edi * 320 + j * 4 - 4.
  std::vector<std::string> lines = {"mov edi, 0", "L1:", step, "mov edx, edi", "shl edx, 6", "lea edx, [edx+edx*4]",
                                    "mov ecx, d[j]", "mov eax, d[b+edx+ecx*4-4]", "add esi, eax"};
  if (!extra.empty()) lines.push_back(extra);
  for (const char* l : {"cmp edi, 10", "jl @L1"}) lines.push_back(l);
  return lines;
}
// The same loop with edi * 320 + j * 4 in ebx, advanced with edi.
std::vector<std::string> ColumnInduction(const std::string& step, const std::string& advance,
                                         const std::string& extra) {
  // ebx is set up from the counter as it is before the loop, and the advance follows the step
  // directly. With edi at 0, ebx starts as j * 4; after inc edi and the advance it is 320 + j * 4,
  // which is what the old run computed for edi = 1. The load of j moves out of the loop together
  // with the run, as its value is now part of ebx.
  std::vector<std::string> lines = {"mov edi, 0", "mov ebx, edi", "shl ebx, 6", "lea ebx, [ebx+ebx*4]",
                                    "mov ecx, d[j]", "lea ebx, [ebx+ecx*4]", "L1:", step, advance,
                                    "mov eax, d[b+ebx-4]", "add esi, eax"};
  if (!extra.empty()) lines.push_back(extra);
  for (const char* l : {"cmp edi, 10", "jl @L1"}) lines.push_back(l);
  return lines;
}

// Level 4: multiples of a loop counter kept in a register that advances with it.
const Case kStrength[] = {
    {"column_walk_in_induction_register", 4, ColumnLoop("inc edi", ""),
     ColumnInduction("inc edi", "lea ebx, [ebx+320]", ""), Track},
    {"downward_counter_steps_back", 4, ColumnLoop("dec edi", ""),
     ColumnInduction("dec edi", "lea ebx, [ebx-320]", ""), Track},
    {"counter_step_of_three", 4, ColumnLoop("add edi, 3", ""),
     ColumnInduction("add edi, 3", "lea ebx, [ebx+960]", ""), Track},
    // Every register is used, but ecx is needed only for the folded j.
    {"folded_register_becomes_induction", 4, ColumnLoop("inc edi", "add ebx, eax"),
     {"mov edi, 0", "mov ecx, edi", "shl ecx, 6", "lea ecx, [ecx+ecx*4]", "mov edx, d[j]", "lea ecx, [ecx+edx*4]",
      "L1:", "inc edi", "lea ecx, [ecx+320]", "mov eax, d[b+ecx-4]", "add esi, eax", "add ebx, eax",
      "cmp edi, 10", "jl @L1"}, Track},
    // j may be written in the loop: its register stays in the address.
    {"written_location_not_folded", 4, ColumnLoop("inc edi", "mov d[j+eax*4], 0"),
     {"mov edi, 0", "mov ebx, edi", "shl ebx, 6", "lea ebx, [ebx+ebx*4]", "L1:", "inc edi", "lea ebx, [ebx+320]",
      "mov ecx, d[j]", "mov eax, d[b+ebx+ecx*4-4]", "add esi, eax", "mov d[j+eax*4], 0", "cmp edi, 10",
      "jl @L1"}, Track},
    {"counter_also_written_otherwise_stays", 4, ColumnLoop("inc edi", "add edi, eax"), {}, Track},
    {"counter_written_in_run_stays", 4,
     {"mov edi, 0", "L1:", "mov edx, edi", "shl edx, 6", "lea edx, [edx+edx*4]", "inc edi", "mov eax, d[b+edx-4]",
      "add esi, eax", "cmp edi, 10", "jl @L1"}, {}, Track},
    {"flags_of_step_read_stays", 4,
     {"mov edi, 0", "L1:", "inc edi", "mov edx, edi", "shl edx, 6", "setz bl", "lea edx, [edx+edx*4]",
      "mov ecx, d[j]", "mov eax, d[b+edx+ecx*4-4]", "add esi, eax", "cmp edi, 10", "jl @L1"}, {}, Track},
    {"no_register_free_stays", 4, ColumnLoop("inc edi", "add ebx, ecx"), {}, Track},
    {"multiple_read_after_loop_stays", 4, With(ColumnLoop("inc edi", ""), "push edx"), {}, Track},
    {"multiple_read_as_value_stays", 4, ColumnLoop("inc edi", "add esi, edx"), {}, Track},
    {"multiple_in_loop_with_call_stays", 4, ColumnLoop("inc edi", "call @F"), {}, Track},
    {"multiple_at_level_three_stays", 3, ColumnLoop("inc edi", ""), {}, Track},
    // The high half of a 32-bit product replaces edx: the old edx is dead.
    {"multiple_dead_at_product_after_loop", 4, With(With(ColumnLoop("inc edi", ""), "imul d[z]"), "push edx"),
     With(With(ColumnInduction("inc edi", "lea ebx, [ebx+320]", ""), "imul d[z]"), "push edx"), Track},
    // A copy plus a constant, or times the scale, needs no register: the
    // address names the counter itself.
    {"copy_plus_one_in_displacement", 4,
     {"mov esi, 0", "L1:", "dec edi", "mov edx, edi", "inc edx", "mov eax, d[p+edx*4-4]", "add esi, eax", "cmp edi, 1", "jg @L1"},
     {"mov esi, 0", "L1:", "dec edi", "mov eax, d[p+edi*4]", "add esi, eax", "cmp edi, 1", "jg @L1"}, Track},
    {"copy_read_before_steps_and_in_displacement", 4,
     {"mov esi, 0", "L1:", "dec edi", "mov edx, edi", "mov eax, d[p+edx*4-4]", "sub edx, 2", "add eax, d[p+edx*4]", "push eax",
      "cmp edi, 1", "jg @L1"},
     {"mov esi, 0", "L1:", "dec edi", "mov eax, d[p+edi*4-4]", "add eax, d[p+edi*4-8]", "push eax", "cmp edi, 1", "jg @L1"}, Track},
    {"copy_shifted_in_scale", 4,
     {"mov esi, 0", "L1:", "dec edi", "mov edx, edi", "shl edx, 2", "mov eax, d[p+edx]", "add esi, eax", "cmp edi, 1", "jg @L1"},
     {"mov esi, 0", "L1:", "dec edi", "mov eax, d[p+edi*4]", "add esi, eax", "cmp edi, 1", "jg @L1"}, Track},
    {"copy_loaded_through_itself_in_displacement", 4,
     {"mov esi, 0", "L1:", "dec edi", "mov edx, edi", "inc edx", "mov edx, d[p+edx*4]", "add esi, edx", "cmp edi, 1", "jg @L1"},
     {"mov esi, 0", "L1:", "dec edi", "mov edx, d[p+edi*4+4]", "add esi, edx", "cmp edi, 1", "jg @L1"}, Track},
    {"copy_whose_step_flags_are_read_stays", 4,
     {"mov esi, 0", "L1:", "dec edi", "mov edx, edi", "inc edx", "setz al", "mov eax, d[p+edx*4-4]", "add esi, eax", "cmp edi, 1",
      "jg @L1"}, {}, Track},
    // A copy of a copy: reduced once copies are propagated.
    {"copy_of_copy_in_displacement", 4,
     {"push edi", "L1:", "dec edi", "mov eax, edi", "mov edx, eax", "mov eax, d[p+eax*4-4]", "inc edx",
      "cmp eax, d[p+edx*4-4]", "jge @L1"},
     {"push edi", "L1:", "dec edi", "mov eax, d[p+edi*4-4]", "cmp eax, d[p+edi*4]", "jge @L1"}},
};
// The advance is the step times 320, so a step of 3 gives 960, and lea adds it without touching
// the flags. The rows that need no new register move the constant into the displacement instead:
// with edx = edi + 1, the address p + edx * 4 - 4 equals p + edi * 4, and after sub edx, 2 the
// address p + edx * 4 equals p + edi * 4 - 8. All this requires that edx is dead afterwards; a
// later push of it, or its use as a plain value, keeps the run.
INSTANTIATE_TEST_SUITE_P(Strength, LoptTest, ::testing::ValuesIn(kStrength), CaseName);

// Level 2: reordering of independent neighbours.
const Case kReorder[] = {
    {"independent_load_moves_up", 2, {"mov eax, d[x]", "add eax, 1", "mov edx, d[y]"},
     {"mov eax, d[x]", "mov edx, d[y]", "add eax, 1"}, Reorder},
    {"memory_conflict_stays", 2, {"mov eax, d[x]", "add d[y], eax", "mov edx, d[z]"}, {}, Reorder},
    {"register_conflict_stays", 2, {"mov eax, d[x]", "add eax, 1", "mov edx, eax"}, {}, Reorder},
    {"both_set_flags_read_later_stays", 2, {"mov eax, d[x]", "add eax, 1", "sub edx, 2", "jz @L1", "L1:"}, {}, Reorder},
    {"inline_stays", 2, {"mov eax, d[x]", "!add eax, 1", "mov edx, d[y]"}, {}, Reorder},
    {"stack_pair_stays", 2, {"mov eax, d[x]", "push eax", "push edx"}, {}, Reorder},
    {"independent_compare_moves_up", 2, {"mov eax, d[x]", "mov edx, eax", "cmp ebx, 5", "push edx", "jl @L1", "L1:"},
     {"mov eax, d[x]", "cmp ebx, 5", "mov edx, eax", "push edx", "jl @L1", "L1:"}, Reorder},
    {"compare_before_its_jump_stays", 2, {"mov eax, d[x]", "mov edx, eax", "cmp ebx, 5", "jl @L1", "L1:"}, {}, Reorder},
};
// Two neighbours may change places only if neither needs what the other writes. The load of y can
// pass add eax, 1 because it uses another register and sets no flags. With add followed by sub, a
// swap would make jz look at the result of the add. Two pushes use different registers, but their
// order decides the layout of the stack.
INSTANTIATE_TEST_SUITE_P(Reorder, LoptTest, ::testing::ValuesIn(kReorder),
                         CaseName);

// Every call of the list (of `label` only, when one is given) noted as
// taking n bytes off the stack.
std::unordered_map<const AsmRecord*, int32_t> CallPops(const std::string& label, int32_t n) {
  // The keys are the entries themselves, not the names, so the map is valid only for the list it
  // was made from. A call that is not in the map has an unknown effect on the stack, which is how
  // the tests present a call of @G.
  std::unordered_map<const AsmRecord*, int32_t> pops;
  for (pAsmRecord a = Asml.AsmList.First; a; a = a->next)
    if (a->a == _opcode && a->op == _call_ && (label.empty() || a->o1.lab == label)) pops[a] = n;
  return pops;
}

// Parameters read from esp: every call of a row takes 4 bytes off the
// stack, but for a call of @G, whose convention is not known.
TEST_F(LoptTest, FramePointerOmittedOnlyWhereTheDepthIsKnown) {
  // The return value and the list are checked together: a refusal must report false and also leave
  // the list exactly as it was, with no address already changed.
  struct FrameCase {
    const char* what;
    std::vector<std::string> before, after;  // after empty: unchanged, refused
  };
  // Without the saved ebp the parameter at ebp+8 is at esp+4, so an offset changes by -4 plus the
  // bytes pushed at that point. In the recursion, push d[ebp+12] runs with one dword on the stack:
  // 12 - 4 + 4 gives esp+12. In the loop, sub esp, 8 makes ebp+12 into esp+16, and after the add
  // it is esp+8. This only works if every way to a label arrives with the same depth, which the
  // refused rows break.
  const FrameCase cases[] = {
      {"recursion",
       {"cmp d[ebp+8], 2", "jge @L3", "mov eax, d[ebp+8]", "jmp @L4", "L3:", "mov eax, d[ebp+8]", "dec eax", "push eax",
        "call @F", "push eax", "push d[ebp+12]", "call @F", "pop edx", "add eax, edx", "L4:"},
       {"cmp d[esp+4], 2", "jge @L3", "mov eax, d[esp+4]", "jmp @L4", "L3:", "mov eax, d[esp+4]", "dec eax", "push eax",
        "call @F", "push eax", "push d[esp+12]", "call @F", "pop edx", "add eax, edx", "L4:"}},
      {"loop_entered_at_its_test",
       {"jmp @L2", "L1:", "push d[ebp+8]", "call @F", "L2:", "sub esp, 8", "mov d[esp], eax", "add d[ebp+12], 1",
        "add esp, 8", "cmp d[ebp+12], 10", "jl @L1"},
       {"jmp @L2", "L1:", "push d[esp+4]", "call @F", "L2:", "sub esp, 8", "mov d[esp], eax", "add d[esp+16], 1",
        "add esp, 8", "cmp d[esp+8], 10", "jl @L1"}},
      {"unknown_call", {"push d[ebp+8]", "call @G", "mov eax, d[ebp+8]"}, {}},
      {"local", {"mov d[ebp-4], 0", "mov eax, d[ebp+8]"}, {}},
      {"static_link", {"push ebp", "call @F", "mov eax, d[ebp+8]"}, {}},
      {"depths_differ_at_label", {"jz @L1", "push eax", "L1:", "mov eax, d[ebp+8]", "pop eax"}, {}},
      {"pushed_at_the_end", {"push eax", "mov eax, d[ebp+8]"}, {}},
      {"jump_out_with_bytes_pushed", {"push eax", "jmp @L9", "mov eax, d[ebp+8]"}, {}},
      {"esp_set_otherwise", {"mov esp, eax", "mov eax, d[ebp+8]"}, {}},
      {"inline_entry", {"!mov eax, d[ebp+8]"}, {}},
  };
  Sw.OptimizeLevel = 4;
  for (const FrameCase& c : cases) {
    SCOPED_TRACE(c.what);
    BuildList(c.before);
    // The map is made here, after BuildList, because it holds pointers into the new list. Only
    // calls of F are known to remove 4 bytes.
    EXPECT_EQ(OmitFramePointer(CallPops("F", 4)), !c.after.empty());
    EXPECT_EQ(ListText(), c.after.empty() ? c.before : c.after);
  }
  Sw.OptimizeLevel = 3;
  BuildList(cases[0].before);
  EXPECT_FALSE(OmitFramePointer({}));
}

// A call of the routine itself right before its return, with nothing but
// its 8 bytes of arguments pushed, becomes a jump (@S is the routine, @F
// another one of the same convention).
TEST_F(LoptTest, OwnTailCallBecomesJump) {
  struct TailCase {
    const char* what;
    std::vector<std::string> before, after;  // after empty: unchanged
  };
  // With two arguments pushed, the new values are at esp and esp+4, the return address at esp+8
  // and the routine's own parameters at esp+12 and esp+16. The new values are copied over the old
  // ones through eax, then add esp, 8 removes the pushed pair. The return address is on top again,
  // so the jump enters the routine as a call from the first caller would.
  const std::vector<std::string> jumped = {"mov eax, d[esp]", "mov d[esp+12], eax", "mov eax, d[esp+4]",
                                           "mov d[esp+16], eax", "add esp, 8", "jmp @S"};
  // Builds an expected list from what stands before the call and what stands after it, since only
  // the call itself is replaced.
  auto with = [&jumped](std::vector<std::string> head, std::vector<std::string> tail) {
    head.insert(head.end(), jumped.begin(), jumped.end());
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
  };
  // What follows the call stays in the list, even a jmp that is no longer reached. A jump to @L9,
  // which the list does not contain, counts as leaving the routine. In value_saved_below the saved
  // ecx still lies under the arguments, so the stack is not back at the return address after the
  // call and the list must stay.
  const TailCase cases[] = {
      {"at_the_end", {"push d[esp+8]", "push eax", "call @S", "L1:"}, with({"push d[esp+8]", "push eax"}, {"L1:"})},
      {"before_jump_to_the_end",
       {"test eax, eax", "jz @L2", "push eax", "push eax", "call @S", "jmp @L1", "L2:", "xor eax, eax", "L1:"},
       with({"test eax, eax", "jz @L2", "push eax", "push eax"}, {"jmp @L1", "L2:", "xor eax, eax", "L1:"})},
      {"before_jump_to_the_exit",
       {"test eax, eax", "jz @L2", "push eax", "push eax", "call @S", "jmp @L9", "L2:", "xor eax, eax"},
       with({"test eax, eax", "jz @L2", "push eax", "push eax"}, {"jmp @L9", "L2:", "xor eax, eax"})},
      {"other_routine", {"push eax", "push eax", "call @F", "L1:"}, {}},
      {"result_used_after", {"push eax", "push eax", "call @S", "inc eax"}, {}},
      {"value_saved_below", {"push ecx", "push eax", "push eax", "call @S", "pop ecx"}, {}},
  };
  Sw.OptimizeLevel = 4;
  for (const TailCase& c : cases) {
    SCOPED_TRACE(c.what);
    BuildList(c.before);
    // Here every call is known to remove 8 bytes, so other_routine is refused because of its name
    // and not because its effect on the stack is unknown. The last two arguments are the routine's
    // own name and the size of its parameters.
    JumpForOwnTailCalls(CallPops("", 8), "S", 8);
    EXPECT_EQ(ListText(), c.after.empty() ? c.before : c.after);
  }
}

// A text line that mentions a label (a table of addresses) may send control
// there: the label forgets what the registers hold.
TEST_F(LoptTest, LabelInTextForgets) {
  Sw.OptimizeLevel = 4;
  // The same list without the text line is rewritten to push edi in the row
  // label_only_fallen_into_keeps_value, so the unchanged result here is due to the text alone.
  const std::vector<std::string> list = {"mov d[j], edi", "L5:", "mov eax, d[j]", "push eax"};
  BuildList(list);
  pAsmRecord text = NewAsmEntry();
  // The notation of BuildList has no text entries, so this one is made by hand and hung at the
  // end. The old rear must be linked to it before Rear is moved on, otherwise the entry would be
  // lost from the chain that First leads to.
  text->a = _str;
  text->s = "\tDD\tL5";
  text->prev = Asml.AsmList.Rear;
  Asml.AsmList.Rear->next = text;
  Asml.AsmList.Rear = text;
  LowLevelOptimize();
  std::vector<std::string> after = ListText();
  // ListText prints the text entry as if it were an instruction. It was added last, so dropping
  // the last line leaves just the entries that came from the list.
  after.pop_back();
  EXPECT_EQ(after, list);
}

TEST_F(LoptTest, K6KeepsMovZero) {
  CPU = K6;
  Sw.OptimizeLevel = 1;
  BuildList({"mov eax, 0"});
  LowLevelOptimize();
  EXPECT_EQ(ListText(), std::vector<std::string>{"mov eax, 0"});
}

// Without a reserved slot this loop moves to edi and starts with mov edi, 1, as in
// leaf_counter_in_edi. It is therefore enough to look at the first entry to see that the variable
// was left in the frame.
TEST_F(LoptTest, ResultSlotStaysInMemory) {
  Lopt.ResultSlot = 4;
  Sw.OptimizeLevel = 4;
  BuildList(kLeafLoop);
  LowLevelOptimize();
  EXPECT_EQ(ListText()[0], "mov d[ebp-4], 1");
}

// A real result written a dword at a time: its upper half is part of the
// slot the epilogue reads too.
TEST_F(LoptTest, UpperHalfOfRealResultStaysInMemory) {
  // The result starts at ebp-20 and a double takes 8 bytes, so it reaches up to ebp-13 and
  // includes the dword at ebp-16. Nothing in the list reads that dword, so without the rule its
  // store could end up in a register and half of the result would be missing.
  Lopt.ResultSlot = 20;
  Sw.OptimizeLevel = 4;
  const std::vector<std::string> list = {"mov eax, d[ebp+8]", "mov edx, d[ebp+12]", "mov d[ebp-20], eax",
                                         "mov d[ebp-16], edx"};
  BuildList(list);
  LowLevelOptimize();
  EXPECT_EQ(ListText(), list);
}

// The result slot [ebp-4] stored from eax (or a constant) right before
// every way to the end of the list: the stores go, eax carries the result.
struct ResultCase {
  const char* what;
  std::vector<std::string> before;
  std::vector<std::string> after;  // empty: not in eax, list unchanged
};

TEST_F(LoptTest, ResultLeftInEaxOnlyWhenEveryWayStoresIt) {
  // Removing a store is right only if eax holds the result on every way out. A stored constant is
  // therefore turned into a load of eax, as in mov eax, 0. A way that sets eax but never stores it
  // is refused, and so is anything that could look at the slot itself: a read of it, its address,
  // a pushed ebp or an inline entry.
  const ResultCase cases[] = {
      {"two_ways", {"cmp d[ebp+8], 2", "jge @L3", "mov eax, d[ebp+8]", "mov d[ebp-4], eax", "jmp @L4", "L3:",
                    "call @F", "mov d[ebp-4], eax", "L4:"},
       {"cmp d[ebp+8], 2", "jge @L3", "mov eax, d[ebp+8]", "jmp @L4", "L3:", "call @F", "L4:"}},
      {"constant_and_exit_label", {"cmp d[ebp+8], 0", "jnz @L2", "mov d[ebp-4], 0", "jmp @L1", "L2:", "mov d[ebp-4], eax"},
       {"cmp d[ebp+8], 0", "jnz @L2", "mov eax, 0", "jmp @L1", "L2:"}},
      {"conditional_jump_to_end", {"mov d[ebp-4], eax", "jz @L4", "mov d[ebp-4], eax", "L4:"}, {}},
      {"way_without_store", {"cmp eax, 1", "jz @L3", "mov d[ebp-4], eax", "jmp @L4", "L3:", "mov eax, 5", "L4:"}, {}},
      {"jump_without_store", {"jz @L3", "mov d[ebp-4], eax", "L3:", "jmp @L4", "mov d[ebp-4], eax", "L4:"}, {}},
      {"label_before_jump", {"mov d[ebp-4], eax", "L2:", "jmp @L4", "mov d[ebp-4], eax", "L4:"}, {}},
      {"slot_read", {"mov d[ebp-4], eax", "push d[ebp-4]", "call @F", "mov d[ebp-4], eax"}, {}},
      {"slot_address_taken", {"lea edx, [ebp-4]", "push edx", "call @F", "mov d[ebp-4], eax"}, {}},
      {"static_link_pushed", {"push ebp", "call @F", "mov d[ebp-4], eax"}, {}},
      {"inline_entry", {"!mov eax, 3", "mov d[ebp-4], eax"}, {}},
      {"other_register_stored", {"mov d[ebp-4], edx"}, {}},
      {"word_stored", {"mov w[ebp-4], ax"}, {}},
      {"empty_list", {"L4:"}, {}},
  };
  for (const ResultCase& c : cases) {
    // Set again for each case, so that no case depends on what an earlier call left in it.
    Lopt.ResultSlot = 4;
    BuildList(c.before);
    // True must go together with a changed list and false with an untouched one, so a call that
    // gives up halfway is caught by the comparison below.
    EXPECT_EQ(ResultLeftInEax(), !c.after.empty()) << c.what;
    EXPECT_EQ(ListText(), c.after.empty() ? c.before : c.after) << c.what;
  }
}

// From level 4 the top of every loop (a label a later jump goes back to)
// is aligned to 8 with the definition's directive; forward targets are not.
TEST_F(LoptTest, LoopTopsAlignedFromLevelFour) {
  // The fixture does not cover the definition table, so the directive is saved and restored here.
  // The checks in between do not stop the test when they fail, so the last line is reached and
  // later tests see the old value.
  const std::string savedAlign = Asm.asdef[align];
  Asm.asdef[align] = "ALIGN 4";
  for (int level : {3, 4}) {
    Sw.OptimizeLevel = static_cast<int16_t>(level);
    // Three kinds of label stand in one list: L1 is jumped back to, L2 is named by nothing and L3
    // is only jumped to from above. One run thus shows which of them get the directive.
    BuildList({"mov d[k], 0", "L1:", "inc d[k]", "cmp d[k], 10", "jl @L1", "jmp @L3", "L2:", "L3:", "push eax"});
    LowLevelOptimize();
    std::vector<std::string> before;  // what precedes each label
    // The directive is a text entry directly in front of the label. A label at the very start of a
    // list has no predecessor, hence the test for null before its kind is read.
    for (pAsmRecord a = Asml.AsmList.First; a; a = a->next)
      if (a->a == _labels) before.push_back(a->prev && a->prev->a == _str ? a->prev->s : "");
    const std::vector<std::string> expected = {level == 4 ? "ALIGN 8" : "", "", ""};
    EXPECT_EQ(before, expected) << level;
  }
  Asm.asdef[align] = savedAlign;
}

TEST_F(LoptTest, TraceOnlyFromLevelTwo) {
  Sw.OptimizeLevel = 1;
  // The list serves both halves: the load of y can move up past the add, and the label at the end
  // makes the tracker forget its registers. At level 1 neither pass may report anything.
  BuildList({"mov eax, d[x]", "add eax, 1", "mov edx, d[y]", "L1:"});
  LowLevelOptimize();
  EXPECT_TRUE(Traced.empty());
  Sw.OptimizeLevel = 3;
  // The list is built again because the first run may have changed it. Traced needs no clearing,
  // since it was just found empty.
  BuildList({"mov eax, d[x]", "add eax, 1", "mov edx, d[y]", "L1:"});
  LowLevelOptimize();
  auto has = [](const std::string& s) {
    // Lines are matched by their beginning only, so details that follow in a trace line can change
    // without breaking the test.
    for (const std::string& t : Traced)
      if (t.rfind(s, 0) == 0) return true;
    return false;
  };
  EXPECT_TRUE(has("Label : L1; Clearing all"));
  EXPECT_TRUE(has("Search: "));
  EXPECT_TRUE(has("Dependency Detected: (p1,p2) w/Solve!"));
  EXPECT_TRUE(has("Switching p2,p3"));
}

// Starting from an equal copy, one field is changed at a time and the copy is renewed in between,
// so each inequality can come only from the field just set. No fixture is needed, as the
// comparison uses none of the optimizer's globals.
TEST(LoptLocations, EqualLocComparesTheWholeAddress) {
  location a;
  a.l = memref;
  a.base = ebp;
  a.offset = -4;
  location b = a;
  EXPECT_TRUE(equal_loc(a, b));
  b.offset = -8;
  EXPECT_FALSE(equal_loc(a, b));
  b = a;
  b.name = "X";
  EXPECT_FALSE(equal_loc(a, b));
  b = a;
  // The same base and offset behind another segment prefix is a different place in memory, so the
  // prefix has to count.
  b.prefix = fs;
  EXPECT_FALSE(equal_loc(a, b));
  location c;
  // For a constant it is the value that decides, so the memory fields stay at their defaults here.
  c.l = ordconst;
  c.value = 3;
  location d = c;
  EXPECT_TRUE(equal_loc(c, d));
  d.value = 4;
  EXPECT_FALSE(equal_loc(c, d));
  // Two locations that were never filled in do not count as equal, although all their fields
  // agree. Callers can therefore take a true result as a statement about a real place or value.
  EXPECT_FALSE(equal_loc(location{}, location{}));
}

}  // namespace
}  // namespace zyk
