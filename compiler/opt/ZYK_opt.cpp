// Tree optimizer: one handler per node kind, chosen from a table. Handlers
// keep a type once it is set and pass folded constants, so a second run over
// an optimized tree leaves it as it is.
#include "ZYK_opt.h"

#include <cstdint>
#include <string>
#include <vector>

#include "ZYK_err.h"
#include "ZYK_scan.h"
#include "ZYK_symb.h"

namespace zyk {

OptState Opt;

namespace {

using Handler = void (*)(pTree&);

bool IsConstLeaf(pTree t) {
  return t && (t->op == op_ordconst || t->op == op_charconst || t->op == op_stringconst ||
               t->op == op_realconst);
}

bool IsSubrange(TypeRecord* t) { return KindOf(t) == def_SubRange; }
bool IsSignedRepresentation(StandardType s) { return s == s8bit || s == s16bit || s == s32bit; }
bool IsCharOperand(pTree x) { return x->op == op_charconst || IsCharType(x->return_); }

// A value that unsigned arithmetic or comparison keeps as it is: one of an
// unsigned type, a character, or a constant that is not negative.
bool IsUnsignedValue(pTree x) {
  if (x->op == op_ordconst) return x->n >= 0;
  if (!IsSubrange(x->return_)) return false;
  StandardType s = x->return_->SubRangeTyp;
  return s == u8bit || s == u16bit || s == u32bit || s == uchar;
}

bool IsDword(pTree x) {
  return x->op != op_ordconst && IsSubrange(x->return_) && x->return_->SubRangeTyp == u32bit;
}

// The 32-bit type two integer operands are brought to: unsigned only when
// a dword meets nothing that could be negative, as Pascal users expect of
// Cardinal arithmetic; signed otherwise (Byte + Byte is no Byte).
TypeRecord* OperationType(pTree l, pTree r) {
  bool unsigned32 = (IsDword(l) || IsDword(r)) && IsUnsignedValue(l) && IsUnsignedValue(r);
  return unsigned32 ? Opt.dwordtyp : Opt.s32bit_typ;
}

// Kinds for which GetSize has an answer; the others would stop with its
// error although nothing here needs their size.
bool HasSize(TypeRecord* t) { return KindOf(t) != def_Empty; }

TypeRecord* NewSubrangeType(StandardType repr, int32_t lo, int32_t hi) {
  TypeRecord* t = NewType();
  t->TypeDef = def_SubRange;
  t->SubRangeTyp = repr;
  t->LowerLimit = lo;
  t->UpperLimit = hi;
  return t;
}

TypeRecord* NewCharType() { return NewSubrangeType(uchar, 0, 255); }

TypeRecord* NamedType(const std::string& name) {
  SymbolRecord* s = GetSymbol(name);
  return s && s->Symbol == sym_Type ? s->TypeDef : nullptr;
}

// Wraps `operand` in a conversion to `type` (made at the operand's line)
// and optimizes the new node. Without a type there is nothing to convert to.
void Convert(pTree& operand, TypeRecord* type, bool forced = false) {
  if (!operand || !type) return;
  pTree conv = GenTypeConvNode(operand, type, forced);
  conv->line = operand->line;
  operand = conv;
  OptimizeTree(operand);
}

// The node turns into a leaf of `kind`; its operands are destroyed.
void BecomeLeaf(pTree t, TreeType kind, TypeRecord* type) {
  DestroyTree(t->left);
  DestroyTree(t->right);
  t->op = kind;
  t->sym = nullptr;
  t->sym_method = nullptr;
  t->return_ = type;
  t->loc = location{};
}

void BecomeOrdConst(pTree& t, int32_t value, TypeRecord* type) {
  BecomeLeaf(t, op_ordconst, type);
  t->n = value;
  OptimizeTree(t);
}

void BecomeRealConst(pTree& t, double value) {
  BecomeLeaf(t, op_realconst, nullptr);
  t->d = value;
  OptimizeTree(t);
}

int32_t Wrap(int64_t v) { return static_cast<int32_t>(static_cast<uint32_t>(v)); }

// Brings an integer operand to the operation's 32-bit type: a constant is
// only retyped, a narrow value widened, and a dword met by a signed value
// taken as signed (the same bits, no code).
void Widen(pTree& x, TypeRecord* target) {
  if (!target) return;  // no system unit yet
  if (x->op == op_ordconst) {
    x->return_ = target;
    return;
  }
  TypeRecord* t = x->return_;
  bool narrow = GetSize(t) < 4;
  bool otherSign = target == Opt.s32bit_typ && t->SubRangeTyp == u32bit;
  // A value widened into Cardinal arithmetic is marked forced, which the
  // generator takes as "this value is unsigned" (it divides without sign).
  if (narrow || otherSign) Convert(x, target, target == Opt.dwordtyp);
}

// ------------------------------------------------------------ constant leaves

void DoOrdConst(pTree& t) {
  t->loc.l = ordconst;
  t->loc.value = t->n;
  if (!t->return_) t->return_ = Opt.s32bit_typ;
}

void DoCharConst(pTree& t) {
  t->loc.l = ordconst;
  t->loc.value = static_cast<uint8_t>(t->c);
  if (!t->return_) t->return_ = NewCharType();
}

void DoStringConst(pTree& t) {
  t->loc.l = memref;
  if (!t->return_) t->return_ = Opt.stringtyp;
}

void DoRealConst(pTree& t) {
  t->loc.l = fpu;
  if (!t->return_) t->return_ = Opt.realtyp;
}

void DoSetConst(pTree& t) { t->loc.l = memref; }

// The elements of an open array constructor; the call that passes it
// gives them the parameter's element type.
void DoArrayConst(pTree& t) {
  for (pTree e = t->left; e; e = e->right) OptimizeTree(e->left);
  t->loc.l = memref;
}

// ------------------------------------------------------------ access handlers

bool IsPortName(const std::string& name) {
  return name == "_PORT" || name == "_PORTW" || name == "_PORTL";
}

void DoVar(pTree& t) {
  SymbolRecord* s = t->sym;
  if (!s) return;
  if (s->AbsReference)
    t->loc.l = directmem;
  else if (IsPortName(s->name))
    t->loc.l = port;
  else
    t->loc.l = memref;
  if (!t->return_) t->return_ = s->TypeDef;
}

void DoAddress(pTree& t) {
  pTree operand = t->left;
  if (operand && operand->op == op_call) {
    // @Proc: the address of the routine itself (of the method, for @o.M).
    DestroyTree(operand->left);
    DestroyTree(operand->right);
    if (operand->sym_method) operand->sym = operand->sym_method;
    operand->sym_method = nullptr;
    operand->op = op_var;
    operand->return_ = nullptr;
    operand->loc = location{};
  }
  OptimizeTree(t->left);
  if (!t->return_) t->return_ = NamedType("_POINTER");
  if (!t->left || t->left->loc.l != memref)
    LineError(t->line, "Error while loading address of variable");
}

TypeRecord* PointerTarget(TypeRecord* type) {
  if (KindOf(type) != def_Pointer || !type->PointerTo) return nullptr;
  return type->PointerTo->TypeDef;
}

void DoPtr(pTree& t) {
  OptimizeTree(t->left);
  t->loc.l = memref;
  if (!t->left) return;
  t->left->loc.l = memref;
  t->return_ = PointerTarget(t->left->return_);
}

void DoField(pTree& t) {
  OptimizeTree(t->left);
  if (t->left) t->loc = t->left->loc;
  if (t->loc.l != memref && t->loc.l != directmem) LineError(t->line, "invalid record");
  if (t->sym_field) t->return_ = t->sym_field->TypeDef;
}

void DoIndex(pTree& t) {
  OptimizeTree(t->left);
  if (!t->left) return;
  t->loc = t->left->loc;
  OptimizeTree(t->right);
  TypeRecord* base = t->left->return_;
  // An index that is a 32-bit integer already (a constant, or one converted
  // by an earlier run) is not wrapped again. A character index is the
  // compiler's own conversion, so it is forced.
  pTree index = t->right;
  bool wide = index && IsIntegerType(index->return_) && GetSize(index->return_) == 4;
  if (!IsString(base) && index && !wide) Convert(t->right, Opt.s32bit_typ, IsCharOperand(index));
  t->return_ = KindOf(base) == def_Pointer ? PointerTarget(base) : base ? base->Definition : nullptr;
}

void DoTypeConv(pTree& t) {
  // The operand was optimized when the cast was parsed or made.
  if (t->left) t->loc = t->left->loc;
  t->return_ = t->convtype;
  TypeRecord* c = t->convtype;
  // A cast of a constant cast to an integer type (Byte(LongInt(123456)))
  // casts the constant, which already has the inner type's value.
  pTree inner = t->left;
  if (t->forced && inner && inner->op == op_type && inner->forced && IsIntegerType(inner->convtype) && inner->left &&
      inner->left->op == op_ordconst) {
    t->left = inner->left;
    inner->left = nullptr;
    DestroyTree(inner);
  }
  // A constant cast to a narrower integer takes that type's value.
  if (t->forced && t->left && t->left->op == op_ordconst && c && c->TypeDef == def_SubRange) {
    int32_t& n = t->left->n;
    n = CastValue(c, n);
    t->left->loc.value = t->loc.value = n;
  }
}

// ------------------------------------------------------------ folding

bool FoldComparison(pTree& t, bool result) {
  BecomeOrdConst(t, result ? 1 : 0, Opt.booleantyp);
  return true;
}

// One of the six comparisons of two constants.
template <class T>
bool FoldRelation(pTree& t, T a, T b) {
  switch (t->op) {
    case op_less: return FoldComparison(t, a < b);
    case op_less_eq: return FoldComparison(t, a <= b);
    case op_greater: return FoldComparison(t, a > b);
    case op_greater_eq: return FoldComparison(t, a >= b);
    case op_equal: return FoldComparison(t, a == b);
    default: return FoldComparison(t, a != b);
  }
}

bool IsCardinalConst(pTree x) { return x->return_ && x->return_ == Opt.dwordtyp; }
bool IsUnsignedConst(pTree x) { return IsCardinalConst(x) || x->n >= 0; }

// A Cardinal constant (2147483648 and up, High(Cardinal)) met by another
// that is not negative: the operation is unsigned, and a result above
// MaxLongInt stays a Cardinal.
bool FoldCardinals(pTree& t) {
  uint64_t a = static_cast<uint32_t>(t->left->n);
  uint64_t b = static_cast<uint32_t>(t->right->n);
  if (IsBoolean(t->op)) return FoldRelation(t, a, b);
  int64_t v;
  switch (t->op) {
    case op_add: v = static_cast<int64_t>(a + b); break;
    case op_sub: v = static_cast<int64_t>(a) - static_cast<int64_t>(b); break;
    case op_mul: v = static_cast<int64_t>(a * b); break;
    case op_div:
      if (b == 0) return false;
      v = static_cast<int64_t>(a / b);
      break;
    case op_mod:
      if (b == 0) return false;
      v = static_cast<int64_t>(a % b);
      break;
    case op_slash:
      if (b == 0) return false;
      BecomeRealConst(t, static_cast<double>(a) / static_cast<double>(b));
      return true;
    default: return false;
  }
  bool cardinal = v > INT32_MAX && v <= int64_t{UINT32_MAX};
  BecomeOrdConst(t, Wrap(v), cardinal ? Opt.dwordtyp : nullptr);
  return true;
}

bool FoldOrdinals(pTree& t) {
  if ((IsCardinalConst(t->left) || IsCardinalConst(t->right)) && IsUnsignedConst(t->left) &&
      IsUnsignedConst(t->right) && FoldCardinals(t))
    return true;
  int32_t a = t->left->n;
  int32_t b = t->right->n;
  uint32_t ua = static_cast<uint32_t>(a);
  uint32_t ub = static_cast<uint32_t>(b);
  if (IsBoolean(t->op)) return FoldRelation(t, a, b);
  int32_t v;
  switch (t->op) {
    case op_add: v = Wrap(int64_t{ua} + ub); break;
    case op_sub: v = Wrap(int64_t{ua} - ub); break;
    case op_mul: v = static_cast<int32_t>(ua * ub); break;
    case op_div:
      if (b == 0) return false;  // left for the compiled program
      v = b == -1 ? Wrap(-int64_t{a}) : a / b;
      break;
    case op_mod:
      if (b == 0) return false;
      v = b == -1 ? 0 : a % b;
      break;
    case op_and: v = static_cast<int32_t>(ua & ub); break;
    case op_or: v = static_cast<int32_t>(ua | ub); break;
    case op_xor: v = static_cast<int32_t>(ua ^ ub); break;
    case op_shl: v = static_cast<int32_t>(ua << (ub & 31)); break;
    case op_shr: v = static_cast<int32_t>(ua >> (ub & 31)); break;
    case op_slash:
      if (b == 0) return false;
      BecomeRealConst(t, static_cast<double>(a) / b);
      return true;
    default: return false;
  }
  // AND, OR, XOR of two truth values give a truth value (NOT of it then
  // flips bit 0 instead of every bit).
  bool logical = t->op == op_and || t->op == op_or || t->op == op_xor;
  bool truths = KindOf(t->left->return_) == def_Boolean && KindOf(t->right->return_) == def_Boolean;
  BecomeOrdConst(t, v, logical && truths ? Opt.booleantyp : nullptr);
  return true;
}

double NumberOf(pTree t) { return t->op == op_realconst ? t->d : static_cast<double>(t->n); }

bool IsTextConst(pTree t) { return t->op == op_charconst || t->op == op_stringconst; }

// A comparison of two character or string constants, byte by byte as the
// program would compare them ('z' >= 'B' is the constant true).
bool FoldTextComparison(pTree& t) {
  if (!IsBoolean(t->op)) return false;
  const auto text = [](pTree x) { return x->op == op_charconst ? std::string(1, x->c) : x->s; };
  const int c = text(t->left).compare(text(t->right));
  switch (t->op) {
    case op_less: return FoldComparison(t, c < 0);
    case op_less_eq: return FoldComparison(t, c <= 0);
    case op_greater: return FoldComparison(t, c > 0);
    case op_greater_eq: return FoldComparison(t, c >= 0);
    case op_equal: return FoldComparison(t, c == 0);
    default: return FoldComparison(t, c != 0);
  }
}

bool FoldReals(pTree& t) {
  double x = NumberOf(t->left);
  double y = NumberOf(t->right);
  switch (t->op) {
    case op_add: BecomeRealConst(t, x + y); return true;
    case op_sub: BecomeRealConst(t, x - y); return true;
    case op_mul: BecomeRealConst(t, x * y); return true;
    case op_slash:
      if (y == 0.0) return false;
      BecomeRealConst(t, x / y);
      return true;
    case op_less: return FoldComparison(t, x < y);
    case op_less_eq: return FoldComparison(t, x <= y);
    case op_greater: return FoldComparison(t, x > y);
    case op_greater_eq: return FoldComparison(t, x >= y);
    case op_equal: return FoldComparison(t, x == y);
    case op_not_eq: return FoldComparison(t, x != y);
    default: return false;
  }
}

bool IsNumberConst(pTree t) { return t && (t->op == op_ordconst || t->op == op_realconst); }

// ------------------------------------------------------------ sets

bool IsSetOperand(pTree x) { return x && KindOf(x->return_) == def_Set; }
bool IsConstantSet(pTree x) { return x->op == op_setconst && !x->left && x->cset; }

// +, -, * and the comparisons of two sets take no conversions; +, - and *
// of two constant constructors are folded. True when t is such a node.
bool DoSetOperation(pTree& t) {
  if (!IsSetOperand(t->left) && !IsSetOperand(t->right)) return false;
  if (!IsSetOperand(t->left) || !IsSetOperand(t->right)) LineError(t->line, "Type mismatch");
  if (IsBoolean(t->op)) {
    if (t->op == op_less || t->op == op_greater) LineError(t->line, "Type mismatch");
    t->return_ = Opt.booleantyp;
    return true;
  }
  if (t->op != op_add && t->op != op_sub && t->op != op_mul) LineError(t->line, "Type mismatch");
  // A constructor takes the type of the set it is combined with.
  TypeRecord* type = t->left->op == op_setconst ? t->right->return_ : t->left->return_;
  if (!IsConstantSet(t->left) || !IsConstantSet(t->right)) {
    if (!t->return_) t->return_ = type;
    return true;
  }
  SetBits* bits = NewSetBits();
  const SetBits& a = *t->left->cset;
  const SetBits& b = *t->right->cset;
  for (size_t i = 0; i < bits->size(); ++i) {
    uint8_t v = t->op == op_add ? a[i] | b[i] : t->op == op_mul ? a[i] & b[i] : a[i] & ~b[i];
    (*bits)[i] = v;
  }
  BecomeLeaf(t, op_setconst, type);
  t->cset = bits;
  OptimizeTree(t);
  return true;
}

// x IN s: a truth value; a constant in a constant set is folded.
void DoIn(pTree& t) {
  OptimizeTree(t->left);
  OptimizeTree(t->right);
  if (!t->left || !t->right) return;
  if (!IsSetOperand(t->right)) LineError(t->line, "Set expected");
  t->return_ = Opt.booleantyp;
  pTree x = t->left;
  if (!IsConstantSet(t->right) || (x->op != op_ordconst && x->op != op_charconst)) return;
  int32_t v = x->op == op_charconst ? static_cast<uint8_t>(x->c) : x->n;
  bool member = v >= 0 && v <= 255 && ((*t->right->cset)[v / 8] >> (v % 8) & 1);
  BecomeOrdConst(t, member ? 1 : 0, Opt.booleantyp);
}

// ------------------------------------------------------------ value classes

// What a value is, as far as assignment compatibility goes.
// Records and objects are one class, as are sets, files and arrays: which
// of them go together is left to the code generator. Enumerations are not
// classed: their members are integer constants.
enum class ValueClass { unknown, integer, character, boolean, real, string, pointer, record, set, file, array };

ValueClass ClassOfType(TypeRecord* t) {
  switch (KindOf(t)) {
    case def_SubRange: return t->SubRangeTyp == uchar ? ValueClass::character
                              : t->SubRangeTyp <= u32bit ? ValueClass::integer : ValueClass::real;
    case def_Boolean: return ValueClass::boolean;
    case def_Real: return ValueClass::real;
    case def_String: return ValueClass::string;
    case def_Pointer: return ValueClass::pointer;
    case def_Record:
    case def_Object: return ValueClass::record;
    case def_Set: return ValueClass::set;
    case def_File: return ValueClass::file;
    case def_Array: return ValueClass::array;
    default: return ValueClass::unknown;
  }
}

bool IsNilConst(pTree v) { return v->op == op_ordconst && v->n == 0; }

ValueClass ClassOfValue(pTree v) {
  switch (v->op) {
    case op_charconst: return ValueClass::character;
    case op_stringconst: return v->s.size() == 1 ? ValueClass::unknown : ValueClass::string;
    case op_nil: return ValueClass::pointer;
    default: return ClassOfType(v->return_);
  }
}

bool IsNumber(ValueClass c) { return c == ValueClass::integer || c == ValueClass::real; }
// An array of characters goes with strings wherever a string does.
bool IsText(ValueClass c) { return c == ValueClass::character || c == ValueClass::string || c == ValueClass::array; }

// The operand classes an operator takes: numbers (+ - * / and the
// comparisons, with a pointer also + and - an integer), integers alone
// (DIV MOD SHL SHR), integers or Booleans alike (AND OR XOR), strings and
// characters (+ and the comparisons), two of a kind, and nil (a folded 0)
// beside a pointer. Anything else (x + 'a' with an integer x, rec = 1) is
// a line error. Sets are judged before; enumerations and procedural values
// are left alone.
void CheckOperands(pTree t) {
  if (Scan.asmmode || !t->left || !t->right) return;
  const ValueClass l = ClassOfValue(t->left);
  const ValueClass r = ClassOfValue(t->right);
  if (l == ValueClass::unknown || r == ValueClass::unknown) return;
  const bool numbers = IsNumber(l) && IsNumber(r);
  const bool nil = (l == ValueClass::pointer && IsNilConst(t->right)) || (r == ValueClass::pointer && IsNilConst(t->left));
  const bool pointerStep = (l == ValueClass::pointer && (r == ValueClass::integer || r == ValueClass::pointer)) ||
                           (r == ValueClass::pointer && l == ValueClass::integer);
  bool ok = true;
  switch (t->op) {
    case op_add: ok = numbers || (IsText(l) && IsText(r)) || pointerStep; break;
    case op_sub: ok = numbers || pointerStep; break;
    case op_mul:
    case op_slash: ok = numbers; break;
    case op_div:
    case op_mod:
    case op_shl:
    case op_shr: ok = l == ValueClass::integer && r == ValueClass::integer; break;
    case op_and:
    case op_or:
    case op_xor: ok = l == r && (l == ValueClass::integer || l == ValueClass::boolean); break;
    default: ok = l == r || numbers || (IsText(l) && IsText(r)) || nil; break;  // comparisons
  }
  if (!ok) LineError(t->line, "Type mismatch");
}

// ------------------------------------------------------------ binary operators

// Optimizes both operands; true when the node was folded (or is incomplete).
bool OptimizeOperands(pTree& t) {
  OptimizeTree(t->left);
  OptimizeTree(t->right);
  if (!t->left || !t->right) return true;
  return CalculateConstants(t);
}

// Arithmetic on two operands of one narrow integer type is done in 32 bits
// like any other (Byte 200 + Byte 100 is 300); MaybeTypeConversion leaves
// such a pair alone, which suits comparisons.
void ArithmeticConversion(pTree t) {
  TypeRecord* type = t->left->return_;
  if (type && type == t->right->return_ && IsIntegerType(type) && GetSize(type) < 4) {
    Widen(t->left, Opt.s32bit_typ);
    Widen(t->right, Opt.s32bit_typ);
  }
  MaybeTypeConversion(t->left, t->right);
}

void SwapConstantLeft(pTree t) {
  if (t->left->op == op_ordconst) std::swap(t->left, t->right);
}

// A truth constant on the left of a Boolean and / or: `true or x` and
// `false and x` are decided without x (which is then never evaluated);
// `true and x` and `false or x` are x. A constant that went right would
// have x evaluated first.
bool FoldTruthConstantLeft(pTree& t) {
  if ((t->op != op_and && t->op != op_or) || t->left->op != op_ordconst) return false;
  TypeRecord* r = t->right->return_;
  if (!r || r->TypeDef != def_Boolean) return false;
  const bool truth = (t->left->n & 1) != 0;
  if (truth == (t->op == op_or)) {
    BecomeOrdConst(t, truth ? 1 : 0, r);
    return true;
  }
  pTree keep = t->right;
  t->right = nullptr;
  DestroyTree(t);
  t = keep;
  return true;
}

bool IsStringOperand(pTree x) {
  return x->op == op_stringconst || x->op == op_charconst || IsString(x->return_) || IsCharType(x->return_);
}

// An array of characters joined with or compared to a string, a character
// or another such array is taken as the string of its characters.
void CharArraysAsStrings(pTree t) {
  const bool left = IsCharArray(t->left->return_), right = IsCharArray(t->right->return_);
  if (left && (right || IsStringOperand(t->right))) Convert(t->left, Opt.stringtyp);
  if (right && (left || IsStringOperand(t->left))) Convert(t->right, Opt.stringtyp);
}

// 'AB' + 'C', 'A' + 'BC', 'AB' + 'CD' become one string constant.
bool JoinStrings(pTree& t) {
  pTree lhs = t->left;
  pTree rhs = t->right;
  bool ls = lhs->op == op_stringconst, rs = rhs->op == op_stringconst;
  bool lc = lhs->op == op_charconst, rc = rhs->op == op_charconst;
  if (!((ls && (rs || rc)) || (lc && rs))) return false;
  std::string text = (lc ? std::string(1, lhs->c) : lhs->s) + (rc ? std::string(1, rhs->c) : rhs->s);
  BecomeLeaf(t, op_stringconst, nullptr);
  t->s = text.substr(0, 255);
  OptimizeTree(t);
  return true;
}

// i + i with an ordinal variable i is i * 2.
void DoubleToMul(pTree t) {
  pTree lhs = t->left;
  pTree rhs = t->right;
  if (lhs->op != op_var || rhs->op != op_var || lhs->sym != rhs->sym || !lhs->sym) return;
  // Not for characters: c + c is a string of two.
  if (lhs->sym->Symbol != sym_Variable || !IsIntegerType(lhs->return_)) return;
  t->op = op_mul;
  DestroyTree(t->right);
  t->right = GenOrdConstNode(2, nullptr);
  t->right->line = t->line;
  OptimizeTree(t->right);
}

void DoAdd(pTree& t) {
  if (OptimizeOperands(t)) return;
  if (DoSetOperation(t)) return;
  if (JoinStrings(t)) return;
  CharArraysAsStrings(t);
  SwapConstantLeft(t);
  DoubleToMul(t);
  TypeRecord* lt = t->left->return_;
  TypeRecord* rt = t->right->return_;
  if (IsCharType(lt) && IsString(rt)) {
    t->return_ = rt;
    return;
  }
  if (IsString(lt) && IsCharType(rt)) {
    t->return_ = lt;
    return;
  }
  // Two characters make a string of two.
  if (IsCharOperand(t->left) && IsCharOperand(t->right)) {
    if (!t->return_) t->return_ = Opt.stringtyp;
    return;
  }
  // A string joins only strings and characters; anything else (a number,
  // an ordinal constant written as 'A') would be taken for an address.
  if (lt && rt && IsString(lt) != IsString(rt)) LineError(t->line, "Invalid type conversion");
  CheckOperands(t);
  ArithmeticConversion(t);
  if (t->return_ || Scan.asmmode) return;
  t->return_ = IsNumberConst(t->left) ? t->right->return_ : t->left->return_;
}

// -, DIV, MOD, SHL, SHR
void DoSubLike(pTree& t) {
  if (OptimizeOperands(t)) return;
  if (DoSetOperation(t)) return;
  CheckOperands(t);
  // x div 1 is x, of x's own type (not (w div 1) of a Word is a Word).
  if (t->op == op_div && t->right->op == op_ordconst && t->right->n == 1 && IsIntegerType(t->left->return_)) {
    pTree keep = t->left;
    t->left = nullptr;
    DestroyTree(t);
    t = keep;
    return;
  }
  if (t->return_) return;
  ArithmeticConversion(t);
  t->return_ = t->left->return_;
}

// *, AND, XOR
void DoMulLike(pTree& t) {
  if (OptimizeOperands(t) || FoldTruthConstantLeft(t)) return;
  if (DoSetOperation(t)) return;
  CheckOperands(t);
  SwapConstantLeft(t);
  if (t->return_) return;
  ArithmeticConversion(t);
  t->return_ = t->left->return_;
}

void DoOr(pTree& t) {
  if (OptimizeOperands(t) || FoldTruthConstantLeft(t)) return;
  CheckOperands(t);
  SwapConstantLeft(t);
  ArithmeticConversion(t);
  if (!t->return_) t->return_ = t->left->return_;
}

void DoSlash(pTree& t) {
  if (OptimizeOperands(t)) return;
  CheckOperands(t);
  if (t->return_) return;
  MaybeTypeConversion(t->left, t->right);
  t->return_ = Opt.realtyp;
  if (KindOf(t->left->return_) != def_Real) Convert(t->left, Opt.realtyp);
  if (KindOf(t->right->return_) != def_Real) Convert(t->right, Opt.realtyp);
}

// The type that decides a comparison's signedness: the left operand's, or
// the right one's when the left is a bare integer constant (0 < i).
TypeRecord* ComparedType(pTree t) {
  if (t->left->op == op_ordconst && t->left->return_ == Opt.s32bit_typ && t->right->return_)
    return t->right->return_;
  return t->left->return_;
}

// Two integers or characters are compared unsigned only when neither can
// be negative (200 < -1 is false for a Byte); otherwise the compared type
// decides.
void DecideSignedness(pTree t) {
  if (IsSubrange(t->left->return_) && IsSubrange(t->right->return_)) {
    t->signed_ = !(IsUnsignedValue(t->left) && IsUnsignedValue(t->right));
    return;
  }
  TypeRecord* ct = ComparedType(t);
  if (IsSubrange(ct)) t->signed_ = IsSignedRepresentation(ct->SubRangeTyp);
}

void DoComparison(pTree& t) {
  if (OptimizeOperands(t)) return;
  if (DoSetOperation(t)) return;
  CheckOperands(t);
  // Decided once, from the operands as written: the conversions inserted
  // below give them the 32-bit types.
  if (t->return_) return;
  CharArraysAsStrings(t);
  DecideSignedness(t);
  MaybeTypeConversion(t->left, t->right);
  t->return_ = Opt.booleantyp;
}

// ------------------------------------------------------------ unary operators

// A narrow or unsigned integer is negated as a signed 32-bit value: -b of
// a Byte 200 is -200, not 56.
bool NegatesAsInt32(TypeRecord* type) {
  return IsIntegerType(type) && (GetSize(type) < 4 || type->SubRangeTyp == u32bit);
}

void DoMinus(pTree& t) {
  OptimizeTree(t->left);
  pTree operand = t->left;
  if (!operand) return;
  if (!t->return_ && NegatesAsInt32(operand->return_)) {
    if (operand->op != op_ordconst) Convert(t->left, Opt.s32bit_typ);
    t->return_ = Opt.s32bit_typ;
  }
  operand = t->left;
  if (!t->return_) t->return_ = operand->return_;
  if (operand->op == op_ordconst) {
    BecomeOrdConst(t, Wrap(-int64_t{operand->n}), t->return_);
  } else if (operand->op == op_realconst) {
    double d = operand->d;
    TypeRecord* type = t->return_;
    BecomeLeaf(t, op_realconst, type);
    t->d = -d;  // not 0 - d: -0.0 keeps its sign
    OptimizeTree(t);
  }
}

TreeType InverseComparison(TreeType kind) {
  switch (kind) {
    case op_less: return op_greater_eq;
    case op_greater_eq: return op_less;
    case op_less_eq: return op_greater;
    case op_greater: return op_less_eq;
    case op_equal: return op_not_eq;
    default: return op_equal;  // op_not_eq
  }
}

bool IsOrdCall(pTree t) { return t && t->op == op_call && t->sym && t->sym->internal == in_ord; }

// Ord of a character or truth value, as Ord made it: a conversion of that
// one-byte value to a 32-bit integer.
bool IsOrdOfByteValue(pTree t) {
  if (!t || t->op != op_type || !t->forced || t->convtype != Opt.s32bit_typ || !t->left) return false;
  TypeRecord* a = t->left->return_;
  return KindOf(a) == def_Boolean || (KindOf(a) == def_SubRange && a->SubRangeTyp == uchar);
}

// The same of a variable; Ord of a constant is folded as an integer.
bool IsOrdOfByte(pTree t) { return IsOrdOfByteValue(t) && t->left->loc.l != ordconst; }

// Length of a string variable or expression (of a character it is 1).
bool IsStringLength(pTree t) {
  if (!t || t->op != op_call || !t->sym || t->sym->internal != in_length || !t->left || !t->left->left) return false;
  return KindOf(t->left->left->return_) == def_String;
}

// A new unsigned byte (u8bit) or word (u16bit) type.
TypeRecord* UnsignedType(StandardType rep) {
  TypeRecord* t = NewType();
  t->TypeDef = def_SubRange;
  t->SubRangeTyp = rep;
  t->LowerLimit = 0;
  t->UpperLimit = rep == u8bit ? 255 : 65535;
  return t;
}

// The unsigned byte or word type that and / or / xor of unsigned bytes and
// words keep (the wider of the two), looking through the widening made for
// the operation; null for anything else.
TypeRecord* UnsignedLogicType(pTree t) {
  while (t && t->op == op_type && !t->forced && t->left) t = t->left;
  if (!t) return nullptr;
  // A constant of 128..255 counts as a Byte, one of 32768..65535 as a Word
  // (not (255 and b) is a Byte); a smaller one is signed.
  if (t->op == op_ordconst) {
    if (t->n >= 128 && t->n <= 255) return UnsignedType(u8bit);
    if (t->n >= 32768 && t->n <= 65535) return UnsignedType(u16bit);
    return nullptr;
  }
  // Ord of a character or truth value, and the length of a string, are
  // Bytes here (not (Ord(c) and 255), not Length(s)).
  if (IsOrdOfByteValue(t) || IsStringLength(t)) return UnsignedType(u8bit);
  if (t->op == op_and || t->op == op_or || t->op == op_xor) {
    TypeRecord* a = UnsignedLogicType(t->left);
    TypeRecord* b = UnsignedLogicType(t->right);
    if (!a || !b) return nullptr;
    return a->SubRangeTyp == u16bit ? a : b;
  }
  TypeRecord* r = t->return_;
  const bool narrow = r && r->TypeDef == def_SubRange && (r->SubRangeTyp == u8bit || r->SubRangeTyp == u16bit);
  return narrow ? r : nullptr;
}

void DoNot(pTree& t) {
  const bool ordCall = IsOrdCall(t->left);
  OptimizeTree(t->left);
  pTree operand = t->left;
  if (!operand) return;
  // not Ord(c) stays within the byte, as Ord of a byte-sized value is
  // unsigned of that size.
  if (ordCall && IsOrdOfByte(operand)) operand->convtype = operand->return_ = UnsignedType(u8bit);
  // not (a <= b) of sets is no a > b.
  if (IsBoolean(operand->op) && !IsSetOperand(operand->left)) {
    t->op = InverseComparison(operand->op);
    t->left = operand->left;
    t->right = operand->right;
    t->return_ = operand->return_;
    t->signed_ = operand->signed_;
    FreeNode(operand);
    return;
  }
  if (!t->return_) t->return_ = operand->return_;
  // not (b xor w) of a Byte and a Word is a Word, not Length(s) a Byte.
  if (operand->op == op_and || operand->op == op_or || operand->op == op_xor || IsStringLength(operand))
    if (TypeRecord* u = UnsignedLogicType(operand)) t->return_ = u;
  if (operand->op == op_ordconst) {
    bool boolean = KindOf(operand->return_) == def_Boolean;
    BecomeOrdConst(t, boolean ? (operand->n ^ 1) : ~operand->n, t->return_);
  }
}

// ------------------------------------------------------------ assignment and calls

// The function's own name as a target: its result slot. The name found
// may be another overload or the method's heading; the result is that of
// the function being read.
void MakeResult(pTree target) {
  SymbolRecord* f = target->sym;
  if (SymbolRecord* own = f ? FunctionBeingRead(f) : nullptr) target->sym = f = own;
  DestroyTree(target->left);
  DestroyTree(target->right);
  target->op = op_result;
  target->return_ = f ? f->ReturnType : nullptr;
  target->loc = location{};
  target->loc.l = memref;
}

bool SameRepresentation(TypeRecord* a, TypeRecord* b) {
  if (a == b) return true;
  if (a->TypeDef != b->TypeDef || a->SubRangeTyp != b->SubRangeTyp) return false;
  return !HasSize(a) || GetSize(a) == GetSize(b);
}

// A routine named where a procedural value is wanted stands for its
// address, as if written @Routine.
void RoutineAsValue(pTree& value) {
  if (!value || value->op != op_call || value->left || value->sym_method || value->indirect) return;
  if (!value->sym || (value->sym->Symbol != sym_Proc && value->sym->Symbol != sym_Func)) return;
  pTree address = GenLeftNode(op_address, value);
  address->line = value->line;
  value = address;
  OptimizeTree(value);
}

// A value that can never be stored in a target of this class (x := 'abc',
// s := 5, p := x): a line error, before any conversion is made up.
void CheckAssignable(TypeRecord* target, pTree value, int32_t line) {
  if (!value) return;
  const ValueClass to = ClassOfType(target);
  const ValueClass from = ClassOfValue(value);
  if (to == ValueClass::unknown || from == ValueClass::unknown || to == from) return;
  bool ok = false;
  switch (to) {
    case ValueClass::real: ok = from == ValueClass::integer; break;
    case ValueClass::string:
    case ValueClass::array: ok = IsText(from); break;
    case ValueClass::pointer: ok = IsNilConst(value); break;  // nil, folded
    default: break;
  }
  if (!ok) LineError(line, "Type mismatch");
}

// A character constant where only a string will do (the text of Val, the
// value for an array of characters) becomes a string of one character.
void CharConstantAsString(pTree& x) {
  if (!x || x->op != op_charconst) return;
  std::string s(1, x->c);
  BecomeLeaf(x, op_stringconst, nullptr);
  x->s = s;
  OptimizeTree(x);
}

bool IsScalar(ValueClass c) { return c != ValueClass::unknown && c < ValueClass::record; }

// An argument for a var parameter of a scalar class is a variable of that
// class and, but for strings, of its size: the routine stores the
// parameter's size at the address (a string may be shorter: the system
// unit's Delete takes any; a structured variable is taken by address
// whatever its type, as the system unit's text files are); a value or
// const argument must be assignable to its parameter.
void CheckArguments(pTree t, SymbolRecord* routine) {
  SymbolRecord* formal = routine->Parameter ? routine->Parameter->First : nullptr;
  for (pTree p : InSourceOrder(t->left)) {
    if (!formal) return;
    if (p->colon) continue;  // a width: the code generator counts it
    pTree arg = p->left;
    const int32_t line = arg && arg->line > 0 ? arg->line : t->line;
    if (arg && formal->VarType != var_ParmVar) CheckAssignable(formal->TypeDef, arg, line);
    if (arg && formal->VarType == var_ParmVar) {
      const ValueClass to = ClassOfType(formal->TypeDef);
      const ValueClass from = ClassOfType(arg->return_);
      if (IsScalar(to) && IsScalar(from) && to != from) LineError(line, "Type mismatch");
      if (IsScalar(to) && to != ValueClass::string && SizeOf(formal->TypeDef) != SizeOf(arg->return_))
        LineError(line, "Type mismatch");
    }
    formal = formal->next;
  }
}

void DoAssign(pTree& t) {
  OptimizeTree(t->left);
  pTree target = t->left;
  if (!target) return;
  if (IsConstLeaf(target)) Expected("Variable");
  if (IsOpenArray(target->return_))
    LineError(target->line > 0 ? target->line : t->line, "Assignments to open arrays are not possible");
  OptimizeTree(t->right);
  // (A function's own name takes the type of its first overload here, so
  // results are not checked.)
  const bool result = target->op == op_call;
  if (result) MakeResult(target);
  if (KindOf(target->return_) == def_Procedure) {
    RoutineAsValue(t->right);
    return;
  }
  // An array of characters takes the characters of a string (the code
  // generator cuts or pads them).
  if (IsCharArray(target->return_) && !IsOpenArray(target->return_)) {
    CharConstantAsString(t->right);
    if (t->right && IsString(t->right->return_)) return;
  }
  pTree value = t->right;
  if (target->return_ && !result) CheckAssignable(target->return_, value, target->line > 0 ? target->line : t->line);
  if (!value || value->op == op_charconst || value->op == op_stringconst) return;
  if (!target->return_ || !value->return_) return;
  // A set value is brought to the variable's size by the code generator.
  if (KindOf(target->return_) == def_Set) return;
  if (!SameRepresentation(target->return_, value->return_)) Convert(t->right, target->return_);
}

// A routine given for a procedural parameter is passed as its address.
void ProceduralArguments(pTree t, SymbolRecord* routine) {
  SymbolRecord* formal = routine->Parameter ? routine->Parameter->First : nullptr;
  for (pTree p : InSourceOrder(t->left)) {
    if (!formal) return;
    if (KindOf(formal->TypeDef) == def_Procedure) RoutineAsValue(p->left);
    formal = formal->next;
  }
}

// Arguments still untyped take their formal parameters' types.
void TypeUntypedArguments(pTree t, SymbolRecord* routine) {
  SymbolRecord* formal = routine->Parameter ? routine->Parameter->First : nullptr;
  for (pTree p : InSourceOrder(t->left)) {
    if (p->left && !p->left->return_ && formal) p->left->return_ = formal->TypeDef;
    if (formal) formal = formal->next;
  }
}

void OptimizeArguments(pTree t, SymbolRecord* routine) {
  for (pTree p : InSourceOrder(t->left)) OptimizeTree(p->left);
  TypeUntypedArguments(t, routine);
}

location ResultLocation(TypeRecord* type) {
  location l;
  switch (KindOf(type)) {
    case def_Boolean:
    case def_SubRange:
    case def_Pointer:
      l.l = register_;
      l.reg = eax;
      break;
    case def_Real: l.l = fpu; break;
    default: l.l = memref; break;
  }
  return l;
}

// The argument of a one-argument built-in: the first op_param's expression.
pTree* FirstArgument(pTree t) { return t->left ? &t->left->left : nullptr; }

// The call is replaced by a forced conversion of its argument.
void ReplaceByConversion(pTree& t, pTree* slot, TypeRecord* type) {
  pTree arg = *slot;
  *slot = nullptr;
  int32_t line = t->line;
  DestroyTree(t);
  t = GenTypeConvNode(arg, type, true);
  t->line = line;
  OptimizeTree(t);
}

void DoSizeOf(pTree& t, pTree* arg) {
  if (!arg || !*arg || !(*arg)->return_) LineError(t->line, "GetSize: error determining type");
  int32_t size = GetSize((*arg)->return_);
  BecomeOrdConst(t, size, nullptr);
}

void DoSuccPred(pTree& t, pTree* arg, int32_t step) {
  t->return_ = (*arg)->return_;
  if ((*arg)->op == op_ordconst) BecomeOrdConst(t, Wrap(int64_t{(*arg)->n} + step), t->return_);
}

// Ord of an integer keeps that integer's type (`not Ord(w)` of a Word is a
// Word), of anything else it is a 32-bit integer; either way a cast the
// program could have written, so `w xor Ord(b)` is an integer operation.
void DoOrd(pTree& t, pTree* arg) {
  TypeRecord* a = (*arg)->return_;
  if ((*arg)->op == op_ordconst)
    BecomeOrdConst(t, (*arg)->n, nullptr);
  else if (a && a->TypeDef == def_SubRange && a->SubRangeTyp <= u32bit)
    ReplaceByConversion(t, arg, a);
  else
    ReplaceByConversion(t, arg, Opt.s32bit_typ);
}

void DoChr(pTree& t, pTree* arg) {
  if ((*arg)->op != op_ordconst) {
    ReplaceByConversion(t, arg, NewCharType());
    return;
  }
  char c = static_cast<char>((*arg)->n & 0xFF);
  BecomeLeaf(t, op_charconst, nullptr);
  t->c = c;
  OptimizeTree(t);
}

// The number of elements of an array's first dimension.
int32_t ElementCount(TypeRecord* array) {
  int32_t lo, hi;
  OrdinalBounds(array->Range, lo, hi);
  return Wrap(int64_t{hi} - lo + 1);
}

void DoLength(pTree& t, pTree* arg, SymbolRecord* routine) {
  routine->ReturnType = Opt.s32bit_typ;
  t->return_ = Opt.s32bit_typ;
  if (!arg || !*arg) return;
  if ((*arg)->op == op_stringconst)
    BecomeOrdConst(t, static_cast<int32_t>((*arg)->s.size()), Opt.s32bit_typ);
  else if ((*arg)->op == op_charconst)
    BecomeOrdConst(t, 1, Opt.s32bit_typ);
  else if (KindOf((*arg)->return_) == def_Array)
    BecomeOrdConst(t, ElementCount((*arg)->return_), Opt.s32bit_typ);
}

// The node becomes the constant `value` of the ordinal type `type`: a
// character constant for a character type, else an ordinal one.
void BecomeTypedConst(pTree& t, int32_t value, TypeRecord* type) {
  if (!IsCharType(type)) {
    BecomeOrdConst(t, value, type);
    return;
  }
  BecomeLeaf(t, op_charconst, type);
  t->c = static_cast<char>(value & 0xFF);
  OptimizeTree(t);
}

// High and Low of an ordinal type, of an array's index type (the first
// dimension) or of a string (0 and its declared length), for a type or a
// value of it; always a constant of that type.
void DoHighLow(pTree& t, pTree* arg, bool high) {
  TypeRecord* type = (*arg)->return_;
  if (KindOf(type) == def_Array) type = type->Range;
  switch (KindOf(type)) {
    case def_String:
      BecomeOrdConst(t, high ? type->Length : 0, Opt.s32bit_typ);
      return;
    case def_SubRange:
    case def_Boolean:
    case def_Enumerated: break;
    default: LineError(t->line, "Type mismatch");
  }
  int32_t lo, hi;
  OrdinalBounds(type, lo, hi);
  // Cardinal keeps the signed extremes as its bounds.
  if (type->SubRangeTyp == u32bit && lo == INT32_MIN && hi == INT32_MAX) {
    lo = 0;
    hi = -1;
  }
  BecomeTypedConst(t, high ? hi : lo, type);
}

// How Hi, Lo and Swap see an integer: a Byte as two 4-bit halves, any
// other 8- or 16-bit value as a 16-bit one (a ShortInt sign-extended), a
// 32-bit value as two words. An untyped constant has the smallest type
// that holds it.
enum class Halves { nibbles, bytes, words };

Halves HalvesOf(pTree x) {
  if (x->op == op_ordconst && (x->return_ == Opt.s32bit_typ || !x->return_)) {
    int32_t n = x->n;
    if (n >= 128 && n <= 255) return Halves::nibbles;
    return n >= -32768 && n <= 65535 ? Halves::bytes : Halves::words;
  }
  TypeRecord* type = x->return_;
  if (!IsIntegerType(type)) LineError(x->line, "Type mismatch");
  if (type->SubRangeTyp == u8bit) return Halves::nibbles;
  return SizeOf(type) <= 2 ? Halves::bytes : Halves::words;
}

// Hi(x) = (x shr half) and mask, Lo(x) = x and mask: a Byte for 8- and
// 16-bit values, a Word for 32-bit ones.
void DoHiLo(pTree& t, pTree* arg, bool hi) {
  Halves h = HalvesOf(*arg);
  int32_t half = h == Halves::nibbles ? 4 : h == Halves::bytes ? 8 : 16;
  TypeRecord* result = h == Halves::words ? NewSubrangeType(u16bit, 0, 65535) : NewSubrangeType(u8bit, 0, 255);
  pTree x = *arg;
  *arg = nullptr;
  int32_t line = t->line;
  DestroyTree(t);
  if (hi) x = GenExpNode(op_shr, x, GenOrdConstNode(half, nullptr));
  t = GenExpNode(op_and, x, GenOrdConstNode((1 << half) - 1, nullptr));
  t->line = x->line = line;
  OptimizeTree(t);
  if (t->op == op_ordconst)
    t->return_ = result;
  else
    Convert(t, result, true);
}

// Swap exchanges the halves of a 16-bit value (a Byte or ShortInt taken as
// one: Word and SmallInt) or of a 32-bit one, keeping its type; constants
// fold, other values are rotated by the generator.
void DoSwap(pTree& t, pTree* arg) {
  pTree x = *arg;
  Halves h = HalvesOf(x);
  const bool constant = x->op == op_ordconst;
  TypeRecord* type = x->return_;
  if (h != Halves::words && (constant || SizeOf(type) == 1)) {
    bool word = constant ? (x->n >= 128 && x->n <= 255) || x->n >= 32768 : !IsSignedType(type);
    type = word ? NewSubrangeType(u16bit, 0, 65535) : NewSubrangeType(s16bit, -32768, 32767);
  }
  t->return_ = type;
  if (!constant) return;
  uint32_t v = static_cast<uint32_t>(x->n);
  int32_t swapped;
  if (h == Halves::words)
    swapped = static_cast<int32_t>((v << 16) | (v >> 16));
  else if (type->SubRangeTyp == s16bit)
    swapped = static_cast<int16_t>(((v & 0xFF) << 8) | ((v >> 8) & 0xFF));
  else
    swapped = static_cast<int32_t>(((v & 0xFF) << 8) | ((v >> 8) & 0xFF));
  BecomeOrdConst(t, swapped, type);
}

// Concat(a, b, ...) of strings and characters is a + b + ...
void DoConcat(pTree& t) {
  std::vector<pTree> args = InSourceOrder(t->left);
  if (args.empty()) LineError(t->line, "Wrong number of parameters");
  for (pTree p : args) {
    if (!p->left) LineError(t->line, "Error in expression");
    OptimizeTree(p->left);
    TypeRecord* type = ValueType(p->left);
    if (!IsString(type) && !IsCharType(type) && p->left->op != op_charconst)
      LineError(p->left->line > 0 ? p->left->line : t->line, "Type mismatch");
  }
  pTree sum = nullptr;
  for (pTree p : args) {
    pTree a = p->left;
    p->left = nullptr;
    sum = sum ? GenExpNode(op_add, sum, a) : a;
    sum->line = a->line > 0 ? a->line : t->line;
  }
  DestroyTree(t);
  t = sum;
  OptimizeTree(t);
}

// Addr(x) is @x.
void DoAddr(pTree& t, pTree* arg) {
  pTree x = *arg;
  *arg = nullptr;
  int32_t line = t->line;
  DestroyTree(t);
  t = GenLeftNode(op_address, x);
  t->line = line;
  OptimizeTree(t);
}

// Length, High, Low and SizeOf of an open array parameter: its hidden
// last index + 1, the index itself, 0, and the count times the element
// size. False for other arguments.
bool OpenArrayBound(pTree& t, pTree arg, int_proc which) {
  if (!arg || arg->op != op_var || !arg->sym || !arg->sym->highBound) return false;
  if (which == in_low) {
    BecomeOrdConst(t, 0, Opt.s32bit_typ);
    return true;
  }
  SymbolRecord* array = arg->sym;
  const int32_t line = t->line;
  DestroyTree(t);
  t = GenVarNode(array->highBound);
  if (which != in_high) t = GenExpNode(op_add, t, GenOrdConstNode(1, nullptr));
  if (which == in_sizeof) t = GenExpNode(op_mul, t, GenOrdConstNode(SizeOf(array->TypeDef->Definition), nullptr));
  for (pTree n = t; n; n = n->left) n->line = line;
  OptimizeTree(t);
  return true;
}

// Assigned(nil) is a constant False (nil is the ordinal constant 0).
void DoAssigned(pTree& t, pTree* arg, SymbolRecord* routine) {
  routine->ReturnType = Opt.booleantyp;
  t->return_ = Opt.booleantyp;
  if (arg && *arg && (*arg)->op == op_ordconst && (*arg)->n == 0) BecomeOrdConst(t, 0, Opt.booleantyp);
}

void DoInternalProcs(pTree& t, SymbolRecord* routine) {
  int_proc which = routine->internal;
  if (which == in_write || which == in_writeln || which == in_read || which == in_readln) {
    if (routine->Parameter) OptimizeArguments(t, routine);
    return;
  }
  if (which == in_include || which == in_exclude || which == in_str || which == in_val) {
    for (pTree a = t->left; a; a = a->right) OptimizeTree(a->left);
    // The text of Val is a string.
    if (which == in_val && t->left) CharConstantAsString(InSourceOrder(t->left)[0]->left);
    return;
  }
  if (which == in_inc || which == in_dec || which == in_new || which == in_dispose) return;
  pTree* arg = FirstArgument(t);
  if (which == in_sizeof && arg && OpenArrayBound(t, *arg, which)) return;
  if (which == in_sizeof) {
    DoSizeOf(t, arg);
    return;
  }
  const bool single = which == in_high || which == in_low || which == in_hi || which == in_lo ||
                      which == in_swap || which == in_addr;
  if (single && !(arg && *arg && !t->left->right)) LineError(t->line, "Wrong number of parameters");
  if (which == in_concat) {
    DoConcat(t);
    return;
  }
  if (which == in_addr) {
    DoAddr(t, arg);
    return;
  }
  if (arg && *arg) OptimizeTree(*arg);
  const bool bound = which == in_length || which == in_high || which == in_low;
  if (bound && arg && OpenArrayBound(t, *arg, which)) return;
  if (which == in_length) {
    DoLength(t, arg, routine);
    return;
  }
  if (which == in_assigned) {
    DoAssigned(t, arg, routine);
    return;
  }
  if (!arg || !*arg) return;  // Succ, Pred, Ord, Chr without an argument
  switch (which) {
    case in_succ: DoSuccPred(t, arg, 1); return;
    case in_pred: DoSuccPred(t, arg, -1); return;
    case in_ord: DoOrd(t, arg); return;
    case in_chr: DoChr(t, arg); return;
    case in_high: DoHighLow(t, arg, true); return;
    case in_low: DoHighLow(t, arg, false); return;
    case in_hi: DoHiLo(t, arg, true); return;
    case in_lo: DoHiLo(t, arg, false); return;
    case in_swap: DoSwap(t, arg); return;
    default: return;
  }
}

void DoCall(pTree& t) {
  if (t->right) OptimizeTree(t->right);
  SymbolRecord* routine = t->sym_method ? t->sym_method : t->sym;
  if (!routine) return;
  if (routine->internal != no) {
    DoInternalProcs(t, routine);
    return;
  }
  for (pTree p : InSourceOrder(t->left)) OptimizeTree(p->left);
  // The overload the arguments select gives the result type (Abs of a real
  // is a real although the first Abs returns an integer); it is chosen
  // before untyped arguments take formal types, which would favour the
  // first overload.
  // (When no overload fits, the code generator says so.)
  bool fits = !routine->NextOverloaded;
  if (routine->NextOverloaded)
    if (SymbolRecord* chosen = ChooseOverload(routine, t)) {
      routine = chosen;
      fits = true;
    }
  if (fits) CheckArguments(t, routine);
  TypeUntypedArguments(t, routine);
  ProceduralArguments(t, routine);
  if (!t->return_) t->return_ = routine->ReturnType;
  // Odd of a constant is a constant truth value (not Ord(Odd(10)) is -1).
  if (routine->OverLoadedName == "_ODD$$LONGINT" && !t->sym_method && t->left && !t->left->right &&
      t->left->left && t->left->left->op == op_ordconst) {
    BecomeOrdConst(t, t->left->left->n & 1, Opt.booleantyp);
    return;
  }
  if (routine->Symbol == sym_Func && routine->ReturnType) t->loc = ResultLocation(routine->ReturnType);
}

// ------------------------------------------------------------ statements

void OptimizeCondition(pTree t) {
  OptimizeTree(t->left);
  pTree c = t->left;
  if (!c || (KindOf(c->return_) != def_Boolean && c->op != op_ordconst))
    LineError(t->line, "Boolean expression expected");
}

void DoIf(pTree& t) {
  OptimizeCondition(t);
  OptimizeTree(t->right);
  OptimizeTree(t->elsetree);
}

void DoLoop(pTree& t) {  // WHILE, REPEAT
  OptimizeCondition(t);
  OptimizeTree(t->right);
}

void DoFor(pTree& t) {
  pTree assign = t->left;
  if (!assign || assign->op != op_assign || !assign->left) return OptimizeTree(t->left);
  // The control variable is judged before its start value is assigned.
  OptimizeTree(assign->left);
  TypeRecord* ct = assign->left->return_;
  if (ct && ct->TypeDef != def_SubRange && ct->TypeDef != def_Enumerated && ct->TypeDef != def_Boolean)
    LineError(t->line, "Invalid FOR control variable");
  OptimizeTree(t->left);
  assign = t->left;
  if (!t->endtest) {
    // control < final (TO) or control > final (DOWNTO): the loop's end test.
    pTree test = CopyTree(assign);
    DestroyTree(test->right);
    test->right = t->right;
    test->op = t->down_to ? op_greater : op_less;
    t->right = test;
    t->endtest = true;
  }
  OptimizeTree(t->right);
  OptimizeTree(t->block);
}

// A case label is a constant expression (`Ord('a') + 1`, `K * 2`): an
// integer cast of a constant inside it becomes that constant, after which
// the operations around it fold.
void FoldLabel(pTree& t) {
  if (!t || t->op == op_ordconst || t->op == op_charconst) return;
  FoldLabel(t->left);
  FoldLabel(t->right);
  pTree c = t->left;
  TypeRecord* to = t->convtype;
  if (t->op == op_type && c && (c->op == op_ordconst || c->op == op_charconst) && to &&
      to->TypeDef == def_SubRange && to->SubRangeTyp != uchar) {
    BecomeOrdConst(t, c->op == op_ordconst ? c->n : static_cast<uint8_t>(c->c), nullptr);
    return;
  }
  if (t->left && t->right && t->left->op == op_ordconst && t->right->op == op_ordconst) CalculateConstants(t);
}

// Arms from the oldest (first written) to the newest.
void OptimizeArms(pTree arms) {
  std::vector<pTree> chain;
  for (pTree p = arms; p && p->op == op_caseblock; p = p->left) chain.push_back(p);
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    OptimizeTree((*it)->right);
    pTree& label = (*it)->right;
    if (label && label->op == op_subrange) {
      FoldLabel(label->left);
      FoldLabel(label->right);
    } else {
      FoldLabel(label);
    }
    OptimizeTree((*it)->elsetree);
  }
}

void DoCase(pTree& t) {
  OptimizeTree(t->left);
  OptimizeArms(t->right);
  OptimizeTree(t->elsetree);
}

void DoCaseBlock(pTree& t) { OptimizeArms(t); }

void DoBoth(pTree& t) {  // WITH, ranges
  OptimizeTree(t->left);
  OptimizeTree(t->right);
}

void DoBlock(pTree& t) {
  for (pTree s = t->left; s; s = s->left) OptimizeTree(s->right);
}

void DoNothing(pTree&) {}

void Unsupported(pTree& t) {
  Diag.TokenLine = t->line;
  Abort("Optimizer: " + std::to_string(static_cast<int>(t->op)));
}

struct HandlerTable {
  Handler h[kTreeTypeCount];
  HandlerTable() {
    for (Handler& x : h) x = Unsupported;
    for (TreeType k : {op_result, op_break, op_continue, op_exit, op_asm, op_nil, op_empty, op_goto, op_label})
      h[k] = DoNothing;
    for (TreeType k : {op_sub, op_div, op_mod, op_shl, op_shr}) h[k] = DoSubLike;
    for (TreeType k : {op_mul, op_and, op_xor}) h[k] = DoMulLike;
    for (TreeType k : {op_less, op_less_eq, op_greater, op_greater_eq, op_equal, op_not_eq})
      h[k] = DoComparison;
    h[op_add] = DoAdd;
    h[op_or] = DoOr;
    h[op_slash] = DoSlash;
    h[op_minus] = DoMinus;
    h[op_not] = DoNot;
    h[op_ordconst] = DoOrdConst;
    h[op_charconst] = DoCharConst;
    h[op_stringconst] = DoStringConst;
    h[op_realconst] = DoRealConst;
    h[op_setconst] = DoSetConst;
    h[op_arrayconst] = DoArrayConst;
    h[op_in] = DoIn;
    h[op_var] = DoVar;
    h[op_address] = DoAddress;
    h[op_ptr] = DoPtr;
    h[op_field] = DoField;
    h[op_index] = DoIndex;
    h[op_type] = DoTypeConv;
    h[op_assign] = DoAssign;
    h[op_call] = DoCall;
    h[op_block] = DoBlock;
    h[op_subrange] = DoBoth;
    h[op_float] = DoBoth;
    h[op_with] = DoBoth;
    h[op_if] = DoIf;
    h[op_while] = DoLoop;
    h[op_repeat] = DoLoop;
    h[op_for] = DoFor;
    h[op_case] = DoCase;
    h[op_caseblock] = DoCaseBlock;
  }
};

const HandlerTable kHandlers;

// ------------------------------------------------------------ overloads

bool ExactMatch(TypeRecord* formal, TypeRecord* actual) {
  if (KindOf(formal) == def_Empty || KindOf(actual) == def_Empty) return true;
  return formal == actual;
}

// The same kind of type (files also of the same file kind).
bool SameKind(SymbolRecord* formal, TypeRecord* actual) {
  TypeRecord* f = formal->TypeDef;
  if (ExactMatch(f, actual)) return true;
  if (KindOf(f) != KindOf(actual)) return false;
  if (KindOf(f) == def_File) return f->FileTyp == actual->FileTyp;
  // A char is no integer, whatever the descriptor kind says.
  return IsCharType(f) == IsCharType(actual);
}

// Assignment compatibility, for the second round of the overload choice.
bool Compatible(SymbolRecord* formal, TypeRecord* actual) {
  TypeRecord* f = formal->TypeDef;
  if (ExactMatch(f, actual)) return true;
  TypeDefinition fk = KindOf(f), ak = KindOf(actual);
  if (formal->VarType == var_ParmVar) return fk == ak && SizeOf(f) == SizeOf(actual);
  if (IsIntegerType(f) && IsIntegerType(actual)) return true;
  if (fk == def_Real && (IsIntegerType(actual) || ak == def_Real)) return true;
  if (IsCharType(f) && IsCharType(actual)) return true;
  if (fk == def_String && (ak == def_String || IsCharType(actual) || IsCharArray(actual))) return true;
  if (fk == def_Boolean && ak == def_Boolean) return true;
  if (fk == def_Pointer && ak == def_Pointer)
    return !f->PointerTo || !actual->PointerTo || f->PointerTo == actual->PointerTo;
  return false;
}

using Matcher = bool (*)(SymbolRecord* formal, TypeRecord* actual);
bool ExactPair(SymbolRecord* formal, TypeRecord* actual) { return ExactMatch(formal->TypeDef, actual); }

bool FitsFormal(SymbolRecord* formal, pTree arg, Matcher match) {
  if (IsOpenArray(formal->TypeDef)) return OpenArrayArgument(formal, arg);
  if (arg && arg->op == op_arrayconst) return false;  // only an open array takes one
  return match(formal, arg ? ValueType(arg) : nullptr);
}

// The first candidate whose formals pair with the arguments (source order).
SymbolRecord* FirstFitting(SymbolRecord* start, const std::vector<pTree>& args, Matcher match) {
  for (SymbolRecord* c = start; c; c = c->NextOverloaded) {
    SymbolRecord* f = c->Parameter ? c->Parameter->First : nullptr;
    size_t i = 0;
    for (; f && i < args.size(); f = f->next, ++i)
      if (!FitsFormal(f, args[i]->left, match)) break;
    if (!f && i == args.size()) return c;
  }
  return nullptr;
}

}  // namespace

