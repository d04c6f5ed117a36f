// Code generation entry points. The code generator is not built yet: until
// it is, these write nothing and a compilation produces empty ".ASM" and
// ".ASI" files; the trees they receive stay with the caller, which destroys
// them.
#include "ZYK_code.h"

namespace zyk {

void GenerateHeader() {}
void GenCodeProc(SymbolRecord*, pTree&) {}
void GenCodeMain(pTree&) {}
void GenerateCodeUnit(const std::string&, pTree&) {}

}  // namespace zyk
