// Predefined symbols: the types and built-in routines the compiler itself
// enters into the global list before the system unit is compiled.
#pragma once

namespace zyk {

// Adds _POINTER, _BOOLEAN, _DWORD, _DOUBLE, _TEXT and the built-in
// routines (_WRITELN ... _ASSIGNED) to GlobalList.
void AddDefaultSymbols();

}  // namespace zyk