int32_t CastValue(TypeRecord* t, int32_t n) {
  switch (t->SubRangeTyp) {
    case s8bit: return static_cast<int8_t>(n);
    case u8bit: return static_cast<uint8_t>(n);
    case s16bit: return static_cast<int16_t>(n);
    case u16bit: return static_cast<uint16_t>(n);
    default: return n;
  }
}

bool SameElementType(TypeRecord* a, TypeRecord* b) {
  if (a == b) return true;
  if (!a || !b || a->TypeDef != b->TypeDef) return false;
  switch (a->TypeDef) {
    case def_SubRange:
    case def_Boolean:
      return a->SubRangeTyp == b->SubRangeTyp && a->LowerLimit == b->LowerLimit && a->UpperLimit == b->UpperLimit;
    case def_Real: return a->FP_Type == b->FP_Type;
    case def_String: return a->Length == b->Length;
    case def_Pointer: return !a->PointerTo || !b->PointerTo || a->PointerTo == b->PointerTo;
    default: return false;
  }
}

bool OpenArrayArgument(SymbolRecord* formal, pTree arg) {
  if (!arg) return false;
  TypeRecord* element = formal->TypeDef->Definition;
  if (arg->op == op_arrayconst) {
    if (formal->VarType == var_ParmVar) return false;
    SymbolRecord slot;
    slot.TypeDef = element;
    slot.VarType = var_ParmValue;
    for (pTree e = arg->left; e; e = e->right) {
      const bool nil = KindOf(element) == def_Pointer && e->left && e->left->op == op_ordconst && e->left->n == 0;
      if (e->left && !nil && !Compatible(&slot, ValueType(e->left))) return false;
    }
    return true;
  }
  if ((arg->op == op_stringconst || arg->op == op_charconst) && formal->VarType != var_ParmVar)
    return IsCharType(element);
  TypeRecord* actual = ValueType(arg);
  return KindOf(actual) == def_Array && SameElementType(element, actual->Definition);
}

