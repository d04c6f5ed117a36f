// Option parsing and the fixed texts of zyk.
#include "ZYK_opts.h"

#include <utility>

#include "ZYK_err.h"
#include "ZYK_host.h"
#include "ZYK_scan.h"
#include "ZYK_switch.h"

namespace zyk {

// Holds the usage and credits texts and turns the command line into compiler switches.
// ParseOptions walks the arguments from left to right; options change the global `Sw` or `CPU`,
// while the returned OptionResult carries only the action and the source name. Option letters are
// compared in upper case, so -ox and -OX mean the same. Both texts end in nullptr, which is how a
// printing loop finds their end, so that entry must stay last.
const char* const UsageText[] = {
    "Usage : ZYK <options> <source> [.PAS]",
    "Options:",
    "-Ax          Align data, x: 1, 2, 4, 8, F (16)  [default=4]",
    "-Ba          Create batch file for assembling and linking",
    "-Bx          Create and execute batch file for assembling and linking",
    "-Cs          Compile system unit",
    "-Dl          Add commented line numbers to output file",
    "-I           Display compiler info",
    "-Od[+/-]     Toggle dead code elimination",
    "-O1..9       Set lowlevel optimizing level",
    "-Ox          Maximum lowlevel optimizing",
    "-OpPent      Optimize for Pentium processor",
    "-Sc          Enable nested comments",
    "-Sz          Enable C-style comments",
    "-Sp          Parentheses required for procedures and functions",
    nullptr,
};

// The space after \xF9 also ends the escape: a letter from A to F right behind it would be read as
// another hex digit.
const char* const CreditsText[] = {
    "",
    "ZYK is created by:",
    "\xF9 Ansgar Velde: Main program, scanner, parser, code-generator",
    "\xF9 Mira Okonkwo: Some floating point routines",
    "\xF9 Tobias Lindqvist: Unit saving routines",
    "\xF9 Helena Marsh: floating point routines, heap routines, absolute keyword",
    "\xF9 Dario Ferraz: break, continue, exit statements",
    "\xF9 Yuki Halvorsen: IDE, RLE compression",
    "",
    "ZYK is free software: you may use, copy and give it away, with or without",
    "changes, as long as this notice stays with it. It comes without any",
    "warranty; use it at your own risk.",
    "",
    nullptr,
};

namespace {

// On Linux "/" also starts absolute paths: an argument is a "/" option only
// when it holds no further "/" and names no existing file.
bool IsOption(const std::string& arg) {
  // A lone "-" passes as an option without a letter and is ignored later; a lone "/" or an empty
  // argument counts as the source name.
  if (arg.size() < 2) return arg == "-";
  if (arg[0] == '-') return true;
  if (arg[0] != '/') return false;
  return arg.find('/', 1) == std::string::npos && host::ResolveExisting(arg).empty();
}

void SetProcessorModel(const std::string& model) {
  static const std::pair<const char*, cpus> kModels[] = {
      {"I386", i386}, {"I486", i486}, {"PENT", Pentium}, {"PMMX", PMMX},
      {"PPRO", PPro}, {"PII", PII},   {"6X86", C6x86},   {"K5", K6},
  };
  // Only an exact upper-case match counts; an unknown model leaves CPU as it was and raises no
  // error.
  for (const auto& [text, cpu] : kModels)
    if (model == text) CPU = cpu;
}

void OptimizeOption(const std::string& opt) {
  char c = opt.size() > 2 ? opt[2] : '\0';
  // -O0 and a bare -O match no branch and end in the Error below.
  if (c >= '1' && c <= '9') {
    Sw.OptimizeLevel = static_cast<int16_t>(c - '0');
  } else if (c == 'X') {
    Sw.OptimizeLevel = 255;
  } else if (c == 'D') {
    Sw.DeadCode = opt.size() > 3 && opt[3] == '+';
  } else if (c == 'P') {
    // A 'P' in third place means at least three characters, so substr(3) cannot throw: "-OPPENT"
    // gives "PENT", "-OP" gives an empty model.
    SetProcessorModel(opt.substr(3));
  } else {
    Error("-O1..9, D, P, X required");
  }
}

int16_t AlignOption(char c) {
  switch (c) {
    case '1': return 1;
    case '2': return 2;
    case '8': return 8;
    case 'F': return 16;
    // Covers '4', a missing character and anything unknown.
    default: return 4;
  }
}

}  // namespace

OptionResult ParseOptions(const std::vector<std::string>& args) {
  OptionResult result;
  for (const std::string& arg : args) {
    if (!IsOption(arg)) {
      // Parsing stops here, so options placed after the source name have no effect.
      result.sourceName = arg;
      break;
    }
    // Only this copy is upper-cased; the source name keeps its spelling, which matters where file
    // names are case-sensitive.
    std::string opt = ToUpper(arg);
    char letter = opt.size() > 1 ? opt[1] : '\0';
    char third = opt.size() > 2 ? opt[2] : '\0';
    switch (letter) {
      case '?': result.action = OptionAction::ShowUsage; return result;
      case 'I': result.action = OptionAction::ShowCredits; return result;
      case 'A': Sw.AlignData = AlignOption(third); break;
      case 'B':
        if (third == 'A') Sw.CreateBatch = true;
        if (third == 'X') Sw.ExecuteBatch = true;
        break;
      case 'C':
        if (third == 'S') Sw.CompileSystemUnit = true;
        break;
      case 'D':
        if (third == 'L') Sw.AddLineNumbers = true;
        break;
      case 'O': OptimizeOption(opt); break;
      case 'S':
        if (third == 'C') Sw.NestedComments = true;
        if (third == 'Z') Sw.CstyleComments = true;
        if (third == 'P') Sw.Parentheses = true;
        break;
      default: break;  // unknown letters are ignored
    }
  }
  return result;
}

}  // namespace zyk
