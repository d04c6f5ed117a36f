// Serialisation of the assembler definition record at its fixed offsets.
#include "ZYK_asdef.h"

namespace zyk {

// Ties the offset formula to the record size: the last field, number 31, starts at 41 + 30 * 21 =
// 671 and takes 21 bytes, giving 692.
static_assert(AsmDefOffset(fpstack) + 21 == kAsmDefSize);

std::string SerializeDefinition(const assemblerdef& def) {
  std::string out(kAsmDefSize, '\0');
  for (int i = 0; i < kAsmDefFields; ++i) {
    const std::string& v = def.f[i];
    size_t n = std::min<size_t>(v.size(), AsmDefWidth(i));
    out[AsmDefOffset(i)] = static_cast<char>(n);
    // Replaces n bytes by exactly n bytes, so the image keeps its size and the rest of the field
    // stays zero.
    out.replace(AsmDefOffset(i) + 1, n, v.substr(0, n));
  }
  return out;
}

bool ParseDefinition(const std::string& bytes, assemblerdef& def) {
  if (bytes.size() < static_cast<size_t>(kAsmDefSize)) return false;
  for (int i = 0; i < kAsmDefFields; ++i) {
    size_t n = static_cast<unsigned char>(bytes[AsmDefOffset(i)]);
    n = std::min<size_t>(n, AsmDefWidth(i));
    def.f[i] = bytes.substr(AsmDefOffset(i) + 1, n);
  }
  return true;
}

}  // namespace zyk
