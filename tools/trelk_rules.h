// trelk's line rules: how one line of compiler-written assembly is rewritten
// for the stricter assembler. Shared by trelk.cpp and its tests; the only
// state is whether the uninitialised data section has begun.
#pragma once

#include <cstdint>
#include <string>

namespace zyk::trelk {

struct TrelkState {
  bool bss = false;  // lines after "SECTION .bss" reserve space
};

// True when `text` is an integer in the way the run-time library reads one:
// optional leading blanks, an optional sign, then decimal digits or "$" and
// hexadecimal digits, nothing after them, and a value that fits in 32 bits.
inline bool IsIntegerText(const std::string& text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  bool hex = i < text.size() && text[i] == '$';
  if (hex) ++i;
  if (i == text.size()) return false;
  const uint64_t limit = hex ? 0xFFFFFFFFull : (negative ? 0x80000000ull : 0x7FFFFFFFull);
  uint64_t v = 0;
  for (; i < text.size(); ++i) {
    char c = text[i];
    int digit;
    if (c >= '0' && c <= '9')
      digit = c - '0';
    else if (hex && c >= 'a' && c <= 'f')
      digit = c - 'a' + 10;
    else if (hex && c >= 'A' && c <= 'F')
      digit = c - 'A' + 10;
    else
      return false;
    v = v * (hex ? 16 : 10) + static_cast<uint64_t>(digit);
    if (v > limit) return false;
  }
  return true;
}

// "offset [X]" -> "dword X ": the closing bracket becomes a blank. The bracket
// is looked for after the replaced text, so a "]" earlier in the line stays;
// with no "]" after it the rest of the line is left as it is.
inline void FixOffset(std::string& line, size_t at) {
  static const std::string kDword = "dword ";
  line.replace(at, 8, kDword);
  size_t close = line.find(']', at + kDword.size());
  if (close != std::string::npos) line[close] = ' ';
}

// " push" + separator + number: the number gets "dword " in front of it.
inline void FixPush(std::string& line, size_t at) {
  size_t operand = at + 6;
  if (operand > line.size()) return;
  if (IsIntegerText(line.substr(operand))) line.insert(operand, "dword ");
}

// Rewrites one line (without its line end): at most one rule, at the first
// occurrence of its pattern.
inline std::string FixLine(TrelkState& state, std::string line) {
  if (state.bss) {
    size_t at = line.find("\tDB\t");
    if (at != std::string::npos) line.replace(at, 4, "\tRESB\t");
    return line;
  }
  if (size_t at = line.find("offset ["); at != std::string::npos) {
    FixOffset(line, at);
  } else if (size_t p = line.find(" push"); p != std::string::npos) {
    FixPush(line, p);
  } else if (size_t s = line.find("st( 0)"); s != std::string::npos) {
    line.replace(s, 6, "st0");
  } else if (line == "SECTION .bss") {
    state.bss = true;
  }
  return line;
}

// Rewrites a whole file: lines end at LF (a CR before it is dropped) and are
// kept whole, whatever their length; each fixed line goes to `out`.
template <class Out>
void FixText(const std::string& text, Out out) {
  TrelkState state;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    out(FixLine(state, line));
    start = end + 1;
  }
}

}  // namespace zyk::trelk