bool IsBoolean(TreeType kind) {
  return kind == op_less || kind == op_less_eq || kind == op_greater || kind == op_greater_eq ||
         kind == op_equal || kind == op_not_eq;
}

void InitOptimizer() {
  Opt.realtyp = NamedType("_DOUBLE");
  Opt.dwordtyp = NamedType("_DWORD");
  Opt.s32bit_typ = NewType();
  Opt.s32bit_typ->TypeDef = def_SubRange;
  Opt.s32bit_typ->SubRangeTyp = s32bit;
  Opt.s32bit_typ->LowerLimit = INT32_MIN;
  Opt.s32bit_typ->UpperLimit = INT32_MAX;
  Opt.booleantyp = NamedType("_BOOLEAN");
  Opt.stringtyp = NewType();
  Opt.stringtyp->TypeDef = def_String;
  Opt.stringtyp->Length = 255;
}

void ResetOptimizer() { Opt = OptState{}; }

void OptimizeTree(pTree& t) {
  if (!t) return;
  if (t->op >= kTreeTypeCount) {
    Unsupported(t);
    return;
  }
  if (Opt.depth >= kMaxOptimizeDepth) LineError(t->line, "Expression too complex");
  struct Depth {
    Depth() { ++Opt.depth; }
    ~Depth() { --Opt.depth; }
  } depth;
  const pTree before = t;
  const int32_t line = t->line;
  kHandlers.h[t->op](t);
  // A node made in place of another (a folded constant, a rewrite) is made
  // after the source was read on: it keeps the line of the one it replaces.
  if (t && t != before && line > 0 && t->line > line) t->line = line;
}

