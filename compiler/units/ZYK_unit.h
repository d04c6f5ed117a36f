// Precompiled unit files: SaveUnit numbers what a compiled unit exports and
// writes it as fixed-size record images through the run-length block layer;
// LoadUnit checks such a file and reads it back into fresh records at the end
// of the global list; Recompile is the date check between source and unit file.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "ZYK_symb.h"

namespace zyk {

constexpr int16_t kUnitVersion = 10;
constexpr size_t kUnitHeaderSize = 32;
constexpr size_t kSymbolImageSize = 173;
constexpr size_t kTypeImageSize = 18;
// The counts in the header are 16 bits wide; numbers sit in 32-bit fields
// with the high half 0, so 65535 symbols and 65535 types fit.
constexpr uint32_t kMaxUnitNumbers = 0xFFFF;

struct UnitState {
  // Number -> record while a file is written or read; entry 0 is null.
  std::vector<SymbolRecord*> symbolTable;
  std::vector<TypeRecord*> typeTable;
  // Record -> number while writing.
  std::unordered_map<const SymbolRecord*, uint32_t> symbolNumber;
  std::unordered_map<const TypeRecord*, uint32_t> typeNumber;
  std::string image;  // the whole file being written or read
  std::string name;   // its name, for messages
  // Unit name -> where its files are (directory and base, upper-cased as
  // the compiler writes them), for the units compiled or loaded in this
  // compilation.
  std::unordered_map<std::string, std::string> places;
};
extern UnitState Unit;

// Writes base + ".ZYK": `first` and every symbol after it in the global
// list, with everything they reach.
void SaveUnit(const std::string& base, SymbolRecord* first);
// Reads a unit file and appends its symbols to the global list.
void LoadUnit(const std::string& fileName);
// True when the unit must be compiled again: the source is not older than
// the unit file (a missing file has date 0).
bool Recompile(const std::string& source, const std::string& unitFile);

// Start of a compilation: forgets the places of an earlier one.
void ResetUnitFiles();

// The search path for a source or unit file given by name: "." and
// %ZYK% (the system unit), also %ZYK%\RTL (other units), then %PATH%.
std::vector<std::string> SystemUnitPath();
std::vector<std::string> UnitPath();

// A unit of the program just compiled: where its files are (directory and
// base name, upper-cased as the compiler writes them) and whether it was
// loaded from its unit file in this run.
struct ProgramUnit {
  std::string place;
  bool loaded;
};
// Every unit symbol after the first symbol of the global list, in order.
std::vector<ProgramUnit> ProgramUnits();

}  // namespace zyk
