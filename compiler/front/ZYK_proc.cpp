// Routine declarations: heading, parameter frame, overload resolution of a
// declaration, directives and the body with its local scope.
#include "ZYK_proc.h"

#include "ZYK_code.h"
#include "ZYK_decl.h"
#include "ZYK_err.h"
#include "ZYK_expr.h"
#include "ZYK_main.h"
#include "ZYK_opt.h"
#include "ZYK_scan.h"
#include "ZYK_stmt.h"
#include "ZYK_switch.h"

namespace zyk {

ProcState Proc;

namespace {

uint8_t PublicAttr() { return Pipe.makesymbolspublic ? attr_public : 0; }

// The routine keyword gives the kind and the constructor/destructor flag.
void ReadRoutineKeyword(SymbolRecord* sym) {
  switch (Scan.current_token) {
    case _function: sym->Symbol = sym_Func; break;
    case _constructor: sym->Symbol = sym_Proc; sym->prop = prop_constructor; break;
    case _destructor: sym->Symbol = sym_Proc; sym->prop = prop_destructor; break;
    default: sym->Symbol = sym_Proc; break;
  }
  GetToken();
}

// Bytes a parameter takes in the frame: addresses for VAR and CONST, small
// ordinals (subranges and booleans, which a call pushes as a double word)
// widened to 4, everything else copied whole.
int32_t ParameterBytes(VarType mode, TypeRecord* type) {
  if (mode != var_ParmValue) return 4;
  int32_t size = GetSize(type);
  bool pushed = type->TypeDef == def_SubRange || type->TypeDef == def_Boolean || type->TypeDef == def_Enumerated;
  if (pushed && size < 4) return 4;
  return size;
}

// [ VAR | CONST ] names ( ":" type | untyped )
void ParameterGroup(SymbolRecord* routine, int32_t& offset, std::string& asmName) {
  VarType mode = var_ParmValue;
  if (Scan.current_token == _var) {
    mode = var_ParmVar;
    GetToken();
  } else if (Scan.current_token == _const) {
    mode = var_ParmConst;
    GetToken();
  }
  std::vector<std::string> names = GetStringList();
  TypeRecord* type;
  std::string typeText;
  if (Scan.current_token == _colon) {
    Match(_colon);
    typeText = Scan.upcase_string;
    type = GetTypeDef("");
  } else if (Sw.OpenParameters) {
    type = NewType();
  } else {
    Expected("type definition");
  }
  for (const std::string& n : names) {
    SymbolRecord* p = NewSymbol();
    p->name = n;
    p->Symbol = sym_Variable;
    p->TypeDef = type;
    p->vLevel = Symb.LexLevel;
    p->VarType = mode;
    p->Offset = offset;
    p->attr = PublicAttr();
    AddSymbol(routine->Parameter, p);
    offset += ParameterBytes(mode, type);
    asmName += "$" + typeText;
  }
}

// Looks the routine's name up where a declaration of it could be: the
// object's own table for a method heading, every scope otherwise.
SymbolRecord* FindDeclared(const std::string& name, bool headingOnly) {
  if (headingOnly && Decl.objectTable) return GetSymbolFromList(Decl.objectTable, name);
  return GetSymbol(name);
}

// Fits the new declaration to what the name already denotes. Returns the
// routine symbol to go on with (the new one, or the earlier heading it
// completes).
SymbolRecord* ResolveDeclaration(SymbolRecord* sym, bool headingOnly) {
  SymbolRecord* found = FindDeclared(sym->name, headingOnly);
  if (!found) {
    sym->NextOverloaded = nullptr;
    AddSymbol(Symb.CurrentList, sym);
    return sym;
  }
  if (found->Symbol == sym_Type && (!found->TypeDef || found->TypeDef->TypeDef == def_Object))
    return sym;  // the body of a method: its name is the object type's
  if (found->Symbol != sym_Proc && found->Symbol != sym_Func) LineError(Diag.LineCount, "Duplicate identifier");
  SymbolRecord* last = found;
  for (SymbolRecord* r = found; r; r = r->NextOverloaded) {
    last = r;
    if (r->OverLoadedName != sym->OverLoadedName) continue;
    // Only a heading is completed: a routine that already has its body (or
    // is external) would get its assembler label defined twice, be it by a
    // second body here or by another unit's heading and body.
    if (!(r->prop & prop_heading)) LineError(Diag.LineCount, "Duplicate identifier");
    RemoveList(sym->Parameter);
    DestroySymbolList(sym->Parameter);
    if (r->Parameter) AddList(r->Parameter);
    return r;
  }
  last->NextOverloaded = sym;
  sym->NextOverloaded = nullptr;
  return sym;
}

// The parameter part of an assembler name: from its first "$" on.
std::string ParameterSuffix(const std::string& asmName) {
  size_t dollar = asmName.find('$');
  return dollar == std::string::npos ? std::string() : asmName.substr(dollar);
}

// The overload of `method` whose parameters the body repeats (its assembler
// name ends the same way); the first one when none does.
SymbolRecord* MatchingOverload(SymbolRecord* method, const std::string& bodyAsmName) {
  const std::string suffix = ParameterSuffix(bodyAsmName);
  for (SymbolRecord* r = method; r; r = r->NextOverloaded)
    if (ParameterSuffix(r->OverLoadedName) == suffix) return r;
  return method;
}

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
  sym->LocalSize += Symb.StackSize;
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
  sym->LocalSize += Symb.StackSize;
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
  DirectiveOrBody(sym, method, written);
  RemoveList(locals);
  DestroySymbolList(locals);
  Symb.CurrentList = outer;
}

}  // namespace

