// Run-length block coding of unit files.
#include "ZYK_rle.h"

#include <array>
#include <cstring>

#include "ZYK_err.h"

namespace zyk {

namespace {

// Turns a byte stream of any length into blocks of at most 8191 payload bytes inside the unit
// image, and back again. Writes gather in a pending buffer that is encoded each time it fills;
// reads drain one decoded block before fetching the next. Both directions share a single state, so
// only one stream can be open at a time: RLEInit, then the transfers, then RLEDone with the same
// mode.
constexpr size_t kPayloadMax = kPackSize - 1;

struct RleState {
  // Not owned: the caller's string must stay alive until RLEDone.
  std::string* file = nullptr;
  std::string name;
  std::string pending;   // writer: bytes not yet in a block
  std::string current;   // reader: the decoded block being consumed
  size_t currentPos = 0;
  size_t readPos = kRleBlocksOffset;
  uint32_t packs = 0;
  uint32_t packsExpected = 0;
};
RleState Rle;

void Put16(std::string& s, uint16_t v) {
  s += static_cast<char>(v & 0xFF);
  s += static_cast<char>(v >> 8);
}

uint16_t Get16(const std::string& s, size_t at) {
  // Going through uint8_t stops a byte such as 0x80 from being sign-extended where char is signed.
  return static_cast<uint16_t>(static_cast<uint8_t>(s[at]) | (static_cast<uint8_t>(s[at + 1]) << 8));
}

std::string CompressionHeader(uint16_t packs) {
  std::string h;
  Put16(h, packs);
  Put16(h, kPackSize);
  h.append(4, '\0');
  return h;
}

[[noreturn]] void Damaged() { Error("Unit file " + Rle.name + " is damaged or truncated"); }

void WriteBlock(const std::string& payload) {
  // The header holds the block count in 16 bits.
  if (Rle.packs == 0xFFFF) Error("Unit file " + Rle.name + " is too large");
  RleBlock b = EncodeRleBlock(payload);
  std::string& f = *Rle.file;
  Put16(f, b.datatype);
  f += static_cast<char>(b.datacode);
  // The size counts the filler byte, so even an empty payload gives 1 and ReadBlock can reject 0.
  Put16(f, static_cast<uint16_t>(b.data.size() + 1));
  // Pads the block header to the 8 bytes that ReadBlock skips.
  f.append(3, '\0');
  f += b.data;
  f += '\0';  // the filler byte
  ++Rle.packs;
}

void ReadBlock() {
  const std::string& f = *Rle.file;
  if (Rle.packs >= Rle.packsExpected || Rle.readPos + 8 > f.size()) Damaged();
  uint16_t datatype = Get16(f, Rle.readPos);
  uint8_t escape = static_cast<uint8_t>(f[Rle.readPos + 2]);
  uint16_t datasize = Get16(f, Rle.readPos + 3);
  Rle.readPos += 8;
  if (datasize == 0 || Rle.readPos + datasize > f.size()) Damaged();
  std::string data = f.substr(Rle.readPos, datasize - 1u);
  Rle.readPos += datasize;
  ++Rle.packs;
  Rle.currentPos = 0;
  if (datatype == 0) {
    if (data.size() > kPayloadMax) Damaged();
    Rle.current = std::move(data);
  } else if (datatype != 1 || !DecodeRleBlock(data, escape, kPayloadMax, Rle.current)) {
    Damaged();
  }
}

}  // namespace

RleBlock EncodeRleBlock(const std::string& payload) {
  std::array<size_t, 256> count{};
  for (unsigned char c : payload) ++count[c];
  uint8_t escape = 0;
  // Ties keep the lowest value. A byte that never occurs is ideal, as no literal then needs
  // doubling.
  for (int v = 1; v < 256; ++v)
    if (count[v] < count[escape]) escape = static_cast<uint8_t>(v);

  std::string code;
  const size_t n = payload.size();
  // Stops once the code is as long as the payload, since the block will then be stored as is.
  for (size_t i = 0; i < n && code.size() < n;) {
    char ch = payload[i];
    size_t run = 1;
    while (i + run < n && run < 255 && payload[i + run] == ch) ++run;
    // With escape 0, five 'A's become 00 05 41. A run is at least 1, which leaves count 0 free to
    // mark a literal escape byte.
    if (run >= 3) {
      code += static_cast<char>(escape);
      code += static_cast<char>(run);
      code += ch;
    } else {
      for (size_t k = 0; k < run; ++k) {
        code += ch;
        if (static_cast<uint8_t>(ch) == escape) code += '\0';
      }
    }
    i += run;
  }
  if (code.size() < n) return {1, escape, code};
  return {0, 0, payload};
}

bool DecodeRleBlock(const std::string& code, uint8_t escape, size_t limit, std::string& out) {
  out.clear();
  for (size_t i = 0; i < code.size();) {
    uint8_t c = static_cast<uint8_t>(code[i++]);
    if (c != escape) {
      out += static_cast<char>(c);
    } else {
      if (i >= code.size()) return false;
      uint8_t n = static_cast<uint8_t>(code[i++]);
      if (n == 0) {
        out += static_cast<char>(escape);
      } else {
        if (i >= code.size()) return false;
        out.append(n, code[i++]);
      }
    }
    // Checked after every step, so damaged code can overshoot the limit by 255 bytes at most.
    if (out.size() > limit) return false;
  }
  return true;
}

void RLEInit(bool mode, std::string& file, const std::string& name) {
  Rle = RleState{};
  Rle.file = &file;
  Rle.name = name;
  if (mode) {
    file.resize(kRleHeaderOffset, '\0');
    // Placeholder count; RLEDone overwrites it with a header of equal length, so no block moves.
    file += CompressionHeader(0);
    return;
  }
  if (file.size() < kRleBlocksOffset) Damaged();
  Rle.packsExpected = Get16(file, kRleHeaderOffset);
}

void BlockWriteRLE(const void* what, uint32_t howMany) {
  const char* p = static_cast<const char*>(what);
  while (howMany > 0) {
    size_t take = std::min<size_t>(howMany, kPayloadMax - Rle.pending.size());
    Rle.pending.append(p, take);
    p += take;
    howMany -= static_cast<uint32_t>(take);
    if (Rle.pending.size() == kPayloadMax) {
      WriteBlock(Rle.pending);
      Rle.pending.clear();
    }
  }
}

void BlockReadRLE(void* what, uint32_t howMany) {
  char* p = static_cast<char*>(what);
  while (howMany > 0) {
    // An empty block makes `take` 0 and the loop fetches another, until packsExpected ends it.
    if (Rle.currentPos == Rle.current.size()) ReadBlock();
    size_t take = std::min<size_t>(howMany, Rle.current.size() - Rle.currentPos);
    std::memcpy(p, Rle.current.data() + Rle.currentPos, take);
    Rle.currentPos += take;
    p += take;
    howMany -= static_cast<uint32_t>(take);
  }
}

void RLEDone(bool mode) {
  if (mode) {
    // Written even when nothing is pending: exactly 8191 bytes give a full block and an empty one.
    WriteBlock(Rle.pending);
    Rle.file->replace(kRleHeaderOffset, 8, CompressionHeader(static_cast<uint16_t>(Rle.packs)));
  }
  Rle = RleState{};
}

}  // namespace zyk
