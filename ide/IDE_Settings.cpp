// The environment's settings: the record and its defaults, the number
// parser StrToNumR and the reader of the environment's sections of ZYK.INI.
#include "IDE_Settings.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "ZYK_err.h"
#include "ZYK_host.h"

namespace zyk {

// Turns settings text into the global record `IDE` and writes two of its sections back. ReadINI
// hands the file's text to ReadINIText, which feeds ReadINILine line by line; the current section
// carries over from line to line and picks the key handler that writes into `IDE`. Numbers pass
// through StrToNumR, which reports failure in `IDE_State`, so callers look there before using the
// result. Saving goes the other way: a section is built as text from the options passed in, and
// SaveSection merges it into the file.
IDE_SettingsType IDE;
IDE_SettingsState IDE_State;

std::string IDE_Upper(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  return s;
}

namespace {

bool StartsWith(const std::string& s, const std::string& p) { return s.compare(0, p.size(), p) == 0; }

// Tabs and carriage returns are not padding, which is why ReadINIText strips a trailing CR itself.
bool IsPad(char c) { return c == 0 || c == ' ' || c == '\xff'; }

}  // namespace

// ---- settings ----

void IDE_SetDefaults() { IDE = IDE_SettingsType{}; }

std::string Trim(const std::string& s) {
  size_t a = 0, b = s.size();
  while (a < b && IsPad(s[a])) ++a;
  while (b > a && IsPad(s[b - 1])) --b;
  return s.substr(a, b - a);
}

bool IsTrueST(const std::string& value, bool previous) {
  std::string v = IDE_Upper(value);
  if (v == "YES" || v == "TRUE" || v == "ON") return true;
  if (v == "NO" || v == "FALSE" || v == "OFF") return false;
  host::ConsoleWriteLine("Error parsing INI-file");
  return previous;  // an unknown word keeps the setting as it was
}

namespace {

// Removes a size suffix (K, M, G, KB, MB, GB) from `s`; its multiplier.
double TakeMultiplier(std::string& s) {
  static const std::pair<char, double> kLetters[] = {{'K', 1024}, {'M', 1048576}, {'G', 1073741824}};
  for (auto& u : kLetters)
    if (!s.empty() && s.back() == u.first) {
      s.pop_back();
      return u.second;
    }
  static const std::pair<const char*, double> kUnits[] = {{"KB", 1024}, {"MB", 1048576}, {"GB", 1073741824}};
  // Requires something in front of the unit: "64KB" becomes "64" with 65536, while a bare "KB" is
  // left as it is.
  if (s.size() > 2)
    for (auto& u : kUnits)
      if (s.compare(s.size() - 2, 2, u.first) == 0) {
        s.resize(s.size() - 2);
        return u.second;
      }
  return 1;
}

// Removes a base marker ($, %, 0X in front; H, B, O, T behind) from `s`;
// the base. Digits and points alone are decimal.
int TakeBase(std::string& s) {
  bool plain = std::all_of(s.begin(), s.end(), [](char c) { return (c >= '0' && c <= '9') || c == '.'; });
  if (plain || s.empty()) return 10;
  // Prefixes are tested before suffixes because B is also a hexadecimal digit: "$1B" is 27, not a
  // binary number.
  if (s[0] == '$') {
    s.erase(0, 1);
    return 16;
  }
  if (s[0] == '%') {
    s.erase(0, 1);
    return 2;
  }
  if (StartsWith(s, "0X")) {
    s.erase(0, 2);
    return 16;
  }
  static const std::pair<char, int> kBases[] = {{'H', 16}, {'B', 2}, {'O', 8}, {'T', 3}};
  for (auto& b : kBases)
    if (s.back() == b.first) {
      s.pop_back();
      return b.second;
    }
  return 10;
}

}  // namespace

// Example: "1.5K" leaves "1.5" with multiplier 1024; 1 + 5/10 gives 1.5, and the result is 1536.
// Empty text yields 0 with no error.
double StrToNumR(const std::string& input) {
  std::string s = IDE_Upper(input);
  // The size suffix must go first: in "4KB" TakeBase would otherwise take the B for the binary
  // marker.
  double mult = TakeMultiplier(s);
  int base = TakeBase(s);
  static const std::string kDigits = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  double value = 0, divisor = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '.') {
      // From here each digit is divided by a growing power of the base, so fractions work in every
      // base: "$0.8" is 0.5.
      divisor = base;
      continue;
    }
    size_t d = kDigits.find(s[i]);
    if (d == std::string::npos || static_cast<int>(d) >= base) {
      // The position counts in what is left after the markers are removed: "$1Z" reports 2.
      IDE_State.StrToNum_LastError = static_cast<uint16_t>(i + 1);
      return 0;
    }
    if (divisor == 0) {
      value = value * base + static_cast<double>(d);
    } else {
      value += static_cast<double>(d) / divisor;
      divisor *= base;
    }
  }
  IDE_State.StrToNum_LastError = 0;
  return value * mult;
}

