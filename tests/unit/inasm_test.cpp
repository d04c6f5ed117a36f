// Inline assembler: asm blocks inside a routine of a whole program compiled
// through the pipeline, their entries compared as the NASM definition writes
// them; the entry records themselves; and every message at its line.
#include "ZYK_asm.h"
#include "ZYK_inasm.h"
#include "symb_fixture.h"

namespace {

using symbtest::Compiler;

// Globals, a record type, constants, and a routine with a value, a var and a
// const parameter and two locals. The block stands between int3 and int01,
// its first line is line 10.
std::string Program(const std::string& block, const std::string& eol = "\n") {
  const char* lines[] = {
      "program T;",
      "type TR = record a, b: LongInt; c: Char end;",
      "const K = 10; S2 = 'AB'; S3 = 'ABC'; X = 1.5;",
      "var G: LongInt; R: TR; B: Byte; Ebx: LongInt;",
      "procedure P(v: LongInt; var w: LongInt; const c: LongInt);",
      "var L: LongInt; LR: TR;",
      "begin",
      "  asm",
      "    int3",
      "@BLOCK",
      "    int01",
      "  end",
      "end;",
      "begin",
      "end.",
  };
  std::string text;
  // The placeholder is swapped for the whole block, which may hold several lines. The line ends
  // inside it are the caller's; eol is added just after each array element.
  for (const char* l : lines) text += (std::string(l) == "@BLOCK" ? block : std::string(l)) + eol;
  return text;
}
// Tied to the position of @BLOCK in Program: a line added ahead of it there must be added here
// too, or the error tests expect the wrong line.
constexpr int32_t kFirstBlockLine = 10;

// Makes a written line comparable: tabs become blanks, and blanks and a carriage return at the end
// go, while blanks inside the line stay. A line holding just "\r" has b = 0 and e = npos, so the
// length e - b + 1 wraps to 0 and the result is empty.
std::string Normalized(std::string line) {
  for (char& c : line)
    if (c == '\t') c = ' ';
  const size_t b = line.find_first_not_of(' ');
  const size_t e = line.find_last_not_of(" \r");
  return b == std::string::npos ? "" : line.substr(b, e - b + 1);
}

class InlineAsm : public ::testing::Test {
 protected:
  // The definition is read once for each suite and before its first compile, since the expected
  // lines are in the syntax it describes. InlineAsmCases inherits this and so loads it for its own
  // suite as well.
  static void SetUpTestSuite() { zyk::ReadDefinition(zyktest::BinDir() + "/NASM.def"); }

