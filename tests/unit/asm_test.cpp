// Assembly text: operand and entry texts in a dialect, the data and header
// lines, the real-constant form, the definition reader, and a program and a
// unit written through the NASM definition and assembled by nasm.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <filesystem>
#include <limits>

#include "ZYK_asm.h"
#include "ZYK_err.h"
#include "ZYK_scan.h"
#include "report_capture.h"

namespace zyk {
namespace {

namespace stdfs = std::filesystem;

// A dialect whose every field is visible in the text.
assemblerdef TestDialect() {
  // The size and offset prefixes carry their own trailing blank while jump_prefix has none,
  // because the operand code adds that one itself: "near" becomes "near L12", and "dword " becomes
  // "dword L12" without a second blank.
  assemblerdef d;
  d[desc] = "Test dialect";
  d[header1] = "H1";
  d[header2] = "H2";
  d[model] = "MODEL FLAT";
  d[stackseg] = "STACK";
  d[codeseg] = "CODE";
  d[dataseg] = "DATA";
  d[udataseg] = "UDATA";
  d[start] = "_start";
  d[ends] = "END";
  d[align] = "ALIGN 4";
  d[include] = "INCLUDE";
  d[inc_char] = "'";
  d[byteptr] = "byte ";
  d[wordptr] = "word ";
  d[dwordptr] = "dword ";
  d[qwordptr] = "qword ";
  d[tbyteptr] = "tword ";
  d[jump_prefix] = "near";
  d[offset] = "offset ";
  d[decldata] = "DB";
  d[floatdata] = "DQ";
  d[valdata1] = "DB";
  d[valdata2] = "DUP (?)";
  d[extern_] = "EXTRN ";
  d[extern2] = ":NEAR";
  d[global] = "PUBLIC";
  d[fpstack] = "st(#)";
  return d;
}

// Wipes the directory before creating it, so files of an earlier run cannot be mistaken for new
// output. Calling it again with the same name destroys what the first call's user has written.
std::string TempDirFor(const std::string& test) {
  stdfs::path dir = stdfs::path(::testing::TempDir()) / ("zyk_asm_" + test);
  stdfs::remove_all(dir);
  stdfs::create_directories(dir);
  return dir.string();
}

// A failed read is recorded as a test failure, but the caller carries on with whatever text there
// is.
std::string ReadFile(const std::string& name) {
  std::string text;
  EXPECT_TRUE(host::ReadWholeFile(name, text)) << name;
  return text;
}

// The dialect, the entry list, the output files and the diagnostics sink are global state of the
// code under test. The fixture swaps in its own and undoes that afterwards, so tests do not depend
// on their order.
class AsmTextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = Asm.asdef;
    Asm.asdef = TestDialect();
    ResetAsmList();
    // Messages now land in sink_, where tests read the latest one from sink_.last.
    SetDiagnosticsSink(&sink_);
  }
  void TearDown() override {
    // The writer holds pointers to dest_ and incl_, which die with the fixture, so they must be
    // detached first. The same goes for the sink below.
    SetAsmFiles(nullptr, nullptr);
    ResetAsmList();
    Asm.asdef = saved_;
    SetDiagnosticsSink(nullptr);
  }
  // Opens dest and incl in a fresh directory and hands them to the writer.
  void OpenFiles(const std::string& test) {
    // An ASSERT that fails in here ends only this helper, not the test that called it.
    dir_ = TempDirFor(test);
    ASSERT_TRUE(dest_.Open(dir_ + "/T.ASM"));
    ASSERT_TRUE(incl_.Open(dir_ + "/T.ASI"));
    SetAsmFiles(&dest_, &incl_);
  }
  // Closes before reading, so the text that is compared is complete. Nothing more can be written
  // to the file afterwards.
  std::string CloseDest() {
    EXPECT_TRUE(dest_.Close());
    return ReadFile(dir_ + "/T.ASM");
  }
  std::string CloseIncl() {
    EXPECT_TRUE(incl_.Close());
    return ReadFile(dir_ + "/T.ASI");
  }

