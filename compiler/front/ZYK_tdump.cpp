// Tree dump: prints a tree as nested parenthesised lists, one node kind per
// list head; statement chains and argument lists print as flat lists.
#include "ZYK_tdump.h"

#include <cstdio>
#include <vector>

#include "ZYK_symb.h"

namespace zyk {

namespace {

// Writes a tree as text by recursive descent, with the output appended to one string. DumpTree
// starts at the root; Node handles a missing part and the optional type suffix, and Body chooses
// the layout by node kind, calling Node again for the parts. Chains of statements, arguments and
// case arms are walked in loops, so their link nodes do not show up as nesting. Kinds without a
// layout of their own print as a list headed by their entry in this table, which is indexed by
// TreeType and must keep the order of that enum.
const char* const kKindNames[kTreeTypeCount] = {
    "subrange", "assign", "less", "less_eq", "greater", "greater_eq", "equal", "not_eq",
    "add", "sub", "or", "xor", "in", "mul", "slash", "div", "mod", "and", "shl", "shr",
    "minus", "not", "nil", "float", "for", "while", "repeat", "if", "asm", "with",
    "break", "continue", "exit", "block", "statement", "var", "type", "label", "goto",
    "proc", "call", "result", "param", "index", "ptr", "case", "caseblock", "caseval",
    "address", "field", "ordconst", "charconst", "stringconst", "realconst", "setconst",
    "empty", "arrayconst",
};

// TypeText indexes this table directly with both SubRangeTyp and FP_Type, so the order here has to
// match the values of both: integers, then uchar, then the floats.
const char* const kStandardNames[] = {"s8", "s16", "s32", "u8", "u16", "u32", "uchar",
                                      "f32", "f64", "f80"};

class Dumper {
 public:
  explicit Dumper(bool types) : types_(types) {}
  std::string text;

  void Node(pTree t) {
    if (!t) {
      text += "-";
      return;
    }
    Body(t);
    // Link nodes of statement and argument chains are not passed to Node, so they get no suffix;
    // the statements and arguments they carry do.
    if (types_ && t->return_) text += ":" + TypeText(t->return_);
  }

 private:
  bool types_;

  void List(const char* head, std::initializer_list<pTree> parts) {
    text += "(";
    text += head;
    for (pTree p : parts) {
      text += " ";
      Node(p);
    }
    text += ")";
  }

  void Char(char c) {
    // Through uint8_t first, because a signed char would widen to a huge number: byte 0xE9 has to
    // print as #233.
    unsigned code = static_cast<uint8_t>(c);
    // The quote character itself prints as #39, so quotes in the output only delimit.
    if (code >= 32 && code < 127 && c != '\'')
      text += std::string("'") + c + "'";
    else
      text += "#" + std::to_string(code);
  }

  void Real(double d) {
    char buf[64];
    // %g keeps six significant digits: 1.0 prints as 1, and 0.12345678 as 0.123457, so two close
    // values can look the same.
    std::snprintf(buf, sizeof buf, "%g", d);
    text += buf;
  }

  void Set(const SetBits* bits) {
    text += "[";
    bool first = true;
    for (int v = 0; bits && v < 256; ++v) {
      // Value v is bit v % 8 of byte v / 8: 65 is bit 1 of byte 8. A null set skips the loop and
      // prints as [].
      if (!((*bits)[v / 8] & (1u << (v % 8)))) continue;
      if (!first) text += ",";
      text += std::to_string(v);
      first = false;
    }
    text += "]";
  }

  void Statements(pTree first) {
    text += "(block";
    // The chain runs through left and each link holds its statement in right.
    for (pTree s = first; s; s = s->left) {
      text += " ";
      Node(s->right);
    }
    text += ")";
  }

  void Arguments(pTree list) {
    std::vector<pTree> args;
    // Collected first and printed backwards, from the far end of the right chain to its head: a
    // list linked c, b, a prints as a b c.
    for (pTree p = list; p; p = p->right) args.push_back(p);
    for (auto it = args.rbegin(); it != args.rend(); ++it) {
      text += (*it)->colon ? " :" : " ";
      Node((*it)->left);
    }
  }

