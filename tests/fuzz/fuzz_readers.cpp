// Fuzz targets over the small readers: the assembler definition file and
// quarn's text form of it, the compiler's sections of ZYK.INI, and trelk's
// line rules.
#include <cstdlib>
#include <string>
#include <vector>

#include "ZYK_asdef.h"
#include "ZYK_cfg.h"
#include "ZYK_err.h"
#include "fuzz_targets.h"
#include "quarn_text.h"
#include "trelk_rules.h"

namespace zykfuzz {

namespace {
std::string Text(const uint8_t* data, size_t size) { return std::string(reinterpret_cast<const char*>(data), size); }
}  // namespace

// A definition read from any bytes must write back to the same record, and
// quarn's record from any text must survive the file form unchanged.
int FuzzDefinition(const uint8_t* data, size_t size) {
  const std::string bytes = Text(data, size);
  zyk::assemblerdef def;
  if (zyk::ParseDefinition(bytes, def)) {
    zyk::assemblerdef again;
    if (!zyk::ParseDefinition(zyk::SerializeDefinition(def), again) || again.f != def.f) std::abort();
  }
  const zyk::assemblerdef fromText = zyk::quarn::DefinitionFromText(bytes);
  zyk::assemblerdef reread;
  if (!zyk::ParseDefinition(zyk::SerializeDefinition(fromText), reread) || reread.f != fromText.f) std::abort();
  return 0;
}

int FuzzConfig(const uint8_t* data, size_t size) {
  std::vector<std::string> args = {"-O2", "PROG"};
  try {
    zyk::ReadConfigText(Text(data, size), args);
  } catch (const zyk::Abandoned&) {
  }
  zyk::ResetConfig();
  return 0;
}

int FuzzTrelk(const uint8_t* data, size_t size) {
  zyk::trelk::FixText(Text(data, size), [](const std::string&) {});
  return 0;
}

}  // namespace zykfuzz