  assemblerdef saved_;
  zyktest::RecordingSink sink_;
  std::string dir_;
  host::OutFile dest_, incl_;
};

// Describes memory by base register and offset, or by name when the base is none: Mem(ebp, -8) is
// written [ebp - 8], and Mem(none, 0, "_X") stands for the variable _X. Callers change the kind or
// add an index afterwards.
location Mem(regs base, int32_t offset, const std::string& name = "") {
  location l;
  l.l = memref;
  l.base = base;
  l.offset = offset;
  l.name = name;
  return l;
}

// Size is a byte count or a code: 0 writes no prefix, 16 the jump prefix and -1 the offset prefix.
// The values used fit the int8_t it is narrowed to.
Operand MakeOp(operandtype o, int size) {
  Operand op;
  op.o = o;
  op.size = static_cast<int8_t>(size);
  return op;
}

// OperandText changes the operand it is given, replacing the register by its narrow form, so an
// operand must not be reused as if it were still full size.
TEST_F(AsmTextTest, RegisterOperandsNarrowOnlyTheFourWorkRegisters) {
  struct Case {
    regs reg;
    int size;
    const char* text;
  };
  // Sizes 1 and 2 narrow eax, edx, ecx and ebx, while esi, edi, esp and fs keep their names.
  // Nothing is widened: al with size 4 stays al.
  const Case cases[] = {
      {eax, 4, "eax"}, {eax, 1, "al"},  {edx, 1, "dl"},  {ecx, 1, "cl"},  {ebx, 1, "bl"},
      {eax, 2, "ax"},  {edx, 2, "dx"},  {ecx, 2, "cx"},  {ebx, 2, "bx"},  {esi, 2, "esi"},
      {esi, 1, "esi"}, {edi, 2, "edi"}, {esp, 1, "esp"}, {eax, 0, "eax"}, {ebx, 16, "ebx"},
      {eax, -1, "eax"}, {al, 4, "al"},  {fs, 2, "fs"},   {none, 4, ""},
  };
  for (const Case& c : cases) {
    Operand o = MakeOp(_reg, c.size);
    o.reg = c.reg;
    EXPECT_EQ(OperandText(o), c.text) << r[c.reg] << " size " << c.size;
    EXPECT_STREQ(r[o.reg], c.reg == none ? "" : c.text);  // narrowed in place
  }
}

// The register number replaces the first hash alone, so "#(#)" with 1 gives "1(#)". A field
// without a hash loses the number: "ST" with 5 stays "ST".
TEST_F(AsmTextTest, FpuOperandUsesTheFirstHashOfTheField) {
  struct Case {
    const char* field;
    int f;
    const char* text;
  };
  const Case cases[] = {
      {"st(#)", 3, "st(3)"}, {"st#", 3, "st3"}, {"st#", 0, "st0"}, {"ST", 5, "ST"},
      {"#(#)", 1, "1(#)"},   {"", 2, ""},
  };
  for (const Case& c : cases) {
    Asm.asdef[fpstack] = c.field;
    Operand o = MakeOp(_fpu, 0);
    o.f = static_cast<int16_t>(c.f);
    EXPECT_EQ(OperandText(o), c.text) << c.field;
  }
  // The dialect field is empty after the last row, so the name mm6 cannot come from it.
  Operand m = MakeOp(_mmx, 0);
  m.f = 6;
  EXPECT_EQ(OperandText(m), "mm6");
}

