// The built-in routines: write and read (of text files, typed files and the
// standard files), str and val, inc, dec, succ, pred, swap, new and
// dispose (of objects with their constructor and destructor too), length,
// setlength, assigned, include and exclude. Most become calls of the
// run-time library.
#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "ZYK_code.h"
#include "ZYK_err.h"
#include "ZYK_opt.h"
#include "ZYK_symb.h"

namespace zyk {

namespace {

// ------------------------------------------------------------ write and read

struct FileArg {
  pTree node = nullptr;  // an explicit file variable, else the standard file
  std::string standard;  // "_OUTPUT" or "_INPUT"
};

void PushFile(FileArg& f) {
  if (!f.node) {
    GetSymbol(f.standard);  // used: declared external at the end
    emit_lab(_push_, -1, f.standard);
    return;
  }
  GenerateCode(f.node);
  EmitPushAddress(f.node->loc);
  ReleaseLocRegs(f.node->loc);
}

FileArg FindFile(std::vector<pTree>& args, size_t& first, const char* standard) {
  FileArg f;
  f.standard = standard;
  first = 0;
  if (!args.empty() && args[0]->left && DoCheck(args[0]->left) == def_File) {
    f.node = args[0]->left;
    first = 1;
  }
  return f;
}

// A width or precision argument, pushed as a 32-bit value.
void PushWidth(pTree& w) {
  GenerateCode(w);
  location& l = w->loc;
  switch (l.l) {
    case ordconst: EmitPushImmediate(l.value); break;
    case register_: EmitPushRegister(w->return_, l); break;
    case memref:
    case directmem: EmitPushMemory(w->return_, l); break;
    default: LineError(w->line, "Integer expected");
  }
  ReleaseLocRegs(l);
}

// _DWORD is the type of integer constants and arithmetic (signed values)
// and also the declared type of Cardinal and LongWord: a value read from a
// variable, element, field, result or an explicit cast of that type is
// unsigned, any other is signed.
bool UnsignedDword(pTree v) {
  switch (v->op) {
    case op_var:
    case op_field:
    case op_index:
    case op_ptr:
    case op_result:
    case op_call: return true;
    case op_type: return v->forced;
    default: return false;
  }
}

// The name table of an enumeration, made in this module's data once: a
// dword count, then each member's name as a short string.
std::string EnumNameTable(TypeRecord* t, pTree v) {
  auto found = CG.enumNames.find(t);
  if (found != CG.enumNames.end() && !found->second->dumped) return found->second->id;
  std::vector<SymbolRecord*> names;
  for (TypeRecord* m = t; m; m = m->Definition) {
    if (!m->Member) LineError(v->line, "Cannot write this variable");  // from an older unit file
    names.push_back(m->Member);
  }
  ConstantRecord* count = NewConstant();
  count->c = const_Integer;
  count->size = 4;
  count->n = static_cast<int32_t>(names.size());
  const std::string label = AddConstant(Symb.ConstantTable, count, false);
  for (SymbolRecord* n : names) {
    ConstantRecord* con = NewConstant();
    con->c = const_String;
    con->s = n->s;
    con->size = static_cast<int32_t>(n->s.size());
    con->id = label;
    AddConstant(Symb.ConstantTable, con, false);
  }
  CG.enumNames[t] = count;
  return label;
}

// The enumeration whose names a value of type t is written by: its own, or
// the one a subrange of members spans; null for other types.
TypeRecord* NamesOf(TypeRecord* t) {
  if (KindOf(t) == def_Enumerated) return t;
  if (KindOf(t) == def_SubRange && KindOf(t->Definition) == def_Enumerated) return t->Definition;
  return nullptr;
}

// The file, after the value of type t: an enumeration's name table first.
void PushFileFor(TypeRecord* t, pTree v, FileArg& file) {
  if (TypeRecord* e = NamesOf(t)) emit_lab(_push_, -1, EnumNameTable(e, v));
  PushFile(file);
}

// The call for an ordinal value v of type t already pushed.
void WriteOrdinalCall(TypeRecord* t, pTree v) {
  if (KindOf(t) == def_Boolean)
    EmitRuntimeCall("_WRITEBOOLEAN", "writeboolean");
  else if (NamesOf(t))
    EmitRuntimeCall("_WRITEENUM", "writeenum");
  else if (KindOf(t) == def_Pointer)
    EmitRuntimeCall("_WRITEPOINTER", "writepointer");
  else if (t == Opt.s32bit_typ && UnsignedDword(v))
    EmitRuntimeCall("_WRITEUINT", "writeuint");
  else
    DoWriteSubRange(t);
}

// Single and Extended values print with the digits of their kind (1, 2;
// 0 for the other reals): the kind is pushed first, and writerealkind
// takes it.
int32_t RealKind(TypeRecord* t) {
  if (KindOf(t) != def_Real) return 0;
  int32_t size = SizeOf(t);
  return size == 4 ? 1 : size == 10 ? 2 : 0;
}

void WriteRealCall(int32_t kind) {
  if (kind != 0)
    EmitRuntimeCall("_WRITEREALKIND", "writerealkind");
  else
    EmitRuntimeCall("_WRITEREAL", "writereal");
}

// A string, real (of the kind pushed), ordinal or pointer value of type t
// in memory.
void WriteFromMemory(pTree v, TypeRecord* t, FileArg& file, int32_t kind) {
  location& l = v->loc;
  TypeDefinition k = KindOf(t);
  if (k == def_String) {
    EmitPushAddress(l);
    ReleaseLocRegs(l);
    PushFile(file);
    EmitRuntimeCall("_WRITESTRING", "writestring");
    return;
  }
  if (k == def_Real) {
    if (SizeOf(t) == 8) {
      EmitPushMemory(t, l);
    } else {
      emit_loc(_fld_, static_cast<int16_t>(SizeOf(t)), l);
      EmitPushFpu(8);
    }
    ReleaseLocRegs(l);
    PushFile(file);
    WriteRealCall(kind);
    return;
  }
  if (k != def_Boolean && k != def_SubRange && k != def_Pointer && k != def_Enumerated)
    LineError(v->line, "Cannot write this variable");
  EmitPushMemory(t, l);
  ReleaseLocRegs(l);
  PushFileFor(t, v, file);
  WriteOrdinalCall(t, v);
}

// An ordinal or pointer value of type t in a register, widened to 32 bits.
void WriteFromRegister(pTree v, TypeRecord* t, FileArg& file) {
  location& l = v->loc;
  regs r = Reg32(l.reg);
  int32_t size = SizeOf(t);
  if (KindOf(t) == def_SubRange || KindOf(t) == def_Boolean) {
    if (size < 4 && IsSignedType(t))
      emit_reg_reg(_movsx_, 4, r, static_cast<int16_t>(size), r);
    else if (size == 1)
      emit_reg_ord(_and_, 4, r, 255);
    else if (size == 2)
      emit_reg_ord(_and_, 4, r, 65535);
  } else if (KindOf(t) != def_Pointer && KindOf(t) != def_Enumerated) {
    LineError(v->line, "Cannot write this variable");
  }
  emit_reg(_push_, 4, r);
  ReleaseLocRegs(l);
  PushFileFor(t, v, file);
  WriteOrdinalCall(t, v);
}

// The precision of a real written without width or precision: its default
// form, which differs from a width of 0 (the shortest scientific form).
constexpr int32_t kRealDefaultForm = INT32_MIN;

// One value of write: its width (and precision) are pushed, then the value
// and the file, then the routine for its type is called.
void WriteValue(pTree& v, pTree* width, pTree* precision, FileArg& file) {
  TypeRecord* t = ValueType(v);
  // An array of characters is written as the string of its characters.
  if (IsCharArray(t)) {
    ConvertTo(v, Opt.stringtyp);
    t = Opt.stringtyp;
  }
  // A real gets its precision first: the ":d" value, or -1 for the
  // scientific form in the width (the precision would be lost otherwise).
  bool real = KindOf(t) == def_Real || v->op == op_realconst;
  const int32_t kind = real ? RealKind(t) : 0;
  if (real) {
    if (kind != 0) EmitPushImmediate(kind);
    if (precision)
      PushWidth(*precision);
    else
      EmitPushImmediate(width ? -1 : kRealDefaultForm);
  }
  if (width)
    PushWidth(*width);
  else
    EmitPushImmediate(0);
  if (v->op == op_charconst) {
    EmitPushImmediate(static_cast<uint8_t>(v->c));
    PushFile(file);
    EmitRuntimeCall("_WRITECHAR", "writechar");
    return;
  }
  GenerateCode(v);
  // The generated node knows its type best (an overload's result, a char
  // concatenation that became a string).
  if (v->return_) t = v->return_;
  location& l = v->loc;
  if (v->op == op_stringconst) {
    EmitPushAddress(l);
    PushFile(file);
    EmitRuntimeCall("_WRITESTRING", "writestring");
    return;
  }
  switch (l.l) {
    case memref:
    case directmem: WriteFromMemory(v, t, file, kind); return;
    case register_: WriteFromRegister(v, t, file); return;
    case ordconst:
      EmitPushImmediate(l.value);
      PushFileFor(t, v, file);
      WriteOrdinalCall(t, v);
      return;
    case fpu:
      EmitPushFpu(8);
      PushFile(file);
      WriteRealCall(kind);
      return;
    default: LineError(v->line, "Cannot write this variable");
  }
}

// A scalar value that a variable of the scalar type `to` can take: an
// ordinal or pointer for one of them, a number for a real.
bool ScalarFits(TypeRecord* from, TypeRecord* to) {
  const bool pointer = KindOf(to) == def_Pointer;
  if (IsReal(to)) return IsReal(from) || IsIntegerType(from);
  return (IsOrdinal(to) || pointer) && !IsReal(from) && (IsOrdinal(from) || KindOf(from) == def_Pointer);
}

// Read and Write of a typed file: each argument is a variable of the
// component's size, moved as it is; Write also takes the value of a scalar
// expression, from a temporary of the component's type.
void TransferRecords(std::vector<pTree>& args, size_t first, FileArg& file, bool newline, bool write) {
  if (newline) LineError(file.node->line, "Text file expected");
  TypeRecord* type = ValueType(file.node);
  TypeRecord* component = type->FileTypeRec;
  for (size_t i = first; i < args.size(); ++i) {
    if (!args[i]->left) continue;
    if (args[i]->colon) LineError(args[i]->line, "Text file expected");
    StatementRegisters();
    pTree& v = args[i]->left;
    if (write && IsReal(component) && IsIntegerType(ValueType(v))) ConvertTo(v, component);
    GenerateCode(v);
    location at = v->loc;
    if (!IsMem(at)) {
      if (!write || !ScalarFits(ValueType(v), component)) LineError(v->line, "Variable identifier expected");
      at = ValueInTemp(v, component);
    } else if (SizeOf(v->return_) != SizeOf(component)) {
      LineError(v->line, "Type mismatch");
    }
    EmitPushAddress(at);
    ReleaseLocRegs(at);
    GenerateCode(file.node);
    StoreRecordSize(file.node->loc, type);
    EmitPushAddress(file.node->loc);
    ReleaseLocRegs(file.node->loc);
    if (write)
      EmitRuntimeCall("_WRITERECORD", "writerecord");
    else
      EmitRuntimeCall("_READRECORD", "readrecord");
  }
}

void DoWrite(pTree& p, bool newline) {
  std::vector<pTree> args = InSourceOrder(p->left);
  size_t i;
  FileArg file = FindFile(args, i, "_OUTPUT");
  if (file.node && IsTypedFile(ValueType(file.node))) {
    TransferRecords(args, i, file, newline, true);
    return;
  }
  for (; i < args.size(); ++i) {
    if (args[i]->colon) continue;  // a width whose value was written already
    pTree* width = nullptr;
    pTree* precision = nullptr;
    if (i + 1 < args.size() && args[i + 1]->colon) width = &args[i + 1]->left;
    if (width && i + 2 < args.size() && args[i + 2]->colon) precision = &args[i + 2]->left;
    if (!args[i]->left) continue;
    StatementRegisters();
    WriteValue(args[i]->left, width, precision, file);
  }
  if (newline) {
    PushFile(file);
    EmitRuntimeCall("_WRITELINE", "writeline");
  }
  if (!file.node) EmitRuntimeCall("_FLUSHOUTPUT", "flushoutput");
}

void ReadNumberCall(bool integer) {
  if (integer)
    EmitRuntimeCall("_READINT", "readint");
  else
    EmitRuntimeCall("_READREAL", "readreal");
}

// One variable of read: the run-time routines store 32-bit integers and
// 8-byte reals, so narrower variables are read through a temporary.
// An array of characters reads a string of its length (indexed from 0, one
// less: its last character stays #0) and takes its characters, then one
// #0 when there is room.
void ReadCharArray(pTree& v, FileArg& file) {
  TypeRecord* t = v->return_;
  const int32_t count = GetSize(t);
  ReleaseLocRegs(v->loc);
  location temp = NewFrameTemp(256);
  EmitPushImmediate(std::min(IsZeroBased(t) ? count - 1 : count, 255));
  EmitPushAddress(temp);
  PushFile(file);
  EmitRuntimeCall("_READSTRING", "readstring");
  StatementRegisters();
  GenerateCode(v);
  EmitPushImmediate(0);
  EmitPushImmediate(count);
  EmitPushAddress(temp);
  EmitPushAddress(v->loc);
  ReleaseLocRegs(v->loc);
  EmitRuntimeCall("_STRCHARARRAY", "strchararray");
}

void ReadValue(pTree& v, FileArg& file) {
  GenerateCode(v);
  TypeRecord* t = v->return_;
  location& l = v->loc;
  if (IsCharArray(t) && !IsOpenArray(t) && IsMem(l)) return ReadCharArray(v, file);
  TypeDefinition k = KindOf(t);
  bool integer = IsIntegerType(t), str = k == def_String, real = k == def_Real;
  bool character = IsCharType(t);
  if (!integer && !str && !real && !character) {
    ReleaseLocRegs(l);
    return;
  }
  if (!IsMem(l)) LineError(v->line, "Variable identifier expected");
  if (character) {
    EmitPushAddress(l);
    ReleaseLocRegs(l);
    PushFile(file);
    EmitRuntimeCall("_READCHAR", "readchar");
    return;
  }
  if (str) {
    EmitPushImmediate(t->Length);
    EmitPushAddress(l);
    ReleaseLocRegs(l);
    PushFile(file);
    EmitRuntimeCall("_READSTRING", "readstring");
    return;
  }
  int32_t size = SizeOf(t);
  bool direct = integer ? size == 4 : size == 8;
  if (direct) {
    EmitPushAddress(l);
    ReleaseLocRegs(l);
    PushFile(file);
    ReadNumberCall(integer);
    return;
  }
  ReleaseLocRegs(l);
  location temp = NewFrameTemp(8);
  EmitPushAddress(temp);
  PushFile(file);
  ReadNumberCall(integer);
  StatementRegisters();
  GenerateCode(v);
  int16_t s = static_cast<int16_t>(size);
  if (integer) {
    regs r = GetRegister();
    emit_reg_loc(_mov_, 4, r, 4, temp);
    emit_loc_reg(_mov_, s, v->loc, s, r);
    ReleaseRegister(r);
  } else {
    emit_loc(_fld_, 8, temp);
    emit_loc(_fstp_, s, v->loc);
  }
  ReleaseLocRegs(v->loc);
}

void DoRead(pTree& p, bool newline) {
  std::vector<pTree> args = InSourceOrder(p->left);
  size_t i;
  FileArg file = FindFile(args, i, "_INPUT");
  if (file.node && IsTypedFile(ValueType(file.node))) {
    TransferRecords(args, i, file, newline, false);
    return;
  }
  for (; i < args.size(); ++i) {
    if (!args[i]->left || args[i]->colon) continue;
    StatementRegisters();
    ReadValue(args[i]->left, file);
  }
  if (newline) {
    PushFile(file);
    EmitRuntimeCall("_READLINE", "readline");
  }
}

// ------------------------------------------------------------ str and val

// The arguments of Str or Val without their widths; `width` and `precision`
// point at the ":w" and ":d" of the first one. Any other count than `count`
// values is an error.
std::vector<pTree*> ValuesOf(pTree& p, size_t count, pTree** width, pTree** precision) {
  std::vector<pTree> args = InSourceOrder(p->left);
  std::vector<pTree*> values;
  for (size_t i = 0; i < args.size(); ++i) {
    if (!args[i]->left) LineError(p->line, "Wrong number of parameters");
    if (!args[i]->colon) {
      values.push_back(&args[i]->left);
      continue;
    }
    if (values.size() != 1) LineError(args[i]->line, "Illegal expression");
    if (!*width)
      *width = &args[i]->left;
    else
      *precision = &args[i]->left;
  }
  if (values.size() != count) LineError(p->line, "Wrong number of parameters");
  return values;
}

// What Str takes: a number or a Boolean.
bool IsStrValue(pTree v) {
  TypeRecord* t = ValueType(v);
  return IsIntegerType(t) || KindOf(t) == def_Real || KindOf(t) == def_Boolean || v->op == op_realconst ||
         v->op == op_ordconst;
}

// A variable the built-in stores into, of a type `fits` accepts.
template <class Fits>
void GenerateVariable(pTree& v, Fits fits) {
  if (!fits(ValueType(v))) LineError(v->line, "Type mismatch");
  StatementRegisters();
  GenerateCode(v);
  if (!IsMem(v->loc)) LineError(v->line, "Variable identifier expected");
}

// Str(x[:w[:d]], s): x (a number, truth value or enumeration value) is
// written to StrFile as write would, then the text is moved into s. The
// arguments of that move are pushed first, so that nothing between the
// write and the move (a call in the destination's index that uses Str
// itself) adds to the text.
void DoStr(pTree& p) {
  pTree* width = nullptr;
  pTree* precision = nullptr;
  std::vector<pTree*> values = ValuesOf(p, 2, &width, &precision);
  if (!IsStrValue(*values[0]) && !NamesOf(ValueType(*values[0]))) LineError((*values[0])->line, "Type mismatch");
  pTree& s = *values[1];
  GenerateVariable(s, [](TypeRecord* t) { return KindOf(t) == def_String; });
  EmitPushImmediate(s->return_->Length);
  EmitPushAddress(s->loc);
  ReleaseLocRegs(s->loc);
  FileArg sink;
  sink.standard = "_STRFILE";
  StatementRegisters();
  WriteValue(*values[0], width, precision, sink);
  EmitRuntimeCall("_STRTAKE", "strtake");
}

// Stores the 32-bit value at `from` into the variable v, in v's size.
void StoreFrom(location& from, pTree& v) {
  int16_t size = static_cast<int16_t>(SizeOf(v->return_));
  regs r = GetRegister();
  emit_reg_loc(_mov_, 4, r, 4, from);
  emit_loc_reg(_mov_, size, v->loc, size, r);
  ReleaseRegister(r);
  ReleaseLocRegs(v->loc);
}

// Val(s, v, code): the run-time routine leaves the value and the code in a
// frame temporary, from where they go into v and code in their sizes.
void DoVal(pTree& p) {
  pTree* width = nullptr;
  pTree* precision = nullptr;
  std::vector<pTree*> values = ValuesOf(p, 3, &width, &precision);
  if (width) LineError((*width)->line, "Illegal expression");
  pTree& text = *values[0];
  pTree& v = *values[1];
  pTree& code = *values[2];
  TypeRecord* vt = ValueType(v);
  bool real = KindOf(vt) == def_Real;
  if (!real && !IsIntegerType(vt)) LineError(v->line, "Type mismatch");
  if (KindOf(ValueType(text)) != def_String) LineError(text->line, "String type expected");
  location temp = NewFrameTemp(12);
  location codeAt = temp;
  codeAt.offset += real ? 8 : 4;
  StatementRegisters();
  if (!real) EmitPushImmediate(IsSignedType(vt) ? 0 : 1);
  GenerateCode(text);
  if (!IsMem(text->loc)) LineError(text->line, "String type expected");
  EmitPushAddress(text->loc);
  ReleaseLocRegs(text->loc);
  EmitPushAddress(temp);
  if (real)
    EmitRuntimeCall("_VALFLOAT", "valreal");
  else
    EmitRuntimeCall("_VALORDINAL", "valint");
  GenerateVariable(v, [](TypeRecord*) { return true; });
  if (real) {
    emit_loc(_fld_, 8, temp);
    emit_loc(_fstp_, static_cast<int16_t>(SizeOf(v->return_)), v->loc);
    ReleaseLocRegs(v->loc);
  } else {
    StoreFrom(temp, v);
  }
  GenerateVariable(code, [](TypeRecord* t) { return IsIntegerType(t); });
  StoreFrom(codeAt, code);
}

// ------------------------------------------------------------ inc, dec, succ, pred

// What Inc and Dec of a pointer move it by: the size of what it points to
// (one byte for an untyped pointer).
int32_t PointerStep(TypeRecord* pointer) {
  TypeRecord* target = pointer->PointerTo ? pointer->PointerTo->TypeDef : nullptr;
  const int32_t size = target ? SizeOf(target) : 1;
  return size > 0 ? size : 1;
}

void DoIncDec(pTree& p, bool inc) {
  std::vector<pTree> args = InSourceOrder(p->left);
  if (args.empty() || !args[0]->left) LineError(p->line, "Variable expected");
  pTree& v = args[0]->left;
  if (v->op == op_ordconst || v->op == op_charconst || v->op == op_stringconst || v->op == op_realconst)
    LineError(v->line, "Variable expected");
  const bool pointer = KindOf(v->return_) == def_Pointer;
  if (!IsOrdinal(v->return_) && !pointer) LineError(v->line, "Ordinal variable expected");
  const int32_t step = pointer ? PointerStep(v->return_) : 1;
  GenerateCode(v);
  location& l = v->loc;
  int16_t s = static_cast<int16_t>(SizeOf(v->return_));
  if (args.size() < 2 && step == 1) {
    opcode_num op = inc ? _inc_ : _dec_;
    if (l.l == register_)
      emit_reg(op, s, Reg32(l.reg));
    else if (IsMem(l))
      emit_loc(op, s, l);
    else
      LineError(p->line, "error in inc/dec");
    ReleaseLocRegs(l);
    return;
  }
  // The amount times the step: a constant, or in the work register w.
  opcode_num op = inc ? _add_ : _sub_;
  regs w = none;
  int32_t amount = step;
  pTree* n = args.size() < 2 ? nullptr : &args[1]->left;
  if (n) {
    if (!*n || !IsOrdinal(ValueType(*n))) LineError(p->line, "Ordinal variable expected");
    GenerateCode(*n);
    location& nl = (*n)->loc;
    if (nl.l == register_) {
      w = Reg32(nl.reg);
    } else if (nl.l == ordconst) {
      amount = static_cast<int32_t>(static_cast<uint32_t>(nl.value) * static_cast<uint32_t>(step));
    } else {
      ReleaseLocRegs(nl);
      w = GetRegister();
      EmitIntegerLoad(w, (*n)->return_, nl);
    }
    if (w != none && step != 1) emit_reg_ord(_imul_, 4, w, step);
  }
  if (l.l == register_) {
    if (w == none)
      emit_reg_ord(op, s, Reg32(l.reg), amount);
    else
      emit_reg_reg(op, s, Reg32(l.reg), s, w);
  } else if (IsMem(l)) {
    if (w == none)
      emit_loc_ord(op, s, l, amount);
    else
      emit_loc_reg(op, s, l, s, w);
  } else {
    LineError(p->line, "error in inc/dec");
  }
  ReleaseRegister(w);
  if (n) ReleaseLocRegs((*n)->loc);
  ReleaseLocRegs(l);
}

// The value of a generated argument in a work register of its own: the one
// it is in already, or a new one set to the constant or filled by
// load(r, l) from memory. Any other place is reported as `failure`.
template <class Load>
regs ArgumentRegister(location& l, int32_t line, const char* failure, Load load) {
  if (l.l == register_) return Reg32(l.reg);
  if (l.l == ordconst) {
    regs r = GetRegister();
    emit_reg_ord(_mov_, 4, r, l.value);
    return r;
  }
  if (!IsMem(l)) LineError(line, failure);
  ReleaseLocRegs(l);
  regs r = GetRegister();
  load(r, l);
  return r;
}

void DoSuccPred(pTree& p, bool succ) {
  pTree* arg = p->left ? &p->left->left : nullptr;
  if (!arg || !*arg || !IsOrdinal(ValueType(*arg))) LineError(p->line, "Ordinal expected");
  GenerateCode(*arg);
  TypeRecord* t = (*arg)->return_;
  regs r = ArgumentRegister((*arg)->loc, p->line, "error in succ/pred",
                            [t](regs x, location& l) { EmitIntegerLoad(x, t, l); });
  emit_reg(succ ? _inc_ : _dec_, 4, r);
  p->return_ = (*arg)->return_;
  p->loc = RegisterLoc(r);
}

// Swap of a value that is no constant: its halves exchanged by a rotation
// of its 16 or 32 bits; the optimizer gave the node its type.
void DoSwap(pTree& p) {
  pTree* arg = p->left ? &p->left->left : nullptr;
  if (!arg || !*arg) LineError(p->line, "Wrong number of parameters");
  GenerateCode(*arg);
  TypeRecord* t = (*arg)->return_;
  regs r = ArgumentRegister((*arg)->loc, p->line, "Type mismatch",
                            [t](regs x, location& l) { EmitIntegerLoad(x, t, l); });
  if (SizeOf(p->return_) == 4)
    emit_reg_ord(_rol_, 4, r, 16);
  else
    emit_reg_ord(_rol_, 2, r, 8);
  p->loc = RegisterLoc(r);
}

// ------------------------------------------------------------ new, dispose

SymbolRecord* CalledRoutine(pTree c) {
  if (!c || c->op != op_call) return nullptr;
  return c->sym_method ? c->sym_method : c->sym;
}

TypeRecord* PointedTo(TypeRecord* t) { return t && t->PointerTo ? t->PointerTo->TypeDef : nullptr; }

// The pointer argument is a type (p := New(T, Init)) rather than a variable.
bool IsTypeArgument(pTree a) { return a && a->op == op_type && !a->left; }

void StoreNewObject(pTree& ptr) {
  StatementRegisters();
  TakeRegister(edi);
  GenerateCode(ptr);
  if (!IsMem(ptr->loc)) LineError(ptr->line, "error in new/dispose");
  emit_loc_reg(_mov_, 4, ptr->loc, 4, edi);
  ReleaseLocRegs(ptr->loc);
}

void NewObject(pTree& p, pTree& ptr, pTree* ctor, TypeRecord* object) {
  std::string typeName = TypeNameOf(object);
  emit_reg_lab(_mov_, 4, esi, -1, "VMT" + typeName);
  EmitRuntimeCall("_CREATEOBJECT", "createobject");
  if (!IsTypeArgument(ptr)) StoreNewObject(ptr);
  if (ctor) {
    SymbolRecord* c = CalledRoutine(*ctor);
    if (!c || !(c->prop & prop_constructor)) Expected("constructor");
    // The constructor addresses the new object's fields through esi.
    emit_reg_reg(_mov_, 4, esi, 4, edi);
    emit_reg(_push_, 4, edi);
    StatementRegisters();
    GenRoutineCall(*ctor, c, SelfFrom::esi);
    emit_reg(_pop_, 4, edi);
  }
  ReloadEsi();
  p->return_ = ptr->return_ ? ptr->return_ : ptr->convtype;
  p->loc = RegisterLoc(edi);
}

void DisposeObject(pTree& ptr, pTree* dtor) {
  if (dtor) {
    SymbolRecord* d = CalledRoutine(*dtor);
    if (!d || !(d->prop & prop_destructor)) Expected("destructor");
    GenerateCode(ptr);
    if (!IsMem(ptr->loc)) LineError(ptr->line, "error in new/dispose");
    emit_reg_loc(_mov_, 4, esi, 4, ptr->loc);
    ReleaseLocRegs(ptr->loc);
    StatementRegisters();
    GenRoutineCall(*dtor, d, SelfFrom::esi);
  }
  StatementRegisters();
  GenerateCode(ptr);
  if (!IsMem(ptr->loc)) LineError(ptr->line, "error in new/dispose");
  emit_reg_loc(_lea_, 0, esi, 0, ptr->loc);
  ReleaseLocRegs(ptr->loc);
  EmitRuntimeCall("_DESTROYOBJECT", "destroyobject");
  ReloadEsi();
}

void DoNewDispose(pTree& p, bool isNew) {
  std::vector<pTree> args = InSourceOrder(p->left);
  if (args.empty() || !args[0]->left) LineError(p->line, "Pointer variable expected");
  pTree& ptr = args[0]->left;
  TypeRecord* pt = IsTypeArgument(ptr) ? ptr->convtype : ptr->return_;
  if (KindOf(pt) != def_Pointer || !PointedTo(pt)) LineError(ptr->line, "Pointer variable expected");
  TypeRecord* target = PointedTo(pt);
  pTree* call = args.size() > 1 && args[1]->left ? &args[1]->left : nullptr;
  if (KindOf(target) == def_Object) {
    if (isNew)
      NewObject(p, ptr, call, target);
    else
      DisposeObject(ptr, call);
    return;
  }
  EmitPushImmediate(SizeOf(target));
  location temp;
  if (IsTypeArgument(ptr)) {
    if (!isNew) LineError(ptr->line, "Pointer variable expected");
    temp = NewFrameTemp(4);
    EmitPushAddress(temp);
  } else {
    GenerateCode(ptr);
    if (!IsMem(ptr->loc)) LineError(ptr->line, "error in new/dispose");
    EmitPushAddress(ptr->loc);
    ReleaseLocRegs(ptr->loc);
  }
  if (isNew)
    EmitRuntimeCall("_GETMEM", "getmem");
  else
    EmitRuntimeCall("_FREEMEM", "freemem");
  p->return_ = pt;
  p->loc = location{};
  if (IsTypeArgument(ptr)) {
    emit_reg_loc(_mov_, 4, edi, 4, temp);
    p->loc.l = register_;
    p->loc.reg = edi;
  }
}

// ------------------------------------------------------------ length, assigned

// SetLength(s, n) of a string stores n in its length byte, 255 for more.
void DoSetLength(pTree& p) {
  std::vector<pTree> args = InSourceOrder(p->left);
  if (args.size() != 2 || !args[0]->left || !args[1]->left) LineError(p->line, "Wrong number of parameters");
  pTree& s = args[0]->left;
  pTree& n = args[1]->left;
  if (KindOf(s->return_) != def_String) LineError(s->line, "String type expected");
  if (!IsIntegerType(ValueType(n))) LineError(n->line, "Integer expected");
  GenerateCode(n);
  regs r = ArgumentRegister(n->loc, n->line, "Integer expected",
                            [&n](regs x, location& l) { EmitIntegerLoad(x, n->return_, l); });
  int32_t keep = NewLabel();
  emit_reg_ord(_cmp_, 4, r, 255);
  EmitJump(_jle_, keep);
  emit_reg_ord(_mov_, 4, r, 255);
  PutLabel(keep);
  GenerateCode(s);
  if (!IsMem(s->loc)) LineError(s->line, "Variable identifier expected");
  emit_loc_reg(_mov_, 1, s->loc, 1, r);
  ReleaseLocRegs(s->loc);
  ReleaseRegister(r);
}

void DoLength(pTree& p) {
  pTree* arg = p->left ? &p->left->left : nullptr;
  TypeRecord* t = arg && *arg ? ValueType(*arg) : nullptr;
  if (KindOf(t) != def_String && !IsCharType(t)) LineError(p->line, "String type expected");
  p->return_ = Opt.s32bit_typ;
  p->loc = location{};
  if (IsCharType(t)) {  // a single character
    p->loc.l = ordconst;
    p->loc.value = 1;
    return;
  }
  GenerateCode(*arg);
  location& l = (*arg)->loc;
  regs r;
  if (IsMem(l)) {
    ReleaseLocRegs(l);
    r = GetRegister();
    emit_reg_loc(_movzx_, 4, r, 1, l);
  } else if (l.l == register_) {
    r = Reg32(l.reg);
  } else {
    LineError(p->line, "error in length");
  }
  p->loc.l = register_;
  p->loc.reg = r;
}

// The pointer compared with nil: 1 when assigned, 0 when not (a pointer
// whose low byte is 0 must not read as false).
void DoAssigned(pTree& p) {
  pTree* arg = p->left ? &p->left->left : nullptr;
  TypeDefinition k = arg && *arg ? KindOf(ValueType(*arg)) : def_Empty;
  if (k != def_Pointer && k != def_Procedure) LineError(p->line, "Pointer expected");
  GenerateCode(*arg);
  regs r = ArgumentRegister((*arg)->loc, p->line, "error in length",
                            [](regs x, location& l) { emit_reg_loc(_mov_, 4, x, 4, l); });
  emit_reg_reg(_test_, 4, r, 4, r);
  emit_reg(_setne_, 1, r);
  emit_reg_ord(_and_, 4, r, 255);
  p->return_ = Opt.booleantyp;
  p->loc = RegisterLoc(r);
}

}  // namespace

void DoInternalProcs(pTree& p) {
  SymbolRecord* routine = p->sym_method ? p->sym_method : p->sym;
  AsValue([&] {
    switch (routine->internal) {
      case in_write: DoWrite(p, false); break;
      case in_writeln: DoWrite(p, true); break;
      case in_read: DoRead(p, false); break;
      case in_readln: DoRead(p, true); break;
      case in_inc: DoIncDec(p, true); break;
      case in_dec: DoIncDec(p, false); break;
      case in_succ: DoSuccPred(p, true); break;
      case in_pred: DoSuccPred(p, false); break;
      case in_new: DoNewDispose(p, true); break;
      case in_dispose: DoNewDispose(p, false); break;
      case in_length: DoLength(p); break;
      case in_assigned: DoAssigned(p); break;
      case in_include: DoIncludeExclude(p, true); break;
      case in_exclude: DoIncludeExclude(p, false); break;
      case in_str: DoStr(p); break;
      case in_val: DoVal(p); break;
      case in_swap: DoSwap(p); break;
      case in_setlength: DoSetLength(p); break;
      default: break;  // sizeof, ord, chr: the optimizer replaced them
    }
  });
}

void DoWriteSubRange(TypeRecord* typ) {
  if (!typ) return;
  switch (typ->SubRangeTyp) {
    case u32bit:
      // The type of integer constants and arithmetic (_DWORD) has an
      // unsigned representation but signed values.
      if (typ == Opt.s32bit_typ) {
        EmitRuntimeCall("_WRITESINT", "writesint");
        return;
      }
      EmitRuntimeCall("_WRITEUINT", "writeuint");
      return;
    case u8bit:
    case u16bit: EmitRuntimeCall("_WRITEUINT", "writeuint"); return;
    case uchar: EmitRuntimeCall("_WRITECHAR", "writechar"); return;
    case s8bit:
    case s16bit:
    case s32bit: EmitRuntimeCall("_WRITESINT", "writesint"); return;
    default: return;  // real subranges have no routine
  }
}

}  // namespace zyk
