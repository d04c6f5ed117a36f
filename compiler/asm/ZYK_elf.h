// The ELF32 relocatable object file (i386) of a laid-out object module:
// its sections, the symbol table (file, section, local, then global and
// external symbols) and REL relocations, serialised at fixed offsets.
#pragma once

#include <string>

#include "ZYK_obj.h"

namespace zyk {

// The bytes of the object file; `m` must have been laid out (ObjLayout).
std::string ElfObjectImage(const ObjModule& m);

// Lays out `m` and writes its object file; false with `error` set when a
// symbol is missing, a jump does not reach or the file cannot be written.
bool WriteObjectFile(ObjModule& m, const std::string& fileName, std::string& error);

}  // namespace zyk