// Sizes 1, 2, 4, 8 and 10 choose a width prefix, and sizes such as 3, 6 and 12 write none. With -1
// a memory operand also loses its brackets, since its address is wanted and not its contents:
// "offset ebp - 8".
TEST_F(AsmTextTest, MemoryImmediateAndLabelOperandsBySize) {
  struct Case {
    operandtype o;
    int size;
    const char* text;
  };
  // Memory is [ebp - 8], the immediate -5, the label L12.
  const Case cases[] = {
      {_mem, 0, "[ebp - 8]"},        {_mem, 1, "byte [ebp - 8]"},   {_mem, 2, "word [ebp - 8]"},
      {_mem, 4, "dword [ebp - 8]"},  {_mem, 8, "qword [ebp - 8]"},  {_mem, 10, "tword [ebp - 8]"},
      {_mem, 16, "near [ebp - 8]"},  {_mem, -1, "offset ebp - 8"},  {_mem, 3, "[ebp - 8]"},
      {_mem, 6, "[ebp - 8]"},        {_mem, 12, "[ebp - 8]"},       {_ord, 0, "-5"},
      {_ord, 1, "byte -5"},          {_ord, 4, "dword -5"},         {_ord, -1, "offset -5"},
      {_ord, 16, "near -5"},         {_ord, 6, "-5"},               {_lab, 0, "L12"},
      {_lab, 16, "near L12"},        {_lab, -1, "offset L12"},      {_lab, 8, "qword L12"},
      {_lab, 3, "L12"},              {_lab, 12, "L12"},
  };
  for (const Case& c : cases) {
    // The location, the number and the label are all filled in, so the text also proves that the
    // operand's kind picks the right one.
    Operand o = MakeOp(c.o, c.size);
    o.loc = Mem(ebp, -8);
    o.n = -5;
    o.lab = "L12";
    EXPECT_EQ(OperandText(o), c.text) << c.o << " size " << c.size;
  }
  Operand big = MakeOp(_ord, 0);
  // This value has no positive counterpart in 32 bits, so code that negated it before printing the
  // digits would go wrong.
  big.n = std::numeric_limits<int32_t>::min();
  EXPECT_EQ(OperandText(big), "-2147483648");
  Operand direct = MakeOp(_mem, 4);
  // Direct memory is written with the fs: prefix and without its name, so "GONE" must not appear.
  direct.loc = Mem(eax, 16, "GONE");
  direct.loc.l = directmem;
  EXPECT_EQ(OperandText(direct), "dword [fs:eax + 16]");
}

TEST_F(AsmTextTest, EmptyJumpPrefixStillWritesTheBlank) {
  Asm.asdef[jump_prefix] = "";
  Operand o = MakeOp(_lab, 16);
  o.lab = "L3";
  EXPECT_EQ(OperandText(o), " L3");
}

// Emitting only adds entries to the global list; nothing reaches the file before DumpAsmList. The
// entries cover a label, a plain line, and instructions with none to three operands.
TEST_F(AsmTextTest, DumpAsmListWritesOneLinePerEntryAndKeepsTheList) {
  OpenFiles("dump");
  emit_label("L1");
  emit_string("; line: 3");
  emit_reg_loc(_mov_, 4, eax, 4, Mem(ebp, -8));
  emit_lab(_jz_, 16, "L12");
  emit_reg(_push_, 1, eax);
  pAsmRecord empty = NewAsmEntry();  // an empty entry prints nothing at all
  AddAsmEntry(empty);
  emit_non(_ret_);
  emit_reg_loc(_lea_, 4, edi, 0, Mem(eax, 0));
  emit_lab(_rep_, 0, "movsb");
  emit_reg_reg_ord(_imul_, 4, eax, 4, edx, 10);
  emit_fpu_fpu(_fxch_, 0, 1);
  pAsmRecord gap = emit_non(_nop_);  // o2 without o1: each operand test stands alone
  gap->o2 = MakeOp(_ord, 0);
  gap->o2.n = 5;
  emit_loc(_push_, -1, Mem(none, 0, "_X"));
  DumpAsmList();
  EXPECT_EQ(CloseDest(),
            "L1:\n"
            "      ; line: 3\n"
            "      mov\teax, dword [ebp - 8]\n"
            "      jz\tnear L12\n"
            "      push\tal\n"
            "      ret\t\n"
            "      lea\tedi, [eax]\n"
            "      rep\tmovsb\n"
            "      imul\teax, edx, 10\n"
            "      fxch\tst(0), st(1)\n"
            "      nop\t, 5\n"
            "      push\toffset _X\n");
  // Thirteen entries gave twelve lines: the empty one printed nothing but is still in the list.
  // Dumping frees nothing, so clearing the list is a separate step.
  size_t n = 0;
  for (pAsmRecord a = Asml.AsmList.First; a != nullptr; a = a->next) ++n;
  EXPECT_EQ(n, 13u);
}