void SetValB(uint8_t& b, const std::string& value) {
  double r = StrToNumR(Trim(value));
  // A bad number leaves `b` alone. A good one is rounded and cut to its low byte, so 300 becomes
  // 44.
  if (IDE_State.StrToNum_LastError == 0) b = static_cast<uint8_t>(static_cast<int64_t>(std::llround(r)) & 0xFF);
}

namespace {

enum class IniSection { None, Ide, Colour, Compiler, Directories };

// Both headers must stay in upper case, as ReadINILine and SaveSection compare them with
// upper-cased text.
const char* const kCompilerSection = "[IDE.COMPILER]";
const char* const kDirectoriesSection = "[IDE.DIRECTORIES]";

// A key of the directories' section: each UNIT line adds a directory (a
// ";" would start a comment in the file).
void DirectoriesKey(const std::string& key, const std::string& value) {
  std::string& units = IDE.Dirs.Units;
  if (key == "UNIT") units += (units.empty() ? "" : ";") + value;
}

// A key of the compiler options' section.
void CompilerKey(const std::string& key, const std::string& value) {
  IDE_CompilerOptions& o = IDE.Compiler;
  if (key == "OPTIMIZE") {
    double level = StrToNumR(value);
    // Out-of-range levels keep the old setting; a fraction is cut off, so 2.7 gives 2.
    if (IDE_State.StrToNum_LastError == 0 && level >= 1 && level <= 10) o.OptimizeLevel = static_cast<int>(level);
  } else if (key == "CPU") {
    // Case is ignored, and a name missing from the table leaves the processor unchanged.
    for (int i = 0; i < 8; ++i)
      if (IDE_Upper(value) == IDE_Upper(kCpuNames[i])) o.Cpu = i;
  } else if (key == "CSTYLE") {
    o.CstyleComments = IsTrueST(value, o.CstyleComments);
  } else if (key == "PARENTHESES") {
    o.Parentheses = IsTrueST(value, o.Parentheses);
  } else if (key == "LINENUMBERS") {
    o.AddLineNumbers = IsTrueST(value, o.AddLineNumbers);
  } else if (key == "DEADCODE") {
    o.DeadCode = IsTrueST(value, o.DeadCode);
  }
}

void IdeKey(const std::string& key, const std::string& value) {
  if (key == "NONAME") {
    IDE.ZYK.Noname = value.substr(0, 8);
  } else if (key == "EXT") {
    IDE.ZYK.Ext = value.substr(0, 3);
  } else if (key == "SMALLFONT") {
    IDE.SmallFont = IsTrueST(value, IDE.SmallFont);
  } else if (StartsWith(key, "NESTEDCOM") || StartsWith(key, "NESTCOM")) {
    IDE.NestComment = IsTrueST(value, IDE.NestComment);
  }
}

// The colour a key of the colour section names, or null.
uint8_t* ColourKey(std::string key) {
  IDE_SyntaxColours& s = IDE.c.Syntax;
  // Expands the short form: "S.RES" becomes "SYNTAX.RES".
  if (StartsWith(key, "S.")) key.insert(1, "YNTAX");
  if (StartsWith(key, "SYNTAX.CO")) return &s.Comment;
  if (key == "SYNTAX.RESERVED2" || key == "SYNTAX.RES2") return &s.Reserved2;
  if (key == "SYNTAX.RESERVED" || key == "SYNTAX.RES") return &s.Reserved;
  if (StartsWith(key, "SYNTAX.ID")) return &s.Identifiers;
  if (StartsWith(key, "SYNTAX.SY")) return &s.Symbols;
  if (StartsWith(key, "SYNTAX.ST")) return &s.Strings;
  // Must come before the "SYNTAX.N" prefix test, which would otherwise claim NONE for the numbers'
  // colour.
  if (key == "SYNTAX.NONE") return &s.none;
  if (StartsWith(key, "SYNTAX.N")) return &s.Numbers;
  if (StartsWith(key, "SYNTAX.A")) return &s.AsmSrc;
  if (key == "ERROR") return &IDE.c.Error;
  if (StartsWith(key, "BUTTONH")) return &IDE.c.ButtonH;
  if (key == "BUTTON") return &IDE.c.Button;
  return nullptr;
}

void ReadINILine(std::string line, IniSection& section) {
  size_t a = 0;
  while (a < line.size() && IsPad(line[a])) ++a;
  line.erase(0, a);
  // The comment is cut off before the split, so an "=" inside it is never taken for the separator.
  // "CPU = K6 ; fast" gives key CPU and value K6.
  if (size_t semi = line.find(';'); semi != std::string::npos) line.resize(semi);
  std::string key = line, value;
  if (size_t eq = line.find('='); eq != std::string::npos) {
    key = line.substr(0, eq);
    value = line.substr(eq + 1);
  }
  // Only the key is upper-cased; the value keeps its case, which directory names need.
  key = IDE_Upper(Trim(key));
  value = Trim(value);
  if (StartsWith(key, "[")) {
    // An unknown header selects None, so its keys are ignored until the next known header.
    section = key == "[IDE]"                           ? IniSection::Ide
              : key == "[COLOR]" || key == "[COLOUR]" ? IniSection::Colour
              : key == kCompilerSection               ? IniSection::Compiler
              : key == kDirectoriesSection            ? IniSection::Directories
                                                      : IniSection::None;
    return;
  }
  // Without this, "ERROR=" would set the colour to 0, since StrToNumR accepts empty text as 0.
  if (value.empty()) return;
  if (section == IniSection::Ide) IdeKey(key, value);
  if (section == IniSection::Compiler) CompilerKey(key, value);
  if (section == IniSection::Directories) DirectoriesKey(key, value);
  if (section == IniSection::Colour)
    if (uint8_t* c = ColourKey(key)) SetValB(*c, value);
}

}  // namespace

