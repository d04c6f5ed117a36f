// Scanner: turns the characters of the source being compiled into tokens.
// One character of look-ahead (`Look`, `Ahead`); `{$` comments go to the
// directive processor (ZYK_prep). The parser pulls tokens with GetToken and
// checks them with Match. All state lives in `Scan`, a part of the
// pipeline's compilation record (a used unit is read with a fresh one).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace zyk {

enum Token : uint8_t {
  _program, _var, _const, _type_, _begin, _while, _downto, _do, _repeat, _until,
  _asm, _end, _period, _comma, _plus, _minus, _mul, _div, _mod, _at,
  _ptr, _shl, _shr, _slash, _lparen, _rparen, _separator, _assign, _equal, _greater,
  _less, _less_eq, _greater_eq, _not_eq, _colon, _in, _if, _then, _else, _for,
  _to, _set, _procedure, _function, _object_, _constructor, _destructor, _virtual, _lbracket, _rbracket,
  _period2, _of, _and, _or, _xor, _nil, _not, _array, _record, _string,
  _external, _assembler, _register, _win32api, _far, _near, _interrupt, _inline, _file, _goto,
  _case, _with, _unit_, _implementation, _interface, _uses, _break, _continue, _exit, _label_,
  _absolute, _unknown, _string_constant, _integer_constant, _char_constant, _real_constant, _name,
};
constexpr int kTokenCount = _name + 1;

// Spelling of each token (empty for _unknown .. _name). Keywords are found
// and "expected" messages are worded through this one table.
extern const char* const TokenName[kTokenCount];

// Longest text kept in a token's string (and in a string constant).
constexpr size_t kMaxString = 255;
// Longest name GetName returns, the leading "_" included.
constexpr size_t kMaxIdentifier = 64;

// The text of the file being read; the whole file is held in memory.
// `pos` counts the characters taken into `Ahead` and goes on counting past
// the end (up to two), so the end-of-file state of `Look` and `Ahead`
// travels with the text when the pipeline saves and restores the scanner.
struct SourceText {
  std::string data;
  size_t pos = 0;
  // The text of an {$I} file, spliced into `data` behind its directive:
  // while `Look` is inside [start, end) lines count from 1 in `name`, and
  // at `end` the includer's line and name come back.
  struct Included {
    size_t start = 0;
    size_t end = 0;
    std::string name;
    int32_t resumeLine = 0;
    std::string resumeName;
  };
  std::vector<Included> included;  // innermost last
  // `Ahead` / `Look` is the "." that stands for the end of the file.
  bool AheadPastEnd() const { return pos >= data.size() + 1; }
  bool LookPastEnd() const { return pos >= data.size() + 2; }
};

struct ScanState {
  std::unique_ptr<SourceText> source;  // null when no compilation runs
  char Look = ' ';
  char Ahead = ' ';
  Token current_token = _unknown;
  Token previous_token = _unknown;
  std::string current_string;   // the token as written; a string constant's value
  std::string upcase_string;    // current_string upper-cased
  int32_t current_number = 0;   // integer constant, or the last #n of a string
  double current_float = 0.0;   // real constant
  bool NewLine = false;         // a line end was read since the last Match
  bool asmmode = false;         // line ends are tokens (inline assembler)
  // Names inside a routine start with it: the routine's assembler name (while
  // its heading is read, the outer one's with its own name appended).
  std::string ProcName;
  bool conversionError = false; // a number of the current token did not convert
  bool cardinalNumber = false;  // the integer constant is 2147483648..4294967295
};
extern ScanState& Scan;  // bound to the compilation record (ZYK_main)

// Starts reading `text` as the source: installs a fresh Scan.source at its
// first character and switches asmmode off (a new file never starts inside
// an asm block), and so does the include file name. The caller then sets
// Diag.LineCount to 1 and primes the look-ahead with two GetChar calls
// before the first GetToken, as `go` does.
void OpenSourceText(std::string text);
// Splices `text`, the contents of the include file `name`, into the source
// right behind the "}" that closes the comment being read.
void IncludeSourceText(const std::string& name, const std::string& text);
// Forgets everything of an earlier or abandoned compilation (IDE reset).
void ResetScanner();
// True when `Look` is the "." delivered after the end of the source (also
// when no source is open).
bool AtEndOfSource();

// Advances one character. Every character of the text reaches `Look`; after
// the last one `Look` is "." for ever (a period token for the parser).
// Line ends: a carriage return counts one line, and so does a line feed
// that does not follow a carriage return, so CR LF, LF-only and CR-only
// files all count their lines once per line end.
void GetChar();
void SkipSpace();
void GetToken();
// Requires `t` and reads on; otherwise "<spelling> expected".
void Match(Token t);
// Requires an identifier: "_" + its upper-cased text, cut to kMaxIdentifier.
std::string GetName();
// The integer constant just read, taking the assembler's "h" form on: 0FFh,
// 12h (the decimal text read so far followed by hex digits and "h").
int32_t GetNumber();
double GetFloat();
std::string GetLabel();
bool MaybeLabel(Token t);
std::string ToUpper(const std::string& s);
std::string ToLower(const std::string& s);
std::string Numb(int32_t n);

// Converts a signed decimal integer, or a hexadecimal one after "$", to 32
// bits. False for an empty or malformed text and for a decimal value outside
// the signed range; hexadecimal values of up to 32 bits wrap ($FFFFFFFF = -1).
bool ConvertInteger(const std::string& text, int32_t& value);

}  // namespace zyk