TEST_F(AsmTextTest, WriteOperandWritesToTheAssemblyFile) {
  OpenFiles("operand");
  Operand o = MakeOp(_reg, 1);
  o.reg = edx;
  WriteOperand(o);
  // Writing narrows the register in the caller's operand, just as OperandText does.
  EXPECT_EQ(o.reg, dl);
  EXPECT_EQ(CloseDest(), "dl");
}

TEST_F(AsmTextTest, DeclarationsGoToTheIncludeFile) {
  OpenFiles("decl");
  EmitPublic("_HEAPSIZE");
  EmitExtern("U$MAIN");
  // With this field empty the declaration ends right after the name, without the ":NEAR" of the
  // line before.
  Asm.asdef[extern2] = "";
  EmitExtern("writechar");
  EXPECT_EQ(CloseIncl(), "PUBLIC _HEAPSIZE\nEXTRN U$MAIN:NEAR\nEXTRN writechar\n");
  EXPECT_EQ(CloseDest(), "");
}

// Runs the layout writers in a row on one file. WriteFileEnd(true) writes the stack segment, an
// empty line and END MAIN, while with false it writes an empty line and a bare END.
TEST_F(AsmTextTest, HeaderEntryRoutineAndEndLines) {
  OpenFiles("layout");
  WriteHeader("HELLO", "SUB/HELLO.ASI");
  WriteRoutineHead("F");
  WriteProgramEntry();
  WriteFileEnd(true);
  WriteFileEnd(false);
  const std::string text = CloseDest();
  // The third header line is taken from HeaderLines instead of being spelled out, and the check
  // below tests just its fixed beginning.
  const std::string expected =
      "; Program: HELLO\n"
      "; Assembler: Test dialect\n" +
      HeaderLines("HELLO", "x")[2] + "\n" +
      "H1\n"
      "H2\n"
      "MODEL FLAT\n"
      "CODE\n"
      "INCLUDE 'SUB/HELLO.ASI'\n"
      "ALIGN 4\n"
      "F:\n"
      "_start:\n"
      "ALIGN 4\n"
      "STACK\n"
      "\n"
      "END MAIN\n"
      "\n"
      "END\n";
  EXPECT_EQ(text, expected);
  EXPECT_EQ(HeaderLines("HELLO", "x")[2].rfind("; Generated by ZYK ", 0), 0u);
}

TEST_F(AsmTextTest, EmptyWholeLineFieldsWriteEmptyLines) {
  OpenFiles("emptyfields");
  Asm.asdef = assemblerdef{};
  WriteHeader("P", "P.ASI");
  WriteFileEnd(true);
  const std::string text = CloseDest();
  // Skips the three comment lines at the top. The four empty lines are the two headers, the model
  // and the code segment; " P.ASI" keeps the blank after the empty include word; then come the
  // stack segment, an empty line and " MAIN".
  EXPECT_EQ(text.substr(text.find("\n", text.find("Generated")) + 1),
            "\n\n\n\n P.ASI\n\n\n MAIN\n");
}

