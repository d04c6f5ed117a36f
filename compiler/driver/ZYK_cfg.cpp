// Configuration reader: finds "ZYK.INI", reads its target and compiler
// sections into `Cfg`, selects the target and adds the OPTIONS words to the
// program's arguments. The IDE's own sections are skipped here.
#include "ZYK_cfg.h"

#include <array>
#include <cctype>

#include "ZYK_err.h"
#include "ZYK_host.h"
#include "ZYK_prep.h"

namespace zyk {

CfgState Cfg;

namespace {

// Keywords of the file, in table order; `_unknown` is a value.
enum KeyWord {
  _unknown, _equal, _lbracket, _rbracket, _target, _comment, _systemunit, _assembler,
  _linker, _asmdef, _tool, _define, _compiler, _options, _object,
  _eof,  // end of the text; never spelled in the file
};

const std::array<const char*, _eof + 1> KeyWords = {
    "", "=", "[", "]", "TARGET", "COMMENT", "SYSTEMUNIT", "ASSEMBLER",
    "LINKER", "ASMDEF", "TOOL", "DEFINE", "COMPILER", "OPTIONS", "OBJECT", "",
};

constexpr size_t kMaxValue = 255;

// Where each target-section key stores its value and how much it keeps.
struct EntryField {
  KeyWord key;
  std::string configrec::*field;
  size_t width;
};
const EntryField kEntryFields[] = {
    {_comment, &configrec::comment, 63},   {_systemunit, &configrec::systemunit, 63},
    {_assembler, &configrec::assembler, 63}, {_linker, &configrec::linker, 63},
    {_asmdef, &configrec::asmdef, 31},     {_tool, &configrec::tool, 63},
    {_object, &configrec::object, 15},
};
constexpr size_t kTargetWidth = 15;

const EntryField* FindEntryField(KeyWord key) {
  for (const EntryField& e : kEntryFields)
    if (e.key == key) return &e;
  return nullptr;
}

// The reader of one text: position, line counter and the current token.
struct IniReader {
  IniReader(const std::string& t, std::vector<std::string>& a) : text(t), args(a) {}

  const std::string& text;
  std::vector<std::string>& args;
  size_t pos = 0;
  int line = 1;
  KeyWord token = _eof;
  std::string value;  // the text of a value token

  int Peek() const { return pos < text.size() ? static_cast<unsigned char>(text[pos]) : -1; }

  // Line ends count once each: CR LF, a lone CR and a lone LF, so that files
  // written on DOS and on Linux number their lines alike.
  int ReadChar() {
    int c = Peek();
    if (c < 0) return c;
    ++pos;
    if (c == '\r' || (c == '\n' && (pos < 2 || text[pos - 2] != '\r'))) ++line;
    return c;
  }

  [[noreturn]] void Fail(const std::string& what) const {
    Error("ZYK.INI (" + std::to_string(line) + ") " + what);
  }
  [[noreturn]] void Missing(KeyWord key) const { Fail(std::string(KeyWords[key]) + "  expected"); }

  void SkipBlanksAndComments() {
    for (;;) {
      int c = Peek();
      if (c == '\t' || c == '\n' || c == '\r' || c == ' ') {
        ReadChar();
      } else if (c == ';') {
        while (Peek() >= 0 && Peek() != '\n') ReadChar();
      } else {
        return;
      }
    }
  }

  // quoted = "'" { char | "''" } "'"   (on one line, case kept)
  // The end of the text before the closing quote is reported like a line end.
  // Values, quoted or not, keep at most 255 characters.
  void ReadQuoted() {
    ReadChar();
    value.clear();
    for (;;) {
      int c = ReadChar();
      if (c < 0 || c == '\r' || c == '\n') Error("String exceeds line");
      if (c == '\'') {
        if (Peek() != '\'') break;
        ReadChar();
      }
      if (value.size() < kMaxValue) value += static_cast<char>(c);
    }
    token = _unknown;
  }

  static bool EndsWord(int c) {
    return c < 0 || c == '\n' || c == '\r' || c == ' ' || c == '=' || c == '[' || c == ']';
  }

  // word = { char other than line end, blank, "=", "[", "]" }   (upper-cased)
  void ReadWord() {
    value.clear();
    while (!EndsWord(Peek())) {
      int c = ReadChar();
      if (value.size() < kMaxValue) value += static_cast<char>(std::toupper(c));
    }
    token = _unknown;
    for (int k = _target; k <= _object; ++k)
      if (value == KeyWords[k]) token = static_cast<KeyWord>(k);
  }

  void GetToken() {
    SkipBlanksAndComments();
    int c = Peek();
    if (c < 0) {
      token = _eof;
    } else if (c == '=' || c == '[' || c == ']') {
      ReadChar();
      token = c == '=' ? _equal : c == '[' ? _lbracket : _rbracket;
    } else if (c == '\'') {
      ReadQuoted();
    } else {
      ReadWord();
    }
  }

  void Expect(KeyWord key) {
    GetToken();
    if (token != key) Missing(key);
  }

  // entry-value = "=" [ value ]; leaves the token after the entry current.
  // False when the value is missing: its place is taken by a keyword, a
  // bracket or the end of the text, which is then the current token.
  bool ReadEntryValue(std::string& out) {
    Expect(_equal);
    GetToken();
    if (token != _unknown) return false;
    out = value;
    GetToken();
    return true;
  }

