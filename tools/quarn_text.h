// quarn's reading of a definition source: one field value per line in
// record order, each cut to its field's width. Shared by quarn.cpp and the
// fuzz targets.
#pragma once

#include <sstream>
#include <string>

#include "ZYK_asdef.h"

namespace zyk::quarn {

// Lines end at LF (a CR before it is dropped); missing lines leave their
// fields empty and lines after the last field are ignored.
inline assemblerdef DefinitionFromText(const std::string& text) {
  std::istringstream in(text);
  assemblerdef def;
  for (int i = 0; i < kAsmDefFields; ++i) {
    std::string line;
    if (!std::getline(in, line)) break;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    def.f[i] = line.substr(0, AsmDefWidth(i));
  }
  return def;
}

}  // namespace zyk::quarn