void ReadINIText(const std::string& text) {
  IniSection section = IniSection::None;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    ReadINILine(line, section);
  }
}

// CompilerKey loops over eight entries and CompilerOptionsSection masks the index with 7; a table
// of another length needs both changed.
const char* const kCpuNames[8] = {"386", "486", "Pentium", "PMMX", "PPro", "PII", "K6", "6x86"};

// The keys and the YES/NO words must remain ones that CompilerKey understands, or saved options
// would not load again.
std::string CompilerOptionsSection(const IDE_CompilerOptions& o) {
  auto yes = [](bool b) { return b ? "YES" : "NO"; };
  return std::string(kCompilerSection) + "\nOPTIMIZE=" + std::to_string(o.OptimizeLevel) +
         "\nCPU=" + kCpuNames[o.Cpu & 7] + "\nCSTYLE=" + yes(o.CstyleComments) +
         "\nPARENTHESES=" + yes(o.Parentheses) + "\nLINENUMBERS=" + yes(o.AddLineNumbers) +
         "\nDEADCODE=" + yes(o.DeadCode) + "\n";
}

namespace {

// Puts `section` (its header line first) into the settings file in place of
// the section of that header there.
bool SaveSection(const std::string& path, const std::string& header, const std::string& section) {
  std::string text, out, line;
  host::ReadWholeFile(path, text);
  std::istringstream in(text);
  bool inSection = false;
  while (std::getline(in, line)) {
    // `head` is a cleaned copy for recognising headers only; lines that are kept go out with their
    // comments and case intact.
    std::string head = line.substr(0, line.find(';'));
    if (!head.empty() && head.back() == '\r') head.pop_back();
    head = IDE_Upper(Trim(head));
    // Each header line decides anew, so skipping ends at the next section. Comments and blank
    // lines inside the replaced section go with it.
    if (!head.empty() && head[0] == '[') inSection = head == header;
    if (!inSection) out += line + "\n";
  }
  // Adds a separating blank line only if there is none yet, so repeated saves don't pile them up.
  // The new section lands at the end of the file, wherever the old one stood.
  if (!out.empty() && out.size() >= 2 && out.compare(out.size() - 2, 2, "\n\n") != 0) out += "\n";
  return host::WriteWholeFile(path, out + section);
}

}  // namespace

bool SaveCompilerOptions(const std::string& path, const IDE_CompilerOptions& o) {
  return SaveSection(path, kCompilerSection, CompilerOptionsSection(o));
}

std::string DirectoriesSection(const IDE_Directories& d) {
  std::string out = std::string(kDirectoriesSection) + "\n";
  size_t start = 0;
  // Splits at ";" and drops empty pieces: "A;;B" gives two UNIT lines. An empty list still yields
  // the header, so saving it clears the directories in the file.
  for (size_t end; start <= d.Units.size(); start = end + 1) {
    end = d.Units.find(';', start);
    if (end == std::string::npos) end = d.Units.size();
    const std::string dir = Trim(d.Units.substr(start, end - start));
    if (!dir.empty()) out += "UNIT=" + dir + "\n";
  }
  return out;
}

bool SaveDirectories(const std::string& path, const IDE_Directories& d) {
  return SaveSection(path, kDirectoriesSection, DirectoriesSection(d));
}

void ReadINI(const std::string& path) {
  std::string text;
  // The failure number tells a path that resolves to nothing (2) from one that resolves but could
  // not be read (100).
  if (!host::ReadWholeFile(path, text)) RuntimeFailure(host::ResolveExisting(path).empty() ? 2 : 100);
  ReadINIText(text);
}

}  // namespace zyk
