// quarn: builds an assembler definition file (NAME.def) from its text
// source (NAME.src), one field value per line in record order.
#include <fstream>
#include <iostream>
#include <string>

#include "ZYK_asdef.h"
#include "ZYK_err.h"
#include "ZYK_host.h"

namespace {

int RunQuarn(const std::string& name) {
  const std::string srcName = name + ".src";
  std::ifstream in(zyk::host::NormalizeSeparators(srcName), std::ios::binary);
  if (!in) {
    std::cout << "Error opening: " << srcName << "\n";
    return 2;
  }
  zyk::assemblerdef def;
  for (int i = 0; i < zyk::kAsmDefFields; ++i) {
    std::string line;
    if (!std::getline(in, line)) break;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    def.f[i] = line.substr(0, zyk::AsmDefWidth(i));
  }
  if (in.bad()) zyk::RuntimeFailure(100);
  if (!zyk::host::WriteWholeFile(name + ".def", zyk::SerializeDefinition(def)))
    zyk::RuntimeFailure(5);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cout << "quarn <name>\n";
    return 1;
  }
  try {
    return RunQuarn(argv[1]);
  } catch (const zyk::Abandoned& a) {
    return a.exitCode;
  }
}