  // The lines written for the block, between the int3 and int01 markers.
  std::vector<std::string> Lines(const std::string& block, const std::string& eol = "\n") {
    return MarkedLines(Program(block, eol));
  }
  // The lines written between the int3 and int01 markers of a program.
  std::vector<std::string> MarkedLines(const std::string& program) {
    Compiler run;
    // A failed compile is reported with the source and the first diagnostic, but does not end the
    // helper; the comparison in the caller then runs on whatever was written.
    EXPECT_TRUE(run.Compile(program)) << program << "\n"
                                      << run.sink.first.line << ": " << run.sink.first.message;
    std::string text;
    zyk::host::ReadWholeFile(run.dir.file("TEST.ASM"), text);
    std::vector<std::string> lines;
    bool inside = false;
    size_t at = 0;
    while (at < text.size()) {
      size_t end = text.find('\n', at);
      if (end == std::string::npos) end = text.size();
      const std::string line = Normalized(text.substr(at, end - at));
      // When the last line has no newline, end is text.size(), so at moves past the size and the
      // loop stops.
      at = end + 1;
      // The order of these three tests keeps both markers out of the result: int01 leaves before
      // the line is stored, and int3 switches storing on after its own line was passed over. The
      // lines int3, nop, int01 give just nop.
      if (line == "int01") break;
      if (inside) lines.push_back(line);
      if (line == "int3") inside = true;
    }
    return lines;
  }
};

// One block and the complete list of lines it must produce, in order; an extra or a missing line
// fails the case.
struct Case {
  const char* block;
  std::vector<std::string> lines;
};

class InlineAsmCases : public InlineAsm {
 protected:
  void Check(const std::vector<Case>& cases) {
    // Each case is compiled as a program of its own, so labels such as @x can be used again in
    // another case without a clash.
    for (const Case& c : cases) EXPECT_EQ(Lines(c.block), c.lines) << c.block;
  }
};

TEST_F(InlineAsmCases, MnemonicsAndRegistersInAnyCase) {
  Check({
      {"MOV EAX, EBX\n mov eax, ebx\n Mov Eax, Ebx",
       {"mov eax, ebx", "mov eax, ebx", "mov eax, ebx"}},
      // A register name wins over a Pascal variable of that name.
      {"mov eax, [ebx]", {"mov eax, [ebx]"}},
      {"mov ss, ax\n mov al, ah\n mov si, di", {"mov ss, ax", "mov al, ah", "mov si, di"}},
      // Mnemonics that are Pascal keywords.
      {"and eax, 1\n or eax, ebx\n xor eax, eax\n not eax\n shl eax, 2\n shr eax, cl\n"
       " in al, dx\n div ecx",
       {"and eax, 1", "or eax, ebx", "xor eax, eax", "not eax", "shl eax, 2", "shr eax, cl",
        "in al, dx", "div ecx"}},
  });
}

// Covers no operand up to three, with registers, memory, constants and names in turn. A local
// label is written behind its routine's assembler name: P has three LongInt parameters, each
// adding $LONGINT, so @x becomes _P$$LONGINT$LONGINT$LONGINT@x. Numbers come out in decimal, 80h
// as 128.
TEST_F(InlineAsmCases, EveryOperandCombination) {
  Check({
      {"cld", {"cld"}},
      {"push eax", {"push eax"}},
      {"inc dword [ebx]", {"inc dword [ebx]"}},
      {"push 5\n int 80h", {"push 5", "int 128"}},
      {"fstp st3", {"fstp st3"}},
      {"jmp @x\n@x:", {"jmp _P$$LONGINT$LONGINT$LONGINT@x", "_P$$LONGINT$LONGINT$LONGINT@x:"}},
      {"pxor mm2", {"pxor mm2"}},
      {"mov eax, ebx", {"mov eax, ebx"}},
      {"mov eax, [ebx]", {"mov eax, [ebx]"}},
      {"mov eax, 7", {"mov eax, 7"}},
      {"mov eax, G", {"mov eax, _G"}},
      {"mov [ebx], ecx", {"mov [ebx], ecx"}},
      {"mov dword ptr [ebx], 7", {"mov dword [ebx], 7"}},
      {"movq [ebx], mm1", {"movq [ebx], mm1"}},
      {"out 80h, al", {"out 128, al"}},
      {"fxch st0, st1", {"fxch st0, st1"}},
      {"movq mm0, qword [ebx]", {"movq mm0, qword [ebx]"}},
      {"pxor mm0, mm1", {"pxor mm0, mm1"}},
      {"shld eax, edx, cl", {"shld eax, edx, cl"}},
      {"imul eax, edx, 10", {"imul eax, edx, 10"}},
  });
}

// Line ends and semicolons both separate instructions. A repeat prefix becomes an entry of its
// own, so "rep movsb" on one line has the same shape as rep and lodsb on two.
TEST_F(InlineAsmCases, InstructionsWithoutOperandsAndRepeatPrefixes) {
  Check({
      {"ret\n ret;\n cld; cli\n nop ; nop", {"ret", "ret", "cld", "cli", "nop", "nop"}},
      {"rep movsb\n repne scasb\n repe cmpsd\n rep stosd",
       {"rep", "movsb", "repne", "scasb", "repe", "cmpsd", "rep", "stosd"}},
      {"rep\n lodsb", {"rep", "lodsb"}},
      // Blank lines and comments are passed over.
      {"\n  { a comment }\n  nop (* another *)\n\n  -- to the end of the line\n  cld",
       {"nop", "cld"}},
  });
}

// ST without a number means st0, and st(1) and st1 name the same register.
TEST_F(InlineAsmCases, FloatingPointRegisters) {
  Check({
      {"fld st(1)\n fadd st, st(2)\n fld st\n fstp ST0\n fmulp st1, st0",
       {"fld st1", "fadd st0, st2", "fld st0", "fstp st0", "fmulp st1, st0"}},
  });
}

// Whatever the order in the source, the address is written as base, index times factor, then
// offset. Constants are folded into one offset: 2*4-1 gives 7 and 8-12 gives -4. A factor of 1
// needs no index, so [ecx*1] becomes [ecx].
TEST_F(InlineAsmCases, MemoryOperandShapes) {
  Check({
      {"mov eax, [ebx+esi*4+8]", {"mov eax, [ebx + esi * 4 + 8]"}},
      {"mov eax, [esi*4+8]", {"mov eax, [esi * 4 + 8]"}},
      {"mov eax, [4*esi]", {"mov eax, [esi * 4]"}},
      {"mov eax, [esi*4+ebx]", {"mov eax, [ebx + esi * 4]"}},
      {"mov eax, [ebx+esi]", {"mov eax, [ebx + esi]"}},
      {"mov eax, [ebx+8+esi]", {"mov eax, [ebx + esi + 8]"}},
      {"mov eax, [ebx+8+esi*2]", {"mov eax, [ebx + esi * 2 + 8]"}},
      {"mov eax, [ebp-8]", {"mov eax, [ebp - 8]"}},
      {"mov eax, [ebx+2*4-1]", {"mov eax, [ebx + 7]"}},
      {"mov eax, [ebx+8-12]", {"mov eax, [ebx - 4]"}},
      {"mov eax, [1000]", {"mov eax, [1000]"}},
      {"mov eax, [ecx*1]", {"mov eax, [ecx]"}},
  });
}

// A segment override stands before the bracket in the source but inside it in the output, and
// tbyte is written as tword. OFFSET G gives the same operand as a bare G, the address of the
// variable.
TEST_F(InlineAsmCases, SizesAndSegmentOverrides) {
  Check({
      {"mov al, byte ptr es:[edi]", {"mov al, byte [es:edi]"}},
      {"mov es:[edi], al", {"mov [es:edi], al"}},
      {"mov ax, word ptr gs:[G]", {"mov ax, word [gs:_G]"}},
      {"mov eax, fs:[0]", {"mov eax, [fs:0]"}},
      {"fld qword [ebx]\n fld tbyte ptr [ebx]\n fldcw word [esp]",
       {"fld qword [ebx]", "fld tword [ebx]", "fldcw word [esp]"}},
      {"push dword 5", {"push dword 5"}},
      {"jmp near @x\n@x:", {"jmp near _P$$LONGINT$LONGINT$LONGINT@x", "_P$$LONGINT$LONGINT$LONGINT@x:"}},
      {"mov eax, offset G", {"mov eax, _G"}},
      // A variable under a segment override is a memory reference.
      {"mov eax, es:G\n mov eax, gs:L", {"mov eax, [es:_G]", "mov eax, [gs:ebp - 4]"}},
      {"lea eax, [ebx+4]", {"lea eax, [ebx + 4]"}},
  });
}

// Offsets of the variable, its field and the constant are added up. The parameters take 4 bytes
// each from ebp + 8, so w is at 12 and c at 16. L is at ebp - 4, so [L+4] is plain [ebp]. LR
// starts at ebp - 16, which puts b at -12 and c at -8.
TEST_F(InlineAsmCases, PascalVariablesAndFields) {
  Check({
      // Parameters: value, var and const; a var parameter names its slot.
      {"mov eax, [v]\n mov eax, [w]\n mov eax, [c]",
       {"mov eax, [ebp + 8]", "mov eax, [ebp + 12]", "mov eax, [ebp + 16]"}},
      {"mov eax, [L]\n lea eax, [L+4]\n mov eax, [L+ecx*2]",
       {"mov eax, [ebp - 4]", "lea eax, [ebp]", "mov eax, [ebp + ecx * 2 - 4]"}},
      {"mov eax, [LR.b]\n mov al, [LR.c]", {"mov eax, [ebp - 12]", "mov al, [ebp - 8]"}},
      {"mov eax, [G]\n mov eax, [R.b]\n mov eax, [R.b+2]\n mov eax, [G+ebx]\n mov eax, [4+G]",
       {"mov eax, [_G]", "mov eax, [_R + 4]", "mov eax, [_R + 6]", "mov eax, [_G + ebx]",
        "mov eax, [_G + 4]"}},
      {"mov eax, [ebx+G]\n mov eax, [ebx+8+G]", {"mov eax, [_G + ebx]", "mov eax, [_G + ebx + 8]"}},
      // Without brackets a global is named, a frame variable stays memory.
      {"mov eax, G\n mov eax, R.c\n mov eax, L\n mov al, byte B",
       {"mov eax, _G", "mov eax, _R + 8", "mov eax, [ebp - 4]", "mov al, byte _B"}},
      {"call P", {"call _P$$LONGINT$LONGINT$LONGINT"}},
  });
}

// Values are signed 32-bit numbers, so 0FFFFFFFFh is written as -1 and 80000000h as -2147483648.
// The slash divides integers like DIV: 10/3 is 3. 'AB' gives 65 * 256 + 66 = 16706, whereas a
// string of three characters gives 0. A type name around a constant passes the constant through.
TEST_F(InlineAsmCases, ConstantsAndExpressions) {
  Check({
      {"mov eax, K*2+1\n mov eax, K-11\n mov eax, 0FFh\n mov eax, 12h\n mov eax, -1",
       {"mov eax, 21", "mov eax, -1", "mov eax, 255", "mov eax, 18", "mov eax, -1"}},
      {"mov eax, 0FFFFFFFFh\n mov eax, 80000000h\n mov eax, $10",
       {"mov eax, -1", "mov eax, -2147483648", "mov eax, 16"}},
      {"mov eax, (1 shl 4) or 1\n mov eax, 7 mod 4\n mov eax, 10/3\n mov eax, 10 div 3",
       {"mov eax, 17", "mov eax, 3", "mov eax, 3", "mov eax, 3"}},
      {"mov eax, 6 and 3\n mov eax, 1 xor 3\n mov eax, 256 shr 4\n mov eax, not 0",
       {"mov eax, 2", "mov eax, 2", "mov eax, 16", "mov eax, -1"}},
      // Characters give their code, strings of 2 or 4 characters a number
      // with the first character in the most significant byte.
      {"mov al, 'A'\n mov eax, 'ABCD'\n mov ax, 'AB'\n mov ax, S2\n mov eax, 'ABC'\n mov eax, S3",
       {"mov al, 65", "mov eax, 1094861636", "mov ax, 16706", "mov ax, 16706", "mov eax, 0",
        "mov eax, 0"}},
      {"mov eax, LongInt(5)\n mov eax, string[3]\n mov eax, +K",
       {"mov eax, 5", "mov eax, 3", "mov eax, 10"}},
  });
}

// A label may share its line with the instruction after it, keeps its case, and may contain
// digits, underscores and a further @.
TEST_F(InlineAsmCases, LocalLabels) {
  Check({
      {"@loop: dec ecx; jnz @loop", {"_P$$LONGINT$LONGINT$LONGINT@loop:", "dec ecx", "jnz _P$$LONGINT$LONGINT$LONGINT@loop"}},
      {"jmp @Done\n@Done:\n@x_1@y: nop", {"jmp _P$$LONGINT$LONGINT$LONGINT@Done", "_P$$LONGINT$LONGINT$LONGINT@Done:", "_P$$LONGINT$LONGINT$LONGINT@x_1@y:", "nop"}},
      {"nop; @a: nop", {"nop", "_P$$LONGINT$LONGINT$LONGINT@a:", "nop"}},
  });
}

TEST_F(InlineAsm, CarriageReturnLineEndsGiveTheSameEntries) {
  const char* block = "  @l: mov eax, [ebx+4]\n  rep movsb\n  ret\n\n  jnz @l";
  const std::vector<std::string> lf = Lines(block);
  std::string crlfBlock;
  // Each line end inside the block is converted here, and Program gets the same eol, so the whole
  // source uses one style. The ret and the blank line are the places where a carriage return could
  // be mistaken for an operand or an instruction.
  for (const char* p = block; *p; ++p)
    crlfBlock += *p == '\n' ? std::string("\r\n") : std::string(1, *p);
  EXPECT_EQ(Lines(crlfBlock, "\r\n"), lf);
  // Comparing with a written-out list as well keeps two equally wrong or empty results from
  // passing as equal.
  EXPECT_EQ(lf, (std::vector<std::string>{"_P$$LONGINT$LONGINT$LONGINT@l:", "mov eax, [ebx + 4]", "rep", "movsb", "ret",
                                          "jnz _P$$LONGINT$LONGINT$LONGINT@l"}));
}

// Variables of an enclosing routine are reached through the static link,
// loaded into a work register as the code generator does it.
TEST_F(InlineAsm, VariablesOfAnEnclosingRoutine) {
  // B finds the frame of A through the link at [ebp + 8]. Relative to that frame x is at -4 and p
  // at +8. The link is loaded anew for each access, and into eax, so an instruction the source
  // does not contain changes that register; the block itself uses ecx.
  EXPECT_EQ(MarkedLines("program T;\nprocedure A(p: LongInt);\nvar x: LongInt;\n"
                        "  procedure B;\n  begin\n    asm\n      int3\n      mov ecx, [x]\n"
                        "      mov ecx, [p]\n      int01\n    end\n  end;\n"
                        "begin\n  B\nend;\nbegin\nend.\n"),
            (std::vector<std::string>{"mov eax, dword [ebp + 8]", "mov ecx, [eax - 4]",
                                      "mov eax, dword [ebp + 8]", "mov ecx, [eax + 8]"}));
}

// A field named alone inside WITH is the field of the WITH's record, also
// through nested WITH statements.
TEST_F(InlineAsm, FieldsInsideWith) {
  // The two markers stand in different asm blocks, so the lines of both are collected as one list.
  // L takes 16 bytes from ebp - 16: b is at -12 and inner.y at -16 + 8 + 4 = -4. In R, x is at 8,
  // so [x+4] is _R + 12, and a is still found through the outer WITH.
  EXPECT_EQ(MarkedLines("program T;\ntype TIn = record x, y: LongInt end;\n"
                        "  TR = record a, b: LongInt; inner: TIn end;\nvar R: TR;\n"
                        "procedure Q;\nvar L: TR;\nbegin\n  with L do\n    asm\n      int3\n"
                        "      mov eax, [b]\n      mov eax, b\n      mov eax, [inner.y]\n    end;\n"
                        "  with R do with inner do\n    asm\n      mov eax, [x+4]\n"
                        "      mov eax, [a]\n      int01\n    end\nend;\nbegin\nend.\n"),
            (std::vector<std::string>{"mov eax, [ebp - 12]", "mov eax, [ebp - 12]",
                                      "mov eax, [ebp - 4]", "mov eax, [_R + 12]", "mov eax, [_R]"}));
}

// Self lies at [ebp + 8]: a method's parameters start at 12; its fields are
// addressed through esi.
TEST_F(InlineAsm, ParametersAndFieldsOfAMethod) {
  // The fields a and b lie at 4 and 8 of the object, not at 0 and 4. A field without brackets is
  // memory too, like a frame variable. The var parameter y yields its slot, not the variable it
  // refers to.
  EXPECT_EQ(MarkedLines("program T;\ntype TObj = object a, b: LongInt;\n"
                        "  procedure Put(x: LongInt; var y: LongInt); end;\n"
                        "procedure TObj.Put(x: LongInt; var y: LongInt);\nbegin\n  asm\n"
                        "    int3\n    mov eax, [x]\n    mov eax, [y]\n    mov [b], eax\n"
                        "    mov eax, a\n    int01\n  end\nend;\nbegin\nend.\n"),
            (std::vector<std::string>{"mov eax, [ebp + 12]", "mov eax, [ebp + 16]",
                                      "mov [esi + 8], eax", "mov eax, [esi + 4]"}));
}

TEST_F(InlineAsm, LabelsOfANestedRoutineCarryItsQualifiedName) {
  Compiler run;
  ASSERT_TRUE(
      run.Compile("program T;\nprocedure A;\n  procedure B;\n  begin\n"
                  "    asm @x: jmp @x end\n  end;\nbegin\n  asm @x: jmp @x end\nend;\n"
                  "begin\nend.\n"))
      << run.sink.first.message;
  std::string text;
  zyk::host::ReadWholeFile(run.dir.file("TEST.ASM"), text);
  // The raw text is searched, hence the tab after jmp. Both routines use @x, and neither expected
  // name is contained in the other, so finding _A$@x cannot be satisfied by the label of B.
  for (const char* s : {"_A$_B$@x:", "jmp\t_A$_B$@x", "_A$@x:", "jmp\t_A$@x"})
    EXPECT_NE(text.find(s), std::string::npos) << s << "\n" << text;
}

// ------------------------------------------------------------ the entries

class InlineAsmEntries : public ::testing::Test {
 protected:
  // Kept as a member so that the sink and the state left by the compile, such as the symbol G, can
  // be used while the test calls the assembler reader directly.
  Compiler run;
  void SetUp() override {
    // A fatal failure in SetUp keeps the test body from running on a half-built state.
    ASSERT_TRUE(run.Compile("program T;\nvar G: LongInt;\nbegin\nend.\n"))
        << run.sink.first.message;
  }
  // Reads `text` (which ends with END) as an asm block of the program level.
  zyk::tAsmList Read(const std::string& text) {
    zyk::OpenSourceText(text);
    // The compile in SetUp has moved the line count, so it starts again with the new text. The
    // characters must be read before GetToken, and the first token before the block reader is
    // called.
    zyk::Diag.LineCount = 1;
    zyk::GetChar();
    zyk::GetChar();
    zyk::GetToken();
    return zyk::ReadAsmBlockList();
  }
};

TEST_F(InlineAsmEntries, OperandsCarryKindsSizesAndTheAddressParts) {
  // An entry is placed in the current list first, so that the checks below can tell whether
  // reading a block adds to that list or builds a separate one.
  zyk::pAsmRecord outer = zyk::emit_non(zyk::_nop_);
  zyk::tAsmList list = Read("mov eax, [ebx+esi*4+8]\nmov al, byte ptr es:[edi+G]\nend");
  // The reader leaves asm mode and stops with END as the current token, unconsumed, for its caller
  // to deal with.
  EXPECT_FALSE(zyk::Scan.asmmode);
  EXPECT_EQ(zyk::Scan.current_token, zyk::_end);
  // The list that was current is left as it was.
  EXPECT_EQ(zyk::Asml.AsmList.First, outer);
  EXPECT_EQ(zyk::Asml.AsmList.Rear, outer);
  ASSERT_NE(list.First, nullptr);
  ASSERT_EQ(list.First->next, list.Rear);

  const zyk::AsmRecord& a = *list.First;
  EXPECT_TRUE(a._inline);
  EXPECT_EQ(a.op, zyk::_mov_);
  EXPECT_EQ(a.o1.o, zyk::_reg);
  EXPECT_EQ(a.o1.reg, zyk::eax);
  EXPECT_EQ(a.o1.size, 4);
  EXPECT_EQ(a.o2.o, zyk::_mem);
  // No size was written before the bracket, so the operand holds 0 and does not take over the 4 of
  // eax. In the second entry "byte ptr" sets it to 1.
  EXPECT_EQ(a.o2.size, 0);
  EXPECT_EQ(a.o2.loc.base, zyk::ebx);
  EXPECT_EQ(a.o2.loc.index, zyk::esi);
  EXPECT_EQ(a.o2.loc.factor, 4);
  EXPECT_EQ(a.o2.loc.offset, 8);
  EXPECT_EQ(a.o3.o, zyk::_non);

  const zyk::AsmRecord& b = *list.Rear;
  EXPECT_TRUE(b._inline);
  EXPECT_EQ(b.o1.reg, zyk::al);
  EXPECT_EQ(b.o1.size, 1);
  EXPECT_EQ(b.o2.size, 1);
  EXPECT_EQ(b.o2.loc.prefix, zyk::es);
  // A global and a register in one address are held apart: the name is _G, edi is the base, and no
  // index is used.
  EXPECT_EQ(b.o2.loc.name, "_G");
  EXPECT_EQ(b.o2.loc.base, zyk::edi);
  EXPECT_EQ(b.o2.loc.index, zyk::none);
}

// A variable without a type (none is declared so; the check guards the
// field selector) is a general error, without a line.
TEST_F(InlineAsmEntries, FieldsOfAnUntypedVariable) {
  // The symbol is built by hand because no declaration yields a variable without a type. The name
  // carries the leading underscore that globals have in the output, and the source refers to it as
  // Z.
  zyk::SymbolRecord* z = zyk::NewSymbol();
  z->name = "_Z";
  z->Symbol = zyk::sym_Variable;
  zyk::AppendSymbol(zyk::Symb.GlobalList, z);
  EXPECT_THROW(Read("mov eax, [Z.a]\nend"), zyk::Abandoned);
  EXPECT_EQ(run.sink.first.kind, "error");
  EXPECT_EQ(run.sink.first.message, "Record doesn't have fields");
  // Asm mode must be off after the exception too, not just after a block that was read to its END.
  EXPECT_FALSE(zyk::Scan.asmmode);
}

// Lookups ignore case but need the whole word: "l" begins several mnemonics and "movx" is close to
// movsx, yet neither is found. Floating-point registers are not in the table behind IsReg, so st0
// gives none.
TEST_F(InlineAsmEntries, TheWordTables) {
  EXPECT_EQ(zyk::IsOpcode("MoVsX"), zyk::_movsx_);
  EXPECT_EQ(zyk::IsOpcode("pxor"), zyk::_pxor_);
  EXPECT_EQ(zyk::IsOpcode("lea"), zyk::_lea_);
  EXPECT_EQ(zyk::IsOpcode("l"), zyk::_none_);
  EXPECT_EQ(zyk::IsOpcode("movx"), zyk::_none_);
  EXPECT_EQ(zyk::IsReg("EAX"), zyk::eax);
  EXPECT_EQ(zyk::IsReg("ss"), zyk::ss);
  EXPECT_EQ(zyk::IsReg("st0"), zyk::none);
  EXPECT_EQ(zyk::IsReg(""), zyk::none);
  const std::pair<zyk::regs, int> widths[] = {{zyk::ah, 1},  {zyk::dl, 1},  {zyk::eax, 4},
                                              {zyk::ebp, 4}, {zyk::ax, 2},  {zyk::si, 2},
                                              {zyk::es, 2},  {zyk::none, 0}};
  for (const auto& [x, w] : widths) EXPECT_EQ(zyk::CheckRegSize(x), w) << zyk::RegName(x);
  // Not each result is a width in bytes: offset gives -1 and near 16, values that tell them apart
  // from the real sizes, and PTR gives 0.
  const std::pair<const char*, int> sizes[] = {{"byte", 1},  {"WORD", 2},   {"Dword", 4},
                                               {"qword", 8}, {"TBYTE", 10}, {"offset", -1},
                                               {"near", 16}, {"PTR", 0}};
  for (const auto& [s, n] : sizes) EXPECT_EQ(zyk::CheckPtrSize(s), n) << s;
  EXPECT_EQ(zyk::StringToNumber("AB"), 0x4142);
  EXPECT_EQ(zyk::StringToNumber("ABCD"), 0x41424344);
  EXPECT_EQ(zyk::StringToNumber("ABC"), 0);
  // One character gives 0 here, although 'A' as an operand gives 65, so the operand reader does
  // not get that value from this function.
  EXPECT_EQ(zyk::StringToNumber("A"), 0);
}

// ------------------------------------------------------------ messages

struct ErrorCase {
  const char* block;  // its last line holds the fault
  const char* message;
};

TEST(InlineAsmErrors, EveryMessageAtItsLine) {
  zyk::ReadDefinition(zyktest::BinDir() + "/NASM.def");
  // Several cases rest on limits of the processor: MOV takes one memory operand at most, an index
  // is scaled by 1, 2, 4 or 8, an address has at most two registers, and the floating-point stack
  // ends at st(7). "mov G, 5" fails because a bare global is its address, a constant, and not a
  // place to store to. [v+L] would need two frame variables in one address.
  const ErrorCase cases[] = {
      {"mov [ebx], [esi]", "Syntax error"},
      {"pxor mm0, eax", "Syntax error"},
      {"mov G, 5", "Syntax error"},
      {"nop\n fld st(9)", "Syntax error"},
      {"mov eax, dword es", "Syntax error"},
      {"foo eax", "Unknown identifier"},
      {"nop\n mov eax, nosuch", "Unknown identifier"},
      {"mov eax, ebx ebx", "Unknown identifier"},
      {"mov eax, ebx+1", "Unknown identifier"},
      // ST(n) belongs to the floating-point instructions only.
      {"mov eax, st(1)", "Unknown identifier"},
      {"mov eax, [ebx*esi]", "Only muliply by constant allowed"},
      {"mov eax, [G*2]", "Only muliply by constant allowed"},
      {"mov eax, [esi*3]", "Error in expression"},
      {"mov eax, [ebx-esi]", "Error in expression"},
      {"mov eax, [ebx shl 2]", "Error in expression"},
      {"mov eax, [ebx+'AB']", "Error in expression"},
      {"mov eax, LongInt", "Error in expression"},
      {"mov eax, X", "Error in expression"},
      {"mov eax, [ebx+esi+edi]", "error! assembly parser"},
      {"mov eax, [ebx+G+R]", "error! assembly parser"},
      {"mov eax, [G+R]", "Error in expression"},
      {"mov eax, [v+L]", "Error in expression"},
      {"call WriteLn", "Error in expression"},
      {"mov eax, es:5", "Syntax error"},
      {"mov eax, [ebx+4+'AB']", "error! assembly parser"},
      {"mov eax, [ebx + )]", "Assembly parser: Error in expression"},
      {"mov eax,", "Assembly parser: Error in expression"},
      {"mov eax, 1.5", "Assembly parser: Error in expression"},
      // Missing closers belong to the instruction's line, not the next one.
      {"fld st(1", ") expected"},
      {"mov eax, (1 + 2", ") expected"},
      {"mov eax, [ebx", "] expected"},
      {"nop\n @x", ": expected"},
      {"mov eax, [R.zz]", "Field expected"},
      {"mov eax, [G.a]", "Invalid qualifier"},
  };
  for (const char* eol : {"\n", "\r\n"}) {
    for (const ErrorCase& c : cases) {
      std::string block = c.block;
      int32_t line = kFirstBlockLine;
      // Counts the newlines ahead of the fault: "nop\n fld st(9)" is expected at 10 + 1 = 11. The
      // count uses the block before conversion, and the number must be the same for both line-end
      // styles.
      for (char ch : block) line += ch == '\n';
      std::string text;
      for (char ch : block) text += ch == '\n' ? std::string(eol) : std::string(1, ch);
      Compiler run;
      EXPECT_FALSE(run.Compile(Program(text, eol))) << c.block;
      EXPECT_EQ(run.sink.first.message, c.message) << c.block;
      EXPECT_EQ(run.sink.first.line, line) << c.block;
      // These messages carry a line, unlike the general error of an untyped variable, whose kind
      // is "error".
      EXPECT_EQ(run.sink.first.kind, "line") << c.block;
      // Scan is global and outlives this run, so a block given up halfway must still switch asm
      // mode off.
      EXPECT_FALSE(zyk::Scan.asmmode) << c.block;
    }
  }
}

// The record of WITH p^ has no location an instruction could name.
TEST(InlineAsmErrors, AFieldOfAComputedWithRecord) {
  Compiler run;
  EXPECT_FALSE(run.Compile("program T;\ntype TR = record a, b: LongInt end;\nvar P: ^TR;\n"
                           "begin\n  with P^ do\n    asm\n      nop\n      mov eax, [b]\n"
                           "    end\nend.\n"));
  EXPECT_EQ(run.sink.first.message, "Error in expression");
  EXPECT_EQ(run.sink.first.line, 8);
}

// The fault is the end of the file itself, on the line where it stands.
TEST(InlineAsmErrors, ABlockCutOffByTheEndOfTheSourceStops) {
  struct {
    const char* text;
    int32_t line;
    const char* message;
  } const cases[] = {
      {"program T;\nbegin\n  asm\n    mov eax, 1\n    nop", 5,
       "Assembly parser: Error in expression"},
      {"program T;\nbegin\n  asm\n    mov eax, 1\n    nop\n", 6, "Unknown identifier"},
  };
  for (const auto& c : cases) {
    Compiler run;
    EXPECT_FALSE(run.Compile(c.text));
    EXPECT_EQ(run.sink.first.message, c.message);
    EXPECT_EQ(run.sink.first.line, c.line);
  }
}

}  // namespace
