// Scanner: characters, comments, constants, keywords and operators. GetToken
// dispatches on the first character to one reader per kind of token; the
// spelling table doubles as keyword list and operator table.
#include "ZYK_scan.h"

#include <charconv>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "ZYK_err.h"
#include "ZYK_prep.h"
#include "ZYK_switch.h"

namespace zyk {

const char* const TokenName[kTokenCount] = {
    "PROGRAM", "VAR", "CONST", "TYPE", "BEGIN", "WHILE", "DOWNTO", "DO", "REPEAT", "UNTIL",
    "ASM", "END", ".", ",", "+", "-", "*", "DIV", "MOD", "@",
    "^", "SHL", "SHR", "/", "(", ")", ";", ":=", "=", ">",
    "<", "<=", ">=", "<>", ":", "IN", "IF", "THEN", "ELSE", "FOR",
    "TO", "SET", "PROCEDURE", "FUNCTION", "OBJECT", "CONSTRUCTOR", "DESTRUCTOR", "VIRTUAL", "[", "]",
    "..", "OF", "AND", "OR", "XOR", "NIL", "NOT", "ARRAY", "RECORD", "STRING",
    "EXTERNAL", "ASSEMBLER", "REGISTER", "WIN32API", "FAR", "NEAR", "INTERRUPT", "INLINE", "FILE", "GOTO",
    "CASE", "WITH", "UNIT", "IMPLEMENTATION", "INTERFACE", "USES", "BREAK", "CONTINUE", "EXIT", "LABEL",
    "ABSOLUTE", "", "", "", "", "", "",
};

namespace {

constexpr char CR = 13;
constexpr char LF = 10;
constexpr char TAB = 9;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsHexLetter(char c) { return (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
bool IsIdentChar(char c) { return IsLetter(c) || IsDigit(c) || c == '_'; }
// Characters of a "$" constant and of a # code: "$", digits and A-F.
bool IsCodeChar(char c) { return c == '$' || IsDigit(c) || IsHexLetter(c); }
bool IsLineEnd(char c) { return c == CR || c == LF; }
char UpChar(char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; }
char LowChar(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

// Spelling -> token, for every token that has a spelling.
const std::unordered_map<std::string, Token>& Spellings() {
  static const std::unordered_map<std::string, Token> table = [] {
    std::unordered_map<std::string, Token> t;
    for (int i = 0; i < kTokenCount; ++i)
      if (*TokenName[i]) t.emplace(TokenName[i], Token(i));
    return t;
  }();
  return table;
}

const Token* FindSpelling(const std::string& upper) {
  auto it = Spellings().find(upper);
  return it == Spellings().end() ? nullptr : &it->second;
}

void Append(std::string& s, char c) {
  if (s.size() < kMaxString) s += c;
}

// Reads while `pred` holds, appending to `text`.
template <class Pred>
void Collect(std::string& text, Pred pred) {
  while (!AtEndOfSource() && pred(Scan.Look)) {
    Append(text, Scan.Look);
    GetChar();
  }
}

// Real constant: digits [ "." digits ] [ "E" [ "-" ] digits ].
bool ConvertReal(const std::string& text, double& value) {
  size_t i = 0, n = text.size();
  auto digits = [&] {
    size_t start = i;
    while (i < n && IsDigit(text[i])) ++i;
    return i > start;
  };
  if (!digits()) return false;
  if (i < n && text[i] == '.') {
    ++i;
    digits();
  }
  if (i < n && (text[i] == 'E' || text[i] == 'e')) {
    ++i;
    if (i < n && text[i] == '-') ++i;
    if (!digits()) return false;
  }
  if (i != n) return false;
  auto r = std::from_chars(text.data(), text.data() + n, value);
  return r.ec == std::errc() && std::isfinite(value);
}

// Decimal digits of a value above the 32-bit signed range that fits in 32
// unsigned bits: a Cardinal constant.
bool ConvertCardinal(const std::string& text, uint32_t& value) {
  uint64_t v = 0;
  for (char c : text) {
    if (!IsDigit(c)) return false;
    v = v * 10 + static_cast<uint64_t>(c - '0');
    if (v > 0xFFFFFFFFull) return false;
  }
  value = static_cast<uint32_t>(v);
  return !text.empty();
}

void SetInteger(const std::string& text) {
  Scan.current_token = _integer_constant;
  Scan.cardinalNumber = false;
  if (ConvertInteger(text, Scan.current_number)) return;
  uint32_t u = 0;
  if (ConvertCardinal(text, u)) {
    Scan.current_number = static_cast<int32_t>(u);
    Scan.cardinalNumber = true;
    return;
  }
  Scan.conversionError = true;
}

// Skips up to the end of the line (`//` and `--` comments): reads until the
// line counter moves, so in asmmode the line end itself is still delivered.
void SkipLineComment() {
  int32_t line = Diag.LineCount;
  while (!AtEndOfSource() && Diag.LineCount == line) GetChar();
}

// Skips a comment opened by "(*", "/*" or (nested mode) "{". `Look` is the
// opener's "*", which thus counts as the previous character ("(*)" is a
// whole comment), or the first character after "{". Any of "}", "*)" and
// "*/" closes any level; inner "{" and "(*" open a new level. Kept iterative
// so that deep nesting cannot exhaust the stack.
void SkipNestedComment() {
  std::vector<char> prev{0};  // previous character on each open level
  while (!AtEndOfSource()) {
    char c = Scan.Look;
    if (c == '{' || (c == '(' && Scan.Ahead == '*')) {
      GetChar();
      prev.push_back(0);
      continue;
    }
    if (c == '}' || (prev.back() == '*' && (c == ')' || c == '/'))) {
      GetChar();
      prev.pop_back();
      if (prev.empty()) return;
      prev.back() = 0;  // the closer just read is no "*"
      continue;
    }
    prev.back() = c;
    GetChar();
  }
}

// "{": a directive first when "$" follows, then the rest of the comment.
void ReadBraceComment() {
  GetChar();
  if (Scan.Look == '$' && !AtEndOfSource()) DoDirectives();
  if (Sw.NestedComments) {
    SkipNestedComment();
    return;
  }
  while (!AtEndOfSource() && Scan.Look != '}') GetChar();
  if (!AtEndOfSource()) GetChar();
}

// "/": a slash, or with C-style comments on a `//` or `/* */` comment.
bool ReadSlash() {
  GetChar();
  if (Sw.CstyleComments && Scan.Look == '/') {
    SkipLineComment();
    return false;
  }
  if (Sw.CstyleComments && Scan.Look == '*') {
    SkipNestedComment();
    return false;
  }
  Scan.current_token = _slash;
  Scan.current_string = "/";
  return true;
}

// "-": a minus, or a `--` comment to the end of the line (in every mode).
bool ReadMinus() {
  GetChar();
  if (Scan.Look == '-' && !AtEndOfSource()) {
    SkipLineComment();
    return false;
  }
  Scan.current_token = _minus;
  Scan.current_string = "-";
  return true;
}

// "(": a parenthesis or a "(* *)" comment.
bool ReadParen() {
  GetChar();
  if (Scan.Look == '*' && !AtEndOfSource()) {
    SkipNestedComment();
    return false;
  }
  Scan.current_token = _lparen;
  Scan.current_string = "(";
  return true;
}

// A string character is taken only if the string goes on after it: a line
// end (or the end of the file) inside the constant is reported on the line
// the constant stands on, before the line counter moves on.
void StepInString() {
  if (IsLineEnd(Scan.Ahead) || !Scan.source || Scan.source->AheadPastEnd()) Abort("String exceeds line");
  GetChar();
}

// One quoted part: `Look` is the opening quote; '' stands for one quote.
void ReadQuotedPart(std::string& value) {
  StepInString();
  for (;;) {
    if (Scan.Look == '\'') {
      if (Scan.Ahead != '\'') {
        GetChar();
        return;
      }
      GetChar();
    }
    Append(value, Scan.Look);
    StepInString();
  }
}

// One # code: "#" and a run of "$", digits and A-F, taken as its low byte.
void ReadCharCode(std::string& value) {
  GetChar();
  std::string code;
  Collect(code, IsCodeChar);
  if (!ConvertInteger(code, Scan.current_number)) Scan.conversionError = true;
  Append(value, char(Scan.current_number & 0xFF));
}

// String constant: quoted parts and # codes written next to each other.
void ReadStringConstant() {
  std::string value;
  while (!AtEndOfSource() && (Scan.Look == '\'' || Scan.Look == '#')) {
    if (Scan.Look == '\'')
      ReadQuotedPart(value);
    else
      ReadCharCode(value);
  }
  Scan.current_string = value;
  Scan.current_token = value.size() == 1 ? _char_constant : _string_constant;
}

// "$FF": a hexadecimal integer constant.
void ReadHexConstant() {
  std::string text;
  Collect(text, IsCodeChar);
  Scan.current_string = text;
  SetInteger(text);
}

// The part of a number after its digits when it is not a plain integer:
// [ "." digits ] [ "E" run of "-" and digits ], then a real, or with a final
// "h" a hexadecimal integer (1E5h; and 0EBh of the inline assembler, whose
// hex digits may go on after the "E").
void ReadRealOrHex(std::string& text) {
  auto exponentChar = [](char c) { return c == '-' || IsDigit(c); };
  if (Scan.Look == '.') {
    Append(text, '.');
    GetChar();
    Collect(text, IsDigit);
  }
  if (!AtEndOfSource() && (Scan.Look == 'E' || Scan.Look == 'e')) {
    Append(text, Scan.Look);
    GetChar();
    Collect(text, exponentChar);
  }
  bool hexShape = text.find_first_of(".-") == std::string::npos;
  if (hexShape && !AtEndOfSource() && IsHexLetter(Scan.Look))
    Collect(text, [](char c) { return IsDigit(c) || IsHexLetter(c); });
  Scan.current_string = text;
  if (!AtEndOfSource() && (Scan.Look == 'h' || Scan.Look == 'H')) {
    GetChar();
    SetInteger("$0" + text);
    return;
  }
  Scan.current_token = _real_constant;
  if (!ConvertReal(text, Scan.current_float)) Scan.conversionError = true;
}

// A number: integer, or (after "." or "E") real or "h" hexadecimal. "1..10"
// keeps the "." for the range.
void ReadNumber() {
  std::string text;
  Collect(text, IsDigit);
  bool range = Scan.Look == '.' && Scan.Ahead == '.';
  bool more = !AtEndOfSource() && !range &&
              (Scan.Look == '.' || Scan.Look == 'E' || Scan.Look == 'e');
  if (more) {
    ReadRealOrHex(text);
    return;
  }
  Scan.current_string = text;
  SetInteger(text);
}

// An identifier, or a keyword in any letter case.
void ReadWord() {
  std::string text;
  Collect(text, IsIdentChar);
  Scan.current_string = text;
  const Token* t = FindSpelling(ToUpper(text));
  Scan.current_token = t ? *t : _name;
}

// Operators by longest match against the spelling table. The "." standing
// for the end of the file is never joined to another one, so the parser sees
// a period token at the end, not "..".
void ReadOperator() {
  std::string text(1, Scan.Look);
  GetChar();
  while (!AtEndOfSource() && FindSpelling(ToUpper(text + Scan.Look))) {
    text += Scan.Look;
    GetChar();
  }
  Scan.current_string = text;
  const Token* t = FindSpelling(ToUpper(text));
  Scan.current_token = t ? *t : _unknown;
}

// Reads one token; false when only a comment was read and scanning starts
// over.
bool ReadOneToken() {
  Scan.current_string.clear();
  Scan.current_token = _unknown;
  Scan.current_number = 0;
  Scan.conversionError = false;
  SkipSpace();
  // Inside asm the line end is a token of its own and errors keep the
  // counter's line.
  Diag.TokenLine = Scan.asmmode ? 0 : Diag.LineCount;
  char c = Scan.Look;
  if (AtEndOfSource()) {
    ReadOperator();
    return true;
  }
  switch (c) {
    case '{': ReadBraceComment(); return false;
    case '/': return ReadSlash();
    case '-': return ReadMinus();
    case '(': return ReadParen();
    case '#':
    case '\'': ReadStringConstant(); return true;
    case '$': ReadHexConstant(); return true;
    default: break;
  }
  if (IsDigit(c))
    ReadNumber();
  else if (IsLetter(c) || c == '_')
    ReadWord();
  else
    ReadOperator();
  return true;
}

}  // namespace

bool ConvertInteger(const std::string& text, int32_t& value) {
  size_t i = 0, n = text.size();
  bool negative = false;
  if (i < n && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  bool hex = i < n && text[i] == '$';
  if (hex) ++i;
  if (i == n) return false;
  uint64_t v = 0;
  for (; i < n; ++i) {
    char c = text[i];
    int d;
    if (IsDigit(c))
      d = c - '0';
    else if (hex && IsHexLetter(c))
      d = UpChar(c) - 'A' + 10;
    else
      return false;
    v = v * (hex ? 16 : 10) + d;
    if (v > 0xFFFFFFFFull) return false;
  }
  if (hex) {
    uint32_t u = uint32_t(v);
    value = int32_t(negative ? 0u - u : u);
    return true;
  }
  if (v > (negative ? 2147483648ull : 2147483647ull)) return false;
  value = negative ? int32_t(-int64_t(v)) : int32_t(v);
  return true;
}

void OpenSourceText(std::string text) {
  Scan.source = std::make_unique<SourceText>();
  Scan.source->data = std::move(text);
  Scan.asmmode = false;
  Diag.IncludeName.clear();  // an abandoned compilation may have left one
}

void ResetScanner() { Scan = ScanState{}; }

bool AtEndOfSource() { return !Scan.source || Scan.source->LookPastEnd(); }

namespace {

// `Look` has moved to index `at`: entering or leaving included text.
void FollowIncluded(SourceText& s, size_t at) {
  SourceText::Included& inc = s.included.back();
  if (at == inc.start) {
    Diag.LineCount = 1;
    Diag.IncludeName = inc.name;
  } else if (at == inc.end) {
    Diag.LineCount = inc.resumeLine;
    Diag.IncludeName = inc.resumeName;
    s.included.pop_back();
  }
}

}  // namespace

void IncludeSourceText(const std::string& name, const std::string& text) {
  SourceText* s = Scan.source.get();
  if (!s || s->pos < 2) return;
  const size_t close = s->data.find('}', s->pos - 2);
  if (close == std::string::npos) return;
  const size_t at = close + 1;
  // A blank behind the text keeps its last word apart from what follows.
  const std::string spliced = text + " ";
  s->data.insert(at, spliced);
  for (SourceText::Included& outer : s->included) outer.end += spliced.size();
  s->included.push_back({at, at + spliced.size(), name, Diag.LineCount, Diag.IncludeName});
  if (at == s->pos - 1) Scan.Ahead = s->data[at];  // Ahead was taken from the old text
}

void GetChar() {
  Scan.Look = Scan.Ahead;
  SourceText* s = Scan.source.get();
  if (!s) {
    Scan.Ahead = '.';
    return;
  }
  size_t size = s->data.size();
  Scan.Ahead = s->pos < size ? s->data[s->pos] : '.';
  if (s->pos < size + 2) ++s->pos;
  if (s->LookPastEnd() || s->pos < 2) return;
  size_t at = s->pos - 2;  // index of Look in the text
  if (!s->included.empty()) FollowIncluded(*s, at);
  bool lineEnd = Scan.Look == CR || (Scan.Look == LF && (at == 0 || s->data[at - 1] != CR));
  if (!lineEnd) return;
  ++Diag.LineCount;
  Scan.NewLine = true;
  ShowLineNum();
}

void SkipSpace() {
  for (;;) {
    if (AtEndOfSource()) return;
    char c = Scan.Look;
    bool blank = c == ' ' || c == TAB || (!Scan.asmmode && IsLineEnd(c));
    if (!blank) return;
    GetChar();
  }
}

void GetToken() {
  Token before = Scan.current_token;
  while (!ReadOneToken()) {
  }
  // A directive inside may have read tokens of its own ($IFDEF's name).
  Scan.previous_token = before;
  Scan.upcase_string = ToUpper(Scan.current_string);
  if (Scan.conversionError) Error("Invalid number");
}

void Match(Token t) {
  Scan.NewLine = false;
  if (Scan.current_token == t) {
    GetToken();
    return;
  }
  if (t > _name) Abort("Unknown token, compiler error!");
  Expected(TokenName[t]);
}

std::string GetName() {
  if (Scan.current_token != _name) Expected("identifier");
  std::string name = "_" + Scan.upcase_string;
  if (name.size() > kMaxIdentifier) name.resize(kMaxIdentifier);
  GetToken();
  return name;
}

int32_t GetNumber() {
  char c = Scan.Look;
  if (!AtEndOfSource() && (IsHexLetter(c) || c == 'h' || c == 'H')) {
    std::string digits;
    Collect(digits, IsCodeChar);
    if (!AtEndOfSource() && (Scan.Look == 'h' || Scan.Look == 'H')) GetChar();
    int32_t v;
    if (ConvertInteger("$" + Numb(Scan.current_number) + digits, v)) Scan.current_number = v;
  }
  int32_t n = Scan.current_number;
  GetToken();
  return n;
}

double GetFloat() {
  double f = Scan.current_float;
  GetToken();
  return f;
}

std::string GetLabel() {
  if (Scan.current_token == _name) return GetName();
  if (Scan.current_token != _integer_constant) Expected("identifier or integer constant");
  std::string label = "_" + Numb(Scan.current_number);
  GetToken();
  return label;
}

bool MaybeLabel(Token t) { return t == _integer_constant || t == _name; }

std::string ToUpper(const std::string& s) {
  std::string r(s);
  for (char& c : r) c = UpChar(c);
  return r;
}

std::string ToLower(const std::string& s) {
  std::string r(s);
  for (char& c : r) c = LowChar(c);
  return r;
}

std::string Numb(int32_t n) { return std::to_string(n); }

}  // namespace zyk