TEST_F(AsmTextTest, DataReservationAndMethodTableLines) {
  EXPECT_EQ(ReservationLine("_X", 4), "_X\tDB\t4\tDUP (?)");
  EXPECT_EQ(DataLine("_C", {2, 97, 98, 0, 0, 0}), "_C\tDB\t2, 97, 98, 0, 0, 0");
  EXPECT_EQ(DataLine("", {-1}), "\tDB\t-1");
  EXPECT_EQ(RealLine("L5", 2.5), "L5\tDQ\t 2.5000000000000000E+0000");
  EXPECT_EQ(MethodTableLine("T_DRAW"), "\tDD\toffset \tT_DRAW");
  // An empty second reservation text still leaves the tab before it, so the line ends in a tab.
  Asm.asdef[valdata1] = "RESB";
  Asm.asdef[valdata2] = "";
  EXPECT_EQ(ReservationLine("ALIGN_X", 2), "ALIGN_X\tRESB\t2\t");
}

// Seventeen significant digits are enough to give any finite double back unchanged, which is why
// 0.1 appears as 1.0000000000000001E-0001.
TEST_F(AsmTextTest, RealConstantsGiveTheDoubleBackExactly) {
  struct Case {
    double d;
    const char* text;
  };
  // Each text has 25 characters: a sign column, 1 + 1 + 16 for the digits and the point, and 6 for
  // the exponent. The special values are NASM's names, padded on the left to the same width.
  const Case cases[] = {
      {1.0, " 1.0000000000000000E+0000"},
      {-2.5e-3, "-2.5000000000000001E-0003"},
      {0.0, " 0.0000000000000000E+0000"},
      {-0.0, "-0.0000000000000000E+0000"},
      {0.1, " 1.0000000000000001E-0001"},
      {123456.789, " 1.2345678900000000E+0005"},
      {1.0 / 3.0, " 3.3333333333333331E-0001"},
      {2.0 / 3.0, " 6.6666666666666663E-0001"},
      {9.9999999999999982, " 9.9999999999999982E+0000"},
      {-1e-100, "-1.0000000000000000E-0100"},
      {1e308, " 1.0000000000000000E+0308"},
      {4.9406564584124654e-324, " 4.9406564584124654E-0324"},
      {DBL_MAX, " 1.7976931348623157E+0308"},
      {-DBL_MAX, "-1.7976931348623157E+0308"},
      {HUGE_VAL, "             __Infinity__"},
      {-HUGE_VAL, "            -__Infinity__"},
      {std::nan(""), "                 __QNaN__"},
  };
  for (const Case& c : cases) {
    const std::string text = RealConstText(c.d);
    EXPECT_EQ(text, c.text) << c.d;
    // strtod does not know NASM's names for infinity and NaN, so those rows are checked by text
    // alone. The sign of -0.0 also rests on the text, since -0.0 == 0.0 holds.
    if (std::isfinite(c.d)) {
      EXPECT_EQ(std::strtod(text.c_str(), nullptr), c.d) << text;
    }
    EXPECT_EQ(text.size(), kRealTextWidth);
  }
}

// SetUp opens no files, so both writers find none set; the one for the include file gives the same
// message as the one for the assembly file.
TEST_F(AsmTextTest, WritersWithoutFilesFail) {
  EXPECT_THROW(WriteAsmLine("x"), Abandoned);
  EXPECT_EQ(sink_.last.message, "Assembly output file not open");
  // Without this the second check could pass on the message of the first failure.
  sink_.last.message.clear();
  EXPECT_THROW(EmitPublic("X"), Abandoned);
  EXPECT_EQ(sink_.last.message, "Assembly output file not open");
}

// --------------------------------------------------------- definition file

TEST_F(AsmTextTest, MissingDefinitionFileIsFatal) {
  const std::string name = TempDirFor("missingdef") + "/NONE.def";
  EXPECT_EQ(zyktest::Fails([&] { ReadDefinition(name); }).code, 1);
  EXPECT_EQ(sink_.last.message, "Assembler definition file (" + name + ") not found");
}

