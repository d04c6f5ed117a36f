// Expression parser: recursive descent over the four operator levels,
// factors with their selectors, set constructors and argument lists. Every
// Expression is folded by the tree optimizer as soon as it is read.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ZYK_tree.h"

namespace zyk {
struct SymbolList;
}

namespace zyk {

// How deeply factors and statements are nested right now. Sources nested
// deeper than kMaxNesting stop with "Nesting too deep" instead of
// exhausting the stack.
struct ParseState {
  int32_t nesting = 0;
};
extern ParseState Parse;
constexpr int32_t kMaxNesting = 1000;

// Counts one level of nesting for its lifetime (unwinding included).
class NestingGuard {
 public:
  NestingGuard();
  ~NestingGuard() { --Parse.nesting; }
  NestingGuard(const NestingGuard&) = delete;
  NestingGuard& operator=(const NestingGuard&) = delete;
};

// A field table made visible for the length of a construct (WITH, the
// arguments of New/Dispose). A list already in the scope chain is not pushed
// again: removing the second node would unlink the first one instead.
class ScopeGuard {
 public:
  explicit ScopeGuard(SymbolList* list);
  ~ScopeGuard();
  ScopeGuard(const ScopeGuard&) = delete;
  ScopeGuard& operator=(const ScopeGuard&) = delete;

 private:
  SymbolList* list_ = nullptr;
};

// Expression = bool [ ".." bool ] | bool [ ":=" Expression ]
pTree Expression();
// boolean_expression = simple { relop simple }
pTree boolean_expression();
// simple_expression = term { addop term }
pTree simple_expression();
// term = factor { mulop factor }
pTree term();
// factor = unary factor | "(" Expression ")" | set | constant | designator
pTree factor();
// Selectors after a designator: { "^" | "[" index { "," index } "]" | "." name }.
// `type` is the designator's current type; `start` the variable it began with.
pTree DoQualifiers(pTree t, TypeRecord*& type, SymbolRecord* start);
// A call through `value`, a designator of procedural type `type`, with the
// arguments that follow when "(" does.
pTree ProceduralCall(pTree value, TypeRecord* type);
// set = "[" [ Expression { "," Expression } ] "]"
pTree DoSetConstructor();
// args = arg { "," arg }, arg = Expression [ ":" Expression [ ":" Expression ] ]
// Chain of op_param through right, newest first; null for "()". Where an
// overload of `routine` takes an open array, an argument "[ ... ]" is an
// array constructor (op_arrayconst).
pTree DoParametersOnCall(SymbolRecord* routine = nullptr);
// New/Dispose args = pointer [ "," constructor-or-destructor call ]
pTree DoParametersNewDispose();
// Stored names ("_" + upper case), source order.
std::vector<std::string> GetStringList();
// Label names until ";" (identifiers, or "_" + digits).
std::vector<std::string> GetLabelList();

}  // namespace zyk
