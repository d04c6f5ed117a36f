// Calls: argument passing on the stack or in registers, static links,
// methods through Self and the method table, the overload a call settles,
// inline routines and function results.
#include <vector>

#include "ZYK_code.h"
#include "ZYK_err.h"
#include "ZYK_opt.h"
#include "ZYK_symb.h"

namespace zyk {

namespace {

// ------------------------------------------------------------ small helpers

location EspAt(int32_t offset) { return MemAt(esp, offset); }

// The value of a real argument on the floating-point stack.
void RealOnStack(pTree& arg) {
  location& l = arg->loc;
  if (l.l == fpu) return;
  if (IsMem(l)) {
    // Only a real can be loaded: anything else (a string constant) has no
    // size the load could name.
    const int32_t size = SizeOf(arg->return_);
    if (size != 4 && size != 8 && size != 10) LineError(arg->line, "Type mismatch");
    emit_loc(_fld_, static_cast<int16_t>(size), l);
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

}  // namespace

void ConvertTo(pTree& arg, TypeRecord* type) {
  arg = GenTypeConvNode(arg, type, false);
  OptimizeTree(arg);
}

location ValueInTemp(pTree& arg, TypeRecord* formal) {
  int32_t size = SizeOf(formal);
  location temp = NewFrameTemp(size < 4 ? 4 : size);
  int16_t s = static_cast<int16_t>(size);
  location& l = arg->loc;
  if (KindOf(formal) == def_Real) {
    RealOnStack(arg);
    emit_loc(_fstp_, s, temp);
  } else if (l.l == ordconst) {
    EmitStoreConst(s, temp, l.value);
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

namespace {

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
  if (fk == def_String && IsCharArray(ValueType(arg))) ConvertTo(arg, formal);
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
    EmitPushFpu(fsize);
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
  if (fk == def_String && IsCharArray(ValueType(arg))) ConvertTo(arg, formal);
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

// ------------------------------------------------------------ open arrays
// An open array parameter has two slots: the address of its first element
// and, 4 bytes above it, its last index (the count - 1), pushed first.

// A local array of `count` elements in a new frame temporary (a symbol in
// no list), to hold a constructor's elements.
SymbolRecord* TempArray(int32_t count, TypeRecord* element) {
  TypeRecord* range = NewType();
  range->TypeDef = def_SubRange;
  range->SubRangeTyp = s32bit;
  range->UpperLimit = count - 1;
  TypeRecord* array = NewType();
  array->TypeDef = def_Array;
  array->Range = range;
  array->Definition = element;
  const int32_t size = SizeOf(array);
  NewFrameTemp(size < 4 ? 4 : (size + 3) & ~3);
  SymbolRecord* v = NewSymbol();
  v->name = "$ARRAY";
  v->Symbol = sym_Variable;
  v->TypeDef = array;
  v->VarType = var_Local;
  v->vLevel = CG.CurrentLevel;
  v->Offset = Symb.StackSize;
  return v;
}

// [e1, ..., en]: each element stored into its place of a temporary as an
// assignment to it would store it (converted, or refused as a mismatch).
location BuildConstructor(pTree arg, TypeRecord* element) {
  SymbolRecord* temp = TempArray(arg->n, element);
  int32_t i = 0;
  for (pTree p : InSourceOrder(arg->left)) {
    const int32_t line = p->left ? p->left->line : arg->line;
    pTree target = GenExpNode(op_index, GenVarNode(temp), GenOrdConstNode(i++, nullptr));
    pTree assign = GenExpNode(op_assign, target, p->left);
    p->left = nullptr;
    assign->line = target->line = line;
    OptimizeTree(assign);
    GenerateCode(assign);
    p->left = assign->right;
    assign->right = nullptr;
    DestroyTree(assign);
  }
  return MemAt(ebp, -temp->Offset);
}

// A string or character constant for an array of Char: its characters
// ('' gives the one character #0, as Free Pascal passes it).
void PassCharacters(pTree& arg) {
  GenerateCode(arg);
  if (arg->op == op_charconst || arg->s.empty()) {
    location temp = NewFrameTemp(4);
    emit_loc_ord(_mov_, 1, temp, arg->op == op_charconst ? arg->loc.value & 0xFF : 0);
    EmitPushImmediate(0);
    EmitPushAddress(temp);
    return;
  }
  EmitPushImmediate(static_cast<int32_t>(arg->s.size()) - 1);
  location text = arg->loc;
  text.offset += 1;  // past the length byte
  EmitPushAddress(text);
}

void PassOpenArray(pTree& arg, SymbolRecord* formal) {
  const bool constant = arg->op == op_arrayconst || arg->op == op_stringconst || arg->op == op_charconst;
  if (formal->VarType == var_ParmVar && constant) LineError(arg->line, "Variable identifier expected");
  if (!OpenArrayArgument(formal, arg)) LineError(arg->line, "Type mismatch");
  if (arg->op == op_arrayconst) {
    location elements = BuildConstructor(arg, formal->TypeDef->Definition);
    EmitPushImmediate(arg->n - 1);
    EmitPushAddress(elements);
    return;
  }
  if (constant) return PassCharacters(arg);
  TypeRecord* actual = arg->return_;
  if (IsOpenArray(actual)) {
    PushOpenArrayHigh(arg, 0);
  } else {
    int32_t lo, hi;
    OrdinalBounds(actual->Range, lo, hi);
    EmitPushImmediate(hi - lo);
  }
  GenerateCode(arg);
  if (!IsMem(arg->loc)) LineError(arg->line, "Variable identifier expected");
  EmitPushAddress(arg->loc);
}

void PassOnStack(pTree& arg, SymbolRecord* formal) {
  if (IsOpenArray(formal->TypeDef)) {
    PassOpenArray(arg, formal);
    ReleaseLocRegs(arg->loc);
    return;
  }
  if (arg->op == op_arrayconst) LineError(arg->line, "Type mismatch");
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
  if (IsOpenArray(formal->TypeDef) || arg->op == op_arrayconst)
    LineError(arg->line, "Not supported when passing parameters through registers, use VAR");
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
// temporary, the floating-point stack, or eax (moved to a free register, or
// to the frame when there is none, when eax itself was saved around the
// call and is about to be popped).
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
  if (x == none) {
    // Every work register comes back from the stack: the result waits in
    // the frame.
    location temp = NewFrameTemp(4);
    emit_loc_reg(_mov_, 4, temp, 4, eax);
    return temp;
  }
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

}  // namespace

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
      NoteCallPops(emit_lab(_call_, 0, name), sym);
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

void EmitPushFpu(int32_t size) {
  SubEsp(size);
  emit_loc(_fstp_, static_cast<int16_t>(size), EspAt(0));
}

bool IsTypedFile(TypeRecord* t) { return KindOf(t) == def_File && t->FileTyp == file_Typed; }

void StoreRecordSize(const location& file, TypeRecord* type) {
  location size = file;
  size.offset += 8;
  emit_loc_ord(_mov_, 4, size, SizeOf(type->FileTypeRec));
}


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

// Odd of the system unit returns (x and 1) <> 0 as 0 or 1; the same value
// made in a register saves the call. Its label names it: no other routine
// can have it, as the program would not link.
bool IsSystemOdd(const SymbolRecord* r, const pTree p) {
  return r->OverLoadedName == "_ODD$$LONGINT" && !p->sym_method && p->left && p->left->left && !p->left->right;
}

void InlineOdd(pTree& p) {
  pTree& arg = p->left->left;
  AsValue([&] { GenerateCode(arg); });
  location& l = arg->loc;
  regs r;
  if (l.l == register_) {
    r = Reg32(l.reg);
  } else {
    ReleaseLocRegs(l);
    r = GetRegister();
  }
  EmitIntegerLoad(r, arg->return_, l);
  emit_reg_ord(_and_, 4, r, 1);
  p->loc = RegisterLoc(r);
}

void CallRoutine(pTree& p, SymbolRecord* routine) {
  if (IsSystemOdd(routine, p)) return InlineOdd(p);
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

void DoBlock(pTree& p) {
  for (pTree s = p->left; s; s = s->left) {
    StatementRegisters();
    GenerateCode(s->right);
  }
}

}  // namespace zyk
