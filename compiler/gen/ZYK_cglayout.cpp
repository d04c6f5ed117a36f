// Program, routine and unit layout: a routine's frame, prologue and
// epilogue, the main program with the units' initialisation calls, a unit's
// initialisation routine, and the two data sections with the public and
// external declarations of the module.
#include <algorithm>
#include <unordered_set>
#include <vector>

#include "ZYK_asm.h"
#include "ZYK_code.h"
#include "ZYK_lopt.h"
#include "ZYK_err.h"
#include "ZYK_switch.h"
#include "ZYK_symb.h"

namespace zyk {

bool IsBigResult(TypeRecord* t) {
  TypeDefinition k = KindOf(t);
  return k == def_String || k == def_Array || k == def_Record || k == def_Set;
}

int32_t StackArgs(SymbolRecord* sym) {
  TypeRecord* result = sym->Symbol == sym_Func ? sym->ReturnType : nullptr;
  const bool recordResult = IsBigResult(result) && KindOf(result) != def_String;
  return sym->ParamSize + (sym->ownerObject ? 4 : 0) + (recordResult ? 4 : 0);
}

void NoteCallPops(pAsmRecord call, SymbolRecord* callee) {
  if (callee && !(callee->prop & (prop_register | prop_external))) CG.callPops[call] = StackArgs(callee);
}

namespace {

location FrameAt(int32_t offset) { return MemAt(ebp, offset); }

const std::string& AlignText() { return Asm.asdef[align]; }

int32_t Align() { return Sw.AlignData > 0 ? Sw.AlignData : 1; }

int32_t RoundUp(int32_t n, int32_t a) { return n % a == 0 ? n : n + a - n % a; }

// The start of every routine, main block and unit initialisation.
void StartList() {
  CG.callPops.clear();
  CG.break_label = CG.continue_label = 0;
  CG.current_label = 0;
  StartRoutineGen();
  CreateAsmList();
  InitRegisters();
}

std::string LineLabel(int32_t n) { return "LINE$" + std::to_string(n); }

// The index of the current source in the line table's file list.
int32_t LineFile() {
  std::vector<std::string>& files = CG.lineFiles;
  auto it = std::find(files.begin(), files.end(), Diag.SourceName);
  if (it != files.end()) return static_cast<int32_t>(it - files.begin());
  files.push_back(Diag.SourceName);
  return static_cast<int32_t>(files.size()) - 1;
}

// A line-table label in front of entry x, or at the end of the list.
void AddLineMark(pAsmRecord x, int32_t line, int32_t file) {
  pAsmRecord e = NewAsmEntry();
  e->a = _labels;
  e->lab = LineLabel(++CG.lineLabels);
  CG.lineMarks.push_back({CG.lineLabels, line, file});
  if (!x) {
    AddAsmEntry(e);
    return;
  }
  e->prev = x->prev;
  e->next = x;
  (x->prev ? x->prev->next : Asml.AsmList.First) = e;
  x->prev = e;
}

// Labels where the line of the instructions changes (entries the optimizer
// made have none and go with the line before them), after the optimizer,
// so that the code stays the same with and without the table.
void MarkLines() {
  const int32_t file = LineFile();
  int32_t last = 0;
  for (pAsmRecord a = Asml.AsmList.First; a; a = a->next) {
    if (a->a != _opcode || a->line <= 0 || a->line == last) continue;
    last = a->line;
    AddLineMark(a, last, file);
  }
  AddLineMark(nullptr, 0, file);
}

void WriteList() {
  if (Sw.LineTable) MarkLines();
  DumpAsmList();
  DestroyAsmList();
}

// The module's line table: "ZYKLINES", the number of files and of marks,
// each file name (a length byte and its text), then per mark its address,
// line and file index.
void WriteLineTable() {
  if (CG.lineMarks.empty()) return;
  WriteAsmLine(DataLine("", {'Z', 'Y', 'K', 'L', 'I', 'N', 'E', 'S'}));
  WriteAsmLine("\tDD\t" + std::to_string(CG.lineFiles.size()) + ", " + std::to_string(CG.lineMarks.size()));
  for (const std::string& f : CG.lineFiles) {
    const std::string name = f.substr(0, 255);
    std::vector<int32_t> v{static_cast<int32_t>(name.size())};
    for (unsigned char ch : name) v.push_back(ch);
    WriteAsmLine(DataLine("", v));
  }
  for (const CodeGenState::LineMark& m : CG.lineMarks)
    WriteAsmLine("\tDD\t" + Asm.asdef[offset] + " " + LineLabel(m.label) + ", " + std::to_string(m.line) + ", " +
                 std::to_string(m.file));
  CG.lineMarks.clear();
  CG.lineFiles.clear();
  WriteAsmLine();
}

// The object type a method body belongs to (null for other routines).
TypeRecord* MethodObject(SymbolRecord* sym) { return sym->ownerObject; }

// Self lies at [ebp + 8] in a method, so its parameters start at 12 (13 and
// more with a static link). True when the declaration still counted them
// from 8 and they must be moved for the body's code.
bool ParametersBelowSelf(SymbolRecord* sym) {
  if (!sym->Parameter || !sym->Parameter->First) return false;
  return sym->Parameter->First->Offset == (sym->pLevel >= 2 ? 12 : 8);
}

// A value open array is copied below the frame as the routine starts (only
// then is its size known); its slot then holds the copy's address. The
// epilogue's mov esp, ebp gives the space back.
void CopyValueOpenArrays(SymbolRecord* sym) {
  if (!sym->Parameter) return;
  for (SymbolRecord* a = sym->Parameter->First; a; a = a->next) {
    if (a->VarType != var_ParmValue || !IsOpenArray(a->TypeDef)) continue;
    TakeRegister(ecx);
    TakeRegister(edx);
    emit_reg_loc(_mov_, 4, ecx, 4, FrameAt(a->Offset + 4));
    emit_reg(_inc_, 4, ecx);
    const int32_t e = SizeOf(a->TypeDef->Definition);
    if (e != 1) EmitConstMultiply(ecx, e);
    emit_reg_reg(_mov_, 4, edx, 4, ecx);
    emit_reg_ord(_add_, 4, edx, 3);
    emit_reg_ord(_and_, 4, edx, -4);
    emit_reg_reg(_sub_, 4, esp, 4, edx);
    emit_reg_reg(_mov_, 4, edi, 4, esp);
    emit_reg(_push_, 4, esi);  // Self, in a method
    emit_reg_loc(_mov_, 4, esi, 4, FrameAt(a->Offset));
    emit_non(_cld_);
    emit_lab(_rep_, 0, "movsb");
    emit_reg(_pop_, 4, esi);
    emit_loc_reg(_mov_, 4, FrameAt(a->Offset), 4, esp);
    ReleaseRegister(ecx);
    ReleaseRegister(edx);
  }
}

void Epilogue(SymbolRecord* sym, TypeRecord* result, int32_t stackArgs, bool resultInEax) {
  if (RG.ResultSlot != 0 && !resultInEax) {
    int16_t s = static_cast<int16_t>(GetSize(result));
    if (KindOf(result) == def_Real)
      emit_loc(_fld_, s, FrameAt(-RG.ResultSlot));
    else
      emit_reg_loc(_mov_, s, eax, s, FrameAt(-RG.ResultSlot));
  }
  bool bare = (sym->prop & prop_assembler) && (sym->prop & prop_register);
  if (!bare) {
    emit_reg_reg(_mov_, 4, esp, 4, ebp);
  }
  emit_reg(_pop_, 4, ebp);
  if (stackArgs > 0 && !(sym->prop & prop_register))
    emit_ord(_ret_, 0, stackArgs);
  else
    emit_non(_ret_);
}

// Put in front of the list, so issued last entry first.
void Prologue(SymbolRecord* sym) {
  bool bare = (sym->prop & prop_assembler) && (sym->prop & prop_register);
  if (!bare && Symb.StackSize != 0) {
    iemit_reg_ord(_sub_, 4, esp, Symb.StackSize);
  }
  iemit_reg_reg(_mov_, 4, ebp, 4, esp);
  iemit_reg(_push_, 4, ebp);
  iemit_label(sym->OverLoadedName);
  iemit_string(AlignText());
}

// "ALIGN" + name reserving the bytes up to the next multiple of AlignData.
void Filler(const std::string& label, int32_t size) {
  int32_t a = Align();
  int32_t p = (a - 1) & size;
  if (p != 0) WriteAsmLine(ReservationLine(label, a - p));
}

std::vector<int32_t> IntegerBytes(const ConstantRecord* c) {
  uint32_t v = static_cast<uint32_t>(c->n);
  switch (c->size) {
    case 1: return {static_cast<int8_t>(v & 0xFF)};
    case 2: return {static_cast<int32_t>(v & 0xFF), static_cast<int32_t>((v >> 8) & 0xFF)};
    default:
      return {static_cast<int32_t>(v & 0xFF), static_cast<int32_t>((v >> 8) & 0xFF),
              static_cast<int32_t>((v >> 16) & 0xFF), static_cast<int32_t>((v >> 24) & 0xFF)};
  }
}

// Zero bytes after a string constant's text up to this many are spelled
// out; a longer tail is reserved in one line (a typed constant may cover
// hundreds of megabytes of zeros).
constexpr int32_t kSpelledZeros = 64;

void WriteStringConstant(const ConstantRecord* c, const std::string& label) {
  std::vector<int32_t> v{static_cast<int32_t>(c->s.size())};
  for (unsigned char ch : c->s) v.push_back(ch);
  int32_t tail = c->size - static_cast<int32_t>(c->s.size());
  if (tail <= kSpelledZeros) {
    v.insert(v.end(), std::max(tail, 0), 0);
    WriteAsmLine(DataLine(label, v));
    return;
  }
  WriteAsmLine(DataLine(label, v));
  WriteAsmLine(ReservationLine("", tail));
}

// One entry of the constant table; false when it writes nothing.
void WriteConstant(const ConstantRecord* c, const std::string& label) {
  switch (c->c) {
    case const_Integer:
    case const_Ordinal: WriteAsmLine(DataLine(label, IntegerBytes(c))); break;
    case const_String: WriteStringConstant(c, label); break;
    case const_Real: WriteAsmLine(RealLine(label, c->d)); break;
    case const_VMT: WriteAsmLine(MethodTableLine(c->s)); break;
    case const_Char:
    case const_Set: break;
  }
}

// Routines: the declaration state of the symbol and of each overload. A
// routine to be made public is declared so in the module that defines it
// whether or not that module calls it: a unit's routines are there for the
// modules that use it.
void DumpRoutine(SymbolRecord* s) {
  for (SymbolRecord* r = s; r; r = r->NextOverloaded) {
    if (r->internal != no) continue;
    uint8_t state = r->attr & 3;
    if (state == 1) {
      EmitPublic(r->OverLoadedName);
      state = 2;
    } else if (r->attr & attr_referenced) {
      // A routine declared EXTERNAL is defined elsewhere like one of an
      // earlier module.
      if (state == 2 || (state == 0 && (r->prop & prop_external))) EmitExtern(r->OverLoadedName);
    }
    r->attr = state;
  }
}

// A typed constant of the global scope: its data (label "$" + name, in the
// constant table) is public in the module that wrote it and external in the
// modules that use it.
void DumpTypedConstant(SymbolRecord* s) {
  const std::string label = "$" + s->name;
  if (RG.tablesWritten.count(label))
    EmitPublic(label);
  else if (s->attr & attr_referenced)
    EmitExtern(label);
}

void DumpVariable(SymbolRecord* s, bool global) {
  if (s->TypedConst && s->VarType == var_Global && !s->Alias) {
    if (global) DumpTypedConstant(s);
    return;
  }
  if (s->Alias || s->AbsReference || s->TypedConst || s->VarType != var_Global) return;
  if (!(s->attr & (attr_placed | attr_extvar))) {
    if (!s->TypeDef) LineError(Diag.LineCount, "Cannot write symbol");
    int32_t size = GetSize(s->TypeDef);
    WriteAsmLine(ReservationLine(s->name, size));
    Filler("ALIGN" + s->name, size);
    s->attr |= attr_placed;
    // A public variable gets its declaration where its storage is.
    if ((s->attr & 3) == 1) {
      EmitPublic(s->name);
      s->attr = static_cast<uint8_t>((s->attr & ~3) | 2);
    }
    return;
  }
  if (!(s->attr & attr_referenced)) return;
  uint8_t low = s->attr & 0x0F;
  if ((low & attr_extvar) || low == 6) {
    EmitExtern(s->name);
  } else if (low == 7) {
    EmitExtern(s->name);
    s->attr &= static_cast<uint8_t>(~1);
  }
}

// An object type of the global scope: its method table and its methods are
// public in the module that wrote the table and external in the modules
// that use it (an external declaration nobody refers to costs nothing).
void DumpObjectType(SymbolRecord* s, bool global) {
  if (!global || !s->TypeDef->RecordTable) return;
  const std::string table = "VMT" + s->name;
  void (*declare)(const std::string&) = RG.tablesWritten.count(table) ? EmitPublic : EmitExtern;
  declare(table);
  for (SymbolRecord* m = s->TypeDef->RecordTable->First; m; m = m->next) {
    if (m->Symbol != sym_Proc && m->Symbol != sym_Func) continue;
    for (SymbolRecord* r = m; r; r = r->NextOverloaded) {
      // An inherited method is declared with its own object type; a child
      // whose parent lives in another module refers to it there.
      const bool inherited = r->ownerObject && r->ownerObject != s->TypeDef;
      const std::string owner = inherited ? TypeNameOf(r->ownerObject) : s->name;
      if (inherited && RG.tablesWritten.count("VMT" + owner)) continue;
      (inherited ? EmitExtern : declare)(MethodLabel(r, owner));
    }
  }
}

void DumpList(SymbolList* list) {
  for (SymbolRecord* s = list->First; s; s = s->next) {
    if (s->Symbol == sym_Proc || s->Symbol == sym_Func)
      DumpRoutine(s);
    else if (s->Symbol == sym_Variable)
      DumpVariable(s, list == Symb.GlobalList);
    else if (s->Symbol == sym_Type && KindOf(s->TypeDef) == def_Object)
      DumpObjectType(s, list == Symb.GlobalList);
  }
}

// Whether no entry of the list addresses the frame below ebp (locals,
// temporaries, the result slot); inline code might.
bool FrameBelowUnused() {
  for (pAsmRecord a = Asml.AsmList.First; a; a = a->next) {
    if (a->_inline) return false;
    for (const Operand* o : {&a->o1, &a->o2, &a->o3})
      if (o->o == _mem && o->loc.base == ebp && o->loc.offset < 0) return false;
  }
  return true;
}

ListOptimizer Optimizer = nullptr;

// In a routine without frame a jump to the labels at the end of the list
// becomes the return that follows them (nothing runs in between).
void ReturnInPlace(int32_t pops) {
  std::unordered_set<std::string> end = {LabelString(CG.exit_label)};
  for (pAsmRecord a = Asml.AsmList.Rear; a && a->a == _labels; a = a->prev) end.insert(a->lab);
  for (pAsmRecord a = Asml.AsmList.First; a; a = a->next) {
    if (a->a != _opcode || a->_inline || a->op != _jmp_ || a->o1.o != _lab || !end.count(a->o1.lab)) continue;
    a->op = _ret_;
    a->o1 = Operand{};
    if (pops > 0) {
      a->o1.o = _ord;
      a->o1.n = pops;
    }
  }
}

bool Optimize(int32_t resultSlot, bool eaxResult = false) {
  const bool inEax = Optimizer && Optimizer(resultSlot, RG.esiKept, eaxResult);
  RG.esiKept = false;
  return inEax;
}

}  // namespace

// ------------------------------------------------------------ routines

void SetListOptimizer(ListOptimizer f) { Optimizer = f; }

void GenCodeProc(SymbolRecord* sym, pTree& p) {
  if (!sym) return;
  StartList();
  CG.CurrentLevel = sym->pLevel;
  int32_t savedExit = CG.exit_label;
  CG.exit_label = NewLabel();
  RG.CurrentProc = sym;

  TypeRecord* result = sym->Symbol == sym_Func ? sym->ReturnType : nullptr;
  bool big = IsBigResult(result);
  bool recordResult = big && KindOf(result) != def_String;
  bool method = MethodObject(sym) != nullptr;
  RG.SelfShift = method ? 4 : 0;
  bool shift = method && ParametersBelowSelf(sym);
  if (shift) ShiftParameterOffsets(sym, 4);
  if (method) RG.esiHome = FrameAt(8);
  RG.esiKept = method;
  if (KindOf(result) == def_String) RG.ResultAddressOffset = 4 + sym->ParamSize + RG.SelfShift;
  if (recordResult) RG.ResultAddressOffset = 8 + sym->ParamSize + RG.SelfShift;
  // One fixed slot below the locals for the whole routine: frame
  // temporaries taken later do not move it.
  if (result && !big) {
    sym->LocalSize = RoundUp(sym->LocalSize, Align());
    RG.ResultSlot = sym->LocalSize;
  }
  Symb.StackSize = sym->LocalSize;

  StatementRegisters();
  CopyValueOpenArrays(sym);
  GenerateCode(p);
  const bool resultInEax = Optimize(RG.ResultSlot, result && !IsReal(result));
  // The result slot was the only use of the frame below ebp (the optimizer
  // found no address of it taken): no room is made for it.
  if (resultInEax && FrameBelowUnused()) Symb.StackSize = 0;

  int32_t stackArgs = StackArgs(sym);
  bool regParams = (sym->prop & prop_register) != 0;
  bool noFrame = Symb.StackSize == 0 && !big && !result && !method && (stackArgs == 0 || regParams);
  // Parameters only, read from esp: no frame pointer either. The system
  // unit keeps its frames: a run-time error it raises walks them to the
  // program's call.
  bool paramsOnly = !noFrame && Optimizer && !Sw.CompileSystemUnit && Symb.StackSize == 0 && !big && !method &&
                    !regParams && sym->pLevel < 2 && (!result || resultInEax) && OmitFramePointer(CG.callPops);
  if (noFrame || paramsOnly) {
    const int32_t pops = paramsOnly ? stackArgs : sym->pLevel >= 2 ? 4 : 0;
    if (paramsOnly) JumpForOwnTailCalls(CG.callPops, sym->OverLoadedName, pops);
    ReturnInPlace(pops);
    WriteRoutineHead(sym->OverLoadedName);
    PutLabel(CG.exit_label);
    if (pops > 0)
      emit_ord(_ret_, 0, pops);
    else
      emit_non(_ret_);
  } else {
    PutLabel(CG.exit_label);
    Epilogue(sym, result, stackArgs, resultInEax);
    Prologue(sym);
  }
  if (shift) ShiftParameterOffsets(sym, -4);
  // A nested routine that assigned this function's result addressed the
  // slot by this name.
  if (RG.ResultSlot != 0 && RG.resultsFromInside.erase(sym))
    emit_string(sym->OverLoadedName + "$RESULT equ " + std::to_string(-RG.ResultSlot));
  CG.exit_label = savedExit;
  WriteList();
  StartRoutineGen();
}

void GenCodeMain(pTree& p) {
  StartList();
  CG.CurrentLevel = 0;
  CG.exit_label = NewLabel();
  WriteAsmLine();
  WriteProgramEntry();
  StatementRegisters();
  GenerateCode(p);
  Optimize(0);
  if (Symb.StackSize != 0) {
    iemit_reg_ord(_sub_, 4, esp, Symb.StackSize);
    iemit_reg_reg(_mov_, 4, ebp, 4, esp);
    iemit_reg(_push_, 4, ebp);
  }
  // Each call goes in front of everything, so the last unit is issued
  // first: the units then run in their order of initialisation.
  std::vector<SymbolRecord*> units;
  for (SymbolRecord* s = Symb.GlobalList ? Symb.GlobalList->First : nullptr; s; s = s->next)
    if (s->Symbol == sym_Unit) units.push_back(s);
  std::stable_sort(units.begin(), units.end(),
                   [](const SymbolRecord* a, const SymbolRecord* b) { return a->initRank < b->initRank; });
  for (auto it = units.rbegin(); it != units.rend(); ++it) iemit_lab(_call_, 0, (*it)->name + "$MAIN");
  for (SymbolRecord* u : units) EmitExtern(u->name + "$MAIN");
  PutLabel(CG.exit_label);
  EmitRuntimeCall("_PROGRAMEXIT", "programexit");
  WriteList();

  AddIntegerConst(Symb.ConstantTable, "_HEAPSIZE", Sw.HeapSize, 4);
  EmitPublic("_HEAPSIZE");
  if (SymbolRecord* h = FindSymbolInList(Symb.GlobalList, "_HEAPSIZE"))
    h->attr = static_cast<uint8_t>((h->attr & ~0x0F) | attr_placed);
  DumpConstants();
  DumpSymbols();
  WriteFileEnd(true);
  StartRoutineGen();
}

void GenerateCodeUnit(const std::string& unitname, pTree& p) {
  StartList();
  CG.CurrentLevel = 0;
  WriteAsmLine();
  const std::string label = unitname + "$MAIN";
  EmitPublic(label);
  if (p) {
    CG.exit_label = NewLabel();
    Symb.StackSize = 0;
    StatementRegisters();
    GenerateCode(p);
    Optimize(0);
    PutLabel(CG.exit_label);
    bool frame = Symb.StackSize != 0;
    if (frame) {
      emit_reg_reg(_mov_, 4, esp, 4, ebp);
      emit_reg(_pop_, 4, ebp);
      iemit_reg_ord(_sub_, 4, esp, Symb.StackSize);
      iemit_reg_reg(_mov_, 4, ebp, 4, esp);
      iemit_reg(_push_, 4, ebp);
    }
    emit_non(_ret_);
    iemit_label(label);
    iemit_string(AlignText());
  } else {
    emit_label(label);
    emit_non(_ret_);
  }
  WriteList();
  CG.exit_label = 0;
  DumpConstants();
  DumpSymbols();
  WriteFileEnd(false);
  StartRoutineGen();
}

// ------------------------------------------------------------ data sections

void DumpConstants() {
  WriteAsmLine(";--- Global variables, initialized");
  WriteAsmLine();
  WriteAsmLine(Asm.asdef[dataseg]);
  WriteAsmLine(AlignText());
  WriteAsmLine();
  for (ConstantRecord* c = Symb.ConstantTable.first; c; c = c->next) {
    if (c->dumped) continue;
    bool starts = !c->prev || c->prev->id != c->id;
    if (starts) RG.tablesWritten.insert(c->id);
    WriteConstant(c, starts ? c->id : std::string());
    bool ends = !c->next || c->next->id != c->id;
    // "$" keeps the filler apart from a variable's ("ALIGN" + "_C1" for a
    // variable C1 would otherwise be the filler of constant C1 as well).
    if (ends && c->c != const_Char)
      Filler("ALIGN_" + c->id + "$", c->c == const_String ? c->size + 1 : c->size);
    c->dumped = true;
  }
  WriteAsmLine();
  WriteLineTable();
  // The literals written here belong to this module's file: a later module
  // (the program after a unit compiled in the same run) must get its own
  // copies rather than share labels it cannot see.
  Symb.ConstantTable.strings.clear();
}

void DumpSymbols() {
  WriteAsmLine(";--- Global variables, uninitialized");
  WriteAsmLine();
  WriteAsmLine(Asm.asdef[udataseg]);
  WriteAsmLine(AlignText());
  WriteAsmLine();
  for (tSymbols* s = Symb.FirstList; s; s = s->next)
    if (s->list) DumpList(s->list);
}

}  // namespace zyk
