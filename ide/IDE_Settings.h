// The environment's settings: the one record `IDE` with its defaults, the
// reader of the environment's sections of ZYK.INI and the number parser it
// uses. Every layer of the environment reads these; nothing here draws.
#pragma once

#include <cstdint>
#include <string>

namespace zyk {

struct IDE_SyntaxColours {
  uint8_t none = 30, Comment = 23, Reserved = 31, Reserved2 = 27, Identifiers = 30,
          Symbols = 25, Strings = 28, Numbers = 29, AsmSrc = 26;
};
struct IDE_Colours {
  uint8_t Error = 79;    // compile-error bar
  uint8_t BlockHi = 6;   // background of block-keyword marking (0-15)
  uint8_t Button = 32;
  uint8_t BlockSel = 0;  // kept for the record's layout; nothing uses it
  uint8_t ButtonH = 0;   // likewise
  IDE_SyntaxColours Syntax;
};
struct IDE_NewNames {
  int32_t nNoname = 0;
  std::string Noname = "NONAME";  // at most 8
  std::string Ext = "PAS";        // at most 3
};

// The compiler options of the Options dialog, given to every compilation
// (the command line's -O, processor, -Sz, -Sp, -Dl, -Od switches).
struct IDE_CompilerOptions {
  int OptimizeLevel = 1;  // 1-9; 10 stands for -Ox
  int Cpu = 2;            // index of the processor model (Pentium)
  bool CstyleComments = false, Parentheses = false, AddLineNumbers = false, DeadCode = true;
  bool operator==(const IDE_CompilerOptions&) const = default;
};

// Options | Directories (section [IDE.DIRECTORIES], one UNIT= line per
// directory): where compilations look for units and their sources before
// the standard places. The compiler offers no directories for include or
// output files: includes are found beside the source, output goes there.
struct IDE_Directories {
  std::string Units;  // separated by ";"
  bool operator==(const IDE_Directories&) const = default;
};

// The environment's settings (one global record, reset by IDE_SetDefaults).
struct IDE_SettingsType {
  bool Quit = false;
  uint8_t TabSize = 0;
  bool SmartTab = true;
  bool SyntaxHighlight = true;
  bool BlockHighlight = true;
  bool QuickHighlight = false;
  int32_t DoubleClick = 100;
  bool SmallFont = false;
  bool NestComment = true;
  IDE_Colours c;
  IDE_NewNames ZYK;
  IDE_CompilerOptions Compiler;  // section [IDE.COMPILER]
  IDE_Directories Dirs;          // section [IDE.DIRECTORIES]
};
extern IDE_SettingsType IDE;

// Module state of the settings besides the record.
struct IDE_SettingsState {
  std::string inipath;             // the ZYK.INI the environment read
  uint16_t StrToNum_LastError = 0;  // 1-based position of the bad character, 0 when none
};
extern IDE_SettingsState IDE_State;

void IDE_SetDefaults();
std::string Trim(const std::string& s);
// ASCII letters in upper case, other bytes as they are.
std::string IDE_Upper(std::string s);
bool IsTrueST(const std::string& value, bool previous);
void SetValB(uint8_t& b, const std::string& value);
double StrToNumR(const std::string& St);
// Reads the environment's sections from the text of a settings file.
void ReadINIText(const std::string& text);
void ReadINI(const std::string& path);
// The names of the processor models in the order of IDE_CompilerOptions::Cpu.
extern const char* const kCpuNames[8];
// The [IDE.COMPILER] section for the options; SaveCompilerOptions puts it
// into the settings file in place of the one there (false when the file
// cannot be written).
std::string CompilerOptionsSection(const IDE_CompilerOptions& o);
bool SaveCompilerOptions(const std::string& path, const IDE_CompilerOptions& o);
// The same for the [IDE.DIRECTORIES] section.
std::string DirectoriesSection(const IDE_Directories& d);
bool SaveDirectories(const std::string& path, const IDE_Directories& d);

}  // namespace zyk