void SetRoutineObserver(RoutineObserver observer) { Proc.observer = std::move(observer); }

SymbolRecord* DoProcedure(bool headingOnly) {
  Symb.LexLevel++;
  const VarType savedVt = Symb.vt;
  const int32_t savedStack = Symb.StackSize;
  SymbolRecord* sym = NewSymbol();
  sym->attr = PublicAttr();
  sym->pLevel = static_cast<uint8_t>(Symb.LexLevel);
  Symb.StackSize = 0;
  ReadRoutineKeyword(sym);

  const std::string savedProcName = Scan.ProcName;
  const std::string written = Scan.current_string;
  // The symbol is found by its own name; the qualified name (the outer
  // routines' names in front) keeps nested labels and assembler names apart.
  const std::string own = GetName();
  Scan.ProcName += own;
  SymbolList* methodTable = nullptr;
  SymbolRecord* method = headingOnly ? nullptr : CheckForMethod(own, &methodTable);
  sym->name = own;

  if (Scan.current_token == _lparen) {
    sym->ParamSize = DoParameterList(sym);
  } else {
    sym->ParamSize = Symb.LexLevel >= 2 ? 4 : 0;
    sym->OverLoadedName = CutName(Scan.ProcName + "$");
  }
  // The body belongs to the overload whose parameters it repeats.
  if (method) method = MatchingOverload(method, sym->OverLoadedName);
  // A method body finds Self at [ebp + 8]: its parameters lie 4 bytes
  // further up (ParamSize stays without Self; the generator adds it).
  if (method && sym->Parameter)
    for (SymbolRecord* p = sym->Parameter->First; p; p = p->next) p->Offset += 4;
  if (sym->Symbol == sym_Func) {
    Match(_colon);
    sym->ReturnType = GetTypeDef("");
    if (sym->ReturnType && sym->ReturnType->TypeDef == def_String)
      sym->ParamSize += 4;  // the caller passes the result's address
    else
      sym->LocalSize = GetSize(sym->ReturnType);
  }
  Match(_separator);

  if (headingOnly && Decl.objectType) {
    // A method's assembler name carries its object's name from the start,
    // as its VMT slot does, so calls compiled before the body use it too.
    sym->ownerObject = Decl.objectType;
    sym->OverLoadedName = CutName(Decl.objectName + sym->OverLoadedName);
  }
  if (method) sym->ownerObject = method->ownerObject;
  sym = ResolveDeclaration(sym, headingOnly);
  if (headingOnly) {
    sym->prop |= prop_heading;
    sym->attr |= attr_public;
  } else {
    sym->prop &= static_cast<uint8_t>(~prop_heading);
    CompileBody(sym, method, written);
  }

  RemoveList(sym->Parameter);
  Scan.ProcName = savedProcName;
  Symb.LexLevel--;
  Symb.vt = savedVt;
  Symb.StackSize = savedStack;
  RemoveList(methodTable);
  return sym;
}

int32_t DoParameterList(SymbolRecord* routine) {
  std::string asmName = Scan.ProcName + "$";
  CreateSymbolList(routine->Parameter);
  Match(_lparen);
  int32_t offset = Symb.LexLevel >= 2 ? 12 : 8;  // 8..11 of a nested frame: the outer frame link
  while (true) {
    ParameterGroup(routine, offset, asmName);
    if (Scan.current_token != _separator) break;
    Match(_separator);
  }
  AddList(routine->Parameter);
  Match(_rparen);
  routine->OverLoadedName = CutName(asmName);
  return offset - 8;
}

SymbolRecord* CheckForMethod(const std::string& name, SymbolList** table) {
  if (table) *table = nullptr;
  if (Scan.current_token != _period) return nullptr;
  Match(_period);
  SymbolRecord* type = GetSymbol(name);
  if (!type || type->Symbol != sym_Type || !type->TypeDef || type->TypeDef->TypeDef != def_Object)
    LineError(Diag.LineCount, "Object type expected");
  SymbolList* fields = type->TypeDef->RecordTable;
  SymbolRecord* method = GetSymbolFromList(fields, GetName());
  if (!method || (method->Symbol != sym_Proc && method->Symbol != sym_Func))
    LineError(Diag.LineCount, "Method identifier expected");
  AddList(fields);
  if (table) *table = fields;
  return method;
}

}  // namespace zyk