TEST_F(AsmTextTest, ShortDefinitionFileIsRefusedWithoutTouchingTheDialect) {
  const std::string name = TempDirFor("shortdef") + "/SHORT.def";
  // One byte short of the 692 of a full definition, the closest length that must still be refused.
  ASSERT_TRUE(host::WriteWholeFile(name, SerializeDefinition(TestDialect()).substr(0, 691)));
  // Marks the dialect in place, so that a reader which stored fields before checking the length
  // would be caught below.
  Asm.asdef[desc] = "before";
  EXPECT_THROW(ReadDefinition(name), Abandoned);
  EXPECT_EQ(sink_.last.message, "Assembler definition file (" + name + ") is too short: 691 of 692 bytes");
  EXPECT_EQ(Asm.asdef[desc], "before");
  EXPECT_EQ(Asm.asdef[jump_prefix], "near");
}

TEST_F(AsmTextTest, DefinitionFileIsReadWholeAndTheRestIgnored) {
  const std::string name = TempDirFor("longdef") + "/LONG.def";
  assemblerdef d = TestDialect();
  // Makes the file differ from the dialect that SetUp installed.
  d[fpstack] = "ST(#)";
  ASSERT_TRUE(host::WriteWholeFile(name, SerializeDefinition(d) + "trailing bytes"));
  // Emptied so that the fields compared below can have come only from the file.
  Asm.asdef = assemblerdef{};
  ReadDefinition(name);
  EXPECT_EQ(Asm.asdef.f, d.f);
}

// -------------------------------------------------- through nasm and ld

bool HaveProgram(const std::string& name) {
  return host::RunShellLine("command -v " + name + " >/dev/null 2>&1") == 0;
}

// Replaces the visible test dialect with the built NASM definition and keeps the base fixture's
// clean-up, so the writers' output can be put before the real assembler.
class NasmTest : public AsmTextTest {
 protected:
  void SetUp() override {
    // Must come first: it saves the global dialect that TearDown puts back, and TearDown runs even
    // when the test is skipped below.
    AsmTextTest::SetUp();
    if (!HaveProgram("nasm")) GTEST_SKIP() << "nasm is not installed";
    ReadDefinition(std::string(ZYK_BINARY_DIR) + "/bin/NASM.def");
    // Made once for both modules. OpenFiles would wipe the directory for the second one and take
    // the first one's object file with it.
    dir_ = TempDirFor("nasm");
  }

  // Opens NAME.ASM and NAME.ASI and writes the header.
  void StartModule(const std::string& name) {
    ASSERT_TRUE(dest_.Open(dir_ + "/" + name + ".ASM"));
    ASSERT_TRUE(incl_.Open(dir_ + "/" + name + ".ASI"));
    SetAsmFiles(&dest_, &incl_);
    WriteHeader(name, dir_ + "/" + name + ".ASI");
  }
  // Both files must be closed before Assemble, because nasm reads the include file through the
  // assembly file.
  void EndModule() {
    ASSERT_TRUE(dest_.Close());
    ASSERT_TRUE(incl_.Close());
  }
  void Flush() {
    DumpAsmList();
    // DumpAsmList keeps the entries, so without this the next Flush would write them a second
    // time.
    DestroyAsmList();
  }
  // Writes straight to the file, bypassing the entry list, so pending instructions must be flushed
  // first or they would land in a data section.
  void DataSections(const std::vector<std::string>& data, const std::vector<std::string>& bss) {
    for (const std::string& line :
         {std::string(";--- Global variables, initialized"), std::string(), Asm.asdef[dataseg],
          Asm.asdef[align], std::string()})
      WriteAsmLine(line);
    for (const std::string& line : data) WriteAsmLine(line);
    WriteAsmLine();
    for (const std::string& line :
         {std::string(";--- Global variables, uninitialized"), std::string(), Asm.asdef[udataseg],
          Asm.asdef[align], std::string()})
      WriteAsmLine(line);
    for (const std::string& line : bss) WriteAsmLine(line);
  }
  // Runs nasm on NAME.ASM; true when it succeeded without a word on stderr.
  void Assemble(const std::string& name) {
    const std::string base = dir_ + "/" + name;
    const std::string log = base + ".log";
    const int rc = host::RunShellLine("nasm -f elf32 -o " + host::ShellQuote(base + ".o") + " " +
                                      host::ShellQuote(base + ".ASM") + " 2> " +
                                      host::ShellQuote(log));
    EXPECT_EQ(rc, 0) << ReadFile(base + ".ASM");
    // Even a warning fails the test; the generated source is shown with it.
    EXPECT_EQ(ReadFile(log), "") << ReadFile(base + ".ASM");
  }
};

