// Declarations compiled through the pipeline: type descriptors, sizes and
// offsets, constants, typed constants in the pool, VMTs, variables.
#include <gtest/gtest.h>

#include "symb_fixture.h"

using namespace zyk;
using symbtest::Program;
using symbtest::Compiler;

namespace {

// One row of kTypes: the declarations, the name to look up in them, and what DumpType and GetSize
// must give for its descriptor. When the name stands for something other than a type, dump and
// size are not compared.
struct TypeCase {
  const char* decls;  // a TYPE section (or more)
  const char* name;   // stored name of the type to look at
  const char* dump;   // DumpType of its descriptor
  int32_t size;
};

const TypeCase kTypes[] = {
    {"type T = 0..255;", "_T", "u8bit 0..255", 1},
    {"type T = -1..255;", "_T", "s16bit -1..255", 2},
    {"type T = -128..127;", "_T", "s8bit -128..127", 1},
    {"type T = 0..65535;", "_T", "u16bit 0..65535", 2},
    {"type T = 0..65536;", "_T", "s32bit 0..65536", 4},
    {"type T = -32768..32767;", "_T", "s16bit -32768..32767", 2},
    {"type T = 'a'..'z';", "_T", "uchar 97..122", 1},
    {"const Lo = 3; Hi = 9; type T = Lo..Hi;", "_T", "u8bit 3..9", 1},
    {"type T = set of 0..255;", "_T", "set32 of u8bit 0..255", 32},
    {"type T = set of 10..17;", "_T", "set4 of u8bit 10..17", 4},
    {"type T = set of 10..32;", "_T", "set32 of u8bit 10..32", 32},
    {"type T = set of (Red, Green);", "_T", "set4 of enum(2)", 4},
    {"type T = set of Boolean;", "_T", "set4 of boolean u8bit 0..1", 4},
    {"type T = (A, B, C);", "_T", "enum(3)", 4},
    {"type T = record a: Byte; b: LongInt end;", "_T", "record{_A@0:u8bit 0..255,_B@1:s32bit -2147483647..2147483647}", 5},
    {"type T = record tag: Byte; case Byte of 0: (x: LongInt); 1: (ch: Char) end;", "_T",
     "record{_TAG@0:u8bit 0..255,_X@1:s32bit -2147483647..2147483647,_CH@1:uchar 0..255}", 5},
    {"type T = record case k: Byte of 0: (); 1: (w: Word; case Boolean of False: (b: Byte); True: (l: LongInt)) end;",
     "_T", "record{_K@0:u8bit 0..255,_W@1:u16bit 0..65535,_B@3:u8bit 0..255,_L@3:s32bit -2147483647..2147483647}", 7},
    {"type T = record a: Byte; case Integer of 1: (); 2: () end;", "_T", "record{_A@0:u8bit 0..255}", 1},
    {"type T = string[10];", "_T", "string[10]", 11},
    {"type T = string;", "_T", "string[255]", 256},
    {"type T = array[1..10] of Word;", "_T", "array[u8bit 1..10] of u16bit 0..65535", 20},
    {"type T = array[1..2, 0..2] of Byte;", "_T", "array[u8bit 1..2] of array[u8bit 0..2] of u8bit 0..255", 6},
    {"type T = array[Boolean] of Byte;", "_T", "array[boolean u8bit 0..1] of u8bit 0..255", 2},
    {"type T = array[(Red, Green, Blue)] of Word;", "_T", "array[enum(3)] of u16bit 0..65535", 6},
    {"type T = Text;", "_T", "file text", 512},
    {"type T = file;", "_T", "file untyped", 256},
    {"type T = file of Byte;", "_T", "file typed of u8bit 0..255", 256},
    {"type T = 1.5..2.5;", "_T", "f32bit 1.5..2.5", 4},
    {"type T = 1E-300..1E300;", "_T", "f64bit 1e-300..1e+300", 8},
    {"type T = -1.0..1.0;", "_T", "f80bit -1..1", 10},
    {"type P = ^R; R = record n: P end;", "_P", "^_R", 4},
    {"type P = ^R; R = record n: P end;", "_R", "record{_N@0:^_R}", 4},
    {"type L = ^L;", "_L", "^_L", 4},
    {"type PS = ^string[20];", "_PS", "^STRING", 4},
    // (the methods with a VMT slot need their bodies)
    {"type O = object a, b: LongInt; procedure M; virtual; function F: Byte; end;\n"
     "procedure O.M; begin end; function O.F: Byte; begin end;", "_O",
     "object{_A@4:s32bit -2147483647..2147483647,_B@8:s32bit -2147483647..2147483647,_M(),_F()}", 12},
    {"type O = object procedure M; end;", "_O", "object{_M()}", 0},
    {"type O = object a: Byte; procedure M; b: Word; end;", "_O", "object{_A@4:u8bit 0..255,_M(),_B@5:u16bit 0..65535}", 7},
    {"type O = object a: Byte; end; O2 = object(O) b: Byte; end;", "_O2", "object{_A@4:u8bit 0..255,_B@5:u8bit 0..255}", 6},
    // Names a field's type declares belong to the scope around the object.
    {"type O = object k: (Red, Green); end; const G = Green;", "_G", "", 0},
    {"type O = object next: ^N; end; N = record v: Byte end;", "_O", "object{_NEXT@4:^_N}", 8},
};

TEST(DeclLayout, TypeDescriptorsAndSizes) {
  for (const TypeCase& c : kTypes) {
    Compiler run;
    ASSERT_TRUE(run.Compile(Program(c.decls))) << c.decls << "\n" << run.sink.first.line << ": " << run.sink.first.message;
    // Global is called on the class and not on run: it looks in the symbols left by the compile
    // just done, so it must come before the next row's Compile.
    SymbolRecord* t = Compiler::Global(c.name);
    ASSERT_NE(t, nullptr) << c.decls;
    // The row for _G ends here. G is a constant set to Green, a name declared inside an object's
    // field, so the successful compile and lookup already prove that Green is visible outside the
    // object.
    if (t->Symbol != sym_Type) continue;  // only its existence was asked
    EXPECT_EQ(DumpType(t->TypeDef), c.dump) << c.decls;
    EXPECT_EQ(GetSize(t->TypeDef), c.size) << c.decls;
  }
}

struct SymbolCase {
  const char* decls;
  const char* name;
  const char* dump;  // DumpSymbol
};

// Byte(300) is cut to 8 bits: 300 - 256 = 44. A global's offset includes its own size, rounded up
// to the alignment: a gives 4, b 8 and s 8 + 256 = 264. A variable absolute to another takes over
// its offset, while one at a constant address gets that number, so Base + 1 gives 101.
const SymbolCase kSymbols[] = {
    {"const K = 'A';", "_K", "const _K char 65"},
    {"const K = 6 * 7;", "_K", "const _K ord 42"},
    {"const K = 'abc';", "_K", "const _K string 'abc'"},
    {"const K = 2.5;", "_K", "const _K real 2.5"},
    {"const K = Byte(300);", "_K", "const _K ord 44 : u8bit 0..255"},
    {"type T = (A, B, C);", "_C", "const _C int 2 : enum(3)"},  // a constant of its type
    {"var a, b: Byte; s: string;", "_A", "var _A: u8bit 0..255 @4 Global L0"},
    {"var a, b: Byte; s: string;", "_S", "var _S: string[255] @264 Global L0"},
    {"var a: LongInt; b: Byte absolute a;", "_B", "var _B: u8bit 0..255 @4 Global L0 alias _A"},
    {"var v: Byte absolute $B800;", "_V", "var _V: u8bit 0..255 @47104 Global L0 abs"},
    {"const Base = 100; var v: Byte absolute Base + 1;", "_V", "var _V: u8bit 0..255 @101 Global L0 abs"},
    {"var x: LongInt; external;", "_X", "var _X: s32bit -2147483647..2147483647 @4 Global L0"},
    {"const c: Byte = 7;", "_C", "tconst _C: u8bit 0..255 @0 Global L0"},
    {"label 10, Done; 20;", "_10", "label _10"},
    {"label 10, Done; 20;", "_DONE", "label _DONE"},
    {"label 10, Done; 20;", "_20", "label _20"},
};

TEST(DeclLayout, ConstantsVariablesAndLabels) {
  for (const SymbolCase& c : kSymbols) {
    Compiler run;
    ASSERT_TRUE(run.Compile(Program(c.decls))) << c.decls << "\n" << run.sink.first.line << ": " << run.sink.first.message;
    EXPECT_EQ(DumpSymbol(Compiler::Global(c.name)), c.dump) << c.decls;
  }
}

TEST(DeclLayout, PointerToString) {
  Compiler run;
  ASSERT_TRUE(run.Compile(Program("type PS = ^string; var p: PS;", "new(p); p^ := 'x'"))) << run.sink.first.message;
  // Goes through the pointer to the target's own descriptor, because a dump of PS itself would
  // show just the target's name and not the length.
  EXPECT_EQ(DumpType(Compiler::Global("_PS")->TypeDef->PointerTo->TypeDef), "string[255]");
}

// Each check masks two bits before comparing, which settles the state of both flags at once and
// ignores the others.
TEST(DeclLayout, ExternalAndAbsoluteFlags) {
  Compiler run;
  ASSERT_TRUE(run.Compile(Program("var x: LongInt; external; a: Byte; b: Byte absolute a;")));
  // (The code generator adds its own marks once it has written storage.)
  EXPECT_EQ(Compiler::Global("_X")->attr & (attr_extvar | attr_public), attr_extvar);
  EXPECT_EQ(Compiler::Global("_A")->attr & (attr_extvar | attr_public), 0);
  EXPECT_EQ(Compiler::Global("_B")->attr & (attr_placed | attr_extvar), attr_placed);
}

TEST(DeclLayout, AlignmentOfGlobals) {
  struct Case {
    int16_t align;
    // Offsets of a, b, s and l in that order. Each is the one before it plus the variable's own
    // size, rounded up to align: with 16, a gives 16, b 32, s 32 + 256 = 288, and l 288 + 4 = 292,
    // rounded to 304.
    const char* offsets;
  } cases[] = {{1, "1 2 258 262"}, {2, "2 4 260 264"}, {4, "4 8 264 268"}, {16, "16 32 288 304"}};
  for (const Case& c : cases) {
    Compiler run;
    zyk::Sw.AlignData = c.align;
    ASSERT_TRUE(run.Compile(Program("var a, b: Byte; s: string; l: LongInt;")));
    std::string got;
    for (const char* n : {"_A", "_B", "_S", "_L"}) got += (got.empty() ? "" : " ") + std::to_string(Compiler::Global(n)->Offset);
    EXPECT_EQ(got, c.offsets) << c.align;
  }
}

struct PoolCase {
  const char* decls;
  const char* pool;  // DumpPool after the system unit's entries
};

// A string entry has the declared maximum as its size, so 'hi' in string[5] is listed with 5, and
// a text that is too long is cut. Record entries follow the offsets, with zeros for fields left
// out: c at offset 3 comes after 2 + 1 zero bytes. The gap of 400000000 bytes is one empty string
// entry of 399999999, as the length byte makes up the rest. A VMT starts with three 4-byte
// numbers, the first being the object's size.
const PoolCase kPools[] = {
    {"const A: array[1..3] of Byte = (1, 2, 3);", "$_A int 1 1\n$_A int 1 2\n$_A int 1 3\n"},
    {"const S: string[5] = 'hi';", "$_S string 5 'hi'\n"},
    {"const S: string[3] = 'abcdef';", "$_S string 3 'abc'\n"},
    {"const S: string[3] = 'x';", "$_S string 3 'x'\n"},
    {"const C: Char = 'A'; W: Word = 513;", "$_C int 1 65\n$_W int 2 513\n"},
    // An inline range type: the "=" ends its upper bound.
    {"const D: 1..9 = 5; E: array[1..2] of 0..9 = (7, 8);", "$_D int 1 5\n$_E int 1 7\n$_E int 1 8\n"},
    {"const R: Real = 2; D: Real = 0.5;", "$_R real 8 2\n$_D real 8 0.5\n"},
    {"type E = (X, Y, Z); const V: E = Z; B: Boolean = True;", "$_V int 4 2\n$_B int 1 1\n"},
    {"const P: Pointer = nil;", "$_P int 4 0\n"},
    {"const M: array[1..2, 1..2] of Byte = ((1, 2), (3, 4));", "$_M int 1 1\n$_M int 1 2\n$_M int 1 3\n$_M int 1 4\n"},
    {"const A: array[Boolean] of Word = (5, 6);", "$_A int 2 5\n$_A int 2 6\n"},
    {"type R = record a: Byte; b: Word end; const X: R = (a: 1; b: 2);", "$_X int 1 1\n$_X int 2 2\n"},
    // Fields in another order, or missing, still land at their offsets.
    {"type R = record a: Byte; b: Word end; const X: R = (b: 2; a: 1);", "$_X int 1 1\n$_X int 2 2\n"},
    {"type R = record a: Byte; b: Word; c: LongInt end; const X: R = (c: 9);",
     "$_X int 2 0\n$_X int 1 0\n$_X int 4 9\n"},
    {"type R = record a: Byte; b: LongInt end; const X: R = (a: 1);", "$_X int 1 1\n$_X int 4 0\n"},
    {"type R = record a: array[1..100000000] of LongInt; b: Byte end; const X: R = (b: 7);",
     "$_X string 399999999 ''\n$_X int 1 7\n"},
    {"type O = object a, b: LongInt; procedure M; virtual; procedure N; function F: Byte; end;\n"
     "procedure O.M; begin end; function O.F: Byte; begin end;",
     "VMT_O int 4 12\nVMT_O int 4 -12\nVMT_O int 4 0\nVMT_O vmt 4 '_O_M$'\nVMT_O vmt 4 '_O_F$'\n"},
};

// The entries of typed constants ("$...") and VMTs; the code generator adds
// entries of its own.
std::string DeclaredPool(const std::string& all) {
  std::string out;
  size_t at = 0;
  while (at < all.size()) {
    // Needs a newline at the end of the text. Without one, end would be npos, at would wrap to 0
    // and the scan would begin again.
    size_t end = all.find('\n', at);
    // The + 1 keeps the newline, so out has the same form as the expected text and line is not
    // empty when line[0] is read.
    std::string line = all.substr(at, end - at + 1);
    if (line[0] == '$' || line.rfind("VMT", 0) == 0) out += line;
    at = end + 1;
  }
  return out;
}

TEST(DeclLayout, TypedConstantsAndVmtsInThePool) {
  for (const PoolCase& c : kPools) {
    Compiler run;
    ASSERT_TRUE(run.Compile(Program(c.decls))) << c.decls << "\n" << run.sink.first.line << ": " << run.sink.first.message;
    EXPECT_EQ(DeclaredPool(DumpPool(Symb.ConstantTable)), c.pool) << c.decls;
  }
}

// Slots are byte offsets into the VMT. The three numbers at its head take 12 bytes, so the first
// slot is 12 and the next ones follow in order of declaration, 4 bytes apart: Done 12, M 16, F 20.
// Init and N have no slot and show 0, which can't be mistaken for one.
TEST(DeclLayout, VirtualMethodSlots) {
  Compiler run;
  ASSERT_TRUE(run.Compile(Program(
      "type O = object a, b: LongInt; constructor Init; destructor Done; virtual; procedure M; virtual; "
      "function F: Byte; procedure N; end;\n"
      "destructor O.Done; begin end; procedure O.M; begin end; function O.F: Byte; begin end;")));
  SymbolList* t = Compiler::Global("_O")->TypeDef->RecordTable;
  std::string got;
  for (const char* n : {"_INIT", "_DONE", "_M", "_F", "_N"})
    got += std::string(n) + "=" + std::to_string(FindSymbolInList(t, n)->virtualindex) + " ";
  EXPECT_EQ(got, "_INIT=0 _DONE=12 _M=16 _F=20 _N=0 ");
  EXPECT_EQ(FindSymbolInList(t, "_INIT")->prop, prop_constructor | prop_heading);
  // Done's heading is completed by its body; Init has none.
  EXPECT_EQ(FindSymbolInList(t, "_DONE")->prop, prop_destructor | prop_virtual);
}

}  // namespace
