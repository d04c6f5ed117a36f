// The block layer of unit files: the stream of record images is cut into
// blocks of 8191 bytes, each stored or run-length coded with its rarest
// byte as escape. Works on the in-memory image of the unit file; the
// compression header sits at offset 32, after the unit header.
#pragma once

#include <cstdint>
#include <string>

namespace zyk {

constexpr uint16_t kPackSize = 8192;
constexpr size_t kRleHeaderOffset = 32;
constexpr size_t kRleBlocksOffset = 40;

// Writing (`mode` true) appends to `file`, which must hold the 32-byte unit
// header; reading takes blocks from `file` after offset 40. `name` is used
// in the message for a damaged file.
void RLEInit(bool mode, std::string& file, const std::string& name);
void BlockWriteRLE(const void* what, uint32_t howMany);
void BlockReadRLE(void* what, uint32_t howMany);
void RLEDone(bool mode);

// One block's data as the writer makes it: (datatype, datacode, data).
struct RleBlock {
  uint16_t datatype;  // 0 stored, 1 compressed
  uint8_t datacode;   // escape byte of a compressed block
  std::string data;
};
RleBlock EncodeRleBlock(const std::string& payload);
// Decodes a compressed block's code; false when it is malformed or would
// exceed `limit` bytes.
bool DecodeRleBlock(const std::string& code, uint8_t escape, size_t limit, std::string& out);

}  // namespace zyk
