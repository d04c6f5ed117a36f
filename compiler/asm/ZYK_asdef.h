// The assembler definition record: 32 length-prefixed strings that spell
// every assembler-dependent piece of the output. The file form is the byte
// image of the record (692 bytes): each field a length byte followed by its
// full width of character bytes.
#pragma once

#include <array>
#include <string>

namespace zyk {

enum AsmDefField {
  desc, header1, header2, model, stackseg, codeseg, dataseg, udataseg, start, ends,
  proc, endp, macro, endm, align, include, inc_char, byteptr, wordptr, dwordptr,
  qwordptr, tbyteptr, jump_prefix, offset, decldata, floatdata, valdata1, valdata2,
  extern_, extern2, global, fpstack,
};
constexpr int kAsmDefFields = fpstack + 1;
constexpr int kAsmDefSize = 692;

// Width of a field's character part: 40 for desc, 20 for every other.
constexpr int AsmDefWidth(int field) { return field == desc ? 40 : 20; }
// Byte offset of a field's length byte in the file.
constexpr int AsmDefOffset(int field) { return field == 0 ? 0 : 41 + (field - 1) * 21; }

struct assemblerdef {
  std::array<std::string, kAsmDefFields> f;
  const std::string& operator[](AsmDefField i) const { return f[i]; }
  std::string& operator[](AsmDefField i) { return f[i]; }
};

// Byte image of the record; values longer than their field are cut.
std::string SerializeDefinition(const assemblerdef& def);
// Reads the first 692 bytes; false when there are fewer. A length byte
// larger than its field is cut to the field's width.
bool ParseDefinition(const std::string& bytes, assemblerdef& def);

}  // namespace zyk
