// Inline assembler: ReadAsmBlock and its operand parser. An operand
// expression is read by a reduced copy of the Pascal expression grammar into
// ordinary tree nodes, folded by the tree optimizer, and then taken apart into
// the name, base, index, factor and offset of a memory reference.
#include "ZYK_inasm.h"

#include <unordered_map>

#include "ZYK_asm.h"
#include "ZYK_code.h"
#include "ZYK_err.h"
#include "ZYK_expr.h"
#include "ZYK_opt.h"
#include "ZYK_scan.h"
#include "ZYK_stmt.h"
#include "ZYK_symb.h"
#include "ZYK_tree.h"

namespace zyk {

InAsmState InAsm;

void ResetInlineAssembler() { InAsm = InAsmState{}; }

namespace {

constexpr char CR = '\r';
constexpr char LF = '\n';

// ------------------------------------------------------------------ tokens

// Identifiers and keywords: the tokens that can spell a mnemonic ("and",
// "in" and "not" are keywords) or a size word ("near").
bool IsWordToken() { return Scan.current_token < _unknown || Scan.current_token == _name; }

// In asmmode the line-end characters arrive as tokens of their own.
bool AtLineEnd() {
  return Scan.current_token == _unknown &&
         (Scan.current_string == "\r" || Scan.current_string == "\n");
}

opcode_num MnemonicToken() { return IsWordToken() ? IsOpcode(Scan.current_string) : _none_; }

regs RegisterToken() { return Scan.current_token == _name ? IsReg(Scan.current_string) : none; }

// The line of the current token. The scanner counts a line as soon as its
// line end becomes `Look`, that is right after the last token of the line
// has been read; an instruction's errors belong to the line it stands on.
int32_t TokenLine() {
  const SourceText* s = Scan.source.get();
  if (!s || AtEndOfSource() || s->pos < 2) return Diag.LineCount;
  const size_t at = s->pos - 2;  // index of Look in the text
  const char c = Scan.Look;
  const bool counted = c == CR || (c == LF && (at == 0 || s->data[at - 1] != CR));
  return counted ? Diag.LineCount - 1 : Diag.LineCount;
}

[[noreturn]] void AsmError(const std::string& message) { LineError(InAsm.line, message); }

// Match, with a missing token reported at the instruction's line (the
// token found may already be the line end).
void MatchInLine(Token t) {
  if (Scan.current_token != t) Diag.TokenLine = InAsm.line;
  Match(t);
}

// ------------------------------------------------------------------ tables

struct SizeWord {
  const char* word;
  int16_t size;
};
constexpr SizeWord kSizeWords[] = {
    {"BYTE", 1}, {"WORD", 2}, {"DWORD", 4}, {"QWORD", 8},
    {"TBYTE", 10}, {"OFFSET", -1}, {"NEAR", 16},
};

constexpr regs kByteRegisters[] = {ah, al, bh, bl, ch, cl, dh, dl};
constexpr regs kDwordRegisters[] = {eax, edx, ecx, ebx, esi, edi, esp, ebp};
constexpr regs kSegmentRegisters[] = {cs, ds, es, fs, gs, ss};

template <size_t N>
bool OneOf(regs x, const regs (&set)[N]) {
  for (regs y : set)
    if (x == y) return true;
  return false;
}

bool IsRepeatPrefix(opcode_num op) { return op == _rep_ || op == _repne_ || op == _repe_; }
bool IsStringInstruction(opcode_num op) { return op >= _cmpsb_ && op <= _stosw_; }
bool IsFpuMnemonic(opcode_num op) { return OpcodeName(op)[0] == 'f'; }

// "ST0".."ST7" or "MM0".."MM7" (text upper-cased): the register number.
bool NumberedRegister(const std::string& text, const char* stem, uint8_t& nr) {
  if (text.size() != 3 || text[0] != stem[0] || text[1] != stem[1]) return false;
  if (text[2] < '0' || text[2] > '7') return false;
  nr = static_cast<uint8_t>(text[2] - '0');
  return true;
}

// Label characters after "@": letters, digits, "_" and "@".
bool IsLabelChar(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' ||
         c == '@';
}

// ------------------------------------------------------------------ labels

// label = "@" { letter | digit | "_" | "@" }
// Read from the characters themselves (the scanner stops a token at "@")
// and prefixed with the routine's name, so labels are local to it.
std::string LocalLabel() {
  std::string name = Scan.ProcName + "@";
  while (!AtEndOfSource() && IsLabelChar(Scan.Look)) {
    name += Scan.Look;
    GetChar();
  }
  GetToken();
  return QualifiedName(name);
}

void LabelOperand(location& loc) {
  loc.l = lab;
  loc.lname = LocalLabel();
}

// ------------------------------------------------------- operand expressions

pTree Made(pTree t) {
  t->line = InAsm.line;
  return t;
}

// A register in an expression: a variable node over a register symbol of
// its own, which no symbol list holds, so a Pascal name never hides it.
pTree RegisterNode(regs x) {
  SymbolRecord* s = NewSymbol();
  s->Symbol = sym_Reg;
  s->r = x;
  s->name = ToUpper(RegName(x));
  InAsm.regSymbols.push_back(s);
  return Made(GenVarNode(s));
}

pTree AsmExpression();

pTree ConstantNode(SymbolRecord* sym) {
  pTree t = nullptr;
  switch (sym->c) {
    case const_Integer:
    case const_Ordinal: t = GenOrdConstNode(sym->n, sym->ConstTyp); break;
    case const_Char: t = GenCharConstNode(sym->x); break;
    case const_String: t = GenStrConstNode(sym->s); break;
    case const_Real: t = GenRealConstNode(sym->d); break;
    default: AsmError("Error in expression");
  }
  t->sym = sym;
  return Made(t);
}

// fields = { "." field }
pTree FieldSelectors(pTree t, SymbolRecord* start) {
  TypeRecord* type = start->TypeDef;
  while (Scan.current_token == _period) {
    if (!type) Error("Record doesn't have fields");
    if (type->TypeDef != def_Record && type->TypeDef != def_Object) AsmError("Invalid qualifier");
    GetToken();
    SymbolRecord* field = nullptr;
    if (Scan.current_token == _name)
      field = GetSymbolFromList(type->RecordTable, StoredName(Scan.current_string));
    if (!field || field->Symbol != sym_Variable) AsmError("Field expected");
    GetToken();
    t = Made(GenFieldNode(start, field, t));
    type = field->TypeDef;
  }
  return t;
}

// The innermost of the first `limit` open WITH statements whose record has
// the field `sym`; -1 for none.
int WithScopeOf(SymbolRecord* sym, size_t limit) {
  for (size_t i = limit; i-- > 0;) {
    const WithScope& w = Stmts.withs[i];
    if (w.fields && FindSymbolInList(w.fields, sym->name) == sym) return static_cast<int>(i);
  }
  return -1;
}

// A copy of the record of WITH number `limit`, its own fields of outer WITH
// records written out (with r do with inner do ...). Only a record that is
// a variable, or fields of one, has a location the block can use; a
// computed one (p^, a[i]) would need code of its own among the instructions.
pTree RecordCopy(pTree record, size_t limit) {
  while (record && record->op == op_type && record->left) record = record->left;
  if (record && record->op == op_field)
    return Made(GenFieldNode(record->sym, record->sym_field, RecordCopy(record->left, limit)));
  if (!record || record->op != op_var || !record->sym || record->sym->Symbol != sym_Variable)
    AsmError("Error in expression");
  const int k = WithScopeOf(record->sym, limit);
  if (k < 0) return CopyTree(record);
  pTree outer = RecordCopy(Stmts.withs[k].record, static_cast<size_t>(k));
  return Made(GenFieldNode(record->sym, record->sym, outer));
}

// A field named alone inside WITH is a field of the WITH's record: written
// out as record.field.
pTree VariableNode(SymbolRecord* sym) {
  const int k = WithScopeOf(sym, Stmts.withs.size());
  if (k < 0) return Made(GenVarNode(sym));
  pTree record = RecordCopy(Stmts.withs[k].record, static_cast<size_t>(k));
  return Made(GenFieldNode(sym, sym, record));
}

// name = register | constant | type "(" expression ")" | variable fields
//      | routine
pTree NameFactor() {
  if (regs x = RegisterToken()) {
    GetToken();
    return RegisterNode(x);
  }
  SymbolRecord* sym = GetSymbol(StoredName(Scan.current_string));
  if (!sym) AsmError("Unknown identifier");
  GetToken();
  switch (sym->Symbol) {
    case sym_Constant: return ConstantNode(sym);
    case sym_Type: {
      if (Scan.current_token != _lparen) AsmError("Error in expression");
      GetToken();
      pTree operand = AsmExpression();
      MatchInLine(_rparen);
      return Made(GenTypeConvNode(operand, sym->TypeDef, true));
    }
    case sym_Variable: return FieldSelectors(VariableNode(sym), sym);
    case sym_Proc:
    case sym_Func: return Made(GenVarNode(sym));
    default: AsmError("Error in expression");
  }
}

// factor = "+" factor | "-" factor | NOT factor | "(" expression ")"
//        | STRING "[" expression "]" | number | string | character | name
pTree AsmFactor() {
  NestingGuard nesting;
  switch (Scan.current_token) {
    case _plus: GetToken(); return AsmFactor();
    case _minus: GetToken(); return Made(GenLeftNode(op_minus, AsmFactor()));
    case _not: GetToken(); return Made(GenLeftNode(op_not, AsmFactor()));
    case _lparen: {
      GetToken();
      pTree t = AsmExpression();
      MatchInLine(_rparen);
      return t;
    }
    case _string: {
      GetToken();
      MatchInLine(_lbracket);
      pTree t = AsmExpression();
      MatchInLine(_rbracket);
      return t;
    }
    case _integer_constant: return Made(GenOrdConstNode(GetNumber(), nullptr));
    case _string_constant: {
      pTree t = Made(GenStrConstNode(Scan.current_string));
      GetToken();
      return t;
    }
    case _char_constant: {
      pTree t = Made(GenCharConstNode(Scan.current_string.empty() ? '\0' : Scan.current_string[0]));
      GetToken();
      return t;
    }
    case _name: return NameFactor();
    default: AsmError("Assembly parser: Error in expression");
  }
}

struct Operator {
  Token token;
  TreeType node;
};
constexpr Operator kAddOps[] = {{_plus, op_add}, {_minus, op_sub}, {_or, op_or}, {_xor, op_xor}};
// "/" divides integers here, like DIV.
constexpr Operator kMulOps[] = {{_mul, op_mul}, {_div, op_div}, {_slash, op_div}, {_mod, op_mod},
                                {_shl, op_shl}, {_shr, op_shr}, {_and, op_and}};

template <size_t N>
bool FindOperator(const Operator (&ops)[N], TreeType& node) {
  for (const Operator& o : ops)
    if (o.token == Scan.current_token) {
      node = o.node;
      return true;
    }
  return false;
}

// One operator level. An operand ends with its line: once the line counter
// has moved while the first operand was read, no operator is taken.
template <size_t N>
pTree OperatorLevel(const Operator (&ops)[N], pTree (*operand)()) {
  const int32_t line = Diag.LineCount;
  pTree t = operand();
  if (Diag.LineCount != line) return t;
  TreeType node;
  while (FindOperator(ops, node)) {
    GetToken();
    pTree right = operand();
    t = Made(GenExpNode(node, t, right));
  }
  return t;
}

// term = factor { ( "*" | DIV | "/" | MOD | SHL | SHR | AND ) factor }
pTree AsmTerm() { return OperatorLevel(kMulOps, AsmFactor); }

// expression = term { ( "+" | "-" | OR | XOR ) term }
pTree AsmExpression() { return OperatorLevel(kAddOps, AsmTerm); }

// An operand expression read and folded; the tree and the register symbols
// made for it are freed by Done. After an error they stay with their stores
// (tree store, symbol pool), which the next compilation resets.
struct OperandTree {
  pTree t = nullptr;
  OperandTree() {
    InAsm.regSymbols.clear();
    t = AsmExpression();
    InitRegisters();
    OptimizeTree(t);
    if (!t) AsmError("Error in expression");
  }
  void Done() {
    DestroyTree(t);
    for (SymbolRecord* s : InAsm.regSymbols) Symb.symbols.Free(s);
    InAsm.regSymbols.clear();
  }
};

// Type conversions mean nothing to an address or an immediate.
pTree Stripped(pTree t) {
  while (t && t->op == op_type && t->left) t = t->left;
  return t;
}

bool IsRegisterNode(pTree t) { return t->op == op_var && t->sym && t->sym->Symbol == sym_Reg; }

bool IsVariableNode(pTree t) {
  if (t->op == op_field) return true;
  if (t->op != op_var || !t->sym) return false;
  const SymbolType k = t->sym->Symbol;
  return k == sym_Variable || k == sym_Proc || k == sym_Func;
}

bool IsRoutineNode(pTree t) {
  return t->op == op_var && (t->sym->Symbol == sym_Proc || t->sym->Symbol == sym_Func);
}

bool IsIntegerNode(pTree t) { return t->op == op_ordconst || t->op == op_charconst; }

int32_t IntegerValue(pTree t) {
  return t->op == op_charconst ? static_cast<unsigned char>(t->c) : t->n;
}

bool IsSum(pTree t) { return t->op == op_add || t->op == op_sub; }

// The code generator's location of a variable or field, computed for the
// routine being parsed (its code is generated only after the whole body),
// without a line comment in the block. The generator's state is put back.
location VariableLocation(pTree t) {
  const CodeGenState saved = CG;
  CG.CurrentLevel = Symb.LexLevel;
  CG.debugline = t->line;
  GenerateCode(t);
  CG.CurrentLevel = saved.CurrentLevel;
  CG.debugline = saved.debugline;
  CG.line = saved.line;
  return t->loc;
}

// ------------------------------------------------------------ memory operands

// Offsets are 32-bit addresses: they wrap like the processor's.
int32_t WrappedSum(int32_t a, int64_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

// An address being put together from the parts of a sum.
struct Address {
  location m;
  bool variable = false;  // a variable's location is in it already
};

// A register of the address: the base when that is free and the register is
// not scaled, otherwise the index.
void AddRegister(location& m, regs x, int32_t factor, const char* unexpected) {
  if (factor == 1 && m.base == none) {
    m.base = x;
    return;
  }
  if (m.index != none) AsmError(unexpected);
  m.index = x;
  m.factor = static_cast<uint8_t>(factor);
}

// product = register "*" constant | constant "*" register, the constant
// being a scale the processor has.
void AddScaledRegister(location& m, pTree t, const char* unexpected) {
  pTree a = Stripped(t->left);
  pTree b = Stripped(t->right);
  if (IsIntegerNode(a)) std::swap(a, b);
  if (!IsRegisterNode(a) || !IsIntegerNode(b)) AsmError("Only muliply by constant allowed");
  const int32_t factor = IntegerValue(b);
  if (factor != 1 && factor != 2 && factor != 4 && factor != 8) AsmError("Error in expression");
  AddRegister(m, static_cast<regs>(a->sym->r), factor, unexpected);
}

// A variable's location joins what was found so far: its name, its
// registers where there is room, its offset added. One address holds one
// variable.
void MergeVariable(Address& a, pTree t, const char* unexpected) {
  if (a.variable) AsmError(unexpected);
  a.variable = true;
  const location v = VariableLocation(t);
  if (IsRoutineNode(t) && v.name.empty()) AsmError("Error in expression");  // a built-in
  location& m = a.m;
  m.name = v.name;
  if (v.base != none) AddRegister(m, v.base, 1, unexpected);
  if (v.index != none) AddRegister(m, v.index, v.factor, unexpected);
  m.offset = WrappedSum(m.offset, v.offset);
  if (v.l == directmem) m.l = directmem;
}

// One part of an address, added (sign 1) or subtracted (sign -1). Only a
// constant can be subtracted: no address counts a register backwards.
void AddPart(Address& a, pTree t, int sign, const char* unexpected) {
  location& m = a.m;
  t = Stripped(t);
  if (IsIntegerNode(t)) {
    m.offset = WrappedSum(m.offset, sign * int64_t{IntegerValue(t)});
    return;
  }
  const bool known = IsRegisterNode(t) || t->op == op_mul || IsVariableNode(t);
  if (!known) AsmError(unexpected);
  if (sign < 0) AsmError("Error in expression");
  if (IsRegisterNode(t)) return AddRegister(m, static_cast<regs>(t->sym->r), 1, unexpected);
  if (t->op == op_mul) return AddScaledRegister(m, t, unexpected);
  MergeVariable(a, t, unexpected);
}

// sum = part ( "+" | "-" ) part, where the left part may itself be a sum
void AddSum(Address& a, pTree t) {
  pTree left = Stripped(t->left);
  const bool nested = IsSum(left);
  if (nested)
    AddSum(a, left);
  else
    AddPart(a, left, 1, "Error in expression");
  AddPart(a, t->right, t->op == op_sub ? -1 : 1,
          nested ? "error! assembly parser" : "Error in expression");
}

// memory = "[" expression "]"
void MemoryOperand(location& loc) {
  MatchInLine(_lbracket);
  OperandTree e;
  Address a;
  a.m.l = memref;
  ClearLoc(a.m);
  pTree t = Stripped(e.t);
  if (IsSum(t))
    AddSum(a, t);
  else
    AddPart(a, t, 1, "Error in expression");
  e.Done();
  loc = a.m;
  MatchInLine(_rbracket);
}

// A variable named without brackets is reached by its assembler name; one
// that lives in a frame or an object has no name to give and stays a memory
// reference, and so does one under a segment override.
void VariableOperand(location& loc, pTree t, regs prefix) {
  location v = VariableLocation(t);
  if (IsRoutineNode(t) && v.name.empty()) AsmError("Error in expression");  // a built-in
  if (prefix == none && v.l == memref && v.base == none && v.index == none && !v.name.empty()) {
    loc.l = lab;
    loc.lname = CreateName(v);
    return;
  }
  loc = v;
  if (prefix != none) loc.prefix = prefix;
}

// value = constant expression | variable | routine
void ValueOperand(location& loc, regs prefix) {
  OperandTree e;
  pTree t = Stripped(e.t);
  const bool constant = IsIntegerNode(t) || t->op == op_stringconst;
  if (constant && prefix != none) AsmError("Syntax error");
  if (IsIntegerNode(t)) {
    loc.l = ordconst;
    loc.value = IntegerValue(t);
  } else if (t->op == op_stringconst) {
    loc.l = ordconst;
    loc.value = StringToNumber(t->s);
  } else if (IsVariableNode(t)) {
    VariableOperand(loc, t, prefix);
  } else {
    AsmError("Error in expression");
  }
  e.Done();
}

// What follows an optional size word and segment override.
void AddressOperand(location& loc, regs prefix) {
  if (Scan.current_token == _at) return LabelOperand(loc);
  if (Scan.current_token == _lbracket) {
    MemoryOperand(loc);
    loc.prefix = prefix;
    return;
  }
  ValueOperand(loc, prefix);
}

// segment-override = ( CS | DS | ES | FS | GS | SS ) ":"
regs SegmentOverride() {
  const regs x = RegisterToken();
  if (!OneOf(x, kSegmentRegisters)) return none;
  GetToken();
  if (Scan.current_token != _colon) AsmError("Syntax error");
  GetToken();
  return x;
}

// ------------------------------------------------------------- instructions

struct AsmOperand {
  int16_t size = 0;
  location loc;
};

char KindLetter(const AsmOperand& o) {
  switch (o.loc.l) {
    case register_: return 'R';
    case memref:
    case port:
    case directmem: return 'M';
    case ordconst: return 'K';
    case lab: return 'L';
    case fpu: return 'F';
    case mmx: return 'X';
    default: return '?';
  }
}

int16_t RS(const AsmOperand& o) { return CheckRegSize(o.loc.reg); }

using Op = opcode_num;
using Ops = const AsmOperand*;
using Emitter = void (*)(Op op, Ops o);
struct Combination {
  const char* kinds;  // R register, M memory, K constant, L label, F fpu, X mmx
  Emitter emit;
};

// The operand combinations an instruction may have, and the entry each makes.
const Combination kCombinations[] = {
    {"R", [](Op op, Ops o) { emit_reg(op, RS(o[0]), o[0].loc.reg); }},
    {"M", [](Op op, Ops o) { emit_loc(op, o[0].size, o[0].loc); }},
    {"K", [](Op op, Ops o) { emit_ord(op, o[0].size, o[0].loc.value); }},
    {"F", [](Op op, Ops o) { emit_fpu(op, o[0].loc.nr); }},
    {"L", [](Op op, Ops o) { emit_lab(op, o[0].size, o[0].loc.lname); }},
    {"X", [](Op op, Ops o) { emit_mmx(op, o[0].loc.nr); }},
    {"RR", [](Op op, Ops o) { emit_reg_reg(op, RS(o[0]), o[0].loc.reg, RS(o[1]), o[1].loc.reg); }},
    {"RM", [](Op op, Ops o) { emit_reg_loc(op, RS(o[0]), o[0].loc.reg, o[1].size, o[1].loc); }},
    {"RK", [](Op op, Ops o) { emit_reg_ord(op, RS(o[0]), o[0].loc.reg, o[1].loc.value); }},
    {"RL", [](Op op, Ops o) {
       emit_reg_lab(op, RS(o[0]), o[0].loc.reg, o[1].size, o[1].loc.lname);
     }},
    {"MR", [](Op op, Ops o) { emit_loc_reg(op, o[0].size, o[0].loc, RS(o[1]), o[1].loc.reg); }},
    {"MK", [](Op op, Ops o) { emit_loc_ord(op, o[0].size, o[0].loc, o[1].loc.value); }},
    {"MX", [](Op op, Ops o) { emit_loc_mmx(op, o[0].size, o[0].loc, o[1].loc.nr); }},
    {"KR", [](Op op, Ops o) { emit_ord_reg(op, o[0].loc.value, o[0].size, o[1].loc.reg); }},
    {"FF", [](Op op, Ops o) { emit_fpu_fpu(op, o[0].loc.nr, o[1].loc.nr); }},
    {"XM", [](Op op, Ops o) { emit_mmx_loc(op, o[0].loc.nr, o[1].size, o[1].loc); }},
    {"XX", [](Op op, Ops o) { emit_mmx_mmx(op, o[0].loc.nr, o[1].loc.nr); }},
    {"RRR", [](Op op, Ops o) {
       emit_reg_reg_reg(op, RS(o[0]), o[0].loc.reg, RS(o[1]), o[1].loc.reg, RS(o[2]), o[2].loc.reg);
     }},
    {"RRK", [](Op op, Ops o) {
       emit_reg_reg_ord(op, RS(o[0]), o[0].loc.reg, RS(o[1]), o[1].loc.reg, o[2].loc.value);
     }},
};

// When the compiler writes the object itself, an instruction the encoder
// does not know is reported at its own line, not when the routine is written.
void CheckEncodable() {
  std::string error;
  if (Asml.AsmList.Rear && !CheckEncodable(*Asml.AsmList.Rear, error)) AsmError(error);
}

void EmitByKinds(opcode_num op, Ops o, int count) {
  std::string kinds;
  for (int i = 0; i < count; ++i) kinds += KindLetter(o[i]);
  for (const Combination& c : kCombinations) {
    if (kinds != c.kinds) continue;
    c.emit(op, o);
    return CheckEncodable();
  }
  AsmError("Syntax error");
}

// label-definition = "@" label ":"
void LabelDefinition() {
  const std::string name = LocalLabel();
  MatchInLine(_colon);
  emit_label(name);
}

// instruction = mnemonic [ operand [ "," operand [ "," operand ] ] ]
//             | prefix string-instruction
// True when the instruction took its line end (or ";") itself.
bool Instruction(opcode_num op) {
  InAsm.line = TokenLine();
  GetToken();
  if (AtLineEnd() || Scan.current_token == _separator) {
    emit_non(op);
    CheckEncodable();
    GetToken();
    return true;
  }
  // A one-line block: "asm cld end".
  if (Scan.current_token == _end) {
    emit_non(op);
    CheckEncodable();
    return true;
  }
  const opcode_num next = MnemonicToken();
  if (IsRepeatPrefix(op) && IsStringInstruction(next)) {
    emit_non(op);
    emit_non(next);
    CheckEncodable();
    GetToken();
    return false;
  }
  AsmOperand o[3];
  int count = 0;
  for (;;) {
    ParseOperand(op, o[count].size, o[count].loc);
    ++count;
    if (count == 3 || Scan.current_token != _comma) break;
    GetToken();
  }
  EmitByKinds(op, o, count);
  return false;
}

// end-of-instruction = [ ";" ] ( line-end | END | instruction | label )
void EndOfInstruction() {
  if (Scan.current_token == _separator) GetToken();
  if (AtLineEnd()) {
    GetToken();
    return;
  }
  if (Scan.current_token == _end || Scan.current_token == _at || MnemonicToken() != _none_) return;
  LineError(TokenLine(), "Unknown identifier");
}

// Line ends are tokens while a block is read; leaving the block in any
// way switches them back off.
struct AsmModeOn {
  AsmModeOn() { Scan.asmmode = Asml.inlineEntries = true; }
  ~AsmModeOn() { Scan.asmmode = Asml.inlineEntries = false; }
  AsmModeOn(const AsmModeOn&) = delete;
  AsmModeOn& operator=(const AsmModeOn&) = delete;
};

}  // namespace

// ------------------------------------------------------------------ tables

opcode_num IsOpcode(const std::string& s) {
  static const std::unordered_map<std::string, opcode_num> byName = [] {
    std::unordered_map<std::string, opcode_num> m;
    for (int i = 1; i < kOpcodeCount; ++i) m.emplace(opcodes[i], static_cast<opcode_num>(i));
    return m;
  }();
  if (s.size() < 2) return _none_;
  const auto it = byName.find(ToLower(s));
  return it == byName.end() ? _none_ : it->second;
}

regs IsReg(const std::string& s) {
  const std::string low = ToLower(s);
  for (int i = 1; i < kRegCount; ++i)
    if (low == r[i]) return static_cast<regs>(i);
  return none;
}

int16_t CheckRegSize(regs x) {
  if (x == none) return 0;
  if (OneOf(x, kByteRegisters)) return 1;
  if (OneOf(x, kDwordRegisters)) return 4;
  return 2;
}

int16_t CheckPtrSize(const std::string& s) {
  const std::string up = ToUpper(s);
  for (const SizeWord& w : kSizeWords)
    if (up == w.word) return w.size;
  return 0;
}

int32_t StringToNumber(const std::string& s) {
  if (s.size() != 2 && s.size() != 4) return 0;
  uint32_t n = 0;
  for (char c : s) n = (n << 8) | static_cast<unsigned char>(c);
  return static_cast<int32_t>(n);
}

// ------------------------------------------------------------------ operands

void ParseOperand(opcode_num op, int16_t& size, location& loc) {
  loc = location{};
  size = 0;
  if (regs x = RegisterToken()) {
    GetToken();
    // es:[edi] - a segment register before ":" overrides the segment.
    if (OneOf(x, kSegmentRegisters) && Scan.current_token == _colon) {
      GetToken();
      return AddressOperand(loc, x);
    }
    loc.l = register_;
    loc.reg = x;
    return;
  }
  if (Scan.current_token == _at) return LabelOperand(loc);
  if (Scan.current_token == _name) {
    const std::string& up = Scan.upcase_string;
    if (NumberedRegister(up, "ST", loc.nr) || NumberedRegister(up, "MM", loc.nr)) {
      loc.l = up[0] == 'S' ? fpu : mmx;
      GetToken();
      return;
    }
    if (up == "ST" && IsFpuMnemonic(op)) {
      GetToken();
      loc.l = fpu;
      if (Scan.current_token != _lparen) return;
      GetToken();
      if (Scan.current_token != _integer_constant) AsmError("Syntax error");
      const int32_t n = GetNumber();
      if (n < 0 || n > 7) AsmError("Syntax error");
      loc.nr = static_cast<uint8_t>(n);
      MatchInLine(_rparen);
      return;
    }
  }
  CheckExpression(loc, size);
}

void CheckExpression(location& loc, int16_t& size) {
  loc = location{};
  if (Scan.current_token != _lbracket && IsWordToken()) {
    if (int16_t s = CheckPtrSize(Scan.current_string)) {
      size = s;
      GetToken();
    }
    if (Scan.current_token == _name && Scan.upcase_string == "PTR") GetToken();
  }
  AddressOperand(loc, SegmentOverride());
}

// ------------------------------------------------------------------ the block

void ReadAsmBlock() {
  AsmModeOn mode;
  while (Scan.current_token != _end) {
    InAsm.line = TokenLine();
    if (Scan.current_token == _at) LabelDefinition();
    const opcode_num op = MnemonicToken();
    if (op != _none_ && Instruction(op)) continue;
    EndOfInstruction();
  }
}

tAsmList ReadAsmBlockList() {
  const tAsmList outer = Asml.AsmList;
  CreateAsmList();
  ReadAsmBlock();
  const tAsmList block = Asml.AsmList;
  Asml.AsmList = outer;
  return block;
}

}  // namespace zyk