bool CalculateConstants(pTree& t) {
  if (!t->left || !t->right) return false;
  // Ord of a character constant meets another constant as its code
  // (Chr((Ord('#') + 1) and 127) is the constant '$').
  const auto ordinal = [](pTree x) { return x->op == op_ordconst || (IsOrdOfByteValue(x) && x->left->loc.l == ordconst); };
  if (ordinal(t->left) && ordinal(t->right))
    for (pTree* x : {&t->left, &t->right})
      if ((*x)->op != op_ordconst) BecomeOrdConst(*x, (*x)->left->loc.value, nullptr);
  pTree lhs = t->left;
  pTree rhs = t->right;
  bool folded = false;
  TypeRecord* type = t->return_;
  t->return_ = nullptr;
  if (lhs->op == op_ordconst && rhs->op == op_ordconst)
    folded = FoldOrdinals(t);
  else if (IsNumberConst(lhs) && IsNumberConst(rhs))
    folded = FoldReals(t);
  else if (IsTextConst(lhs) && IsTextConst(rhs))
    folded = FoldTextComparison(t);
  if (!folded) t->return_ = type;
  return folded;
}

void MaybeTypeConversion(pTree& left, pTree& right) {
  if (!left || !right) return;
  TypeRecord* lt = left->return_;
  TypeRecord* rt = right->return_;
  if (!lt || !rt || lt == rt) return;
  if (IsBoolean(left->op) || IsBoolean(right->op)) return;
  for (pTree x : {left, right})
    if (x->op == op_charconst || x->op == op_stringconst) return;
  // A string and a character are compared as they are: converting the
  // string to the character type would leave only its length byte.
  if ((IsString(lt) && IsCharType(rt)) || (IsCharType(lt) && IsString(rt))) return;
  // Two characters, too, are compared as they are.
  if (IsCharType(lt) && IsCharType(rt)) return;
  if (IsSubrange(lt) && IsSubrange(rt)) {
    // Convert optimizes the conversion it makes; the operands themselves
    // are optimized already, and walking them again here would make long
    // operator chains quadratic.
    if (IsCharType(lt) || IsCharType(rt)) {
      if (GetSize(lt) < 4) Convert(left, Opt.s32bit_typ);
      if (GetSize(rt) < 4) Convert(right, Opt.s32bit_typ);
    } else {
      TypeRecord* target = OperationType(left, right);
      Widen(left, target);
      Widen(right, target);
    }
    lt = left->return_;
    rt = right->return_;
    if (!lt || !rt) return;
  }
  if (lt->TypeDef == rt->TypeDef && (!HasSize(lt) || GetSize(lt) == GetSize(rt))) return;
  if (lt->TypeDef == def_Real || left->op == op_realconst)
    Convert(right, lt);
  else
    Convert(left, rt);
}

