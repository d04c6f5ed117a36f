// Expression parser: turns the tokens of an expression into a tree and has
// the tree optimizer fold it at once. Designators are tracked with their
// current type so that selectors know what they apply to.
#include "ZYK_expr.h"

#include <algorithm>
#include <cstdint>

#include "ZYK_err.h"
#include "ZYK_opt.h"
#include "ZYK_scan.h"
#include "ZYK_switch.h"
#include "ZYK_symb.h"

namespace zyk {

ParseState Parse;

NestingGuard::NestingGuard() {
  if (++Parse.nesting <= kMaxNesting) return;
  --Parse.nesting;
  LineError(Diag.LineCount, "Nesting too deep");
}

ScopeGuard::ScopeGuard(SymbolList* list) {
  if (!list) return;
  tSymbols* node = GetList(list);
  if (node && node->list == list) return;
  AddList(list);
  list_ = list;
}

ScopeGuard::~ScopeGuard() { RemoveList(list_); }

namespace {

struct OperatorEntry {
  Token token;
  TreeType kind;
};

constexpr OperatorEntry kRelational[] = {
    {_equal, op_equal},     {_greater, op_greater},       {_less, op_less},     {_less_eq, op_less_eq},
    {_greater_eq, op_greater_eq}, {_not_eq, op_not_eq}, {_in, op_in},
};
constexpr OperatorEntry kAdding[] = {
    {_plus, op_add}, {_minus, op_sub}, {_or, op_or}, {_xor, op_xor},
};
constexpr OperatorEntry kMultiplying[] = {
    {_mul, op_mul}, {_div, op_div}, {_mod, op_mod}, {_shl, op_shl},
    {_shr, op_shr}, {_slash, op_slash}, {_and, op_and},
};

template <size_t N>
bool FindOperator(const OperatorEntry (&table)[N], TreeType& kind) {
  for (const OperatorEntry& e : table) {
    if (e.token == Scan.current_token) {
      kind = e.kind;
      return true;
    }
  }
  return false;
}

// One left-associative level: operand { operator operand }.
template <size_t N>
pTree BinaryLevel(const OperatorEntry (&table)[N], pTree (*operand)()) {
  pTree t = operand();
  TreeType kind;
  while (FindOperator(table, kind)) {
    GetToken();
    pTree right = operand();
    t = GenExpNode(kind, t, right);
  }
  return t;
}

int32_t CurrentLine() { return Diag.TokenLine > 0 ? Diag.TokenLine : Diag.LineCount; }

TypeRecord* PointerTarget(TypeRecord* type) {
  if (!type || type->TypeDef != def_Pointer || !type->PointerTo) return nullptr;
  return type->PointerTo->TypeDef;
}

// The character type a string's elements have; made once per string type.
TypeRecord* StringElementType(TypeRecord* str) {
  TypeRecord* ch = str->Definition;
  if (ch && ch->TypeDef == def_SubRange && ch->SubRangeTyp == uchar) return ch;
  ch = NewType();
  ch->TypeDef = def_SubRange;
  ch->SubRangeTyp = uchar;
  ch->LowerLimit = 0;
  ch->UpperLimit = 255;
  str->Range = ch;
  str->Definition = ch;
  return ch;
}

// Arguments of a routine or method call, when they follow (or must follow).
void DoCallArguments(pTree call, SymbolRecord* routine) {
  if (Scan.current_token != _lparen && !Sw.Parentheses) return;
  Match(_lparen);
  bool newDispose = routine->internal == in_new || routine->internal == in_dispose;
  call->left = newDispose ? DoParametersNewDispose() : DoParametersOnCall(routine);
  Match(_rparen);
}

pTree ConstantFactor(SymbolRecord* sym, TypeRecord*& type) {
  pTree t = nullptr;
  switch (sym->c) {
    case const_Char: t = GenCharConstNode(sym->x); break;
    case const_String: t = GenStrConstNode(sym->s); break;
    case const_Real: t = GenRealConstNode(sym->d); break;
    case const_Integer:
    case const_Ordinal: t = GenOrdConstNode(sym->n, sym->ConstTyp); break;
    case const_Set:
      t = GenExpNode(op_setconst, nullptr, nullptr);
      t->cset = NewSetBits();
      std::copy_n(sym->s.begin(), std::min(sym->s.size(), t->cset->size()), t->cset->begin());
      t->return_ = sym->ConstTyp;
      break;
    default: LineError(CurrentLine(), "Error in expression");
  }
  t->sym = sym;
  type = sym->ConstTyp;
  return t;
}

pTree TypeFactor(SymbolRecord* sym, TypeRecord*& type) {
  type = sym->TypeDef;
  if (Scan.current_token != _lparen) return GenTypeConvNode(nullptr, sym->TypeDef, false);
  Match(_lparen);
  pTree operand = Expression();
  Match(_rparen);
  return GenTypeConvNode(operand, sym->TypeDef, true);
}

}  // namespace

pTree ProceduralCall(pTree value, TypeRecord* type) {
  SymbolRecord* sig = type->Signature;
  pTree t = GenCallNode(sig);
  t->right = value;
  t->indirect = true;
  if (Scan.current_token == _lparen) DoCallArguments(t, sig);
  return t;
}

namespace {

// Inside function F (and the routines nested in it), F without an
// argument list is its result, to read or write, with selectors too
// (F[i], F.x, F^); F() or F(args) calls it.
SymbolRecord* ResultNamed(SymbolRecord* sym) {
  if (Scan.current_token == _lparen) return nullptr;
  return FunctionBeingRead(sym);
}

pTree CallFactor(SymbolRecord* sym, TypeRecord*& type) {
  if (SymbolRecord* f = sym->Symbol == sym_Func ? ResultNamed(sym) : nullptr) {
    type = f->ReturnType;
    return GenResultNode(f);
  }
  pTree t = GenCallNode(sym);
  DoCallArguments(t, sym);
  // A function's designator goes on with its result.
  type = sym->ReturnType;
  return t;
}

// inherited-call = INHERITED name [ args ]   (inside a method body)
// The parent's method, called without virtual dispatch on the same Self.
pTree InheritedCall() {
  TypeRecord* parent = Symb.methodObject->ChildOf;
  if (!parent) LineError(CurrentLine(), "Object type has no parent");
  GetToken();
  SymbolRecord* m = GetSymbolFromList(parent->RecordTable, StoredName(Scan.current_string));
  if (!m || (m->Symbol != sym_Proc && m->Symbol != sym_Func)) LineError(CurrentLine(), "Method identifier expected");
  GetToken();
  pTree t = GenCallNode(m);
  t->direct = true;
  DoCallArguments(t, m);
  return t;
}

// RESULT inside a function: its result, like its name without arguments.
pTree ImplicitResult(SymbolRecord* f) {
  GetToken();
  TypeRecord* type = f->ReturnType;
  return DoQualifiers(GenResultNode(f), type, nullptr);
}

// module "." name, where no declaration hides the unit's or program's name:
// the name as that module declares it at its outermost level (the current
// token is left on it). A symbol of another unit that this module hides
// with one of the same label cannot be reached from its assembly text.
SymbolRecord* ModuleMember(const std::string& module) {
  SymbolRecord* unit = nullptr;
  if (!IsModuleName(module, unit)) return nullptr;
  GetToken();
  if (Scan.current_token != _period) LineError(CurrentLine(), "Unknown identifier");
  GetToken();
  if (Scan.current_token != _name) Expected("identifier");
  const std::string name = StoredName(Scan.current_string);
  SymbolRecord* sym = GetModuleSymbol(unit, name);
  for (tSymbols* node = Symb.LastList; sym && node; node = node->prev) {
    SymbolRecord* own = FindSymbolInList(node->list, name);
    if (own && own != sym && !OfOtherModule(own) && SameLabel(own, sym))
      LineError(CurrentLine(), "Duplicate identifier (" + name + ")");
  }
  return sym;
}

// identifier = [ module "." ] ( constant | variable | type [ "(" Expression ")" ]
//              | routine [ args ] )
pTree IdentifierFactor() {
  std::string name = StoredName(Scan.current_string);
  if (name == "_INHERITED" && Symb.methodObject) return InheritedCall();
  if (SymbolRecord* f = name == "_RESULT" ? ImplicitResultOwner() : nullptr) return ImplicitResult(f);
  SymbolRecord* sym = GetSymbol(name);
  if (!sym) sym = ModuleMember(name);
  if (!sym) LineError(CurrentLine(), "Unknown identifier");
  GetToken();
  TypeRecord* type = nullptr;
  pTree t = nullptr;
  switch (sym->Symbol) {
    case sym_Constant: t = ConstantFactor(sym, type); break;
    case sym_Variable:
      t = GenVarNode(sym);
      type = sym->TypeDef;
      break;
    case sym_Type: t = TypeFactor(sym, type); break;
    case sym_Proc:
    case sym_Func:
      // The selectors go on with the result, which no symbol names.
      return DoQualifiers(CallFactor(sym, type), type, nullptr);
    default: LineError(CurrentLine(), "Error in expression");
  }
  return DoQualifiers(t, type, sym);
}

// One index of "[ ... ]" applied to the designator so far.
pTree DoIndex(pTree t, TypeRecord*& type) {
  TypeDefinition kind = type ? type->TypeDef : def_Empty;
  switch (kind) {
    case def_String: {
      pTree index = Expression();
      type = StringElementType(type);
      return GenExpNode(op_index, t, index);
    }
    case def_Array: {
      pTree index = Expression();
      type = type->Definition;
      return GenExpNode(op_index, t, index);
    }
    case def_Pointer: {
      pTree index = boolean_expression();
      type = PointerTarget(type);
      return GenExpNode(op_index, t, index);
    }
    default: LineError(CurrentLine(), "Invalid qualifier");
  }
}

// "." name on a record or object: a field, or a method call.
void DoFieldSelector(pTree& t, TypeRecord*& type, SymbolRecord* start) {
  bool isObject = type->TypeDef == def_Object;
  Match(_period);
  std::string name = GetName();
  SymbolRecord* again = start ? GetSymbol(start->name) : nullptr;
  if (start && (!again || !again->TypeDef))
    LineError(CurrentLine(), isObject ? "Empty object" : "Record doesn't have fields");
  SymbolRecord* field = GetSymbolFromList(type->RecordTable, name);
  if (!field) LineError(CurrentLine(), "Field expected");
  if (field->Symbol == sym_Variable) {
    t = GenFieldNode(start, field, t);
    type = field->TypeDef;
    return;
  }
  if (field->Symbol == sym_Proc || field->Symbol == sym_Func) {
    t = GenMethodCallNode(start, field, t);
    DoCallArguments(t, field);
    // A function's designator goes on with its result; after a procedure
    // the object type stays current.
    if (field->Symbol == sym_Func) type = field->ReturnType;
    return;
  }
  LineError(CurrentLine(), "Field expected");
}

void AddSetMember(SetBits& bits, int64_t v) {
  uint8_t m = static_cast<uint8_t>(v & 0xFF);
  bits[m / 8] |= static_cast<uint8_t>(1u << (m % 8));
}

int64_t ConstValue(pTree t) {
  return t->op == op_charconst ? static_cast<uint8_t>(t->c) : t->n;
}

bool IsOrdinalLeaf(pTree t) { return t && (t->op == op_ordconst || t->op == op_charconst); }

// A constant member or range goes into the bitmap (true); anything else is
// left to the code generator.
bool AddSetElement(SetBits& bits, pTree e) {
  if (IsOrdinalLeaf(e)) {
    AddSetMember(bits, ConstValue(e));
    return true;
  }
  if (!e || e->op != op_subrange || !IsOrdinalLeaf(e->left) || !IsOrdinalLeaf(e->right)) return false;
  int64_t lo = ConstValue(e->left);
  int64_t hi = ConstValue(e->right);
  if (lo > hi) return true;
  if (hi - lo >= 255) hi = lo + 255;  // every member is set already
  for (int64_t v = lo; v <= hi; ++v) AddSetMember(bits, v);
  return true;
}

TypeRecord* ElementType(pTree e) {
  if (!e) return nullptr;
  if (!e->return_ && (e->op == op_subrange || e->op == op_float) && e->left) return e->left->return_;
  return e->return_;
}

}  // namespace

// Expression = bool [ ".." bool ] | bool [ ":=" Expression ]
pTree Expression() {
  pTree t = boolean_expression();
  OptimizeTree(t);
  if (Scan.current_token == _period2) {
    GetToken();
    pTree upper = boolean_expression();
    OptimizeTree(upper);
    bool ordinal = t->op == op_ordconst && upper->op == op_ordconst;
    bool character = t->op == op_charconst && upper->op == op_charconst;
    return GenExpNode(ordinal || character ? op_subrange : op_float, t, upper);
  }
  if (Scan.current_token == _assign) {
    GetToken();
    pTree value = Expression();
    return GenExpNode(op_assign, t, value);
  }
  return t;
}

// boolean_expression = simple { relop simple }
pTree boolean_expression() { return BinaryLevel(kRelational, simple_expression); }

// simple_expression = term { addop term }
pTree simple_expression() { return BinaryLevel(kAdding, term); }

// term = factor { mulop factor }
pTree term() { return BinaryLevel(kMultiplying, factor); }

// factor = ("+" | "-" | "@" | NOT) factor | "(" Expression ")" | set | NIL
//        | constant | identifier
pTree factor() {
  NestingGuard nesting;
  switch (Scan.current_token) {
    case _plus: GetToken(); return factor();
    case _minus: GetToken(); return GenLeftNode(op_minus, factor());
    case _at: GetToken(); return GenLeftNode(op_address, factor());
    case _not: GetToken(); return GenLeftNode(op_not, factor());
    case _lparen: {
      GetToken();
      pTree t = Expression();
      Match(_rparen);
      return t;
    }
    case _lbracket: return DoSetConstructor();
    case _nil: GetToken(); return GenNilNode();
    case _string_constant: {
      pTree t = GenStrConstNode(Scan.current_string);
      GetToken();
      return t;
    }
    case _char_constant: {
      pTree t = GenCharConstNode(Scan.current_string.empty() ? '\0' : Scan.current_string[0]);
      GetToken();
      return t;
    }
    case _integer_constant: {
      TypeRecord* type = Scan.cardinalNumber ? Opt.dwordtyp : nullptr;
      return GenOrdConstNode(GetNumber(), type);
    }
    case _real_constant: return GenRealConstNode(GetFloat());
    case _name: return IdentifierFactor();
    default: LineError(CurrentLine(), "Error in expression");
  }
}

// qualifiers = { "^" | "[" index { "," index } "]" | "." name [ args ] }
pTree DoQualifiers(pTree t, TypeRecord*& type, SymbolRecord* start) {
  for (;;) {
    switch (Scan.current_token) {
      case _ptr:
        GetToken();
        t = GenLeftNode(op_ptr, t);
        type = PointerTarget(type);
        break;
      case _lbracket:
        GetToken();
        for (;;) {
          t = DoIndex(t, type);
          if (Scan.current_token != _comma) break;
          GetToken();
        }
        Match(_rbracket);
        break;
      case _lparen:
        // A call through a procedural value.
        if (!type || type->TypeDef != def_Procedure || !type->Signature) return t;
        t = ProceduralCall(t, type);
        type = t->sym->ReturnType;
        break;
      case _period:
        // Only records and objects have selectors; any other "." is left
        // for the caller.
        if (!type || (type->TypeDef != def_Record && type->TypeDef != def_Object)) return t;
        DoFieldSelector(t, type, start);
        break;
      default: return t;
    }
  }
}

// set = "[" [ Expression { "," Expression } ] "]"
// Constant members make the bitmap; the others (variables, ranges with a
// variable end) stay as a chain of op_param nodes in `left`.
pTree DoSetConstructor() {
  Match(_lbracket);
  SetBits* bits = NewSetBits();
  TypeRecord* last = nullptr;
  pTree members = nullptr;
  if (Scan.current_token != _rbracket) {
    for (;;) {
      pTree e = Expression();
      last = ElementType(e);
      if (AddSetElement(*bits, e))
        DestroyTree(e);
      else
        members = GenParamNode(e, members);
      if (Scan.current_token != _comma) break;
      GetToken();
    }
  }
  Match(_rbracket);
  pTree t = GenExpNode(op_setconst, members, nullptr);
  t->cset = bits;
  TypeRecord* type = NewType();
  type->TypeDef = def_Set;
  type->SetOf = last;
  type->SetSize = 32;  // the bitmap always has 256 members
  t->return_ = type;
  return t;
}

namespace {

// Whether some overload of `routine` has an open array as its parameter
// number `k` (from 0): a "[" there starts an array, not a set.
bool TakesOpenArray(SymbolRecord* routine, int k) {
  for (SymbolRecord* c = routine; c; c = c->NextOverloaded) {
    SymbolRecord* f = c->Parameter ? c->Parameter->First : nullptr;
    for (int i = 0; f && i < k; ++i) f = f->next;
    if (f && IsOpenArray(f->TypeDef)) return true;
  }
  return false;
}

// array-constructor = "[" [ Expression { "," Expression } ] "]": the
// elements stay as written, as a chain of op_param nodes, newest first;
// the element type is the open array parameter's, settled by the call.
pTree ArrayConstructor() {
  pTree t = GenExpNode(op_arrayconst, nullptr, nullptr);
  t->line = CurrentLine();
  Match(_lbracket);
  if (Scan.current_token != _rbracket) {
    for (;;) {
      t->left = GenParamNode(Expression(), t->left);
      ++t->n;
      if (Scan.current_token != _comma) break;
      GetToken();
    }
  }
  Match(_rbracket);
  return t;
}

pTree Argument(SymbolRecord* routine, int k) {
  if (Scan.current_token != _lbracket || !routine || !TakesOpenArray(routine, k)) return Expression();
  pTree t = ArrayConstructor();
  if (Scan.current_token != _comma && Scan.current_token != _rparen) LineError(CurrentLine(), "Error in expression");
  return t;
}

}  // namespace

// args = arg { "," arg }, arg = Expression [ ":" Expression [ ":" Expression ] ]
pTree DoParametersOnCall(SymbolRecord* routine) {
  if (Scan.current_token == _rparen) return nullptr;
  pTree list = nullptr;
  for (int k = 0;; ++k) {
    list = GenParamNode(Argument(routine, k), list);
    for (int i = 0; i < 2 && Scan.current_token == _colon; ++i) {
      GetToken();
      list = GenParamNode(Expression(), list);
      list->colon = true;
    }
    if (Scan.current_token != _comma) return list;
    GetToken();
  }
}

// New/Dispose args = pointer [ "," call of a constructor or destructor ]
pTree DoParametersNewDispose() {
  pTree pointer = Expression();
  pTree list = GenParamNode(pointer, nullptr);
  TypeRecord* target = PointerTarget(pointer->return_);
  bool hasFields = target && (target->TypeDef == def_Record || target->TypeDef == def_Object);
  ScopeGuard scope(hasFields ? target->RecordTable : nullptr);
  if (Scan.current_token == _comma) {
    GetToken();
    list = GenParamNode(Expression(), list);
  }
  return list;
}

// identifiers = name { "," name }
std::vector<std::string> GetStringList() {
  std::vector<std::string> names{GetName()};
  while (Scan.current_token == _comma) {
    GetToken();
    names.push_back(GetName());
  }
  return names;
}

// labels = label { "," label }   (the ";" is left to the caller)
std::vector<std::string> GetLabelList() {
  std::vector<std::string> names{GetLabel()};
  while (Scan.current_token == _comma) {
    GetToken();
    names.push_back(GetLabel());
  }
  return names;
}

}  // namespace zyk
