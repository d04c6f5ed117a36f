// Routine declarations: assembler names, parameter frames, result slots,
// local layout, overloads, directives, methods and their messages.
#include <gtest/gtest.h>

#include "symb_fixture.h"

using namespace zyk;
using symbtest::Compiler;
using symbtest::ErrorCase;
using symbtest::Program;

namespace {

// Records each routine with a body as text, before code is made for it:
// "<routine>\n  param ...\n  local ...".
struct Observed {
  std::map<std::string, std::string> byName;  // routine name -> text
  Observed() {
    SetRoutineObserver([this](SymbolRecord* r, SymbolList* locals) {
      std::string text = DumpSymbol(r) + "\n";
      for (SymbolRecord* p = r->Parameter ? r->Parameter->First : nullptr; p; p = p->next)
        text += "  " + DumpSymbol(p) + "\n";
      for (SymbolRecord* l = locals->First; l; l = l->next) text += "  " + DumpSymbol(l) + "\n";
      byName[r->name] = text;
    });
  }
};

struct RoutineCase {
  const char* decls;
  const char* routine;  // name of the observed routine
  const char* text;     // its dump
};

const RoutineCase kRoutines[] = {
    {"procedure Put(x, y: Integer; c: Char); begin end;", "_PUT",
     "proc _PUT$$INTEGER$INTEGER$CHAR P12 L0 lvl1 prop0\n"
     "  var _X: s16bit -32768..32767 @8 ParmValue L1\n"
     "  var _Y: s16bit -32768..32767 @12 ParmValue L1\n"
     "  var _C: uchar 0..255 @16 ParmValue L1\n"},
    {"procedure Put; begin end;", "_PUT", "proc _PUT$ P0 L0 lvl1 prop0\n"},
    {"type S10 = string[10];\nprocedure P(b: Byte; s: S10; var v: LongInt; const c: string; w: string[3]); begin end;", "_P",
     "proc _P$$BYTE$S10$LONGINT$STRING$STRING P27 L0 lvl1 prop0\n"
     "  var _B: u8bit 0..255 @8 ParmValue L1\n"
     "  var _S: string[10] @12 ParmValue L1\n"
     "  var _V: s32bit -2147483647..2147483647 @23 ParmVar L1\n"
     "  var _C: string[255] @27 ParmConst L1\n"
     "  var _W: string[3] @31 ParmValue L1\n"},
    {"procedure P(f: Boolean; b: Byte; r: Real); begin end;", "_P",
     "proc _P$$BOOLEAN$BYTE$REAL P16 L0 lvl1 prop0\n"
     "  var _F: boolean u8bit 0..1 @8 ParmValue L1\n"
     "  var _B: u8bit 0..255 @12 ParmValue L1\n"
     "  var _R: f64bit 0..0 @16 ParmValue L1\n"},
    {"type E = (A, B); procedure P(e: E; b: Byte); begin end;", "_P",
     "proc _P$$E$BYTE P8 L0 lvl1 prop0\n  var _E: enum(2) @8 ParmValue L1\n  var _B: u8bit 0..255 @12 ParmValue L1\n"},
    // Open arrays: 8 bytes each (the elements' address, then the last index).
    {"procedure P(const a: array of Char; var b: array of LongInt; c: array of string); begin end;", "_P",
     "proc _P$$ARRAYOFCHAR$ARRAYOFLONGINT$ARRAYOFSTRING P24 L0 lvl1 prop0\n"
     "  var _A: array of uchar 0..255 @8 ParmConst L1\n"
     "  var _B: array of s32bit -2147483647..2147483647 @16 ParmVar L1\n"
     "  var _C: array of string[255] @24 ParmValue L1\n"},
    {"procedure P(var a, b); begin end;", "_P",
     "proc _P$$$ P8 L0 lvl1 prop0\n  var _A: empty @8 ParmVar L1\n  var _B: empty @12 ParmVar L1\n"},
    {"function S(a: Byte): string; begin end;", "_S",
     "func _S$$BYTE P8 L0 lvl1 prop0 -> string[255]\n  var _A: u8bit 0..255 @8 ParmValue L1\n"},
    {"function F: LongInt; var a: Byte; begin end;", "_F",
     "func _F$ P0 L8 lvl1 prop0 -> s32bit -2147483647..2147483647\n  var _A: u8bit 0..255 @4 Local L1\n"},
    {"procedure P; var a, b: Byte; s: string; begin end;", "_P",
     "proc _P$ P0 L264 lvl1 prop0\n"
     "  var _A: u8bit 0..255 @4 Local L1\n  var _B: u8bit 0..255 @8 Local L1\n  var _S: string[255] @264 Local L1\n"},
    {"procedure A;\n  procedure B; begin end;\n  procedure C(x: LongInt); begin end;\nbegin end;", "_C",
     "proc _A$_C$$LONGINT P8 L0 lvl2 prop0\n  var _X: s32bit -2147483647..2147483647 @12 ParmValue L2\n"},
    {"procedure A;\n  procedure B; begin end;\nbegin end;", "_B", "proc _A$_B$ P4 L0 lvl2 prop0\n"},
    {"procedure A;\n  procedure B; begin end;\nbegin end;", "_A", "proc _A$ P0 L0 lvl1 prop0\n  proc _A$_B$ P4 L0 lvl2 prop0\n"},
    {"procedure P; 'MyName'; begin end;", "_P", "proc MyName P0 L0 lvl1 prop0\n"},
    {"procedure P; assembler; asm end;", "_P", "proc _P$ P0 L0 lvl1 prop1\n"},
    {"procedure P; register; 'Fast'; asm end;", "_P", "proc Fast P0 L0 lvl1 prop2\n"},
    {"procedure P; inline; asm end;", "_P", "proc _P$ P0 L0 lvl1 prop10\n"},
    {"procedure P; label 10; const C: Byte = 1; begin 10: end;", "_P",
     "proc _P$ P0 L0 lvl1 prop0\n  label _P$_10\n  tconst _C: u8bit 0..255 @0 Local L1\n"},
    // ABSOLUTE inside a routine finds locals, parameters and globals
    // through the scopes.
    {"var g: LongInt;\nprocedure P(q: LongInt); var a: LongInt; b: Byte absolute a; c: Byte absolute q; d: Byte absolute g; "
     "begin end;",
     "_P",
     "proc _P$$LONGINT P4 L4 lvl1 prop0\n"
     "  var _Q: s32bit -2147483647..2147483647 @8 ParmValue L1\n"
     "  var _A: s32bit -2147483647..2147483647 @4 Local L1\n"
     "  var _B: u8bit 0..255 @4 Local L1 alias _A\n"
     "  var _C: u8bit 0..255 @8 Local L1 alias _Q\n"
     "  var _D: u8bit 0..255 @4 Local L0 alias _G\n"},
    {"type O = object a: Byte; procedure M(x: Byte); end;\nprocedure O.M(x: Byte); var l: Byte; begin a := x; l := a end;", "_M",
     // Self lies at [ebp + 8] in a method body.
     "proc _O_M$$BYTE P4 L4 lvl1 prop0\n  var _X: u8bit 0..255 @12 ParmValue L1\n  var _L: u8bit 0..255 @4 Local L1\n"},
};

TEST(ProcDecl, FramesNamesAndLocals) {
  for (const RoutineCase& c : kRoutines) {
    Compiler run;
    Observed seen;
    ASSERT_TRUE(run.Compile(Program(c.decls))) << c.decls << "\n" << run.sink.first.line << ": " << run.sink.first.message;
    EXPECT_EQ(seen.byName[c.routine], c.text) << c.decls;
  }
}

// A nested routine is found by its own name (its assembler name carries the
// outer routine's), from the outer body and from its own.
TEST(ProcDecl, NestedRoutinesAreCalledByTheirOwnName) {
  Compiler run;
  Observed seen;
  ASSERT_TRUE(run.Compile(Program("procedure O(n: Integer);\n  procedure I(k: Integer); begin n := k end;\n"
                                  "  function Deeper(k: Integer): Integer; begin Deeper := k; I(k) end;\n"
                                  "begin I(1); n := Deeper(2) end;",
                                  "O(5)")))
      << run.sink.first.line << ": " << run.sink.first.message;
  EXPECT_EQ(seen.byName["_I"], "proc _O$$INTEGER_I$$INTEGER P8 L0 lvl2 prop0\n  var _K: s16bit -32768..32767 @12 ParmValue L2\n");
  EXPECT_EQ(seen.byName["_DEEPER"],
            "func _O$$INTEGER_DEEPER$$INTEGER P8 L2 lvl2 prop0 -> s16bit -32768..32767\n"
            "  var _K: s16bit -32768..32767 @12 ParmValue L2\n");
}

TEST(ProcDecl, OverloadsHangOnTheFirstDeclaration) {
  Compiler run;
  ASSERT_TRUE(run.Compile(Program("procedure P(a: Integer); begin end;\nprocedure P(a: Char); begin end;\n"
                                  "procedure P; begin end;")))
      << run.sink.first.message;
  SymbolRecord* p = Compiler::Global("_P");
  ASSERT_NE(p, nullptr);
  std::string chain;
  for (SymbolRecord* r = p; r; r = r->NextOverloaded) chain += r->OverLoadedName + " ";
  EXPECT_EQ(chain, "_P$$INTEGER _P$$CHAR _P$ ");
  int inList = 0;
  for (SymbolRecord* s = Symb.GlobalList->First; s; s = s->next) inList += s->name == "_P";
  EXPECT_EQ(inList, 1);
}

TEST(ProcDecl, DirectivesWithoutBody) {
  Compiler run;
  ASSERT_TRUE(run.Compile(Program("procedure Beep; external; 'SysBeep';\nprocedure Boop; external;\n"
                                  "function MessageBoxA(a, b, c, d: LongInt): LongInt; win32api;")))
      << run.sink.first.message;
  EXPECT_EQ(DumpSymbol(Compiler::Global("_BEEP")), "proc SysBeep P0 L0 lvl1 prop0");
  EXPECT_EQ(DumpSymbol(Compiler::Global("_BOOP")), "proc _BOOP$ P0 L0 lvl1 prop16");
  EXPECT_EQ(Compiler::Global("_MESSAGEBOXA")->OverLoadedName, "_MessageBoxA@16");
}

// A method body takes the object's fields into scope and the method's
// assembler name carries the object's name, as its VMT slot does.
TEST(ProcDecl, MethodBodiesAndTheScopeChain) {
  Compiler run;
  ASSERT_TRUE(run.Compile(Program(
      "type O = object a: Byte; procedure M; virtual; function F(x: Byte): Byte; end;\n"
      "procedure O.M; begin a := 1 end;\nfunction O.F(x: Byte): Byte; begin F := a + x end;",
      "")))
      << run.sink.first.line << ": " << run.sink.first.message;
  SymbolList* t = Compiler::Global("_O")->TypeDef->RecordTable;
  EXPECT_EQ(FindSymbolInList(t, "_M")->OverLoadedName, "_O_M$");
  EXPECT_EQ(FindSymbolInList(t, "_F")->OverLoadedName, "_O_F$$BYTE");
  EXPECT_EQ(FindSymbolInList(t, "_F")->ownerObject, Compiler::Global("_O")->TypeDef);
  // Only the global list is left in the chain.
  ASSERT_NE(Symb.FirstList, nullptr);
  EXPECT_EQ(Symb.FirstList, Symb.LastList);
  EXPECT_EQ(Symb.FirstList->list, Symb.GlobalList);
  EXPECT_EQ(Symb.LexLevel, 0);
  EXPECT_EQ(Scan.ProcName, "");
}

// An object's own name is known inside it: a method may take a parameter
// of its own type, and a pointer to it may be declared before it.
TEST(ProcDecl, MethodsTakeTheirOwnObjectType) {
  Compiler run;
  ASSERT_TRUE(run.Compile(Program("type PV = ^TV;\n  TV = object x: Integer; procedure Add(const v: TV); end;\n"
                                  "procedure TV.Add(const v: TV); begin x := x + v.x end;",
                                  "")))
      << run.sink.first.line << ": " << run.sink.first.message;
  SymbolRecord* tv = Compiler::Global("_TV");
  EXPECT_FALSE(tv->forwardtype);
  EXPECT_EQ(DumpType(Compiler::Global("_PV")->TypeDef->PointerTo->TypeDef), DumpType(tv->TypeDef));
  SymbolRecord* add = FindSymbolInList(tv->TypeDef->RecordTable, "_ADD");
  EXPECT_EQ(add->OverLoadedName, "_TV_ADD$$TV");
  EXPECT_EQ(add->Parameter->First->TypeDef, tv->TypeDef);
}

// A method named like a global routine belongs to its object.
TEST(ProcDecl, MethodHeadingsAreLookedUpInTheirObject) {
  Compiler run;
  ASSERT_TRUE(run.Compile(Program("procedure Init; begin end;\nvar Done: Byte;\n"
                                  "type O = object constructor Init; destructor Done; procedure Write; end;")))
      << run.sink.first.message;
  SymbolList* t = Compiler::Global("_O")->TypeDef->RecordTable;
  EXPECT_EQ(DumpList(t), "proc _O_INIT$ P0 L0 lvl1 prop36\nproc _O_DONE$ P0 L0 lvl1 prop68\nproc _O_WRITE$ P0 L0 lvl1 prop4\n");
  EXPECT_EQ(Compiler::Global("_INIT")->NextOverloaded, nullptr);
}

const ErrorCase kErrors[] = {
    {"program T;\nvar P: Byte;\nprocedure P; begin end;\nbegin end.", 3, "Duplicate identifier"},
    {"program T;\nprocedure P; begin end;\nprocedure P; begin end;\nbegin end.", 3, "Duplicate identifier"},
    {"program T;\nvar X: Byte;\nprocedure X.M; begin end;\nbegin end.", 3, "Object type expected"},
    {"program T;\nprocedure X.M; begin end;\nbegin end.", 2, "Object type expected"},
    {"program T;\ntype O = object a: Byte; procedure M; end;\nprocedure O.Z; begin end;\nbegin end.", 3,
     "Method identifier expected"},
    {"program T;\ntype O = object a: Byte; procedure M; end;\nprocedure O.A; begin end;\nbegin end.", 3,
     "Method identifier expected"},
    {"program T;\nprocedure P; far; begin end;\nbegin end.", 2, "far ignored"},
    {"program T;\nprocedure P; NEAR; begin end;\nbegin end.", 2, "NEAR ignored"},
    {"program T;\nprocedure P; interrupt; begin end;\nbegin end.", 2, "interrupt ignored"},
    {"program T;\nprocedure P; forward;\nbegin end.", 2, "Forward declaration not solved (P)"},
    {"program T;\nprocedure Q;\n  procedure P(a: Byte); forward;\n  procedure P(a: Char); begin end;\nbegin end;\nbegin end.",
     3, "Forward declaration not solved (P)"},
    {"program T;\nprocedure P; forward;\nprocedure P; begin end;\nprocedure P; begin end;\nbegin end.", 4,
     "Duplicate identifier"},
};

TEST(ProcDecl, Messages) {
  for (const ErrorCase& c : kErrors) {
    Compiler run;
    EXPECT_FALSE(run.Compile(c.source)) << c.source;
    EXPECT_EQ(run.sink.first.kind + " " + std::to_string(run.sink.first.line) + " " + run.sink.first.message,
              "line " + std::to_string(c.line) + " " + c.message)
        << c.source;
  }
  Compiler closed;
  zyk::Sw.OpenParameters = false;
  EXPECT_FALSE(closed.Compile("program T;\nprocedure P(a); begin end;\nbegin end."));
  EXPECT_EQ(std::to_string(closed.sink.first.line) + " " + closed.sink.first.message, "2 type definition expected");
}

}  // namespace