std::vector<pTree> InSourceOrder(pTree list) {
  std::vector<pTree> args;
  for (pTree a = list; a; a = a->right) args.push_back(a);
  return {args.rbegin(), args.rend()};
}

SymbolRecord* ChooseOverload(SymbolRecord* sym, pTree p) {
  if (!p->left) {
    for (SymbolRecord* c = sym; c; c = c->NextOverloaded)
      if (ParameterCount(c) == 0) return c;
    return nullptr;
  }
  std::vector<pTree> args = InSourceOrder(p->left);
  // The exact descriptors first, then the same kinds, then whatever could
  // be assigned (an integer constant to an Integer or a Real).
  SymbolRecord* chosen = FirstFitting(sym, args, ExactPair);
  if (!chosen) chosen = FirstFitting(sym, args, SameKind);
  if (!chosen) chosen = FirstFitting(sym, args, Compatible);
  return chosen;
}

TypeRecord* ValueType(pTree v) {
  if (v->op != op_call) return v->return_;
  SymbolRecord* r = v->sym_method ? v->sym_method : v->sym;
  if (!r || !r->NextOverloaded || r->internal != no) return v->return_;
  SymbolRecord* c = ChooseOverload(r, v);
  return c && c->ReturnType ? c->ReturnType : v->return_;
}

}  // namespace zyk
