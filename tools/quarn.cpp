// quarn: builds an assembler definition file (NAME.def) from its text
// source (NAME.src), one field value per line in record order.
#include <iostream>
#include <string>

#include "ZYK_asdef.h"
#include "ZYK_err.h"
#include "ZYK_host.h"
#include "quarn_text.h"

namespace {

// The source is found like every other existing file (case-insensitively);
// a name that is missing or is no regular file cannot be opened.
int RunQuarn(const std::string& name) {
  const std::string srcName = name + ".src";
  const std::string real = zyk::host::ResolveExisting(srcName);
  if (real.empty() || !zyk::host::IsRegularFile(real)) {
    std::cout << "Error opening: " << srcName << "\n";
    return 2;
  }
  std::string text;
  if (!zyk::host::ReadWholeFile(real, text)) zyk::RuntimeFailure(100);
  const zyk::assemblerdef def = zyk::quarn::DefinitionFromText(text);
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
