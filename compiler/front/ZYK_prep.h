// Compiler directives and conditional compilation: `{$...}` comments set
// switches, define symbols and open, switch or close conditional blocks.
// Skipped code is read character by character up to the next directive.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zyk {

// Scoped: the token kinds already use `_else`.
enum class directive : uint8_t { _none, _ifdef, _else, _endif, _define, _ad, _c, _p, _m, _i };
constexpr int kDirectiveCount = int(directive::_i) + 1;
// Spellings, "$" included; _none has none.
extern const char* const directive_name[kDirectiveCount];

// The symbol every symbol list starts with: the compiler version.
inline constexpr const char* kVersionSymbol = "ZYKV050";

// The open conditional blocks of the file being compiled, a part of the
// pipeline's compilation record: a used unit starts with none open.
struct CondState {
  struct IfEntry {
    bool cnd;  // code of this level is compiled
    bool inv;  // its $ELSE has been seen
  };
  std::vector<IfEntry> ifStack;  // top is back()
};
extern CondState& Cond;  // bound to the compilation record (ZYK_main)

// The conditional symbols, kept for the whole run.
struct PrepState {
  // The defined conditional symbols, in definition order. An empty name is
  // kept as an entry but never matches, and does not stop a search.
  std::vector<std::string> symbols{kVersionSymbol};
  int depth = 0;  // directives being processed inside one another
};
extern PrepState Prep;

// A fresh symbol list holding only the version symbol, and an empty
// conditional stack (nothing of an abandoned compilation stays open).
void InitPreProcessor();
// Processes the directive whose "$" is in Look.
void DoDirectives();
// Skips source text up to the next directive and processes it; stops at the
// end of the file, where the scanner goes on delivering ".".
void EatCode();
void AddStringName(const std::string& name);
bool FindStringName(const std::string& name);
void IfPush(bool cond);
void IfPop();
void IfInvert(bool& b);
bool IfInverted();
bool IfEmpty();

}  // namespace zyk
