// Calls in the assembly text: argument order and modes, hidden result
// addresses, static links, overload choice, methods, New/Dispose, write and
// inc, and the call errors.
#include "cglayout_fixture.h"

namespace {

using cgbtest::ErrorCase;
using cgbtest::Generated;
using Seq = std::vector<std::string>;

TEST(CgCall, ArgumentsArePushedLastFirst) {
  Generated g;
  ASSERT_TRUE(g.Compile("program T;\nvar a, b, c: LongInt;\nprocedure F(x, y, z: LongInt);\nbegin\nend;\n"
                        "begin\n  F(a, b, c)\nend.\n"))
      << g.run.sink.first.message;
  EXPECT_TRUE(g.HasSequence({"push\tdword [_C]", "push\tdword [_B]", "push\tdword [_A]",
                             "call\t_F$$LONGINT$LONGINT$LONGINT"}))
      << g.asmText;
  // The callee removes its 12 bytes.
  EXPECT_TRUE(g.HasSequence({"pop\tebp", "ret\t12"})) << g.asmText;
}

TEST(CgCall, StringResultGetsAFrameTemporaryPushedFirst) {
  Generated g;
  ASSERT_TRUE(g.Compile("program T;\nvar s: string;\nfunction F(n: LongInt): string;\nbegin\n  F := 'abc'\nend;\n"
                        "procedure P(const a: string; n: LongInt);\nbegin\nend;\n"
                        "begin\n  P(F(1), 2)\nend.\n"))
      << g.run.sink.first.message;
  // P's last argument first, then F's temporary and F's argument, then the
  // temporary's address as P's first argument.
  EXPECT_TRUE(g.HasSequence({"push\tdword 2", "lea\tedi, [ebp - 256]", "push\tedi", "push\tdword 1",
                             "call\t_F$$LONGINT", "lea\tedi, [ebp - 256]", "push\tedi", "call\t_P$$STRING$LONGINT"}))
      << g.asmText;
  // Inside F the result is reached through the hidden address above the
  // parameter: ParamSize 8 (n and the address), so [ebp + 12].
  EXPECT_TRUE(g.HasSequence({"mov\teax, dword [ebp + 12]"})) << g.asmText;
}

TEST(CgCall, ShortStringForAVarStringParameterGoesThroughACopy) {
  Generated g;
  ASSERT_TRUE(g.Compile("program T;\nvar s6: string[6]; s: string;\nprocedure Put(var t: string);\nbegin\n"
                        "  t := 'longer than six'\nend;\nbegin\n  Put(s6);\n  Put(s)\nend.\n"))
      << g.run.sink.first.message;
  // In: the whole variable into a 256-byte temporary; out: cut to 6.
  EXPECT_TRUE(g.HasSequence({"push\tdword 255", "push\t_S6", "lea\tedi, [ebp - 256]", "push\tedi", "call\tstrcopy",
                             "lea\tedi, [ebp - 256]", "push\tedi", "call\t_PUT$$STRING", "push\tdword 6",
                             "lea\tedi, [ebp - 256]", "push\tedi", "push\t_S6", "call\tstrcopy"}))
      << g.asmText;
  // A variable of the formal's own maximum is passed by its address.
  EXPECT_TRUE(g.HasSequence({"push\t_S", "call\t_PUT$$STRING"})) << g.asmText;
}

TEST(CgCall, WritelnSequence) {
  Generated g;
  ASSERT_TRUE(g.Compile("program T;\nvar i: LongInt;\nbegin\n  writeln('x', i:5)\nend.\n"))
      << g.run.sink.first.message;
  EXPECT_TRUE(g.HasSequence({"push\tdword 0", "push\tdword 120", "push\t_OUTPUT", "call\twritechar",
                             "push\tdword 5", "push\tdword [_I]", "push\t_OUTPUT", "call\twritesint",
                             "push\t_OUTPUT", "call\twriteline", "call\tflushoutput"}))
      << g.asmText;
}

TEST(CgCall, WriteAndReadWithAFileVariable) {
  Generated g;
  ASSERT_TRUE(g.Compile("program T;\nvar f: Text; i: LongInt;\nprocedure P(var t: Text);\nbegin\n"
                        "  writeln(t, i)\nend;\nbegin\n  write(f, 'a', i);\n  readln(f, i)\nend.\n"))
      << g.run.sink.first.message;
  // The file variable's address each time, and no flush for it.
  EXPECT_TRUE(g.HasSequence({"push\tdword 0", "push\tdword 97", "push\t_F", "call\twritechar", "push\tdword 0",
                             "push\tdword [_I]", "push\t_F", "call\twritesint", "push\t_I", "push\t_F",
                             "call\treadint", "push\t_F", "call\treadline"}))
      << g.asmText;
  EXPECT_EQ(g.Count("flushoutput"), 0u) << g.asmText;
  // A var parameter of a file type: its address comes from the slot.
  EXPECT_TRUE(g.HasSequence({"push\tdword [_I]", "mov\teax, dword [ebp + 8]", "push\teax", "call\twritesint",
                             "mov\teax, dword [ebp + 8]", "push\teax", "call\twriteline"}))
      << g.asmText;
}

TEST(CgCall, ReadOfACharAndOfNarrowIntegers) {
  Generated g;
  ASSERT_TRUE(g.Compile("program T;\nvar c: Char; b: Byte;\nbegin\n  read(c, b)\nend.\n"))
      << g.run.sink.first.message;
  EXPECT_TRUE(g.HasSequence({"push\t_C", "push\t_INPUT", "call\treadchar"})) << g.asmText;
  // A byte is read as 32 bits into a temporary, then stored with its size.
  EXPECT_TRUE(g.HasSequence({"lea\tedi, [ebp - 8]", "push\tedi", "push\t_INPUT", "call\treadint",
                             "mov\teax, dword [ebp - 8]", "mov\tbyte [_B], al"}))
      << g.asmText;
}

TEST(CgCall, WriteOfThe32BitTypeIsSignedExceptForItsVariables) {
  Generated g;
  ASSERT_TRUE(g.Compile("program T;\nvar u: DWORD; i: LongInt;\nbegin\n  write(u);\n  write(i - 1);\n"
                        "  write(5)\nend.\n"))
      << g.run.sink.first.message;
  EXPECT_TRUE(g.HasSequence({"push\tdword [_U]", "push\t_OUTPUT", "call\twriteuint"})) << g.asmText;
  EXPECT_TRUE(g.HasSequence({"push\tdword 5", "push\t_OUTPUT", "call\twritesint"})) << g.asmText;
  EXPECT_EQ(g.Count("call\twritesint"), 2u) << g.asmText;
}

TEST(CgCall, WriteRealPushesPrecisionWidthValueFile) {
  Generated g;
  ASSERT_TRUE(g.Compile("program T;\nvar r: Real;\nbegin\n  write(r:8:3);\n  write(r);\n  write(r:0)\nend.\n"))
      << g.run.sink.first.message;
  EXPECT_TRUE(g.HasSequence({"push\tdword 3", "push\tdword 8", "push\tdword [_R + 4]", "push\tdword [_R]",
                             "push\t_OUTPUT", "call\twritereal"}))
      << g.asmText;
  // No width: the default form; a width of 0: the shortest scientific form.
  EXPECT_TRUE(g.HasSequence({"push\tdword -2147483648", "push\tdword 0", "push\tdword [_R + 4]"})) << g.asmText;
  EXPECT_TRUE(g.HasSequence({"push\tdword -1", "push\tdword 0", "push\tdword [_R + 4]"})) << g.asmText;
}

TEST(CgCall, IncOfAByteByALongIntAddsTheLowByte) {
  Generated g;
  ASSERT_TRUE(g.Compile("program T;\nvar b: Byte; i: LongInt;\nbegin\n  inc(b, i);\n  dec(b)\nend.\n"))
      << g.run.sink.first.message;
  EXPECT_TRUE(g.HasSequence({"mov\teax, dword [_I]", "add\tbyte [_B], al", "dec\tbyte [_B]"})) << g.asmText;
}

TEST(CgCall, ConstOrdinalParameterPassesAnAddress) {
  Generated g;
  ASSERT_TRUE(g.Compile("program T;\nvar i, r: LongInt;\nfunction F(const a: LongInt): LongInt;\nbegin\n"
                        "  F := a\nend;\nbegin\n  r := F(i);\n  r := F(7)\nend.\n"))
      << g.run.sink.first.message;
  EXPECT_TRUE(g.HasSequence({"push\t_I", "call\t_F$$LONGINT"})) << g.asmText;
  EXPECT_TRUE(g.HasSequence({"mov\tdword [ebp - 4], 7", "lea\tedi, [ebp - 4]", "push\tedi", "call\t_F$$LONGINT"}))
      << g.asmText;
  // The callee reads the value through the address in its slot.
  EXPECT_TRUE(g.HasSequence({"mov\teax, dword [ebp + 8]", "mov\teax, dword [eax]"})) << g.asmText;
}

TEST(CgCall, ResultSlotStaysPutWhenTemporariesFollow) {
  Generated g;
  ASSERT_TRUE(g.Compile("program T;\nvar s: string;\nfunction F: LongInt;\nbegin\n  F := 5;\n"
                        "  s := s + s\nend;\nbegin\n  F\nend.\n"))
      << g.run.sink.first.message;
  EXPECT_TRUE(g.HasSequence({"mov\tdword [ebp - 4], 5"})) << g.asmText;
  EXPECT_TRUE(g.HasSequence({"mov\teax, dword [ebp - 4]", "mov\tesp, ebp"})) << g.asmText;
}

TEST(CgCall, StaticLinks) {
  Generated g;
  ASSERT_TRUE(g.Compile("program T;\nprocedure O(n: LongInt);\n"
                        "  procedure A(k: LongInt);\n  begin\n    if k > 0 then A(k - 1)\n  end;\n"
                        "  procedure B;\n    procedure C;\n    begin\n      A(n)\n    end;\n  begin\n    C\n  end;\n"
                        "begin\n  A(n); B\nend;\nbegin\n  O(1)\nend.\n"))
      << g.run.sink.first.message;
  // A calling itself passes on its own link; O calling A passes its frame.
  std::string a = cgbtest::Joined(g.Slice("_O$$LONGINT_A$$LONGINT:", "ret\t8"));
  EXPECT_NE(a.find("push\tdword [ebp + 8]\ncall\t_O$$LONGINT_A$$LONGINT"), std::string::npos) << a;
  std::string o = cgbtest::Joined(g.Slice("_O$$LONGINT:", "ret\t4"));
  EXPECT_NE(o.find("push\tebp\ncall\t_O$$LONGINT_A$$LONGINT"), std::string::npos) << o;
  EXPECT_NE(o.find("push\tebp\ncall\t_O$$LONGINT_B$"), std::string::npos) << o;
  // C (level 3) calling A (level 2) follows its link out to O's frame.
  std::string c = cgbtest::Joined(g.Slice("_O$$LONGINT_B$_C$:", "ret\t4"));
  EXPECT_NE(c.find("mov\tedi, dword [ebp + 8]\nmov\tedi, dword [edi + 8]\npush\tedi\ncall\t_O$$LONGINT_A$$LONGINT"),
            std::string::npos)
      << c;
}

TEST(CgCall, RegisterAndInlineRoutines) {
  Generated g;
  ASSERT_TRUE(g.Compile("program T;\nvar x, y: LongInt;\nprocedure RP(a, b: LongInt); register;\nasm\nend;\n"
                        "procedure IP(var a: LongInt); inline;\nasm\nend;\n"
                        "begin\n  x := 1;\n  RP(x, 2);\n  IP(y);\n  y := 3\nend.\n"))
      << g.run.sink.first.message;
  // The arguments go to the work registers in order; nothing is pushed.
  EXPECT_TRUE(g.HasSequence({"mov\tdword [_X], 1", "mov\teax, dword [_X]", "mov\tedx, 2", "call\t_RP$$LONGINT$LONGINT"}))
      << g.asmText;
  // An inline routine's entries replace the call: its address argument is
  // loaded and no call follows.
  EXPECT_TRUE(g.HasSequence({"mov\teax, _Y", "mov\tdword [_Y], 3"})) << g.asmText;
  EXPECT_EQ(g.Count("call\t_IP"), 0u) << g.asmText;
  // A register routine gets no frame for its parameters and no ret n.
  EXPECT_TRUE(g.HasSequence({"_RP$$LONGINT$LONGINT:", "L1:", "ret\t"})) << g.asmText;
}

TEST(CgCall, ResultOfAnEnclosingFunctionFromANestedRoutine) {
  Generated g;
  ASSERT_TRUE(g.Compile("program T;\nvar r: LongInt;\nfunction F(n: LongInt): LongInt;\n"
                        "  procedure SetIt;\n  begin\n    F := 7\n  end;\nbegin\n  SetIt\nend;\n"
                        "begin\n  r := F(1)\nend.\n"))
      << g.run.sink.first.message;
  // F's frame through the static link; the slot's offset is a constant that
  // F's own code (made later) defines.
  EXPECT_TRUE(g.HasSequence({"mov\teax, dword [ebp + 8]", "mov\tdword [_F$$LONGINT$RESULT + eax], 7"})) << g.asmText;
  EXPECT_TRUE(g.HasSequence({"_F$$LONGINT$RESULT equ -4"})) << g.asmText;
  EXPECT_LT(g.asmText.find("[_F$$LONGINT$RESULT + eax]"), g.asmText.find("_F$$LONGINT$RESULT equ"));
}

struct OverloadCase {
  const char* decls;
  const char* call;
  const char* label;
};

TEST(CgCall, OverloadChoice) {
  const OverloadCase cases[] = {
      // an integer and a string: the candidate whose kinds are subrange, string
      {"procedure Q(s: string; a: LongInt);\nbegin\nend;\nprocedure Q(a: LongInt; s: string);\nbegin\nend;\n",
       "Q(1, 'x')", "call\t_Q$$LONGINT$STRING"},
      // an integer constant against an Integer formal (another descriptor)
      {"procedure H;\nbegin\nend;\nprocedure H(c: Integer);\nbegin\nend;\n", "H(1)", "call\t_H$$INTEGER"},
      {"procedure H;\nbegin\nend;\nprocedure H(c: Integer);\nbegin\nend;\n", "H", "call\t_H$"},
      // exact descriptors win over compatible ones
      {"procedure B(x: LongInt);\nbegin\nend;\nprocedure B(x: Byte);\nbegin\nend;\n", "B(v)", "call\t_B$$BYTE"},
      // an integer where only a real fits
      {"procedure R(s: string);\nbegin\nend;\nprocedure R(x: Real);\nbegin\nend;\n", "R(2)", "call\t_R$$REAL"},
      // open arrays: by the element type, for arrays, constructors and literals
      {"procedure A(const x: array of LongInt);\nbegin\nend;\nprocedure A(const x: array of Char);\nbegin\nend;\n",
       "A(['x', 'y'])", "call\t_A$$ARRAYOFCHAR"},
      {"procedure A(const x: array of LongInt);\nbegin\nend;\nprocedure A(const x: array of Char);\nbegin\nend;\n",
       "A([v, 2])", "call\t_A$$ARRAYOFLONGINT"},
      {"procedure A(const x: array of LongInt);\nbegin\nend;\nprocedure A(const x: array of Char);\nbegin\nend;\n",
       "A('text')", "call\t_A$$ARRAYOFCHAR"},
      {"procedure A(x: LongInt);\nbegin\nend;\nprocedure A(const x: array of Byte);\nbegin\nend;\n", "A([v])",
       "call\t_A$$ARRAYOFBYTE"},
  };
  for (const OverloadCase& c : cases) {
    Generated g;
    std::string text = std::string("program T;\nvar v: Byte;\n") + c.decls + "begin\n  " + c.call + "\nend.\n";
    ASSERT_TRUE(g.Compile(text)) << c.call << ": " << g.run.sink.first.message;
    EXPECT_TRUE(g.HasSequence({c.label})) << c.call << "\n" << g.asmText;
  }
}

TEST(CgCall, ObjectsConstructorsAndNew) {
  Generated g;
  ASSERT_TRUE(g.Compile("program T;\ntype PO = ^TOb;\nTOb = object\n  f: LongInt;\n  constructor Init(a: LongInt);\n"
                        "  function Get: LongInt; virtual;\nend;\n"
                        "constructor TOb.Init(a: LongInt);\nbegin\n  f := a\nend;\n"
                        "function TOb.Get: LongInt;\nbegin\n  Get := f\nend;\n"
                        "var o: TOb; p: PO; r: LongInt;\nbegin\n  o.Init(1);\n  r := o.Get;\n  New(p, Init(2))\nend.\n"))
      << g.run.sink.first.message;
  // On a variable the constructor sets the method-table pointer first.
  EXPECT_TRUE(g.HasSequence({"push\tdword 1", "lea\tesi, [_O]", "mov\tedi, VMT_TOB", "mov\tdword [esi], edi", "push\tesi",
                             "call\t_TOB_INIT$$LONGINT"}))
      << g.asmText;
  // A virtual call goes through the table.
  EXPECT_TRUE(g.HasSequence({"lea\tesi, [_O]", "push\tesi", "mov\tedi, dword [esi]", "call\tdword [edi + 12]"}))
      << g.asmText;
  // New(p, Init) stores the object and runs the constructor on it.
  EXPECT_TRUE(g.HasSequence({"mov\tesi, VMT_TOB", "call\tcreateobject", "mov\tdword [_P], edi", "mov\tesi, edi",
                             "push\tedi", "push\tdword 2", "push\tesi", "call\t_TOB_INIT$$LONGINT", "pop\tedi"}))
      << g.asmText;
  // Self lies at [ebp + 8], the parameter above it; the method removes both.
  EXPECT_TRUE(g.HasSequence({"mov\teax, dword [ebp + 12]", "mov\tdword [esi + 4], eax"})) << g.asmText;
  EXPECT_TRUE(g.HasSequence({"pop\tebp", "ret\t8"})) << g.asmText;
}

TEST(CgCall, OverloadedFunctionsWithResultsOfDifferentKinds) {
  Generated g;
  ASSERT_TRUE(g.Compile("program T;\nvar s: string; i: LongInt;\n"
                        "function Tw(x: LongInt): LongInt;\nbegin\n  Tw := x * 2\nend;\n"
                        "function Tw(a: string): string;\nbegin\n  Tw := a + a\nend;\n"
                        "begin\n  s := Tw('ab');\n  i := Tw(2);\n  writeln(Tw('cd'))\nend.\n"))
      << g.run.sink.first.message;
  // The string overload gets its result temporary (pushed before the
  // argument, a copy of the value on the stack) and its result is written
  // as a string.
  EXPECT_TRUE(g.HasSequence({"lea\tedi, [ebp - 256]", "push\tedi", "sub\tesp, 256", "push\tdword 255", "push\tC1",
                             "lea\tedi, [esp + 8]", "push\tedi", "call\tstrcopy", "call\t_TW$$STRING"}))
      << g.asmText;
  EXPECT_TRUE(g.HasSequence({"push\tdword 2", "call\t_TW$$LONGINT", "mov\tdword [_I], eax"})) << g.asmText;
  EXPECT_TRUE(g.HasSequence({"call\t_TW$$STRING", "lea\tedi, [ebp - 512]", "push\tedi", "push\t_OUTPUT",
                             "call\twritestring"}))
      << g.asmText;
  // Inside the string overload the result is reached through its hidden address.
  EXPECT_TRUE(g.HasSequence({"_TW$$STRING:", "push\tebp", "mov\tebp, esp"})) << g.asmText;
}

// An open array argument is the elements' address with the last index
// above it: a static array's bounds give the index, a constructor is
// built in a frame temporary, an open array passes its own two slots on.
TEST(CgCall, OpenArrayArguments) {
  Generated g;
  ASSERT_TRUE(g.Compile("program T;\nvar g: array[5..9] of LongInt;\n"
                        "procedure Q(const a: array of LongInt);\nbegin\nend;\n"
                        "procedure P(a: array of LongInt);\nbegin\n  Q(a)\nend;\n"
                        "begin\n  Q(g);\n  Q([7, 8]);\n  P(g)\nend.\n"))
      << g.run.sink.first.message;
  EXPECT_TRUE(g.HasSequence({"push\tdword 4", "push\t_G", "call\t_Q$$ARRAYOFLONGINT"})) << g.asmText;
  EXPECT_TRUE(g.HasSequence({"mov\tdword [ebp - 8], 7", "mov\tdword [ebp - 4], 8", "push\tdword 1",
                             "lea\tedi, [ebp - 8]", "push\tedi", "call\t_Q$$ARRAYOFLONGINT"}))
      << g.asmText;
  // P copies its value open array below its frame first, then passes the
  // copy's address and its own last index.
  EXPECT_TRUE(g.HasSequence({"_P$$ARRAYOFLONGINT:", "push\tebp", "mov\tebp, esp", "mov\tecx, dword [ebp + 12]",
                             "inc\tecx", "shl\tecx, 2"}))
      << g.asmText;
  EXPECT_TRUE(g.HasSequence({"rep\tmovsb", "pop\tesi", "mov\tdword [ebp + 8], esp", "push\tdword [ebp + 12]"}))
      << g.asmText;
  EXPECT_TRUE(g.HasSequence({"push\tdword [ebp + 12]", "mov\teax, dword [ebp + 8]", "push\teax",
                             "call\t_Q$$ARRAYOFLONGINT"}))
      << g.asmText;
  // Each takes 8 bytes: the address and the last index.
  EXPECT_TRUE(g.HasSequence({"pop\tebp", "ret\t8"})) << g.asmText;
}

TEST(CgCall, Errors) {
  const ErrorCase cases[] = {
      {"program T;\nprocedure Q(a: LongInt);\nbegin\nend;\nprocedure Q(s: string; t: string);\nbegin\nend;\n"
       "begin\n  Q('a'); Q(1)\nend.\n",
       9, "Cannot find overloaded procedure"},
      {"program T;\nprocedure V(var a: LongInt);\nbegin\nend;\nbegin\n  V(1); V(2)\nend.\n", 6,
       "Variable identifier expected"},
      // A var parameter's routine stores its own size at the address.
      {"program T;\nvar w: Word;\nprocedure V(var a: LongInt);\nbegin\nend;\nbegin\n  V(w); w := 0\nend.\n", 7,
       "Type mismatch"},
      {"program T;\nprocedure W(a, b: LongInt);\nbegin\nend;\nbegin\n  W(1); W(1, 2)\nend.\n", 6,
       "Wrong number of parameters"},
      {"program T;\nvar i: LongInt;\nbegin\n  i := Length(i); i := 0\nend.\n", 4, "String type expected"},
      {"program T;\nvar i: LongInt;\nbegin\n  New(i); i := 0\nend.\n", 4, "Pointer variable expected"},
      {"program T;\ntype TR = record a: LongInt end;\nvar r: TR;\nbegin\n  write(r); r.a := 0\nend.\n", 5,
       "Cannot write this variable"},
      {"program T;\nvar r: Real;\nbegin\n  inc(r); r := 0\nend.\n", 4, "Ordinal variable expected"},
      // A typed file writes the value of a scalar expression, but reads only into variables.
      {"program T;\nvar f: file of LongInt;\nbegin\n  write(f, 1 + 2);\n  read(f, 5); f := f\nend.\n", 5,
       "Variable identifier expected"},
      {"program T;\nvar f: file of LongInt;\nbegin\n  write(f, 2.5); f := f\nend.\n", 4,
       "Variable identifier expected"},
      {"program T;\nvar f: file of Real;\nbegin\n  write(f, 'ab'); f := f\nend.\n", 4, "Type mismatch"},
      {"program T;\nvar s: String;\nbegin\n  Str('a', s); s := ''\nend.\n", 4, "Type mismatch"},
      {"program T;\nvar i: LongInt;\nbegin\n  Str(1, i); i := 0\nend.\n", 4, "Type mismatch"},
      {"program T;\nvar s: String;\nbegin\n  Str(1, 'x'); s := ''\nend.\n", 4, "Type mismatch"},
      {"program T;\nvar s: String;\nbegin\n  Str(1); s := ''\nend.\n", 4, "Wrong number of parameters"},
      {"program T;\nvar s: String;\nbegin\n  Str(1, s:3); s := ''\nend.\n", 4, "Illegal expression"},
      {"program T;\nvar i, c: LongInt;\nbegin\n  Val(5, i, c); i := 0\nend.\n", 4, "String type expected"},
      {"program T;\nvar s: String;\nvar c: LongInt;\nbegin\n  Val(s, s, c); c := 0\nend.\n", 5, "Type mismatch"},
      {"program T;\nvar s: String;\nvar i: LongInt;\nbegin\n  Val(s, i, 3); i := 0\nend.\n", 5,
       "Variable identifier expected"},
      {"program T;\nvar s: String;\nvar i: LongInt;\nbegin\n  Val(s, i); i := 0\nend.\n", 5,
       "Wrong number of parameters"},
      // A function's own name is its result, of the overload being read.
      {"program T;\nfunction F(s: string): string;\nbegin\n  F := s\nend;\nfunction F(i: LongInt): LongInt;\n"
       "begin\n  F := 'abc'\nend;\nbegin\nend.\n",
       8, "Type mismatch"},
      {"program T;\nfunction F: LongInt;\nbegin\n  Result := 'abc'\nend;\nbegin\nend.\n", 4, "Type mismatch"},
      // Procedures have no Result.
      {"program T;\nprocedure P;\nbegin\n  Result := 1\nend;\nbegin\nend.\n", 4, "Unknown identifier"},
      {"program T;\nfunction F: LongInt;\n  procedure P;\n  begin\n    exit(1)\n  end;\nbegin\nend;\nbegin\nend.\n", 5,
       "EXIT with a value outside a function"},
      // Open arrays: the element types must be the same; VAR takes variables only.
      {"program T;\nvar c: array[0..3] of Char;\nprocedure Q(const a: array of LongInt);\nbegin\nend;\n"
       "begin\n  Q(c)\nend.\n",
       7, "Type mismatch"},
      {"program T;\nvar b: array[1..2] of Byte;\nprocedure Q(a: array of LongInt);\nbegin\nend;\n"
       "begin\n  Q(b)\nend.\n",
       7, "Type mismatch"},
      {"program T;\nprocedure Q(const a: array of LongInt);\nbegin\nend;\nbegin\n  Q([1, 2]);\n  Q(5)\nend.\n", 7,
       "Type mismatch"},
      {"program T;\nprocedure Q(const a: array of LongInt);\nbegin\nend;\nbegin\n  Q([1, 'a'])\nend.\n", 6,
       "Type mismatch"},
      {"program T;\nprocedure Q(const a: array of LongInt);\nbegin\nend;\nbegin\n  Q([1, 2.5])\nend.\n", 6,
       "Type mismatch"},
      {"program T;\nprocedure Q(const a: array of string);\nbegin\nend;\nbegin\n  Q(['a']);\n  Q([1])\nend.\n", 7,
       "Type mismatch"},
      {"program T;\nprocedure V(var a: array of LongInt);\nbegin\nend;\nbegin\n  V([1, 2])\nend.\n", 6,
       "Variable identifier expected"},
      {"program T;\nprocedure V(var a: array of Char);\nbegin\nend;\nbegin\n  V('abc')\nend.\n", 6,
       "Variable identifier expected"},
      {"program T;\nprocedure Q(const a: array of LongInt);\nbegin\nend;\nbegin\n  Q([1] + 2)\nend.\n", 6,
       "Error in expression"},
      {"program T;\nprocedure W(a: array of LongInt);\nvar b: array[0..1] of LongInt;\nbegin\n  b[0] := 1;\n"
       "  a := b\nend;\nbegin\nend.\n",
       6, "Assignments to open arrays are not possible"},
  };
  for (const ErrorCase& c : cases) cgbtest::ExpectCompileError(c);
}

}  // namespace