  void File();
  void Section();
  void TargetSection();
  void TargetEntries(configrec& rec);
  void CompilerSection();
  void SelectTarget(const std::string& name);
  void AddOptions(const std::string& options);
};

// file = { target-section | compiler-section | skipped-token }
void IniReader::File() {
  GetToken();
  while (token != _eof) {
    if (token == _lbracket)
      Section();
    else
      GetToken();
  }
}

// section = "[" ( "TARGET" ... | "COMPILER" ... | other )
// Any other bracketed name (the IDE's sections) is skipped token by token.
void IniReader::Section() {
  GetToken();
  if (token == _target)
    TargetSection();
  else if (token == _compiler)
    CompilerSection();
}

// target-section = "[" "TARGET" name "]" { key "=" [ value ] }
// A seventeenth section is refused rather than written past the table; a
// name that is not a value (missing, or a keyword word) is refused too.
void IniReader::TargetSection() {
  GetToken();
  if (token != _unknown) Fail("Target name expected");
  std::string name = value.substr(0, kTargetWidth);
  Expect(_rbracket);
  if (Cfg.targets.size() >= static_cast<size_t>(kMaxTargets)) Fail("Too many targets");
  Cfg.targets.emplace_back();
  Cfg.targets.back().target = name;
  GetToken();
  TargetEntries(Cfg.targets.back());
}

// Where a key is expected, only the seven entry keys are accepted; every other
// value or keyword ("=", "]", TARGET, DEFINE, COMPILER, OPTIONS) is reported
// as "Entry expected", since the section cannot mean anything by it.
void IniReader::TargetEntries(configrec& rec) {
  while (token != _eof && token != _lbracket) {
    const EntryField* field = FindEntryField(token);
    if (!field) Fail("Entry expected");
    std::string v;
    if (ReadEntryValue(v)) rec.*(field->field) = v.substr(0, field->width);
  }
}

// compiler-section = "[" "COMPILER" "]" { ( "OPTIONS" | "TARGET" ) "=" [ value ] }
// Any other token ends the section and is looked at again by File.
void IniReader::CompilerSection() {
  Expect(_rbracket);
  GetToken();
  while (token == _options || token == _target) {
    KeyWord key = token;
    std::string v;
    if (!ReadEntryValue(v)) continue;
    if (key == _target)
      SelectTarget(v);
    else
      AddOptions(v);
  }
}

// The first target of that name, else the last one read so far; nothing
// while the table is empty. The name is cut like the stored names, so that
// a long name still finds its own target.
void IniReader::SelectTarget(const std::string& name) {
  if (Cfg.targets.empty()) return;
  std::string want = name.substr(0, kTargetWidth);
  size_t pick = Cfg.targets.size() - 1;
  for (size_t i = 0; i < Cfg.targets.size(); ++i) {
    if (Cfg.targets[i].target == want) {
      pick = i;
      break;
    }
  }
  Cfg.config = Cfg.targets[pick];
  Cfg.selected = static_cast<int>(pick) + 1;
}

// The words of the value go in front of the arguments already there (the
// typed ones and those of earlier OPTIONS entries). Every word is kept: there
// is no command-tail limit to respect here.
void IniReader::AddOptions(const std::string& options) {
  std::vector<std::string> words;
  std::string cur;
  for (char c : options) {
    if (c == ' ' || c == '\t') {
      if (!cur.empty()) words.push_back(cur);
      cur.clear();
    } else {
      cur += c;
    }
  }
  if (!cur.empty()) words.push_back(cur);
  args.insert(args.begin(), words.begin(), words.end());
}

// The search path: the current directory, each entry of ZYK, each of them
// with BIN, then PATH. An unset ZYK adds nothing (rather than the root's BIN).
std::vector<std::string> ConfigSearchPath() {
  std::vector<std::string> dirs = {"."};
  std::vector<std::string> zyk = host::EnvPathEntries("ZYK");
  dirs.insert(dirs.end(), zyk.begin(), zyk.end());
  for (const std::string& d : zyk) dirs.push_back(host::JoinPath(d, "BIN"));
  std::vector<std::string> path = host::EnvPathEntries("PATH");
  dirs.insert(dirs.end(), path.begin(), path.end());
  return dirs;
}

}  // namespace

void ResetConfig() {
  Cfg.targets.clear();
  Cfg.config = configrec{};
  Cfg.selected = 0;
}

void ReadConfigText(const std::string& text, std::vector<std::string>& args) {
  ResetConfig();
  IniReader reader{text, args};
  reader.File();
  AddStringName(Cfg.config.target);
}

std::string FindConfigFile() { return host::SearchFile("ZYK.INI", ConfigSearchPath()); }

void ReadConfig(std::vector<std::string>& args) {
  std::string found = FindConfigFile();
  std::string text;
  if (found.empty() || !host::ReadWholeFile(found, text)) Error("ZYK.INI not found");
  Cfg.iniPath = found;
  ReadConfigText(text, args);
}

std::string FindDefinitionFile(const std::string& asmdef, std::vector<std::string> dirs) {
  if (asmdef.empty() || !host::ResolveExisting(asmdef).empty()) return asmdef;
  if (host::NormalizeSeparators(asmdef)[0] == '/') return asmdef;
  if (size_t slash = Cfg.iniPath.rfind('/'); slash != std::string::npos)
    dirs.push_back(Cfg.iniPath.substr(0, slash));
  std::string hit = host::SearchFile(asmdef, dirs);
  return hit.empty() ? asmdef : hit;
}

void CheckNotSource(const std::string& output, const std::string& source) {
  if (host::SameFile(output, source)) Error(output + " would overwrite the source " + source);
}

}  // namespace zyk