// Every operand form the generator produces, in a routine that is never run.
void EmitAllForms() {
  // Operands are chosen so that nasm accepts each instruction, not so that the sequence makes
  // sense: the stack and frame registers are overwritten along the way.
  location m = Mem(ebp, -8);
  location idx = Mem(eax, 0);
  // Adds a scaled index to the base, so the lea below takes the address eax + esi * 4.
  idx.index = esi;
  idx.factor = 4;
  location direct = Mem(eax, 16, "X");
  direct.l = directmem;
  location var = Mem(none, 0, "_X");
  emit_string("; line: 3");
  emit_reg_loc(_mov_, 4, eax, 4, m);
  emit_reg_loc(_mov_, 1, edx, 1, m);
  emit_reg_loc(_movzx_, 4, eax, 2, m);
  emit_reg_loc(_movsx_, 4, ecx, 1, var);
  emit_reg_loc(_lea_, 4, edi, 0, idx);
  emit_reg_loc(_mov_, 4, eax, 4, direct);
  emit_loc_reg(_mov_, 2, m, 2, ebx);
  emit_loc_ord(_mov_, 4, var, 1);
  emit_loc(_push_, -1, var);
  emit_reg_loc(_mov_, 4, edi, -1, var);
  emit_ord(_push_, 4, -5);
  emit_reg_ord(_and_, 4, ebp, -8);
  emit_reg_ord(_sub_, 4, esp, 16);
  emit_reg_reg(_mov_, 4, esi, 4, esp);
  // The count register is given as ecx with size 1 and is narrowed to cl, the form that shld
  // requires.
  emit_reg_reg_reg(_shld_, 4, eax, 4, edx, 1, ecx);
  emit_reg_reg_ord(_imul_, 4, eax, 4, edx, 10);
  emit_reg_reg(_out_, 2, edx, 1, eax);
  emit_reg_reg(_in_, 2, eax, 2, edx);
  emit_reg(_sete_, 1, ebx);
  emit_non(_cdq_);
  emit_lab(_jz_, 16, "L12");
  emit_lab(_jmp_, 0, "L12");
  emit_lab(_call_, 0, "F");
  // L5 is a real constant that the calling test defines in the data section of the same module, so
  // this routine does not assemble on its own.
  emit_lab(_fld_, 8, "[L5]");
  emit_loc(_fld_, 10, m);
  emit_loc(_fstp_, 4, m);
  emit_fpu(_fstp_, 1);
  emit_fpu_fpu(_fxch_, 0, 1);
  emit_fpu_fpu(_fadd_, 0, 3);
  emit_mmx_mmx(_movq_, 0, 1);
  // The 2 is the register number and the 8 is the operand size.
  emit_mmx_loc(_movq_, 2, 8, m);
  emit_loc_mmx(_movq_, 8, m, 3);
  emit_non(_emms_);
  emit_non(_cld_);
  emit_lab(_rep_, 0, "movsb");
  emit_label("L12");
  emit_ord(_ret_, 0, 4);
  emit_non(_ret_);
}

