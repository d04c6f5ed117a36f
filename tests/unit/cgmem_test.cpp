// Memory access code: variable locations through frames and static links,
// elements, fields, pointers, addresses, conversions, assignments, string
// copies and concatenation, port input and output, pushes and block moves.
#include "cgmem_fixture.h"

namespace cgtest {
namespace {

// ------------------------------------------------------------- registers

TEST_F(CodeGen, WorkRegistersInOrderThenOutOfRegisters) {
  // InitRegisters makes the four work registers free; the calls below take them in the fixed order
  // in which they are handed out.
  InitRegisters();
  EXPECT_EQ(GetRegister(), eax);
  EXPECT_EQ(GetRegister(), edx);
  EXPECT_EQ(GetRegister(), ecx);
  EXPECT_EQ(GetRegister(), ebx);
  // Neither esi nor `none` is a work register, so releasing them must not put anything into the
  // pool. The next request therefore still fails, and the error carries the line set in CG.line.
  ReleaseRegister(esi);
  ReleaseRegister(none);
  CG.line = 4;
  EXPECT_THROW(GetRegister(), Abandoned);
  EXPECT_EQ(sink.last.message, "Out of registers!");
  EXPECT_EQ(sink.last.line, 4);
}

TEST_F(CodeGen, AReleasedRegisterIsTheNextOne) {
  InitRegisters();
  // The four calls empty the pool, so the register released next is the only one that can be
  // returned.
  for (int i = 0; i < 4; ++i) GetRegister();
  ReleaseRegister(ecx);
  EXPECT_EQ(GetRegister(), ecx);
}

// The operand that waits longest goes to a frame temporary, stored where
// it was computed and read back when its operator needs it.
TEST_F(CodeGen, AnExpressionNeedingFiveRegistersSpillsToTheFrame) {
  // The parentheses nest to the right, so four sums are waiting when the innermost (b+c) is
  // computed: one more value than there are work registers.
  const std::string code = Gen("a :=\n (a+b)*((a+c)*((a+b)*((a+c)*(b+c))))");
  EXPECT_EQ(code.find("error"), std::string::npos) << code;
  const size_t store = code.find("mov dword [ebp - ");
  ASSERT_NE(store, std::string::npos) << code;
  // The 11 characters skipped are `mov dword [`, and the length is chosen so that the closing
  // bracket stays in the text. With it `ebp - 4]` cannot be mistaken for the start of `ebp - 40]`.
  const std::string temp = code.substr(store + 11, code.find(']', store) - store - 10);
  EXPECT_NE(code.find(temp, store + 1), std::string::npos) << temp << "\n" << code;
  EXPECT_EQ(temp.substr(0, 5), "ebp -") << code;
}

// ------------------------------------------------------------- variables

struct VarCase {
  // The text that names the case in the test's output, through PrintTo below.
  const char* what;
  zyk::VarType kind;
  // The distance from the frame pointer as a positive number: locals lie below ebp, so theirs is
  // subtracted, while that of parameters is added. For an object field it counts from esi.
  int32_t offset;
  int32_t declared;  // vLevel
  int32_t current;   // CurrentLevel
  bool asmmode;
  // The instructions that DoVar must write to reach the variable; empty when its location can be
  // named directly.
  const char* code;
  const char* loc;
};

// GoogleTest finds this function by the argument's type and prints the description instead of the
// raw bytes of the structure.
void PrintTo(const VarCase& c, std::ostream* os) { *os << c.what; }

class VarLoc : public CodeGen, public ::testing::WithParamInterface<VarCase> {};

// The link to the enclosing routine's frame is at ebp + 8, and one load is needed for each level
// between use and declaration. A parameter passed by reference takes one more load, for the
// address it holds. The const parameter declared at level 1 and used at level 3 thus needs 3 - 1 =
// 2 link loads plus one from eax + 16. In asm mode that last load is left out, and the location is
// the parameter's own slot.
const VarCase kVars[] = {
    {"own local", var_Local, 8, 2, 2, false, "", "ebp - 8"},
    {"local two levels out", var_Local, 8, 1, 3, false,
     "mov eax, dword [ebp + 8]\nmov eax, dword [eax + 8]\n", "eax - 8"},
    {"value parameter one level out", var_ParmValue, 12, 1, 2, false, "mov eax, dword [ebp + 8]\n",
     "eax + 12"},
    {"own var parameter", var_ParmVar, 12, 2, 2, false, "mov eax, dword [ebp + 12]\n", "eax"},
    {"var parameter one level out", var_ParmVar, 12, 1, 2, false,
     "mov eax, dword [ebp + 8]\nmov eax, dword [eax + 12]\n", "eax"},
    {"const parameter two levels out", var_ParmConst, 16, 1, 3, false,
     "mov eax, dword [ebp + 8]\nmov eax, dword [eax + 8]\nmov eax, dword [eax + 16]\n", "eax"},
    {"var parameter in asm", var_ParmVar, 12, 2, 2, true, "", "ebp + 12"},
    {"object field", var_ObjField, 4, 1, 1, false, "", "esi + 4"},
};

TEST_P(VarLoc, LocationAndCode) {
  const VarCase& c = GetParam();
  SymbolRecord* v = Var("V", longint);
  // Var enters an ordinary symbol; its storage kind, offset and level are then overwritten to put
  // it into the frame that the case describes.
  v->VarType = c.kind;
  v->Offset = c.offset;
  v->vLevel = c.declared;
  CG.CurrentLevel = c.current;
  Scan.asmmode = c.asmmode;
  pTree t = GenVarNode(v);
  // The kind of location is set before the call to DoVar: memref here, and directmem where NameOf
  // is asked for an absolute variable.
  t->loc.l = memref;
  DoVar(t);
  // Scan is shared state, so asm mode is switched off before the checks.
  Scan.asmmode = false;
  EXPECT_EQ(Listing(), c.code);
  EXPECT_EQ(CreateName(t->loc), c.loc);
  DestroyTree(t);
}

INSTANTIATE_TEST_SUITE_P(Frames, VarLoc, ::testing::ValuesIn(kVars));

// The name a global variable is reached by.
std::string NameOf(SymbolRecord* v, loc_type kind = memref) {
  // The tree is built and destroyed here, and the name is copied out in between. Code that DoVar
  // writes stays in the listing, which the callers can check.
  pTree t = GenVarNode(v);
  t->loc.l = kind;
  DoVar(t);
  std::string text = CreateName(t->loc);
  DestroyTree(t);
  return text;
}

TEST_F(CodeGen, GlobalNamesTypedConstantsAliasesAndAbsolutes) {
  SymbolRecord* g = Var("G", longint);
  EXPECT_EQ(NameOf(g), "_G");
  SymbolRecord* tc = Var("TC", longint);
  // The flag alone changes the label from `_TC` to `$_TC`; the symbol stays the same.
  tc->TypedConst = true;
  EXPECT_EQ(NameOf(tc), "$_TC");
  // A local one keeps the label it was declared under, whatever routine
  // is being compiled when it is used.
  tc->VarType = var_Local;
  tc->DataLabel = "_OUTER$$_TC";
  // The current routine is set to the inner one on purpose: a label built from ProcName would come
  // out differently from the one stored in DataLabel.
  Scan.ProcName = "_OUTER$_INNER$";
  EXPECT_EQ(NameOf(tc), "_OUTER$$_TC");
  SymbolRecord* al = Var("AL", longint);
  al->Alias = g;
  EXPECT_EQ(NameOf(al), "_G");
  SymbolRecord* ab = Var("AB", longint);
  // For an absolute variable the Offset is the address itself, and the location is written with
  // the fs segment.
  ab->AbsReference = true;
  ab->Offset = 1047;
  EXPECT_EQ(NameOf(ab, directmem), "fs:1047");
  // None of the names above needed an instruction, as they are all fixed when the program is
  // compiled.
  EXPECT_EQ(Listing(), "");
}

TEST_F(CodeGen, WithFieldsTakeTheRecordLocation) {
  TypeRecord* r = Record({"X", "Y"});
  r->RecordTable->Rear->Offset = 2;
  // The open `with` is set up by hand: the record is at esi with offset 0, and its symbol table
  // tells which fields belong to it. The second field has offset 2, so it must come out as esi +
  // 2.
  location record;
  record.l = memref;
  SetLoc(record, esi, none, 0, 1);
  RG.withs.push_back({record, location{}, r->RecordTable});
  EXPECT_EQ(NameOf(r->RecordTable->Rear), "esi + 2");
  // The entry is removed so that no later lookup finds this record still open.
  RG.withs.clear();
}

TEST_F(CodeGen, AStorelessSymbolKindIsRefused) {
  SymbolRecord* v = Var("V", longint);
  // The cast makes a kind for which Fill_Loc has no location. It must stop with an error and not
  // leave a half-filled location behind.
  v->VarType = static_cast<zyk::VarType>(9);
  location l;
  l.l = memref;
  EXPECT_THROW(Fill_Loc(l, v, none, none, 0, 1), Abandoned);
  EXPECT_EQ(sink.last.message, "[fill_loc] -> invalid identifier");
}

// ------------------------------------------------------------ statements

struct StmtCase {
  const char* source;
  // The complete listing expected, or for a refused statement the text `error`, the line and the
  // message.
  const char* code;
};

void PrintTo(const StmtCase& c, std::ostream* os) { *os << c.source; }

class MemText : public MemGen, public ::testing::WithParamInterface<StmtCase> {};

// The offsets follow from the declarations in MemGen. ARR runs from 1 with 4-byte elements, so
// arr[3] is at (3 - 1) * 4 = 8, and a variable index gets the constant part -4. A row of M has two
// 2-byte integers, so the first index counts by 4. A row of L2 is 40 bytes, made by a shift (times
// 8) and a lea (times 5). 'A' is stored as one word, length and character together: 65 * 256 + 1 =
// 16641.
const StmtCase kStatements[] = {
    {"a := arr[3]",
     "mov eax, dword [_ARR + 8]\n"
     "mov dword [_A], eax\n"},
    {"a := arr[i]",
     "movsx eax, word [_I]\n"
     "mov eax, dword [_ARR + eax * 4 - 4]\n"
     "mov dword [_A], eax\n"},
    {"a := m[i, j]",
     "movsx eax, word [_I]\n"
     "movsx edx, word [_J]\n"
     "lea eax, [_M + eax * 4]\n"
     "movsx eax, word [eax + edx * 2]\n"
     "mov dword [_A], eax\n"},
    {"i := m[a, 1]",
     "mov eax, dword [_A]\n"
     "mov ax, word [_M + eax * 4 + 2]\n"
     "mov word [_I], ax\n"},
    {"a := arr[11]",
     "error 1: Constant out of range"},
    {"a := arr[0]",
     "error 1: Constant out of range"},
    {"s5 := 'abc'",
     "push dword 5\n"
     "push C1\n"
     "push _S5\n"
     "call strcopy\n"},
    {"s := ''",
     "mov byte [_S], 0\n"},
    {"s := 'A'",
     "mov word [_S], 16641\n"},
    {"s := ch",
     "mov al, byte [_CH]\n"
     "mov byte [_S], 1\n"
     "mov byte [_S + 1], al\n"},
    {"ch := s[2]",
     "mov al, byte [_S + 2]\n"
     "mov byte [_CH], al\n"},
    {"ch := s[i]",
     "movsx eax, word [_I]\n"
     "mov al, byte [_S + eax]\n"
     "mov byte [_CH], al\n"},
    // s := s + x for a full-length string: appended where s is.
    {"s := s + ch",
     "cmp byte [_S], 255\n"
     "jz L1\n"
     "inc byte [_S]\n"
     "lea edi, [_S]\n"
     "movzx eax, byte [_S]\n"
     "add edi, eax\n"
     "movzx eax, byte [_CH]\n"
     "mov byte [edi], al\n"
     "L1:\n"},
    // A shorter string goes through the temporary (its own limit applies
    // on the copy back).
    {"s5 := s5 + ch",
     "push dword 255\n"
     "push _S5\n"
     "lea edi, [ebp - 256]\n"
     "push edi\n"
     "call strcopy\n"
     "cmp byte [ebp - 256], 255\n"
     "jz L1\n"
     "inc byte [ebp - 256]\n"
     "lea edi, [ebp - 256]\n"
     "movzx eax, byte [ebp - 256]\n"
     "add edi, eax\n"
     "movzx eax, byte [_CH]\n"
     "mov byte [edi], al\n"
     "L1:\n"
     "push dword 5\n"
     "lea edi, [ebp - 256]\n"
     "push edi\n"
     "push _S5\n"
     "call strcopy\n"},
    {"s := ch + s",
     "mov byte [ebp - 256], 1\n"
     "movzx eax, byte [_CH]\n"
     "mov byte [ebp - 255], al\n"
     "push _S\n"
     "lea edi, [ebp - 256]\n"
     "push edi\n"
     "call strcat\n"
     "push dword 255\n"
     "lea edi, [ebp - 256]\n"
     "push edi\n"
     "push _S\n"
     "call strcopy\n"},
    {"a := port[300]",
     "mov edx, 300\n"
     "in al, dx\n"
     "and eax, 255\n"
     "mov dword [_A], eax\n"},
    {"a := port[i]",
     "movsx eax, word [_I]\n"
     "push eax\n"
     "mov edx, eax\n"
     "in al, dx\n"
     "and eax, 255\n"
     "mov edx, eax\n"
     "pop eax\n"
     "mov dword [_A], edx\n"},
    {"port[$61] := a",
     "mov eax, dword [_A]\n"
     "mov edx, 97\n"
     "out dx, al\n"},
    {"portw[i] := 5",
     "movsx eax, word [_I]\n"
     "mov edi, eax\n"
     "mov eax, 5\n"
     "mov edx, edi\n"
     "out dx, ax\n"},
    {"a := longint(si)",
     "movsx eax, byte [_SI]\n"
     "mov dword [_A], eax\n"},
    {"w := word(si)",
     "movsx ax, byte [_SI]\n"
     "mov word [_W], ax\n"},
    {"a := longint(si * 3)",
     "movsx eax, byte [_SI]\n"
     "lea eax, [eax + eax * 2]\n"
     "mov dword [_A], eax\n"},
    {"w := word(si * 3)",
     "movsx eax, byte [_SI]\n"
     "lea eax, [eax + eax * 2]\n"
     "mov word [_W], ax\n"},
    {"r := i",
     "fild word [_I]\n"
     "fstp qword [_R]\n"},
    {"r := dw",
     "mov edi, dword [_DW]\n"
     "push dword 0\n"
     "push edi\n"
     "fild qword [esp]\n"
     "add esp, 8\n"
     "fstp qword [_R]\n"},
    {"sg := r",
     "fld qword [_R]\n"
     "fstp dword [_SG]\n"},
    {"r := sg",
     "fld dword [_SG]\n"
     "fstp qword [_R]\n"},
    {"p := @a",
     "mov eax, _A\n"
     "mov dword [_P], eax\n"},
    {"p := @arr[i]",
     "movsx eax, word [_I]\n"
     "lea eax, [_ARR + eax * 4 - 4]\n"
     "mov dword [_P], eax\n"},
    {"a := p^",
     "mov eax, dword [_P]\n"
     "mov eax, dword [eax]\n"
     "mov dword [_A], eax\n"},
    {"p^ := a",
     "mov eax, dword [_P]\n"
     "mov edx, dword [_A]\n"
     "mov dword [eax], edx\n"},
    {"rc := rd",
     "fild qword [_RD]\n"
     "fistp qword [_RC]\n"},
    {"rc.y := 3",
     "mov word [_RC + 2], 3\n"},
    {"a := rc.z",
     "movsx eax, word [_RC + 4]\n"
     "mov dword [_A], eax\n"},
    {"ch := chr(a)",
     "mov eax, dword [_A]\n"
     "mov byte [_CH], al\n"},
    {"a := ord(ch)",
     "movzx eax, byte [_CH]\n"
     "mov dword [_A], eax\n"},
    {"bt := ch",
     "error 1: Type mismatch"},
    // values that no target of the kind can hold
    {"a := 'abc'", "error 1: Type mismatch"},
    {"s := a", "error 1: Type mismatch"},
    {"ch := a", "error 1: Type mismatch"},
    {"ch := 'ab'", "error 1: Type mismatch"},
    {"bo := a", "error 1: Type mismatch"},
    {"a := bo", "error 1: Type mismatch"},
    {"a := r", "error 1: Type mismatch"},
    {"r := s", "error 1: Type mismatch"},
    {"a := s", "error 1: Type mismatch"},
    {"bo := s = ''",
     "push C1\n"
     "push _S\n"
     "call strcmp\n"
     "setz al\n"
     "mov byte [_BO], al\n"},
    {"a := longint(bo)",
     "movzx eax, byte [_BO]\n"
     "mov dword [_A], eax\n"},
    // Ports: a constant number below 256 is read directly; a number in a
    // register reaches edx.
    {"a := port[$60]",
     "in al, 96\n"
     "and eax, 255\n"
     "mov dword [_A], eax\n"},
    {"port[a] := b",
     "mov eax, dword [_B]\n"
     "mov edx, dword [_A]\n"
     "out dx, al\n"},
    // Narrowing into a shortint, from arithmetic (a dword) and from a constant.
    {"si := si - 1",
     "movsx eax, byte [_SI]\n"
     "dec eax\n"
     "mov byte [_SI], al\n"},
    {"si := -128",
     "mov byte [_SI], -128\n"},
    {"si := i",
     "movsx eax, word [_I]\n"
     "mov byte [_SI], al\n"},
    // Real operands addressed through registers go onto the stack at once,
    // so that their registers serve the next operand.
    {"r := ra[i] * (ra[j] - ra[i])",
     "movsx eax, word [_I]\n"
     "fld qword [_RA + eax * 8 - 8]\n"
     "movsx eax, word [_J]\n"
     "fld qword [_RA + eax * 8 - 8]\n"
     "movsx eax, word [_I]\n"
     "fld qword [_RA + eax * 8 - 8]\n"
     "fsubp\n"
     "fmulp\n"
     "fstp qword [_R]\n"},
    // Deep elements on both sides of an operator: each is loaded before
    // the next is addressed, so four registers suffice.
    {"i := m[i, j] * (m[j, i] - m[i, i])",
     "movsx eax, word [_I]\n"
     "movsx edx, word [_J]\n"
     "lea eax, [_M + eax * 4]\n"
     "movsx eax, word [eax + edx * 2]\n"
     "movsx edx, word [_J]\n"
     "movsx ecx, word [_I]\n"
     "lea edx, [_M + edx * 4]\n"
     "movsx edx, word [edx + ecx * 2]\n"
     "movsx ecx, word [_I]\n"
     "movsx ebx, word [_I]\n"
     "lea ecx, [_M + ecx * 4]\n"
     "movsx ecx, word [ecx + ebx * 2]\n"
     "sub edx, ecx\n"
     "imul eax, edx\n"
     "mov word [_I], ax\n"},
    // Without those loads the third element would need a fifth register.
    {"a := l2[a, b] + l2[b, a] * l2[a, a]",
     "mov eax, dword [_A]\n"
     "shl eax, 3\n"
     "lea eax, [eax + eax * 4]\n"
     "mov edx, dword [_B]\n"
     "mov eax, dword [_L2 + eax + edx * 4]\n"
     "mov edx, dword [_B]\n"
     "shl edx, 3\n"
     "lea edx, [edx + edx * 4]\n"
     "mov ecx, dword [_A]\n"
     "mov edx, dword [_L2 + edx + ecx * 4]\n"
     "mov ecx, dword [_A]\n"
     "shl ecx, 3\n"
     "lea ecx, [ecx + ecx * 4]\n"
     "mov ebx, dword [_A]\n"
     "imul edx, dword [_L2 + ecx + ebx * 4]\n"
     "add eax, edx\n"
     "mov dword [_A], eax\n"},
    // Enumeration indexes run from 0.
    {"a := en[green]",
     "mov eax, dword [_EN + 4]\n"
     "mov dword [_A], eax\n"},
    {"a := en[col]",
     "mov eax, dword [_COL]\n"
     "mov eax, dword [_EN + eax * 4]\n"
     "mov dword [_A], eax\n"},
    // Ordering a string against a character compares strings.
    {"bo := s < ch",
     "mov byte [ebp - 2], 1\n"
     "mov al, byte [_CH]\n"
     "mov byte [ebp - 1], al\n"
     "lea edi, [ebp - 2]\n"
     "push edi\n"
     "push _S\n"
     "call strcmp\n"
     "setb al\n"
     "mov byte [_BO], al\n"},
    // A byte is never negative: the shift alone divides it.
    {"bt := bt div 4",
     "movzx eax, byte [_BT]\n"
     "sar eax, 2\n"
     "mov byte [_BT], al\n"},
    // Indexing through a pointer: the elements start where it points.
    {"a := p[2]",
     "mov eax, dword [_P]\n"
     "mov eax, dword [eax + 8]\n"
     "mov dword [_A], eax\n"},
    {"a := p[i]",
     "mov eax, dword [_P]\n"
     "movsx edx, word [_I]\n"
     "mov eax, dword [eax + edx * 4]\n"
     "mov dword [_A], eax\n"},
};

TEST_P(MemText, Statement) {
  const std::string code = Gen(GetParam().source);
  EXPECT_EQ(code, GetParam().code);
  // An error text is no assembly source, so only real listings go to the assembler. This catches
  // expected code that matches the table but is not valid for it.
  if (code.rfind("error", 0) != 0) {
    EXPECT_EQ(AssemblerComplaints(code), "");
  }
}

INSTANTIATE_TEST_SUITE_P(Assignments, MemText, ::testing::ValuesIn(kStatements));

// -------------------------------------------------------------- literals

std::string LabelOfLiteral(const std::string& text) {
  // Loads a literal as generated code would and returns the label of its data. The name is copied
  // before the tree that holds it is destroyed.
  pTree t = GenStrConstNode(text);
  DoLoadStrConst(t);
  std::string name = t->loc.name;
  DestroyTree(t);
  return name;
}

TEST_F(CodeGen, EqualLiteralsShareDataWithinAModuleOnly) {
  const std::string first = LabelOfLiteral("abc");
  EXPECT_EQ(LabelOfLiteral("abc"), first);
  EXPECT_NE(LabelOfLiteral(""), "");  // the empty string has data too
  // Marking the constants as dumped puts the table into the state after a module's data was
  // written. An equal literal must then get new data, since the old label belongs to the earlier
  // module.
  for (ConstantRecord* c = Symb.ConstantTable.first; c; c = c->next) c->dumped = true;
  const std::string next = LabelOfLiteral("abc");  // the first went out with another module
  EXPECT_NE(next, first);
  // The new entry is shared in its turn, so the search must pass over the dumped one and find the
  // later one.
  EXPECT_EQ(LabelOfLiteral("abc"), next);
}

// -------------------------------------------------------------- ports

pTree NodeAt(const location& l, TypeRecord* t) {
  // The constant node serves only as a carrier for a type; its location is replaced by the one
  // that the test wants to pass on.
  pTree n = GenOrdConstNode(0, t);
  n->loc = l;
  return n;
}

TEST_F(CodeGen, APortValueComputedIntoEdxReachesThePort) {
  InitRegisters();
  // The two registers are taken the wrong way round for `out dx, al`, which wants the port in dx
  // and the value in al.
  TakeRegister(eax);  // the port number
  TakeRegister(edx);  // the value
  location pl;
  pl.l = port;
  SetLoc(pl, none, eax, 0, 1);
  // The kind is set again after SetLoc, so that EmitPortOut gets a port location whatever SetLoc
  // leaves there.
  pl.l = port;
  pl.name = "_PORT";
  location v;
  v.l = register_;
  v.reg = edx;
  pTree pn = NodeAt(pl, byte);
  pTree vn = NodeAt(v, byte);
  EmitPortOut(pn, vn);
  // A direct move of eax to edx would destroy the value before it is read. The port number
  // therefore waits in edi until the value has reached eax.
  EXPECT_EQ(Listing(), "mov edi, eax\nmov eax, edx\nmov edx, edi\nout dx, al\n");
  DestroyTree(pn);
  DestroyTree(vn);
}

TEST_F(CodeGen, PortReadsByNumberAndWidth) {
  location l;
  l.l = port;
  // Port 96 is below 256 and fits the one-byte number in the instruction, so dx is not needed. The
  // integer read is a signed word, which is then extended to the whole of eax.
  SetLoc(l, none, none, 96, 1);
  l.l = port;
  EmitPortIn(eax, integer, l);
  EXPECT_EQ(Listing(), "in ax, 96\nmovsx eax, ax\n");
}

// ---------------------------------------------------------------- pushes

location MemOf(regs base, regs index, int32_t offset, const std::string& name = "") {
  // The scale factor is fixed at 1, and the name is set last, after SetLoc. An empty name gives a
  // location addressed through registers alone.
  location l;
  l.l = memref;
  SetLoc(l, base, index, offset, 1);
  l.name = name;
  return l;
}

TEST_F(CodeGen, PushAddressUsesLeaWheneverRegistersAreInvolved) {
  // The first address is known to the assembler and can be pushed as a constant. In the next two a
  // single register without offset already holds the address. Only the last two need a lea, which
  // goes through edi and so takes no work register.
  location g = MemOf(none, none, 4, "_G");
  location b = MemOf(eax, none, 0);
  location i = MemOf(none, edx, 0);
  location f = MemOf(ebp, none, -8);
  location x = MemOf(eax, ecx, 0, "_G");
  for (location* l : {&g, &b, &i, &f, &x}) EmitPushAddress(*l);
  EXPECT_EQ(Listing(),
            "push _G + 4\npush eax\npush edx\nlea edi, [ebp - 8]\npush edi\n"
            "lea edi, [_G + eax + ecx]\npush edi\n");
}

// A destination addressed through esi (a field of Self) gets its address
// before esi is overwritten with the source's; busy registers are kept.
TEST_F(CodeGen, BlockMovesKeepEsiBasedDestinations) {
  location dest = MemOf(esi, none, 4);
  location src = MemOf(none, none, 0, "_G");
  InitRegisters();
  // With ecx in use, the copy has to save it around the counted move, because `rep movsb` takes
  // its count from there.
  TakeRegister(ecx);
  EmitMemMem(12, dest, src);
  location small = MemOf(eax, none, 0);
  // eax is marked as taken because it holds the destination's address. The two bytes therefore
  // travel through dx, the next free register; using ax would destroy the address before the
  // store.
  TakeRegister(eax);
  EmitMemMem(2, small, src);
  EXPECT_EQ(Listing(),
            "lea edi, [esi + 4]\nlea esi, [_G]\npush ecx\ncld\nmov ecx, 12\nrep movsb\npop ecx\n"
            "mov dx, word [_G]\nmov word [eax], dx\n");
  EXPECT_TRUE(RegisterFree(eax));  // the destination's registers are given back
}

// Eight bytes between fixed variables that are the same or apart go through
// the FPU as one integer; overlapping ones (variant fields) keep the byte copy.
TEST_F(CodeGen, EightByteMovesOfFixedVariables) {
  location g = MemOf(none, none, 0, "_G");
  location h = MemOf(none, none, 0, "_H");
  // This location starts one byte after _G, so seven of its eight bytes belong to the source as
  // well.
  location g1 = MemOf(none, none, 1, "_G");
  location f = MemOf(ebp, none, -8);
  // What eax points to is unknown when the code is generated, so an overlap with _G cannot be
  // ruled out and this destination must get the byte copy too.
  location p = MemOf(eax, none, 0);
  InitRegisters();
  // The FPU holds a 64-bit integer exactly, so any eight bytes come through fild and fistp
  // unchanged, whatever their meaning.
  EmitMemMem(8, h, g);
  EmitMemMem(8, f, g);
  EXPECT_EQ(Listing(),
            "fild qword [_G]\nfistp qword [_H]\nfild qword [_G]\nfistp qword [ebp - 8]\n");
  for (location* d : {&g1, &p}) {
    // The listing is cleared for each destination; otherwise the second search could find the `rep
    // movsb` of the first.
    ResetAsmList();
    InitRegisters();
    EmitMemMem(8, *d, g);
    EXPECT_NE(Listing().find("rep movsb"), std::string::npos) << Listing();
  }
}

TEST_F(CodeGen, RealArgumentsTakeEightBytes) {
  location s = MemOf(none, none, 0, "_SG");
  location d = MemOf(none, none, 0, "_R");
  // A single is widened on the FPU and stored as eight bytes. A real already has that size and is
  // pushed in two halves, the upper one first: the stack grows downwards, so the lower half ends
  // at the lower address as in memory.
  EmitPushMemory(single, s);
  EmitPushMemory(real, d);
  EXPECT_EQ(Listing(),
            "fld dword [_SG]\nsub esp, 8\nfstp qword [esp]\n"
            "push dword [_R + 4]\npush dword [_R]\n");
}

TEST_F(CodeGen, PushErrorsNameTheirCase) {
  // A string does not fit the pushes by value, and a real has no general register to be in. Both
  // calls must give up with a message that names the routine, so that the failing case can be told
  // from the report.
  location l = MemOf(none, none, 0, "_S");
  EXPECT_THROW(EmitPushMemory(str, l), Abandoned);
  EXPECT_EQ(sink.last.message, "EmitPushMemory: unsupported type");
  location r;
  r.l = register_;
  r.reg = eax;
  EXPECT_THROW(EmitPushRegister(real, r), Abandoned);
  EXPECT_EQ(sink.last.message, "EmitPushRegister: unsupported type");
}

TEST_F(CodeGen, RegisterOperandsAreConvertedInPlace) {
  // This symbol stands for the register eax itself, so its value is already where the conversion
  // needs it and no memory operand appears in the listing.
  SymbolRecord* reg = Add("REGSB", sym_Reg);
  reg->TypeDef = shortint;
  reg->r = eax;
  for (TypeRecord* target : {longint, word}) {
    pTree t = GenTypeConvNode(GenVarNode(reg), target, true);
    // The types of both nodes are set by hand because the tree goes straight to GenerateCode.
    t->return_ = target;
    t->left->return_ = shortint;
    // The two conversions write into one listing, LongInt first. For the value -1 it leaves eax
    // with all bits set, while the mask of the Word case cuts that down to 65535.
    GenerateCode(t);
    DestroyTree(t);
  }
  // Word(ShortInt): sign-extended, then cut to the word, so that the whole
  // register holds the Word value.
  EXPECT_EQ(Listing(), "movsx eax, al\nmovsx eax, al\nand eax, 65535\n");
}

}  // namespace
}  // namespace cgtest
