// Compiler directives and conditional compilation: `{$...}` comments set
// switches, define symbols and open, switch or close conditional blocks.
// Skipped code is read character by character up to the next directive.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace zyk {

// The defined conditional symbols, in definition order. An empty name is
// kept as an entry but never matches.
struct PrepState {
  struct IfEntry {
    bool cnd;  // code of this level is compiled
    bool inv;  // its $ELSE has been seen
  };
  std::vector<IfEntry> ifStack;       // top is back()
  std::vector<std::string> symbols;   // defined names
};
extern PrepState Prep;

void InitPreProcessor();
void DoDirectives();
void EatCode();
void AddStringName(const std::string& name);
bool FindStringName(const std::string& name);
void IfPush(bool cond);
void IfPop();
void IfInvert(bool& b);
bool IfInverted();
bool IfEmpty();

}  // namespace zyk
