// Code generation entry points shared by the statement, call and layout
// modules: the state of the routine being generated, the handler table
// entries of this half of the generator, esi bookkeeping and the module
// header.
#include "ZYK_code.h"

#include "ZYK_asm.h"
#include "ZYK_cgen.h"

namespace zyk {

RoutineGenState RG;

void ResetRoutineGen() { RG = RoutineGenState{}; }

void StartRoutineGen() {
  std::unordered_set<SymbolRecord*> kept = std::move(RG.resultsFromInside);
  RG = RoutineGenState{};
  RG.resultsFromInside = std::move(kept);
}

namespace {

struct HandlerEntry {
  TreeType op;
  GenHandler h;
};

constexpr HandlerEntry kHandlers[] = {
    {op_if, DoIf},         {op_case, DoCase},         {op_for, DoFor},         {op_while, DoWhile},
    {op_repeat, DoRepeat}, {op_break, DoBreak},       {op_continue, DoContinue}, {op_exit, DoExit},
    {op_goto, DoGoto},     {op_label, DoLabel},       {op_with, DoWith},       {op_asm, DoAsm},
    {op_call, DoCall},     {op_result, DoFunctionResult}, {op_block, DoBlock},
};

}  // namespace

void InstallStatementHandlers() {
  for (const HandlerEntry& e : kHandlers) SetGenHandler(e.op, e.h);
}

void StatementRegisters() {
  InitRegisters();
  if (RG.esiHome.l != undef) TakeRegister(esi);
}

void ReloadEsi() {
  if (RG.esiHome.l == undef) return;
  emit_reg_loc(_mov_, 4, esi, 4, RG.esiHome);
  TakeRegister(esi);
}

bool WithFieldLoc(SymbolRecord* sym, location& base) {
  for (size_t i = RG.withs.size(); i-- > 0;) {
    const RoutineGenState::WithLevel& w = RG.withs[i];
    if (!w.table || FindSymbolInList(w.table, sym->name) != sym) continue;
    base = w.loc;
    if (i + 1 < RG.withs.size() && w.home.l != undef) {
      regs r = GetRegister();
      emit_reg_loc(_mov_, 4, r, 4, w.home);
      base.base = r;
    }
    return true;
  }
  return false;
}

regs SelfBase() {
  bool withHoldsEsi = RG.esiHome.l != undef &&
                      !(RG.esiHome.base == ebp && RG.esiHome.offset == 8 && RG.esiHome.name.empty());
  if (!withHoldsEsi) return esi;
  regs r = GetRegister();
  emit_reg_loc(_mov_, 4, r, 4, MemAt(ebp, 8));
  return r;
}

void GenerateHeader(const std::string& programName, const std::string& includeName) {
  InstallStatementHandlers();
  // A program's name is kept in its stored form ("_" + name); the comment
  // shows the name as written, like a unit's.
  std::string name = programName;
  if (!name.empty() && name[0] == '_') name.erase(0, 1);
  WriteHeader(name, includeName);
}

}  // namespace zyk
