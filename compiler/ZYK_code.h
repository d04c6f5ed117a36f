// Code generation entry points the parser and the pipeline call: the head
// of a module's assembly file, one routine, the main block, a unit's
// initialisation part.
#pragma once

#include <string>

#include "ZYK_tree.h"

namespace zyk {

struct SymbolRecord;

void GenerateHeader();
void GenCodeProc(SymbolRecord* sym, pTree& p);
void GenCodeMain(pTree& p);
void GenerateCodeUnit(const std::string& unitname, pTree& p);

}  // namespace zyk