// Covers what text comparison cannot: that nasm accepts the output, that public and external names
// meet at link time, and that the program computes the right result.
TEST_F(NasmTest, ProgramAndUnitAssembleLinkAndRun) {
  // Unit U: its initialisation stores 40 in the public variable _V.
  StartModule("U");
  WriteAsmLine();
  emit_string(Asm.asdef[align]);
  emit_label("U$MAIN");
  emit_loc_ord(_mov_, 4, Mem(none, 0, "_V"), 40);
  emit_non(_ret_);
  Flush();
  // One byte of data and 3 of padding keep the next item on a 4-byte boundary.
  DataSections({DataLine("_K", {7}), ReservationLine("ALIGN__K", 3)},
               {ReservationLine("_V", 4)});
  WriteFileEnd(false);
  // Declarations go to the include file, so they can be written last although that file is
  // included near the top of the assembly text.
  EmitPublic("U$MAIN");
  EmitPublic("_V");
  EndModule();
  Assemble("U");

  // Program P: G shows every form; F returns _V + 2; the main block exits
  // with F's result.
  StartModule("P");
  // The head goes directly to the file while the emitters fill the list, so it has to be written
  // before the Flush that follows the body.
  WriteRoutineHead("G");
  EmitAllForms();
  Flush();
  emit_reg_loc(_mov_, 4, eax, 4, Mem(none, 0, "_V"));
  emit_reg_ord(_add_, 4, eax, 2);
  emit_label("L1");
  emit_reg_reg(_mov_, 4, esp, 4, ebp);
  emit_reg(_pop_, 4, ebp);
  emit_non(_ret_);
  // The iemit calls put each entry at the front of the list, so the start of F is given backwards.
  // The file gets the align line, F:, push ebp, mov ebp, esp, sub esp, 4, and then the body
  // emitted above.
  iemit_reg_ord(_sub_, 4, esp, 4);
  iemit_reg_reg(_mov_, 4, ebp, 4, esp);
  iemit_reg(_push_, 4, ebp);
  iemit_label("F");
  iemit_string(Asm.asdef[align]);
  // F must be in the file before WriteProgramEntry writes there directly.
  Flush();
  WriteAsmLine();
  WriteProgramEntry();
  // U's initialisation has to run before F; otherwise _V would still be zero and the exit code 2
  // instead of 42.
  emit_lab(_call_, 0, "U$MAIN");
  emit_lab(_call_, 0, "F");
  // The Linux exit call takes its number, 1, in eax and the status in ebx, so F's result must be
  // moved before eax is overwritten. Interrupt 128 is 0x80, the 32-bit system call gate.
  emit_reg_reg(_mov_, 4, ebx, 4, eax);
  emit_reg_ord(_mov_, 4, eax, 1);
  emit_ord(_int_, 0, 128);
  Flush();
  // The string constant has 6 bytes, and 2 of padding bring it to 8. L5 is what G loads, and the
  // method table refers to G itself.
  DataSections({DataLine("_C", {2, 97, 98, 0, 0, 0}), ReservationLine("ALIGN__C", 2),
                RealLine("L5", -2.5e-3), RealLine("L6", DBL_MAX), DataLine("VMT_T", {8, 0, 0, 0}),
                MethodTableLine("G")},
               {ReservationLine("_X", 6), ReservationLine("ALIGN_X", 2)});
  WriteFileEnd(true);
  EmitExtern("U$MAIN");
  EmitExtern("_V");
  EndModule();
  Assemble("P");

  // The check for ld comes this late so that the assembler part is still tested where no linker is
  // installed.
  if (!HaveProgram("ld")) GTEST_SKIP() << "ld is not installed";
  const std::string exe = dir_ + "/P.EXE";
  // The entry point is named because the program brings no C start-up code, and the emulation
  // matches the elf32 objects.
  ASSERT_EQ(host::RunShellLine("ld -m elf_i386 -e _main -o " + host::ShellQuote(exe) + " " +
                               host::ShellQuote(dir_ + "/P.o") + " " +
                               host::ShellQuote(dir_ + "/U.o")),
            0);
  // U stored 40 in _V and F added 2, so the status shows that both calls were made across the
  // modules.
  EXPECT_EQ(host::RunProgram(exe, {}), 42);
}

}  // namespace
}  // namespace zyk
