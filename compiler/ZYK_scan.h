// Scanner: turns the characters of the source being compiled into tokens.
// One character of look-ahead (`Look`, `Ahead`); `{$` comments go to the
// directive processor (ZYK_prep). The parser pulls tokens with GetToken and
// checks them with Match. All state lives in `Scan`, which the pipeline
// saves and restores around the compilation of a used unit.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace zyk {

enum Token : uint8_t {
  _program, _var, _const, _type_, _begin, _while, _downto, _do, _repeat, _until,
  _asm, _end, _period, _comma, _plus, _minus, _mul, _div, _mod, _at,
  _ptr, _shl, _shr, _slash, _lparen, _rparen, _separator, _assign, _equal, _greater,
  _less, _less_eq, _greater_eq, _not_eq, _colon, _in, _if, _then, _else, _for,
  _to, _set, _procedure, _function, _object_, _constructor, _destructor, _virtual, _lbracket, _rbracket,
  _period2, _of, _and, _or, _xor, _nil, _not, _array, _record, _string,
  _external, _assembler, _register, _win32api, _far, _near, _interrupt, _inline, _file, _goto,
  _case, _with, __unit, _implementation, _interface, _uses, _break, _continue, _exit, _label_,
  _absolute, _unknown, _string_constant, _integer_constant, _char_constant, _real_constant, _name,
};
constexpr int kTokenCount = _name + 1;

// Spelling of each token (empty for _unknown .. _name).
extern const char* const TokenName[kTokenCount];

// The source text being read; the whole file is held in memory.
struct SourceText {
  std::string data;
  size_t pos = 0;
  bool AtEnd() const { return pos >= data.size(); }
  char Next() { return data[pos++]; }
};

struct ScanState {
  std::unique_ptr<SourceText> source;  // null when no compilation runs
  char Look = ' ';
  char Ahead = ' ';
  Token current_token = _unknown;
  Token previous_token = _unknown;
  std::string current_string;
  std::string upcase_string;
  int32_t current_number = 0;
  double current_float = 0.0;
  bool NewLine = false;
  bool asmmode = false;
  std::string ProcName;
  bool conversionError = false;
};
extern ScanState Scan;

void GetChar();
void SkipSpace();
void GetToken();
void Match(Token t);
std::string GetName();
int32_t GetNumber();
double GetFloat();
std::string GetLabel();
bool MaybeLabel(Token t);
std::string ToUpper(const std::string& s);
std::string ToLower(const std::string& s);
std::string Numb(int32_t n);

}  // namespace zyk
