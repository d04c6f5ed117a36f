// Tree dump: prints a tree as nested parenthesised lists, one node kind per
// list head; statement chains and argument lists print as flat lists.
#include "ZYK_tdump.h"

#include <cstdio>
#include <vector>

#include "ZYK_symb.h"

namespace zyk {

namespace {

// Turns a syntax tree into one line of text. DumpTree creates a Dumper, whose Node method appends
// to `text` and recurses through Body, with helpers for the kinds whose children form chains. This
// table is indexed by TreeType, so its order must follow that enum; a missing entry would compile
// and leave a null pointer at the end.
const char* const kKindNames[kTreeTypeCount] = {
    "subrange", "assign", "less", "less_eq", "greater", "greater_eq", "equal", "not_eq",
    "add", "sub", "or", "xor", "in", "mul", "slash", "div", "mod", "and", "shl", "shr",
    "minus", "not", "nil", "float", "for", "while", "repeat", "if", "asm", "with",
    "break", "continue", "exit", "block", "statement", "var", "type", "label", "goto",
    "proc", "call", "result", "param", "index", "ptr", "case", "caseblock", "caseval",
    "address", "field", "ordconst", "charconst", "stringconst", "realconst", "setconst",
    "empty",
};

// Indexed by the StandardType value; TypeText checks the range before each use.
const char* const kStandardNames[] = {"s8", "s16", "s32", "u8", "u16", "u32", "uchar",
                                      "f32", "f64", "f80"};

class Dumper {
 public:
  explicit Dumper(bool types) : types_(types) {}
  std::string text;

  // A missing child prints as "-", so the remaining parts keep their positions. With types on, a
  // sum reads (add x:s32 1:s32):s32.
  void Node(pTree t) {
    if (!t) {
      text += "-";
      return;
    }
    Body(t);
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
    // The cast keeps bytes above 127 positive where char is signed: byte 200 prints as #200. The
    // quote itself prints as #39.
    unsigned code = static_cast<uint8_t>(c);
    if (code >= 32 && code < 127 && c != '\'')
      text += std::string("'") + c + "'";
    else
      text += "#" + std::to_string(code);
  }

  // %g keeps six significant digits, so 3.14159265 prints as 3.14159 and 2.0 as plain 2, just like
  // an ordinal constant.
  void Real(double d) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%g", d);
    text += buf;
  }

  // Members print in ascending order: 0x06 in byte 1 gives [9,10]. A null bitmap prints like an
  // empty set, [].
  void Set(const SetBits* bits) {
    text += "[";
    bool first = true;
    for (int v = 0; bits && v < 256; ++v) {
      if (!((*bits)[v / 8] & (1u << (v % 8)))) continue;
      if (!first) text += ",";
      text += std::to_string(v);
      first = false;
    }
    text += "]";
  }

  void Statements(pTree first) {
    text += "(block";
    // The chain is followed in a loop, so a long block adds no recursion depth; only nested
    // statements do.
    for (pTree s = first; s; s = s->left) {
      text += " ";
      Node(s->right);
    }
    text += ")";
  }

  // Prints the chain from its tail to its head: a head c linked to b and then a gives a b c. A
  // colon argument is marked, as in x :5.
  void Arguments(pTree list) {
    std::vector<pTree> args;
    for (pTree p = list; p; p = p->right) args.push_back(p);
    for (auto it = args.rbegin(); it != args.rend(); ++it) {
      text += (*it)->colon ? " :" : " ";
      Node((*it)->left);
    }
  }

  void Call(pTree t) {
    // `sym_method` decides the form; only a method call has its object in `right`.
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
    // Arms are linked from newest to oldest and print in that order, unlike call arguments. The
    // last part is the else branch, "-" when there is none.
    for (pTree arm = t->right; arm && arm->op == __caseblock; arm = arm->left) {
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
      case __ordconst: text += std::to_string(t->n); return;
      case __charconst: Char(t->c); return;
      case __stringconst: text += "\"" + t->s + "\""; return;
      case __realconst: Real(t->d); return;
      case __setconst: Set(t->cset); return;
      case __var: text += t->sym ? t->sym->name : "?"; return;
      case __result: text += "(result " + (t->sym ? t->sym->name : std::string("?")) + ")"; return;
      case __type:
        text += std::string(t->forced ? "(cast " : "(type ") + TypeText(t->convtype) + " ";
        Node(t->left);
        text += ")";
        return;
      case __field:
        text += "(field ";
        Node(t->left);
        text += " " + (t->sym_field ? t->sym_field->name : std::string("?")) + ")";
        return;
      case __call: Call(t); return;
      case __block: Statements(t->left); return;
      case __if: List("if", {t->left, t->right, t->elsetree}); return;
      case __for: List(t->down_to ? "downto" : "for", {t->left, t->right, t->block}); return;
      case __case: Case(t); return;
      // Case prints its arms itself, so this serves a block dumped on its own; the older blocks in
      // `left` are left out.
      case __caseblock: List("caseblock", {t->right, t->elsetree}); return;
      case __while:
      case __repeat:
      case __with: List(kKindNames[t->op], {t->left, t->right}); return;
      case __asm_: text += "(asm)"; return;
      case __label: text += "(label " + t->glab + ")"; return;
      case __goto: text += "(goto " + t->glab + ")"; return;
      case __break:
      case __continue:
      case __exit:
      case __nil:
      case __empty: text += kKindNames[t->op]; return;
      default: break;
    }
    // `op` is a byte and can hold values past the last kind, so this test must come before the
    // table is indexed.
    if (t->op >= kTreeTypeCount) {
      text += "(?)";
      return;
    }
    // Without a right child only the left one prints, so a negation reads (minus x) with no
    // trailing "-".
    if (t->right)
      List(kKindNames[t->op], {t->left, t->right});
    else
      List(kKindNames[t->op], {t->left});
  }
};

}  // namespace

std::string KindName(TreeType kind) { return kind < kTreeTypeCount ? kKindNames[kind] : "?"; }

// Names only the outermost kind and never follows a pointer or element type, so self-referring
// types cannot cause endless recursion.
std::string TypeText(TypeRecord* t) {
  if (!t) return "?";
  switch (t->TypeDef) {
    case _SubRangeDef: return t->SubRangeTyp <= uchar ? kStandardNames[t->SubRangeTyp] : "sub";
    case _BooleanDef: return "bool";
    // Both bounds are needed: a value below f32bit would pick an integer name from the table.
    case _RealDef: return t->FP_Type >= f32bit && t->FP_Type <= f80bit ? kStandardNames[t->FP_Type] : "real";
    case _StringDef: return "str" + std::to_string(t->Length);
    case _PointerDef: return "ptr";
    case _RecordDef: return "rec";
    case _ObjectDef: return "obj";
    case _ArrayDef: return "arr";
    case _SetDef: return "set";
    case _EnumeratedDef: return "enum";
    case _FileDef: return "file";
    case _ProcedureDef: return "proc";
    default: return "empty";
  }
}

std::string DumpTree(pTree t, bool types) {
  Dumper d(types);
  d.Node(t);
  return d.text;
}

}  // namespace zyk
