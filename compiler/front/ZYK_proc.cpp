// Blocks and routines: the block of a program, unit part or routine (uses
// clause, declaration sections, compound statement), a routine's directives
// and its body with the local scope, handed to the code generator.
#include "ZYK_proc.h"

#include "ZYK_code.h"
#include "ZYK_decl.h"
#include "ZYK_err.h"
#include "ZYK_expr.h"
#include "ZYK_opt.h"
#include "ZYK_scan.h"
#include "ZYK_stmt.h"
#include "ZYK_switch.h"

namespace zyk {

ProcState Proc;

namespace {

// Shows the routine and its locals to the observer, once the body is read
// and before code is made for it.
void Observe(SymbolRecord* sym) {
  if (Proc.observer) Proc.observer(sym, Symb.CurrentList);
}

// Hands a parsed body to the code generator; a method body is generated
// under the method's assembler name.
void MakeCode(SymbolRecord* sym, SymbolRecord* method, pTree& tree) {
  if (!method) return GenCodeProc(sym, tree);
  std::string own = sym->OverLoadedName;
  sym->OverLoadedName = method->OverLoadedName;
  GenCodeProc(sym, tree);
  sym->OverLoadedName = own;
}

// [ string-constant ";" ]: an explicit assembler name.
void OptionalAsmName(SymbolRecord* sym) {
  if (Scan.current_token != _string_constant) return;
  sym->OverLoadedName = CutName(Scan.current_string);
  GetToken();
  Match(_separator);
}

// ASSEMBLER | REGISTER | INLINE ";" [ name ";" ] asm-block ";"
void AssemblerBody(SymbolRecord* sym, SymbolRecord* method) {
  static const uint8_t kProp[] = {prop_assembler, prop_register, prop_register | prop_inline};
  Token t = Scan.current_token;
  sym->prop |= kProp[t == _assembler ? 0 : t == _register ? 1 : 2];
  GetToken();
  Match(_separator);
  OptionalAsmName(sym);
  sym->LocalSize = CheckedDataSize(int64_t{sym->LocalSize} + Symb.StackSize);
  pTree tree = AsmStatement();
  Observe(sym);
  TypeRecord* result = sym->ReturnType;
  sym->ReturnType = nullptr;
  if (t == _inline) {
    if (tree) {
      sym->inlinefirst = tree->asmblock.First;
      sym->inlinerear = tree->asmblock.Rear;
    }
  } else {
    MakeCode(sym, method, tree);
  }
  sym->ReturnType = result;
  DestroyTree(tree);
  Match(_separator);
}

// EXTERNAL ";" [ name ";" ]
void ExternalDirective(SymbolRecord* sym) {
  GetToken();
  Match(_separator);
  sym->prop |= prop_external;
  if (Scan.current_token != _string_constant) return;
  sym->prop &= static_cast<uint8_t>(~prop_external);
  OptionalAsmName(sym);
}

// [ name ";" ] block ";"
void OrdinaryBody(SymbolRecord* sym, SymbolRecord* method) {
  OptionalAsmName(sym);
  Symb.vt = var_Local;
  pTree tree = Main();
  sym->LocalSize = CheckedDataSize(int64_t{sym->LocalSize} + Symb.StackSize);
  Observe(sym);
  OptimizeTree(tree);
  MakeCode(sym, method, tree);
  DestroyTree(tree);
  Match(_separator);
}

void DirectiveOrBody(SymbolRecord* sym, SymbolRecord* method, const std::string& written) {
  switch (Scan.current_token) {
    case _far:
    case _near:
    case _interrupt: {
      std::string text = Scan.current_string;
      GetToken();
      Match(_separator);
      LineError(Diag.LineCount, text + " ignored");
    }
    case _assembler:
    case _register:
    case _inline: return AssemblerBody(sym, method);
    case _external: return ExternalDirective(sym);
    case _win32api:
      GetToken();
      Match(_separator);
      sym->OverLoadedName = CutName("_" + written + "@" + Numb(sym->ParamSize));
      return;
    default: return OrdinaryBody(sym, method);
  }
}

// The local scope of a body: a fresh list, innermost, current.
void CompileBody(SymbolRecord* sym, SymbolRecord* method, const std::string& written) {
  SymbolList* outer = Symb.CurrentList;
  SymbolList* locals = nullptr;
  CreateSymbolList(locals);
  AddList(locals);
  Symb.CurrentList = locals;
  TypeRecord* outerObject = Symb.methodObject;
  if (method) Symb.methodObject = method->ownerObject;
  Symb.bodies.push_back({sym, sym->Parameter ? sym->Parameter : locals});
  DirectiveOrBody(sym, method, written);
  Symb.bodies.pop_back();
  Symb.methodObject = outerObject;
  RemoveList(locals);
  DestroySymbolList(locals);
  Symb.CurrentList = outer;
}

}  // namespace

void SetRoutineObserver(RoutineObserver observer) { Proc.observer = std::move(observer); }

void SetUnitUser(UnitUser user) { Proc.useUnit = user; }

SymbolRecord* DoProcedure(bool headingOnly) {
  RoutineHeading h = BeginRoutine(headingOnly);
  if (!headingOnly && !h.forward) CompileBody(h.sym, h.method, h.written);
  EndRoutine(h);
  return h.sym;
}

pTree Main() {
  if (Scan.current_token == _uses) DoUnit();
  DoDeclarations(false);
  pTree block = Block_Statement();
  CheckLabelsPlaced(Symb.CurrentList);
  return block;
}

void DoDeclarations(bool headingsOnly) {
  const size_t forwards = Decl.forwards.size();
  while (true) {
    switch (Scan.current_token) {
      case _var: Var_Declaration(); break;
      case _const: Const_Declaration(); break;
      case _type_: Type_Declaration(); break;
      case _label_: Label_Declaration(); break;
      case _procedure:
      case _function:
      case _constructor:
      case _destructor: DoProcedure(headingsOnly); break;
      default: return CheckForwardBodies(forwards);
    }
  }
}

void DoUnit() {
  Match(_uses);
  while (true) {
    std::string name = Scan.upcase_string;
    Match(_name);
    if (Proc.useUnit) Proc.useUnit(name);
    if (Scan.current_token != _comma) break;
    Match(_comma);
  }
  Match(_separator);
}

}  // namespace zyk
