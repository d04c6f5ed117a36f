// Code generator, shared part: the state of the routine being generated,
// the one dispatch table and GenerateCode, esi bookkeeping and the module
// header.
#include "ZYK_code.h"

#include "ZYK_asm.h"
#include "ZYK_err.h"
#include "ZYK_switch.h"

namespace zyk {

RoutineGenState RG;

void ResetRoutineGen() { RG = RoutineGenState{}; }

void StartRoutineGen() {
  std::unordered_set<SymbolRecord*> kept = std::move(RG.resultsFromInside);
  RG = RoutineGenState{};
  RG.resultsFromInside = std::move(kept);
}

// ------------------------------------------------------------ dispatcher

namespace {

using GenHandler = void (*)(pTree& p);

// Operator -> handler, for every operator that reaches the generator.
struct HandlerTable {
  GenHandler h[kTreeTypeCount]{};
  constexpr HandlerTable() {
    for (TreeType op : {op_less, op_less_eq, op_greater, op_greater_eq, op_equal, op_not_eq})
      h[op] = DoComparison;
    h[op_assign] = DoAssignment;
    h[op_add] = DoAdd;
    h[op_sub] = DoSub;
    h[op_or] = DoOr;
    h[op_xor] = DoXor;
    h[op_mul] = DoMul;
    h[op_slash] = DoSlash;
    h[op_div] = DoDiv;
    h[op_mod] = DoDiv;
    h[op_and] = DoAnd;
    h[op_shl] = DoShlShr;
    h[op_shr] = DoShlShr;
    h[op_minus] = DoMinus;
    h[op_not] = DoNot;
    h[op_nil] = DoNil;
    h[op_var] = DoVar;
    h[op_type] = DoTypeConversion;
    h[op_index] = DoIndex;
    h[op_ptr] = DoPtr;
    h[op_address] = DoAddress;
    h[op_field] = DoField;
    h[op_ordconst] = DoLoadOrdConst;
    h[op_charconst] = DoLoadCharConst;
    h[op_stringconst] = DoLoadStrConst;
    h[op_realconst] = DoLoadRealConst;
    h[op_setconst] = DoLoadSetConst;
    h[op_in] = DoIn;
    h[op_if] = DoIf;
    h[op_case] = DoCase;
    h[op_for] = DoFor;
    h[op_while] = DoWhile;
    h[op_repeat] = DoRepeat;
    h[op_break] = DoBreak;
    h[op_continue] = DoContinue;
    h[op_exit] = DoExit;
    h[op_goto] = DoGoto;
    h[op_label] = DoLabel;
    h[op_with] = DoWith;
    h[op_asm] = DoAsm;
    h[op_call] = DoCall;
    h[op_result] = DoFunctionResult;
    h[op_block] = DoBlock;
  }
};

constexpr HandlerTable kHandlers;

}  // namespace

void GenerateCode(pTree& p) {
  if (!p) return;
  if (p->line > 0) CG.line = p->line;
  if (Sw.AddLineNumbers && p->line != CG.debugline) {
    CG.debugline = p->line;
    // A node that made no code since the last comment gives its line to it.
    const std::string text = "; line: " + std::to_string(p->line);
    if (RG.lineComment && RG.lineComment == Asml.AsmList.Rear)
      RG.lineComment->s = text;
    else
      RG.lineComment = emit_string(text);
  }
  GenHandler h = p->op < kTreeTypeCount ? kHandlers.h[p->op] : nullptr;
  if (!h) {
    Diag.TokenLine = p->line;
    Abort("Code-generator: " + std::to_string(static_cast<int>(p->op)));
  }
  // The entries of a statement carry its line; after it, those of the
  // statement around it (a loop's test at its end) carry that one's again.
  const int32_t outer = Asml.line;
  if (p->stmtLine > 0) Asml.line = p->stmtLine;
  h(p);
  Asml.line = outer;
}


// ------------------------------------------------------------ esi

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
  // A program's name is kept in its stored form ("_" + name); the comment
  // shows the name as written, like a unit's.
  std::string name = programName;
  if (!name.empty() && name[0] == '_') name.erase(0, 1);
  WriteHeader(name, includeName);
}

}  // namespace zyk
