// The encoder and the object module: the bytes of every instruction form
// the compiler and the inline assembler produce, jump relaxation, data
// lines, entries of the assembly list, symbols and relocations, the ELF
// image, and the message for a form the encoder does not know. The expected
// bytes are those NASM gives for the same lines.
#include <gtest/gtest.h>

#include <cstdio>

#include "ZYK_asml.h"
#include "ZYK_elf.h"
#include "ZYK_enc.h"
#include "ZYK_obj.h"

namespace zyk {
namespace {

// Each byte gives two lower-case digits, so the expected strings in the tables must be lower case
// too, and a text's length is twice the number of bytes.
std::string Hex(const std::vector<uint8_t>& b) {
  std::string s;
  // Two digits and the terminating zero that snprintf writes; a uint8_t never needs a third digit.
  char buf[3];
  for (uint8_t x : b) {
    std::snprintf(buf, sizeof buf, "%02x", x);
    s += buf;
  }
  return s;
}

// A module made of `lines` (separated by line ends), laid out.
struct Module {
  ObjModule m;
  std::string error;
  bool ok = true;
  // Hands the text to ObjLine one line at a time and stops at the first line refused, keeping its
  // message in error. ObjLayout runs only when each line was taken, so ok and error cover both
  // stages and a test need not know which of them failed.
  explicit Module(const std::string& lines) {
    size_t pos = 0;
    // With <= a text that ends in a line end, or is empty, still yields one last empty line: for
    // "a\n" the second round starts at pos 2, equal to the size, and passes "".
    while (ok && pos <= lines.size()) {
      size_t end = lines.find('\n', pos);
      // The last line has no line end. Without this, end + 1 would wrap from npos to 0 and the
      // loop would start over at the first line.
      if (end == std::string::npos) end = lines.size();
      ok = ObjLine(m, lines.substr(pos, end - pos), error);
      pos = end + 1;
    }
    if (ok) ok = ObjLayout(m, error);
  }
  // The pointer leads into m.sections, so it holds only as long as the module lives and its
  // section list is not changed. An unknown name gives nullptr.
  const ObjSection* Section(const std::string& name) const {
    for (const ObjSection& s : m.sections)
      if (s.name == name) return &s;
    return nullptr;
  }
  // The text for a missing section can never equal a hex string, so a comparison fails visibly; an
  // empty string would look like a section without bytes.
  std::string Bytes(const std::string& name) const {
    const ObjSection* s = Section(name);
    return s ? Hex(s->bytes) : "(no section)";
  }
};

// The last test reuses this pair with the expected error message in hex.
struct Case {
  const char* line;
  const char* hex;
};

// One instruction between an external symbol and a data label X.
TEST(Encoder, InstructionFormsAsNasmEncodesThem) {
  // Small operands must take the short form: "imul eax, 10" is 6b with one byte, while 1000 needs
  // 69 with four. A displacement that names X keeps four bytes because it is relocated: -68 is
  // bcffffff beside X and bc without it. [ebp] has no form without a displacement, so "lea edx,
  // [ebp]" ends in a zero byte, and [esi * 2] is encoded as esi + esi, which saves a four-byte
  // displacement. An explicit segment stays as a prefix even where it is the default, as 36 for
  // [ss:ebp - 4].
  const Case cases[] = {
      {"mov eax, ebx", "89d8"},
      {"mov al, [ebx]", "8a03"},
      {"mov [ebp - 8], ax", "668945f8"},
      {"mov eax, [X]", "a100000000"},
      {"mov [X], al", "a200000000"},
      {"mov ecx, 5", "b905000000"},
      {"mov byte [esi], 7", "c60607"},
      {"mov word [edi + 4], 300", "66c747042c01"},
      {"mov ds, ax", "8ed8"},
      {"mov ax, es", "668cc0"},
      {"mov eax, [fs:eax + 16]", "648b4010"},
      {"mov al, [es:edi]", "268a07"},
      {"mov [gs:ebx + 4], eax", "65894304"},
      {"mov eax, X", "b800000000"},
      {"add esp, 8", "83c408"},
      {"add eax, 1000", "05e8030000"},
      {"add ebx, 1000", "81c3e8030000"},
      {"sub al, 5", "2c05"},
      {"cmp byte [eax], 0", "803800"},
      {"and ax, 255", "6625ff00"},
      {"or dword [X + 4], -1", "830d04000000ff"},
      {"xor eax, eax", "31c0"},
      {"adc edx, 0", "83d200"},
      {"sbb ecx, [ebp + 12]", "1b4d0c"},
      {"add eax, [ss:ebp - 4]", "360345fc"},
      {"inc eax", "40"},
      {"inc ax", "6640"},
      {"inc byte [ebx]", "fe03"},
      {"dec dword [X]", "ff0d00000000"},
      {"not eax", "f7d0"},
      {"neg byte [esi]", "f61e"},
      {"mul ecx", "f7e1"},
      {"imul ebx", "f7eb"},
      {"div dword [ebp - 4]", "f775fc"},
      {"idiv ecx", "f7f9"},
      {"imul eax, ecx", "0fafc1"},
      {"imul eax, 10", "6bc00a"},
      {"imul eax, [ebp + 8], 1000", "694508e8030000"},
      {"imul eax, ecx, -3", "6bc1fd"},
      {"push eax", "50"},
      {"push ax", "6650"},
      {"push dword [ebp + 8]", "ff7508"},
      {"push 5", "6a05"},
      {"push 1000", "68e8030000"},
      {"push X", "6800000000"},
      {"push word 7", "666a07"},
      {"push fs", "0fa0"},
      {"pop gs", "0fa9"},
      {"pop es", "07"},
      {"pop dword [X]", "8f0500000000"},
      {"shl eax, 1", "d1e0"},
      {"shl eax, 3", "c1e003"},
      {"shr ecx, cl", "d3e9"},
      {"sar byte [eax], 2", "c03802"},
      {"rol ax, 1", "66d1c0"},
      {"rcr edx, cl", "d3da"},
      {"shld eax, edx, 4", "0fa4d004"},
      {"shrd eax, edx, cl", "0fadd0"},
      {"test eax, ebx", "85d8"},
      {"test al, 1", "a801"},
      {"test ecx, 1", "f7c101000000"},
      {"test byte [eax], 128", "f60080"},
      {"test [ebp - 4], eax", "8545fc"},
      {"lea eax, [ebx + esi * 4 + 8]", "8d44b308"},
      {"lea ecx, [esp + 4]", "8d4c2404"},
      {"lea edx, [ebp]", "8d5500"},
      {"lea eax, [esi * 2]", "8d0436"},
      {"lea eax, [edi * 8 + X]", "8d04fd00000000"},
      {"lea eax, [esp + eax * 2]", "8d0444"},
      {"lea eax, [X + edx + ecx - 68]", "8d8411bcffffff"},
      {"lea eax, [edx + ecx - 68]", "8d440abc"},
      {"movzx eax, byte [ebx]", "0fb603"},
      {"movzx eax, ax", "0fb7c0"},
      {"movsx ecx, al", "0fbec8"},
      {"movsx eax, word [ebp - 2]", "0fbf45fe"},
      {"movzx ax, bl", "660fb6c3"},
      {"setz al", "0f94c0"},
      {"setg byte [X]", "0f9f0500000000"},
      {"cmovl eax, ecx", "0f4cc1"},
      {"cmove edx, [ebp + 8]", "0f445508"},
      {"xchg eax, ecx", "91"},
      {"xchg ecx, edx", "87ca"},
      {"xchg [X], ebx", "871d00000000"},
      {"bswap eax", "0fc8"},
      {"bt eax, 3", "0fbae003"},
      {"bts [X], ecx", "0fab0d00000000"},
      {"bsf eax, ecx", "0fbcc1"},
      {"xadd [eax], ecx", "0fc108"},
      {"cmpxchg [eax], cl", "0fb008"},
      {"cmpxchg8b [esi]", "0fc70e"},
      {"call eax", "ffd0"},
      {"call dword [ebx + 8]", "ff5308"},
      {"jmp ecx", "ffe1"},
      {"jmp dword [X]", "ff2500000000"},
      {"call EXT", "e8fcffffff"},
      {"ret", "c3"},
      {"ret 8", "c20800"},
      {"retf", "cb"},
      {"int 128", "cd80"},
      {"int3", "cc"},
      {"enter 16, 0", "c8100000"},
      {"leave", "c9"},
      {"cld", "fc"},
      {"rep movsb", "f3a4"},
      {"repne scasb", "f2ae"},
      {"cmpsd", "a7"},
      {"lodsw", "66ad"},
      {"stosd", "ab"},
      {"movsw", "66a5"},
      {"cdq", "99"},
      {"cbw", "6698"},
      {"cwde", "98"},
      {"pushad", "60"},
      {"popfd", "9d"},
      {"cpuid", "0fa2"},
      {"rdtsc", "0f31"},
      {"hlt", "f4"},
      {"nop", "90"},
      {"sahf", "9e"},
      {"xlatb", "d7"},
      {"aam", "d40a"},
      {"wait", "9b"},
      {"in al, dx", "ec"},
      {"in eax, 96", "e560"},
      {"out dx, al", "ee"},
      {"out 128, al", "e680"},
      {"les eax, [ebx]", "c403"},
      {"lfs esi, [X]", "0fb43500000000"},
      {"fld dword [X]", "d90500000000"},
      {"fld qword [ebp - 8]", "dd45f8"},
      {"fld tword [esi]", "db2e"},
      {"fld st2", "d9c2"},
      {"fstp qword [X]", "dd1d00000000"},
      {"fstp st0", "ddd8"},
      {"fstp tword [eax]", "db38"},
      {"fst dword [eax]", "d910"},
      {"fst st3", "ddd3"},
      {"fild word [eax]", "df00"},
      {"fild dword [eax]", "db00"},
      {"fild qword [eax]", "df28"},
      {"fistp word [eax]", "df18"},
      {"fistp dword [eax]", "db18"},
      {"fistp qword [eax]", "df38"},
      {"fist dword [eax]", "db10"},
      {"fadd dword [eax]", "d800"},
      {"fadd qword [eax]", "dc00"},
      {"fadd st0, st3", "d8c3"},
      {"fadd st3, st0", "dcc3"},
      {"faddp st1, st0", "dec1"},
      {"faddp", "dec1"},
      {"fsub st0, st2", "d8e2"},
      {"fsub st2, st0", "dcea"},
      {"fsubr st2, st0", "dce2"},
      {"fsubp st1, st0", "dee9"},
      {"fsubrp st1, st0", "dee1"},
      {"fdivp st1", "def9"},
      {"fdivrp st2, st0", "def2"},
      {"fmul st0, st0", "dcc8"},
      {"fdiv qword [eax]", "dc30"},
      {"fcom st1", "d8d1"},
      {"fcomp qword [eax]", "dc18"},
      {"fcompp", "ded9"},
      {"fucompp", "dae9"},
      {"fucom st2", "dde2"},
      {"fucomip st0, st1", "dfe9"},
      {"fcomi st0, st3", "dbf3"},
      {"fxch", "d9c9"},
      {"fxch st3", "d9cb"},
      {"ffree st7", "ddc7"},
      {"fiadd dword [eax]", "da00"},
      {"fimul word [eax]", "de08"},
      {"fidivr dword [eax]", "da38"},
      {"fldcw word [eax]", "d928"},
      {"fnstcw word [eax]", "d938"},
      {"fstcw word [eax]", "9bd938"},
      {"fnstsw ax", "dfe0"},
      {"fstsw ax", "9bdfe0"},
      {"fnstsw word [eax]", "dd38"},
      {"fchs", "d9e0"},
      {"fabs", "d9e1"},
      {"fld1", "d9e8"},
      {"fldz", "d9ee"},
      {"fldpi", "d9eb"},
      {"fsqrt", "d9fa"},
      {"frndint", "d9fc"},
      {"fscale", "d9fd"},
      {"fninit", "dbe3"},
      {"finit", "9bdbe3"},
      {"fyl2x", "d9f1"},
      {"fcmovb st0, st1", "dac1"},
      {"fcmovnbe st0, st5", "dbd5"},
      {"fbld tword [eax]", "df20"},
      {"fbstp tword [eax]", "df30"},
      {"fld dword [fs:eax]", "64d900"},
      {"movd mm0, eax", "0f6ec0"},
      {"movd eax, mm1", "0f7ec8"},
      {"movd mm2, [ebx]", "0f6e13"},
      {"movd [ebx], mm3", "0f7e1b"},
      {"movq mm0, mm1", "0f6fc1"},
      {"movq mm0, [eax]", "0f6f00"},
      {"movq [eax], mm7", "0f7f38"},
      {"movq mm0, [es:eax]", "260f6f00"},
      {"paddb mm0, mm1", "0ffcc1"},
      {"pxor mm2, mm2", "0fefd2"},
      {"psllq mm0, 4", "0f73f004"},
      {"psrlw mm1, mm2", "0fd1ca"},
      {"psrad mm3, 2", "0f72e302"},
      {"punpcklbw mm0, [eax]", "0f6000"},
      {"pmaddwd mm1, mm2", "0ff5ca"},
      {"packuswb mm0, mm1", "0f67c1"},
      {"emms", "0f77"},
  };
  for (const Case& c : cases) {
    // X is defined after the instruction that uses it, so these cases also cover forward
    // references. It stands at offset 0 of .data: a plain reference leaves four zero bytes in
    // place, and [X + 4] leaves 04000000.
    Module mod("EXTERN EXT\nSECTION .text\n" + std::string(c.line) + "\nSECTION .data\nX dd 0");
    // ASSERT leaves the test at the first line refused, since there are no bytes to compare; a
    // mere difference in bytes is reported by EXPECT and the table goes on.
    ASSERT_TRUE(mod.ok) << c.line << ": " << mod.error;
    EXPECT_EQ(mod.Bytes(".text"), c.hex) << c.line;
  }
}

TEST(Encoder, DataLinesAsNasmWritesThem) {
  // A case may hold several lines. A number with a fraction is stored as floating point in the
  // width of the directive (4, 8 or 10 bytes), while "dq 5" stays an integer. After one byte,
  // "align 4" adds three bytes of 90, even in .data, whereas resb fills with zeros. In the last
  // case the bytes are 00 for ME2, four for its offset 0, eight for the 5, and then 16 twice, once
  // from each hexadecimal spelling.
  const Case cases[] = {
      {"db 1, 2, 255", "0102ff"},
      {"db 'AB', 0", "414200"},
      {"dw 1, -1", "0100ffff"},
      {"dd 1000, -2", "e8030000feffffff"},
      {"dq 1.5", "000000000000f83f"},
      {"dd 1.5", "0000c03f"},
      {"dt 1.5", "00000000000000c0ff3f"},
      {"dq 2.1474836480000000E+0009", "000000000000e041"},
      {"dq -3.3333333333333331E-0001", "555555555555d5bf"},
      {"dq __QNaN__", "000000000000f87f"},
      {"dq -__Infinity__", "000000000000f0ff"},
      {"db 1\nresb 3\ndb 2", "0100000002"},
      {"db 1\nalign 4\ndb 2", "0190909002"},
      {"C1 db 7\nC2 dd C1", "0700000000"},
      {"ME2 db 0\ndd ME2\ndq 5\ndd 0x10, 10h", "000000000005000000000000001000000010000000"},
  };
  for (const Case& c : cases) {
    Module mod("SECTION .data\n" + std::string(c.line));
    ASSERT_TRUE(mod.ok) << c.line << ": " << mod.error;
    EXPECT_EQ(mod.Bytes(".data"), c.hex) << c.line;
  }
}

// Jumps start short and grow to near only when the target is out of reach
// (-128..127 from the end of the short form); "near" keeps the near form;
// a jump that grows can push another out of reach.
TEST(Encoder, JumpsRelaxToTheShortestFormThatReaches) {
  // Only both ends of the code are compared, together with its length, so the filler from resb
  // need not be spelled out. The fields head and tail are hex text, two digits a byte, while size
  // counts bytes.
  struct Jump {
    const char* lines;
    const char* head;  // the first bytes
    const char* tail;  // the last bytes
    size_t size;
  };
  // Forward, 127 bytes are just in reach: 2 + 127 = 129 bytes with distance 7f; one more needs the
  // five-byte form, 5 + 128 = 133. Backward, the jump's own length counts: 126 + 2 = 128 still
  // fits as 80, but 127 + 2 does not, and the near form then holds -(127 + 5) = -132, or 7cffffff.
  // In the longer chain jmp A would span 2 + 124 = 126 bytes, but jz B has to cover 254 and grows
  // to six bytes, which moves A to 130 and forces jmp A to grow as well: 5 + 6 + 254 = 265.
  const Jump cases[] = {
      {"jmp L1\nresb 127\nL1:", "eb7f00", "00", 129},
      {"jmp L1\nresb 128\nL1:", "e98000000000", "00", 133},
      {"L1:\nresb 126\njmp L1", "00", "00eb80", 128},
      {"L1:\nresb 127\njmp L1", "00", "00e97cffffff", 132},
      {"jz L1\nresb 127\nL1:", "747f00", "00", 129},
      {"jz L1\nresb 128\nL1:", "0f848000000000", "00", 134},
      {"jz near L1\nL1:", "0f8400000000", "0f8400000000", 6},
      {"jmp short L1\nL1:", "eb00", "eb00", 2},
      {"jmp A\njz B\nresb 120\nA:\nresb 7\nB:", "eb7a747f00", "00", 131},
      {"jmp A\njz B\nresb 124\nA:\nresb 130\nB:", "e9820000000f84fe00000000", "00", 265},
      {"L1:\nloop L1", "e2fe", "e2fe", 2},
      {"jecxz L1\nnop\nL1:", "e30190", "e30190", 3},
      {"call L1\nL1:", "e800000000", "e800000000", 5},
      {"nop\nalign 4\nnop", "9090909090", "9090909090", 5},
  };
  for (const Jump& c : cases) {
    Module mod(std::string("SECTION .text\n") + c.lines);
    ASSERT_TRUE(mod.ok) << c.lines << ": " << mod.error;
    const std::string bytes = mod.Bytes(".text");
    // The bytes are hex text here, hence the division by two.
    EXPECT_EQ(bytes.size() / 2, c.size) << c.lines;
    EXPECT_EQ(bytes.substr(0, std::string(c.head).size()), c.head) << c.lines;
    // The start position counts back from the end by the tail's own length, so a tail may have any
    // length up to that of the whole code.
    EXPECT_EQ(bytes.substr(bytes.size() - std::string(c.tail).size()), c.tail) << c.lines;
  }
}

// The size is in bytes and picks the part of the register that is meant: eax with size 1 becomes
// al, edx with size 2 becomes dx. Fields not set here keep the defaults of Operand.
Operand Reg(regs r, int8_t size) {
  Operand o;
  o.o = _reg;
  o.reg = r;
  o.size = size;
  return o;
}

// A size of -1 asks for the address itself and not for what is stored there, so a mov from X + 4
// becomes b804000000, an immediate load.
Operand Mem(location l, int8_t size) {
  Operand o;
  o.o = _mem;
  o.loc = l;
  o.size = size;
  return o;
}

// The text stands for the operand as it would be written in a source line, brackets included. The
// size still counts: "[X]" with 8 selects the qword form of fld, and a jump target with 16 gets
// the near form.
Operand Lab(const std::string& text, int8_t size) {
  Operand o;
  o.o = _lab;
  o.lab = text;
  o.size = size;
  return o;
}

// The defaults describe an ordinary memory reference without a symbol. Pass none as the base when
// the name alone makes up the address.
location At(regs base, int32_t offset, const std::string& name = "", loc_type kind = memref) {
  location l;
  l.l = kind;
  l.base = base;
  l.offset = offset;
  l.name = name;
  return l;
}

// Entries as the generator makes them: registers narrowed by their size,
// direct memory through fs without its name, an address (size -1), a
// memory operand written as label text, a string instruction after rep.
TEST(Encoder, EntriesOfTheAssemblyList) {
  // At most three operands, as an AsmRecord has only o1, o2 and o3.
  struct EntryCase {
    opcode_num op;
    std::vector<Operand> ops;
    const char* hex;
  };
  // The jz case is near although L1 follows at once, at distance 0: the size 16 fixes the form, so
  // relaxation does not shorten it. In the directmem case only fs (prefix 64), the base and the
  // offset 16 reach the code; if the name were used, the undefined symbol IGNORED would make the
  // layout fail.
  const EntryCase cases[] = {
      {_mov_, {Reg(eax, 1), Mem(At(ebx, 0), 1)}, "8a03"},
      {_mov_, {Reg(edx, 2), Reg(ecx, 2)}, "6689ca"},
      {_mov_, {Reg(esi, 2), Reg(edi, 2)}, "89fe"},  // esi of size 2 prints esi
      {_mov_, {Reg(eax, 4), Mem(At(eax, 16, "IGNORED", directmem), 4)}, "648b4010"},
      {_mov_, {Reg(eax, 4), Mem(At(none, 4, "X"), -1)}, "b804000000"},
      {_push_, {Mem(At(none, 0, "X"), -1)}, "6800000000"},
      {_fld_, {Lab("[X]", 8)}, "dd0500000000"},
      {_rep_, {Lab("movsb", 0)}, "f3a4"},
      {_jz_, {Lab("L1", 16)}, "0f8400000000"},
  };
  for (const EntryCase& c : cases) {
    ObjModule m;
    std::string error;
    // The section has to be open before an entry is added. It is the first one of the module,
    // which the sections[0] in the comparison below relies on.
    ASSERT_TRUE(ObjLine(m, "SECTION .text", error));
    AsmRecord a;
    a.a = _opcode;
    a.op = c.op;
    // Pointers to the three operand fields let the list be copied in order; operands a case does
    // not give keep their defaults.
    Operand* slots[] = {&a.o1, &a.o2, &a.o3};
    for (size_t i = 0; i < c.ops.size(); ++i) *slots[i] = c.ops[i];
    ASSERT_TRUE(ObjEntry(m, a, error)) << OpcodeName(c.op) << ": " << error;
    // The label follows the instruction in each case, though only the jz refers to it. It adds no
    // bytes, so the expected code is that of the instruction alone.
    AsmRecord label;
    label.a = _labels;
    label.lab = "L1";
    ASSERT_TRUE(ObjEntry(m, label, error));
    // X comes last, at offset 0 of .data, and must be there before the layout for the cases that
    // name it.
    ASSERT_TRUE(ObjLine(m, "SECTION .data", error) && ObjLine(m, "X dd 0", error));
    ASSERT_TRUE(ObjLayout(m, error)) << error;
    EXPECT_EQ(Hex(m.sections[0].bytes), c.hex) << OpcodeName(c.op);
  }
}

// References to labels of this module are relocated against their
// section's symbol with the offset in place; calls within .text need none;
// an external symbol is relocated against itself (pc-relative with -4 in
// place); an equ defined after its use still gives the short form.
TEST(Encoder, SymbolsAndRelocations) {
  // Offsets in .text: the mov takes bytes 0 to 4 with its address at 1, call EXT 5 to 9, call F 10
  // to 14, and the last mov 15 to 17. Y lies four bytes into .data, hence 04000000 in the first
  // instruction. F is at 0 and the call to it ends at 15, so it holds -15, or f1ffffff. R$RESULT
  // is known only after its use, yet -8 ends up as the single byte f8.
  Module mod(
      "EXTERN EXT\nEXTERN UNUSED\nGLOBAL F\nGLOBAL NEVER\nSECTION .text\nF:\n"
      "mov eax, [Y]\ncall EXT\ncall F\nmov eax, [ebp + R$RESULT]\nR$RESULT equ -8\n"
      "SECTION .data\nX dd 1\nY dd F\nSECTION .bss\nZ resb 16");
  ASSERT_TRUE(mod.ok) << mod.error;
  EXPECT_EQ(mod.Bytes(".text"), "a104000000e8fcffffffe8f1ffffff8b45f8");
  // X is the 1; Y holds the offset of F in .text, which is 0, and relies on its relocation for the
  // rest.
  EXPECT_EQ(mod.Bytes(".data"), "0100000000000000");
  EXPECT_EQ(mod.Section(".bss")->size, 16u);
  // The outer index of relocs is that of the section, in the order the text opens them: 0 for
  // .text, 1 for .data. Only the mov and call EXT leave an entry here.
  const auto& text = mod.m.relocs[0];
  ASSERT_EQ(text.size(), 2u);
  // The offset is that of the four-byte place to patch, past the opcode byte a1, and not that of
  // the instruction.
  EXPECT_EQ(text[0].offset, 1u);
  EXPECT_EQ(text[0].sym, -2);  // the section symbol of .data
  EXPECT_EQ(text[0].type, rel_32);
  // A sym of zero or more is an index into m.symbols. A negative one stands for a section, -1 for
  // the first and -2 for the second.
  EXPECT_EQ(mod.m.symbols[text[1].sym].name, "EXT");
  EXPECT_EQ(text[1].type, rel_pc32);
  ASSERT_EQ(mod.m.relocs[1].size(), 1u);
  EXPECT_EQ(mod.m.relocs[1][0].sym, -1);  // .text

  // ELF header, and the symbol table: file, three sections, X, Y, Z and
  // R$RESULT local, EXT and F global; UNUSED and NEVER left out.
  const std::string image = ElfObjectImage(mod.m);
  // A 32-bit ELF header has 52 bytes, so a longer image holds more than the header, and the reads
  // at 16 and 18 below stay inside it.
  ASSERT_GT(image.size(), 52u);
  // The literal is split because E is a hex digit and would otherwise be read as part of the \x7f
  // escape. The three ones after the name mean 32-bit, little-endian and version 1.
  EXPECT_EQ(image.substr(0, 7), std::string("\x7f" "ELF\x01\x01\x01", 7));
  // Type and machine are two-byte fields stored low byte first; both values fit in the low byte
  // read here.
  EXPECT_EQ(image[16], 1);  // relocatable
  EXPECT_EQ(image[18], 3);  // i386
  EXPECT_EQ(image.find("UNUSED"), std::string::npos);
  EXPECT_EQ(image.find("NEVER"), std::string::npos);
  // The explicit length keeps the zero byte in the search text, so the name is matched together
  // with its terminator as the string table stores it.
  EXPECT_NE(image.find(std::string("EXT\0", 4)), std::string::npos);
}

// A form the encoder does not know, or a symbol that is never defined,
// stops with a message that names it.
TEST(Encoder, UnknownFormsAndMissingSymbolsAreReported) {
  // An unknown form is reported with the whole line. NOWHERE can only be reported by the layout,
  // since a symbol may be defined after its use. The short jump misses by one byte: its target is
  // 128 away where 127 is the limit, and "short" forbids the growth that a plain jmp would get.
  const Case cases[] = {
      {"mov eax, bl", "Instruction form not known to the object writer: mov eax, bl"},
      {"lea eax, ebx", "Instruction form not known to the object writer: lea eax, ebx"},
      {"pfadd mm0, mm1", "Instruction form not known to the object writer: pfadd mm0, mm1"},
      {"umov eax, ebx", "Instruction form not known to the object writer: umov eax, ebx"},
      {"fld st9", "Instruction form not known to the object writer: fld st9"},
      {"frobnicate eax", "Instruction form not known to the object writer: frobnicate eax"},
      {"mov eax, [NOWHERE]", "Symbol NOWHERE not defined"},
      {"L1:\nL1:", "Label L1 defined twice"},
      {"jmp short L1\nresb 128\nL1:", "Short jump out of range: L1"},
  };
  for (const Case& c : cases) {
    Module mod(std::string("SECTION .text\n") + c.line);
    EXPECT_FALSE(mod.ok) << c.line;
    EXPECT_EQ(mod.error, c.hex) << c.line;
  }
}

}  // namespace
}  // namespace zyk
