// Calls: argument passing on the stack or in registers, static links,
// methods through Self and the method table, overload choice, inline
// routines, function results, and the built-in procedures, most of which
// become calls of the run-time library.
#include <vector>

#include "ZYK_cgen.h"
#include "ZYK_code.h"
#include "ZYK_err.h"
#include "ZYK_opt.h"
#include "ZYK_symb.h"

namespace zyk {

namespace {

// ------------------------------------------------------------ small helpers

bool IsMem(const location& l) { return l.l == memref || l.l == directmem; }

location EspAt(int32_t offset) { return MemAt(esp, offset); }

// Wraps `arg` in a conversion to `type` (an integer passed where a real is
// expected) and types the new node.
void ConvertTo(pTree& arg, TypeRecord* type) {
  pTree conv = GenTypeConvNode(arg, type, false);
  conv->line = arg->line;
  arg = conv;
  OptimizeTree(arg);
}

// The value of a real argument on the floating-point stack.
void RealOnStack(pTree& arg) {
  location& l = arg->loc;
  if (l.l == fpu) return;
  if (IsMem(l)) {
    emit_loc(_fld_, static_cast<int16_t>(SizeOf(arg->return_)), l);
    ReleaseLocRegs(l);
    l = location{};
    l.l = fpu;
    return;
  }
  LineError(arg->line, "Error in processing parameters");
}

int32_t ArgumentCount(pTree list) {
  int32_t n = 0;
  for (pTree a = list; a; a = a->right) ++n;
  return n;
}

// ------------------------------------------------------------ stack passing

// A value stored into a new frame temporary of the formal's size; returns it.
location ValueInTemp(pTree& arg, TypeRecord* formal) {
  int32_t size = SizeOf(formal);
  location temp = NewFrameTemp(size < 4 ? 4 : size);
  int16_t s = static_cast<int16_t>(size);
  location& l = arg->loc;
  if (KindOf(formal) == def_Real) {
    RealOnStack(arg);
    emit_loc(_fstp_, s, temp);
  } else if (l.l == ordconst) {
    emit_loc_ord(_mov_, s, temp, l.value);
  } else if (l.l == register_) {
    emit_loc_reg(_mov_, s, temp, s, Reg32(l.reg));
  } else if (IsMem(l) || l.l == port) {
    ReleaseLocRegs(l);
    regs r = GetRegister();
    EmitIntegerLoad(r, arg->return_, l);
    emit_loc_reg(_mov_, s, temp, s, r);
    ReleaseRegister(r);
  } else {
    LineError(arg->line, "Error in processing parameters");
  }
  ReleaseLocRegs(l);
  return temp;
}

// A character where a string is expected: a one-character string at `dest`.
void CharAsString(pTree& arg, const location& dest) {
  location& l = arg->loc;
  location body = dest;
  body.offset += 1;
  emit_loc_ord(_mov_, 1, dest, 1);
  if (l.l == ordconst) {
    emit_loc_ord(_mov_, 1, body, l.value & 0xFF);
    return;
  }
  regs r = l.l == register_ ? Reg32(l.reg) : GetRegister();
  if (l.l != register_) {
    if (!IsMem(l)) LineError(arg->line, "Error in processing parameters");
    emit_reg_loc(_mov_, 1, r, 1, l);
  }
  emit_loc_reg(_mov_, 1, body, 1, r);
  ReleaseRegister(r);
}

// const: arrays, records and strings by address; ordinals, pointers and
// reals by the address of the argument or of a temporary holding its value.
void PassConst(pTree& arg, TypeRecord* formal) {
  TypeDefinition fk = KindOf(formal);
  if (fk == def_Real && IsIntegerType(ValueType(arg))) ConvertTo(arg, formal);
  if (fk == def_String && IsCharType(ValueType(arg))) {
    GenerateCode(arg);
    location temp = NewFrameTemp(4);
    CharAsString(arg, temp);
    ReleaseLocRegs(arg->loc);
    EmitPushAddress(temp);
    return;
  }
  if (fk == def_Set) {
    location v = SetValue(arg, SizeOf(formal));
    if (v.l == register_) {
      location temp = NewFrameTemp(4);
      emit_loc_reg(_mov_, 4, temp, 4, v.reg);
      ReleaseRegister(v.reg);
      v = temp;
    }
    EmitPushAddress(v);
    ReleaseLocRegs(v);
    return;
  }
  GenerateCode(arg);
  if (DoCheck(arg) == def_File) LineError(arg->line, "File variable expected");
  bool byAddress = fk == def_Array || fk == def_Record || fk == def_String || fk == def_Empty ||
                   fk == def_Set || fk == def_Object;
  if (byAddress) {
    if (!IsMem(arg->loc)) LineError(arg->line, "Variable identifier expected");
    EmitPushAddress(arg->loc);
    return;
  }
  // The callee reads the formal's size at the address: an argument of
  // another size or kind goes through a temporary.
  bool same = IsMem(arg->loc) && SizeOf(arg->return_) == SizeOf(formal) && KindOf(arg->return_) == fk;
  if (same) {
    EmitPushAddress(arg->loc);
    return;
  }
  location temp = ValueInTemp(arg, formal);
  EmitPushAddress(temp);
}

void SubEsp(int32_t n) { emit_reg_ord(_sub_, 4, esp, n); }

// An array or record value copied into space reserved on the stack.
void PushBlockCopy(pTree& arg, int32_t size) {
  location& l = arg->loc;
  if (!IsMem(l)) LineError(arg->line, "Error in processing parameters");
  SubEsp(size);
  location top = EspAt(0);
  if (size == 1 || size == 2 || size == 4) {
    EmitMemMem(size, top, l);
    return;
  }
  // Not EmitMemMem, which pushes the registers it needs first: the
  // destination is addressed through esp, so its address is taken before.
  emit_reg_loc(_lea_, 0, edi, 0, top);
  bool saveEsi = !RegisterFree(esi) || RG.esiHome.l != undef;
  if (saveEsi) emit_reg(_push_, 4, esi);
  emit_reg_loc(_lea_, 0, esi, 0, l);
  bool saveEcx = !RegisterFree(ecx);
  if (saveEcx) emit_reg(_push_, 4, ecx);
  emit_non(_cld_);
  emit_reg_ord(_mov_, 4, ecx, size);
  emit_lab(_rep_, 0, "movsb");
  if (saveEcx) emit_reg(_pop_, 4, ecx);
  if (saveEsi) emit_reg(_pop_, 4, esi);
}

void PassValue(pTree& arg, TypeRecord* formal) {
  TypeDefinition fk = KindOf(formal);
  int32_t fsize = SizeOf(formal);
  if (fk == def_Real) {
    if (IsIntegerType(ValueType(arg))) ConvertTo(arg, formal);
    GenerateCode(arg);
    RealOnStack(arg);
    SubEsp(fsize);
    emit_loc(_fstp_, static_cast<int16_t>(fsize), EspAt(0));
    return;
  }
  if (fk == def_Set) {
    arg->loc = SetValue(arg, fsize);
    if (arg->loc.l == register_)
      emit_reg(_push_, 4, arg->loc.reg);
    else
      PushBlockCopy(arg, fsize);
    return;
  }
  GenerateCode(arg);
  location& l = arg->loc;
  if (fk == def_String) {
    if (IsCharType(arg->return_)) {
      SubEsp(fsize);
      CharAsString(arg, EspAt(0));
      return;
    }
    if (!IsMem(l)) LineError(arg->line, "Error in processing parameters");
    SubEsp(fsize);
    // strcopy's length and source are pushed before the destination's
    // address is taken: the reserved space is then 8 bytes up.
    location dest = EspAt(8);
    EmitStringCopy(dest, l, formal->Length);
    return;
  }
  if (fk == def_Array || fk == def_Record || fk == def_Set || fk == def_Object) {
    PushBlockCopy(arg, fsize);
    return;
  }
  switch (l.l) {
    case ordconst: EmitPushImmediate(l.value); return;
    case register_: EmitPushRegister(arg->return_, l); return;
    case fpu:
      SubEsp(8);
      emit_loc(_fstp_, 8, EspAt(0));
      return;
    case memref:
    case directmem: EmitPushMemory(arg->return_, l); return;
    default: LineError(arg->line, "Error in processing parameters");
  }
}

// A string variable of a smaller maximum than the var formal's: the callee
// may store up to the formal's maximum, so it gets a copy.
bool NeedsCopyBack(pTree arg, TypeRecord* formal) {
  return KindOf(formal) == def_String && KindOf(arg->return_) == def_String &&
         arg->return_->Length < formal->Length;
}

bool IsTypedFile(TypeRecord* t) { return KindOf(t) == def_File && t->FileTyp == file_Typed; }

// A typed file handed to a file routine carries the size of its component
// (dword 2 of the file variable), which the run-time routines divide by.
void StoreRecordSize(const location& file, TypeRecord* type) {
  location size = file;
  size.offset += 8;
  emit_loc_ord(_mov_, 4, size, SizeOf(type->FileTypeRec));
}

void PassVar(pTree& arg, TypeRecord* formal) {
  GenerateCode(arg);
  if (!IsMem(arg->loc)) LineError(arg->line, "Variable identifier expected");
  if (IsTypedFile(arg->return_) && KindOf(formal) == def_File) StoreRecordSize(arg->loc, arg->return_);
  if (!NeedsCopyBack(arg, formal)) {
    EmitPushAddress(arg->loc);
    return;
  }
  location temp = NewFrameTemp(formal->Length + 1);
  EmitStringCopy(temp, arg->loc, formal->Length);
  EmitPushAddress(temp);
  RG.copyBacks.push_back({arg, temp});
}

// After the call: the copies back into the variables, each cut to its
// variable's maximum. eax (a result) is kept.
void CopyBackStrings(size_t from, bool keepEax) {
  if (RG.copyBacks.size() <= from) return;
  if (keepEax) emit_reg(_push_, 4, eax);
  for (size_t i = from; i < RG.copyBacks.size(); ++i) {
    RoutineGenState::CopyBack& c = RG.copyBacks[i];
    GenerateCode(c.arg);
    EmitStringCopy(c.arg->loc, c.temp, c.arg->return_->Length);
    ReleaseLocRegs(c.arg->loc);
  }
  if (keepEax) emit_reg(_pop_, 4, eax);
  RG.copyBacks.resize(from);
}

void PassOnStack(pTree& arg, SymbolRecord* formal) {
  switch (formal->VarType) {
    case var_ParmVar: PassVar(arg, formal->TypeDef); break;
    case var_ParmConst: PassConst(arg, formal->TypeDef); break;
    case var_ParmValue: PassValue(arg, formal->TypeDef); break;
    default: LineError(arg->line, "DoParam: vartype not defined");
  }
  ReleaseLocRegs(arg->loc);
}

// ------------------------------------------------------------ register passing

void PassInRegister(pTree& arg, SymbolRecord* formal) {
  GenerateCode(arg);
  location& l = arg->loc;
  ReleaseLocRegs(l);
  TypeRecord* ft = formal->TypeDef;
  switch (formal->VarType) {
    case var_ParmVar:
    case var_ParmConst: {
      if (!IsMem(l)) LineError(arg->line, "Variable identifier expected");
      regs b = GetRegister();
      if (l.base == none && l.index == none && l.l == memref)
        emit_reg_loc(_mov_, 4, b, -1, l);
      else
        emit_reg_loc(_lea_, 4, b, 0, l);
      return;
    }
    case var_ParmValue: {
      TypeDefinition fk = KindOf(ft);
      if (fk == def_Array || fk == def_Record || fk == def_String)
        LineError(arg->line, "Not supported when passing parameters through registers, use VAR");
      if (fk == def_Real) {
        if (!IsMem(l)) LineError(arg->line, "DoParam(real), Not yet supported");
        emit_loc(_fld_, static_cast<int16_t>(SizeOf(arg->return_)), l);
        return;
      }
      regs b = GetRegister();
      if (l.l == ordconst)
        emit_reg_ord(_mov_, 4, b, l.value);
      else if (l.l == register_)
        emit_reg_reg(_mov_, 4, b, 4, Reg32(l.reg));
      else
        EmitIntegerLoad(b, arg->return_, l);
      return;
    }
    default: LineError(arg->line, "DoParam: vartype not defined");
  }
}

// ------------------------------------------------------------ call sequence

enum class SelfFrom { none, object, ownSelf, esi };

// Work registers that hold values across the call: pushed before it and
// popped after it (the callee may change every register).
struct SavedRegisters {
  std::vector<regs> regsPushed;
  bool has(regs x) const {
    for (regs r : regsPushed)
      if (r == x) return true;
    return false;
  }
};

SavedRegisters SaveLiveRegisters() {
  SavedRegisters s;
  for (regs x : {eax, edx, ecx, ebx}) {
    if (RegisterFree(x)) continue;
    emit_reg(_push_, 4, x);
    s.regsPushed.push_back(x);
    ReleaseRegister(x);
  }
  return s;
}

void RestoreRegisters(const SavedRegisters& s) {
  for (auto it = s.regsPushed.rbegin(); it != s.regsPushed.rend(); ++it) emit_reg(_pop_, 4, *it);
  for (regs x : s.regsPushed) TakeRegister(x);
}

// The static link a routine of `level` receives: the frame of the routine
// it is declared in.
void PushStaticLink(int32_t level) {
  int32_t cur = CG.CurrentLevel;
  if (level == cur + 1) {
    emit_reg(_push_, 4, ebp);
    return;
  }
  if (level > cur + 1) GenError("[DoCall] - proc can only call itself or its nested procs!");
  if (level == cur) {
    emit_loc(_push_, 4, MemAt(ebp, 8));
    return;
  }
  // A routine of an enclosing level: follow the links out to its parent.
  emit_reg_loc(_mov_, 4, edi, 4, MemAt(ebp, 8));
  for (int32_t i = 0; i < cur - level; ++i) emit_reg_loc(_mov_, 4, edi, 4, MemAt(edi, 8));
  emit_reg(_push_, 4, edi);
}

// The object type whose field list holds method `m` (null for a routine
// that is no method).
TypeRecord* ObjectOfMethod(SymbolRecord* m) { return m ? m->ownerObject : nullptr; }

void LoadSelf(pTree& p, SymbolRecord* sym, SelfFrom self, std::string& typeName) {
  switch (self) {
    case SelfFrom::none: return;
    case SelfFrom::object: {
      pTree& obj = p->right;
      GenerateCode(obj);
      if (!IsMem(obj->loc)) LineError(p->line, "Error in processing parameters");
      ReleaseLocRegs(obj->loc);
      emit_reg_loc(_lea_, 0, esi, 0, obj->loc);
      if (typeName.empty()) typeName = TypeNameOf(obj->return_);
      // A constructor called on the object itself (not through New) sets
      // the method-table pointer, so that virtual calls find the table.
      if ((sym->prop & prop_constructor) && !typeName.empty()) {
        emit_reg_lab(_mov_, 4, edi, -1, "VMT" + typeName);
        emit_loc_reg(_mov_, 4, MemAt(esi, 0), 4, edi);
      }
      break;
    }
    case SelfFrom::ownSelf: emit_reg_loc(_mov_, 4, esi, 4, MemAt(ebp, 8)); break;
    case SelfFrom::esi: break;
  }
  emit_reg(_push_, 4, esi);
}

void CopyInline(SymbolRecord* sym) {
  for (pAsmRecord a = sym->inlinefirst; a; a = a->next) {
    pAsmRecord e = NewAsmEntry();
    *e = *a;
    AddAsmEntry(e);
    if (a == sym->inlinerear) break;
  }
}

// Where a function's result of type `rt` is after the call: the caller's
// temporary, the floating-point stack, or eax (moved to a free register
// when eax itself was saved around the call and is about to be popped).
location ResultLocation(TypeRecord* rt, const SavedRegisters& saved, const location& resultTemp) {
  if (IsBigResult(rt)) return resultTemp;
  location l;
  if (KindOf(rt) == def_Real) {
    l.l = fpu;
    return l;
  }
  if (!saved.has(eax)) {
    TakeRegister(eax);
    return RegisterLoc(eax);
  }
  regs x = none;
  for (regs c : {edx, ecx, ebx})
    if (!saved.has(c) && RegisterFree(c)) {
      x = c;
      break;
    }
  if (x == none) GenError("Out of registers!");
  emit_reg_reg(_mov_, 4, x, 4, eax);
  TakeRegister(x);
  return RegisterLoc(x);
}

// The call through a procedural value, once the arguments are pushed.
void CallThrough(pTree& value) {
  AsValue([&] { GenerateCode(value); });
  location& l = value->loc;
  if (l.l == register_)
    emit_reg(_call_, 4, Reg32(l.reg));
  else if (IsMem(l))
    emit_loc(_call_, 4, l);
  else
    LineError(value->line, "Error in expression");
  ReleaseLocRegs(l);
}

// The whole call of `routine`: saved registers, hidden result address,
// arguments, static link, Self, the call and the result's location.
void GenRoutineCall(pTree& p, SymbolRecord* routine, SelfFrom self) {
  routine->attr |= attr_referenced;
  // The overload decides the result (and so the hidden result address,
  // pushed before the arguments).
  if (routine->NextOverloaded) {
    if (SymbolRecord* chosen = ChooseOverload(routine, p)) routine = chosen;
  }
  bool isFunc = routine->Symbol == sym_Func && routine->ReturnType;
  SavedRegisters saved = SaveLiveRegisters();
  location resultTemp;
  if (isFunc && IsBigResult(routine->ReturnType)) {
    resultTemp = NewFrameTemp(SizeOf(routine->ReturnType));
    EmitPushAddress(resultTemp);
  }
  std::string name = routine->OverLoadedName;
  SymbolRecord* sym = routine;
  size_t copyBacks = RG.copyBacks.size();
  AsValue([&] { ProcessParameters(name, sym, p); });
  sym->attr |= attr_referenced;

  TypeRecord* object = nullptr;
  if (self == SelfFrom::ownSelf || self == SelfFrom::esi) object = ObjectOfMethod(sym);
  std::string typeName = object ? TypeNameOf(object) : "";
  if (self == SelfFrom::object && p->right) typeName = TypeNameOf(p->right->return_);

  if (sym->prop & prop_inline) {
    CopyInline(sym);
  } else {
    if (sym->pLevel > 1) PushStaticLink(sym->pLevel);
    AsValue([&] { LoadSelf(p, sym, self, typeName); });
    if (self != SelfFrom::none && (sym->prop & prop_virtual) && !p->direct) {
      emit_reg_loc(_mov_, 4, edi, 4, MemAt(esi, 0));
      emit_loc(_call_, 4, MemAt(edi, sym->virtualindex));
    } else if (self != SelfFrom::none) {
      emit_lab(_call_, 0, OwnMethodLabel(sym, typeName));
    } else if (p->indirect) {
      CallThrough(p->right);
    } else {
      emit_lab(_call_, 0, name);
    }
  }
  if (sym->prop & prop_register) InitRegisters();
  ReloadEsi();
  CopyBackStrings(copyBacks,
                  isFunc && !IsBigResult(sym->ReturnType) && KindOf(sym->ReturnType) != def_Real);

  p->return_ = sym->ReturnType;
  p->loc = isFunc ? ResultLocation(sym->ReturnType, saved, resultTemp) : location{};
  RestoreRegisters(saved);
}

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

// The call for an ordinal value v of type t already pushed.
void WriteOrdinalCall(TypeRecord* t, pTree v) {
  if (KindOf(t) == def_Boolean)
    EmitRuntimeCall("_WRITEBOOLEAN", "writeboolean");
  else if (KindOf(t) == def_Pointer)
    EmitRuntimeCall("_WRITEPOINTER", "writepointer");
  else if (t == Opt.s32bit_typ && UnsignedDword(v))
    EmitRuntimeCall("_WRITEUINT", "writeuint");
  else
    DoWriteSubRange(t);
}

void WriteRealCall() { EmitRuntimeCall("_WRITEREAL", "writereal"); }

// A string, real, ordinal or pointer value of type t in memory.
void WriteFromMemory(pTree v, TypeRecord* t, FileArg& file) {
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
      SubEsp(8);
      emit_loc(_fstp_, 8, EspAt(0));
    }
    ReleaseLocRegs(l);
    PushFile(file);
    WriteRealCall();
    return;
  }
  if (k != def_Boolean && k != def_SubRange && k != def_Pointer)
    LineError(v->line, "Cannot write this variable");
  EmitPushMemory(t, l);
  ReleaseLocRegs(l);
  PushFile(file);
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
  } else if (KindOf(t) != def_Pointer) {
    LineError(v->line, "Cannot write this variable");
  }
  emit_reg(_push_, 4, r);
  ReleaseLocRegs(l);
  PushFile(file);
  WriteOrdinalCall(t, v);
}