  void Call(pTree t) {
    // A method call keeps its object in right and its arguments in left, as GenMethodCallNode lays
    // it out; the base symbol in sym is not printed.
    if (t->sym_method) {
      text += "(method ";
      Node(t->right);
      text += " " + t->sym_method->name;
    } else {
      text += "(call " + (t->sym ? t->sym->name : std::string("?"));
    }
    Arguments(t->left);
    text += ")";
  }

  void Case(pTree t) {
    text += "(case ";
    Node(t->left);
    // Follows left, where GenCaseBlockNode puts the older arm, so arms print from the newest back
    // unless they were relinked.
    for (pTree arm = t->right; arm && arm->op == op_caseblock; arm = arm->left) {
      text += " (arm ";
      Node(arm->right);
      text += " ";
      Node(arm->elsetree);
      text += ")";
    }
    text += " ";
    Node(t->elsetree);
    text += ")";
  }

  void Body(pTree t) {
    switch (t->op) {
      case op_ordconst: text += std::to_string(t->n); return;
      case op_charconst: Char(t->c); return;
      case op_stringconst: text += "\"" + t->s + "\""; return;
      case op_realconst: Real(t->d); return;
      case op_setconst: Set(t->cset); return;
      case op_var: text += t->sym ? t->sym->name : "?"; return;
      case op_result: text += "(result " + (t->sym ? t->sym->name : std::string("?")) + ")"; return;
      case op_type:
        text += std::string(t->forced ? "(cast " : "(type ") + TypeText(t->convtype) + " ";
        Node(t->left);
        text += ")";
        return;
      case op_field:
        text += "(field ";
        Node(t->left);
        text += " " + (t->sym_field ? t->sym_field->name : std::string("?")) + ")";
        return;
      case op_call: Call(t); return;
      case op_block: Statements(t->left); return;
      case op_if: List("if", {t->left, t->right, t->elsetree}); return;
      case op_for: List(t->down_to ? "downto" : "for", {t->left, t->right, t->block}); return;
      case op_case: Case(t); return;
      // Reached when an arm is dumped outside the walk in Case; the older arms in left are left
      // out here.
      case op_caseblock: List("caseblock", {t->right, t->elsetree}); return;
      case op_while:
      case op_repeat:
      case op_with: List(kKindNames[t->op], {t->left, t->right}); return;
      case op_asm: text += "(asm)"; return;
      case op_label: text += "(label " + t->glab + ")"; return;
      case op_goto: text += "(goto " + t->glab + ")"; return;
      case op_break:
      case op_continue:
      case op_exit:
      case op_nil:
      case op_empty: text += kKindNames[t->op]; return;
      default: break;
    }
    // Guards the table lookups below against a kind beyond the last name.
    if (t->op >= kTreeTypeCount) {
      text += "(?)";
      return;
    }
    // An empty right is dropped instead of printed as "-", so unary nodes read as (minus x).
    if (t->right)
      List(kKindNames[t->op], {t->left, t->right});
    else
      List(kKindNames[t->op], {t->left});
  }
};

}  // namespace

std::string KindName(TreeType kind) { return kind < kTreeTypeCount ? kKindNames[kind] : "?"; }

std::string TypeText(TypeRecord* t) {
  if (!t) return "?";
  switch (t->TypeDef) {
    case def_SubRange: return t->SubRangeTyp <= uchar ? kStandardNames[t->SubRangeTyp] : "sub";
    case def_Boolean: return "bool";
    // A kind outside f32bit to f80bit has no entry among the float names and prints as plain
    // "real".
    case def_Real: return t->FP_Type >= f32bit && t->FP_Type <= f80bit ? kStandardNames[t->FP_Type] : "real";
    case def_String: return "str" + std::to_string(t->Length);
    case def_Pointer: return "ptr";
    case def_Record: return "rec";
    case def_Object: return "obj";
    case def_Array: return "arr";
    case def_Set: return "set";
    case def_Enumerated: return "enum";
    case def_File: return "file";
    case def_Procedure: return "proc";
    default: return "empty";
  }
}

std::string DumpTree(pTree t, bool types) {
  Dumper d(types);
  d.Node(t);
  return d.text;
}

}  // namespace zyk