// One value of write: its width (and precision) are pushed, then the value
// and the file, then the routine for its type is called.
void WriteValue(pTree& v, pTree* width, pTree* precision, FileArg& file) {
  TypeRecord* t = ValueType(v);
  // A real gets its precision first: the ":d" value, or -1 for the
  // scientific form (the precision would be lost otherwise).
  bool real = KindOf(t) == def_Real || v->op == op_realconst;
  if (real) {
    if (precision)
      PushWidth(*precision);
    else
      EmitPushImmediate(-1);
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
    case directmem: WriteFromMemory(v, t, file); return;
    case register_: WriteFromRegister(v, t, file); return;
    case ordconst:
      EmitPushImmediate(l.value);
      PushFile(file);
      WriteOrdinalCall(t, v);
      return;
    case fpu:
      SubEsp(8);
      emit_loc(_fstp_, 8, EspAt(0));
      PushFile(file);
      WriteRealCall();
      return;
    default: LineError(v->line, "Cannot write this variable");
  }
}

// Read and Write of a typed file: each argument is a variable of the
// component's size, moved as it is.
void TransferRecords(std::vector<pTree>& args, size_t first, FileArg& file, bool newline, bool write) {
  if (newline) LineError(file.node->line, "Text file expected");
  TypeRecord* type = ValueType(file.node);
  for (size_t i = first; i < args.size(); ++i) {
    if (!args[i]->left) continue;
    if (args[i]->colon) LineError(args[i]->line, "Text file expected");
    StatementRegisters();
    pTree& v = args[i]->left;
    GenerateCode(v);
    if (!IsMem(v->loc)) LineError(v->line, "Variable identifier expected");
    if (SizeOf(v->return_) != SizeOf(type->FileTypeRec)) LineError(v->line, "Type mismatch");
    EmitPushAddress(v->loc);
    ReleaseLocRegs(v->loc);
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
void ReadValue(pTree& v, FileArg& file) {
  GenerateCode(v);
  TypeRecord* t = v->return_;
  location& l = v->loc;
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

// ------------------------------------------------------------ inc, dec, succ, pred

void DoIncDec(pTree& p, bool inc) {
  std::vector<pTree> args = InSourceOrder(p->left);
  if (args.empty() || !args[0]->left) LineError(p->line, "Variable expected");
  pTree& v = args[0]->left;
  if (v->op == op_ordconst || v->op == op_charconst || v->op == op_stringconst || v->op == op_realconst)
    LineError(v->line, "Variable expected");
  if (!IsOrdinal(v->return_)) LineError(v->line, "Ordinal variable expected");
  GenerateCode(v);
  location& l = v->loc;
  int16_t s = static_cast<int16_t>(SizeOf(v->return_));
  if (args.size() < 2) {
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
  pTree& n = args[1]->left;
  if (!n || !IsOrdinal(ValueType(n))) LineError(p->line, "Ordinal variable expected");
  GenerateCode(n);
  opcode_num op = inc ? _add_ : _sub_;
  location& nl = n->loc;
  regs w = none;
  if (nl.l == register_) {
    w = Reg32(nl.reg);
  } else if (nl.l != ordconst) {
    ReleaseLocRegs(nl);
    w = GetRegister();
    EmitIntegerLoad(w, n->return_, nl);
  }
  if (l.l == register_) {
    if (w == none)
      emit_reg_ord(op, s, Reg32(l.reg), nl.value);
    else
      emit_reg_reg(op, s, Reg32(l.reg), s, w);
  } else if (IsMem(l)) {
    if (w == none)
      emit_loc_ord(op, s, l, nl.value);
    else
      emit_loc_reg(op, s, l, s, w);
  } else {
    LineError(p->line, "error in inc/dec");
  }
  ReleaseRegister(w);
  ReleaseLocRegs(nl);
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

// ------------------------------------------------------------ entry points

bool IsOrdinal(TypeRecord* typ) {
  TypeDefinition k = KindOf(typ);
  return k == def_Boolean || k == def_SubRange || k == def_Enumerated;
}

// Variables, fields, elements, dereferences, conversions and calls: the kind
// of their type (the optimizer gave every such node the type of its value).
TypeDefinition DoCheck(pTree& p) {
  if (!p) return def_Empty;
  switch (p->op) {
    case op_ordconst:
    case op_charconst: return def_SubRange;
    case op_stringconst: return def_String;
    case op_realconst: return def_Real;
    case op_address: return def_Pointer;
    case op_var:
    case op_field:
    case op_call:
    case op_index:
    case op_ptr:
    case op_type:
    case op_result: return KindOf(p->return_);
    default: return def_Empty;
  }
}

// Remembered per routine: a program with many method calls would walk the
// symbol lists for each of them.
std::string MethodLabel(SymbolRecord* m, const std::string& typeName) {
  const std::string& n = m->OverLoadedName;
  size_t k = typeName.size();
  if (k == 0) return n;
  if (n.size() > k && n.compare(0, k, typeName) == 0 && n[k] == '_') return n;
  return QualifiedName(typeName + n);
}

std::string OwnMethodLabel(SymbolRecord* m, const std::string& typeName) {
  std::string owner = m->ownerObject ? TypeNameOf(m->ownerObject) : std::string();
  return MethodLabel(m, owner.empty() ? typeName : owner);
}

std::string TypeNameOf(TypeRecord* t) {
  if (!t) return "";
  auto known = RG.typeNames.find(t);
  if (known != RG.typeNames.end()) return known->second;
  std::string name;
  for (tSymbols* s = Symb.LastList; s && name.empty(); s = s->prev) {
    if (!s->list) continue;
    for (SymbolRecord* sym = s->list->First; sym; sym = sym->next)
      if (sym->Symbol == sym_Type && sym->TypeDef == t) {
        name = sym->name;
        break;
      }
  }
  RG.typeNames[t] = name;
  return name;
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

SymbolRecord* GetOverloadedProc(SymbolRecord* start, const std::string& name) {
  for (SymbolRecord* s = start; s; s = s->NextOverloaded)
    if (s->OverLoadedName == name) return s;
  return nullptr;
}

void ProcessParameters(std::string& name, SymbolRecord*& sym, pTree& p) {
  bool inRegs = (sym->prop & prop_register) != 0;
  if (!sym->NextOverloaded) {
    if (ArgumentCount(p->left) != ParameterCount(sym)) LineError(p->line, "Wrong number of parameters");
    if (p->left) DoParam(p->left, sym->Parameter->Rear, inRegs);
    name = sym->OverLoadedName;
    return;
  }
  SymbolRecord* chosen = ChooseOverload(sym, p);
  if (!chosen) LineError(p->line, "Cannot find overloaded procedure");
  name = chosen->OverLoadedName;
  sym = GetOverloadedProc(sym, name);
  if (!sym) LineError(p->line, "Cannot find overloaded procedure");
  if (p->left) DoParam(p->left, sym->Parameter->Rear, (sym->prop & prop_register) != 0);
}

void DoParam(pTree& p, SymbolRecord* last, bool loadinreg) {
  std::vector<std::pair<pTree, SymbolRecord*>> pairs;  // last argument first
  SymbolRecord* f = last;
  for (pTree a = p; a; a = a->right) {
    if (!f) LineError(a->line, "Wrong number of parameters");
    pairs.emplace_back(a, f);
    f = f->prev;
  }
  if (!loadinreg) {
    for (auto& [a, formal] : pairs) PassOnStack(a->left, formal);
    return;
  }
  // Registers are taken in the order of the arguments: the first argument
  // gets the first register.
  for (auto it = pairs.rbegin(); it != pairs.rend(); ++it) PassInRegister(it->first->left, it->second);
}

namespace {

// Read, Write and every routine whose first parameter is a file.
bool IsInputOutput(SymbolRecord* routine) {
  int_proc which = routine->internal;
  if (which == in_write || which == in_writeln || which == in_read || which == in_readln) return true;
  SymbolRecord* first = routine->Parameter ? routine->Parameter->First : nullptr;
  return first && KindOf(first->TypeDef) == def_File;
}

void SetIOChecks(int32_t on) {
  EmitPushImmediate(on);
  EmitRuntimeCall("_IOCHECKS", "iochecks");
}

void CallRoutine(pTree& p, SymbolRecord* routine) {
  if (routine->internal != no) {
    DoInternalProcs(p);
    return;
  }
  SelfFrom self = SelfFrom::none;
  if (p->sym_method)
    self = SelfFrom::object;
  else if (RG.CurrentProc && ObjectOfMethod(routine))
    self = SelfFrom::ownSelf;
  GenRoutineCall(p, routine, self);
}

}  // namespace

void DoCall(pTree& p) {
  SymbolRecord* routine = p->sym_method ? p->sym_method : p->sym;
  if (!routine || (routine->Symbol != sym_Proc && routine->Symbol != sym_Func))
    LineError(p->line, "Lost procedure or function");
  // Under {$I-} an input or output error is kept for IOResult.
  if (p->nocheck && IsInputOutput(routine)) {
    SetIOChecks(0);
    CallRoutine(p, routine);
    SetIOChecks(1);
    return;
  }
  CallRoutine(p, routine);
}


namespace {

// The result of an enclosing function, assigned from a routine nested in
// it: its frame through the static links, then its result slot (whose
// offset that function publishes when its own code is made) or its hidden
// result address.
void OuterFunctionResult(pTree& p, SymbolRecord* f) {
  TypeRecord* rt = f->ReturnType;
  p->return_ = rt;
  regs r = GetRegister();
  emit_reg_loc(_mov_, 4, r, 4, MemAt(ebp, 8));
  for (int32_t i = f->pLevel + 1; i < CG.CurrentLevel; ++i) emit_reg_loc(_mov_, 4, r, 4, MemAt(r, 8));
  int32_t self = f->ownerObject ? 4 : 0;
  if (IsBigResult(rt)) {
    int32_t at = (KindOf(rt) == def_String ? 4 : 8) + f->ParamSize + self;
    emit_reg_loc(_mov_, 4, r, 4, MemAt(r, at));
    p->loc = MemAt(r, 0);
    return;
  }
  RG.resultsFromInside.insert(f);
  p->loc = MemAt(r, 0);
  p->loc.name = f->OverLoadedName + "$RESULT";
}

}  // namespace

void DoFunctionResult(pTree& p) {
  SymbolRecord* f = RG.CurrentProc;
  TypeRecord* rt = p->return_ ? p->return_ : (p->sym ? p->sym->ReturnType : nullptr);
  // The result named inside a function's own body is that function's, even
  // when the name found another overload (or the method's heading).
  bool own = f && f->Symbol == sym_Func && f->ReturnType &&
             (!p->sym || p->sym == f || p->sym->name == f->name || f->ownerObject);
  if (own) {
    rt = f->ReturnType;
    p->return_ = rt;
  } else if (p->sym && p->sym->Symbol == sym_Func && p->sym->ReturnType && p->sym->pLevel < CG.CurrentLevel) {
    OuterFunctionResult(p, p->sym);
    return;
  }
  p->loc = location{};
  if (!f || !rt) LineError(p->line, "Type not supported as function return");
  switch (KindOf(rt)) {
    case def_SubRange:
    case def_Boolean:
    case def_Enumerated:
    case def_Pointer:
    case def_Procedure:
    case def_Real:
      if (RG.ResultSlot == 0) LineError(p->line, "Type not supported as function return");
      p->loc = MemAt(ebp, -RG.ResultSlot);
      return;
    case def_Array:
    case def_Record:
    case def_Set:
    case def_String: {
      regs r = GetRegister();
      emit_reg_loc(_mov_, 4, r, 4, MemAt(ebp, RG.ResultAddressOffset));
      p->loc = MemAt(r, 0);
      return;
    }
    default: LineError(p->line, "Type not supported as function return");
  }
}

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
      default: break;  // sizeof, ord, chr: the optimizer replaced them
    }
  });
}

void DoBlock(pTree& p) {
  for (pTree s = p->left; s; s = s->left) {
    StatementRegisters();
    GenerateCode(s->right);
  }
}

}  // namespace zyk
