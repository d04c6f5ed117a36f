// Unit-file block layer: block boundaries, the run-length code, its escape
// byte, round trips and damaged input.
#include <gtest/gtest.h>

#include <random>

#include "ZYK_err.h"
#include "ZYK_rle.h"
#include "report_capture.h"

namespace zyk {
namespace {

std::string Write(const std::string& stream) {
  std::string file(32, 'H');
  RLEInit(true, file, "T.ZYK");
  BlockWriteRLE(stream.data(), static_cast<uint32_t>(stream.size()));
  RLEDone(true);
  return file;
}

std::string Read(std::string file, size_t n) {
  std::string out(n, '\0');
  RLEInit(false, file, "T.ZYK");
  BlockReadRLE(out.data(), static_cast<uint32_t>(n));
  RLEDone(false);
  return out;
}

uint16_t At16(const std::string& s, size_t at) {
  return static_cast<uint16_t>(static_cast<uint8_t>(s[at]) | static_cast<uint8_t>(s[at + 1]) << 8);
}

TEST(RleTest, FullBlockThenEmptyLastBlock) {
  std::mt19937 gen(7);
  std::string stream(8191, '\0');
  for (char& c : stream) c = static_cast<char>(gen());
  std::string file = Write(stream);
  EXPECT_EQ(file.substr(0, 32), std::string(32, 'H'));
  EXPECT_EQ(At16(file, 32), 2);     // packs
  EXPECT_EQ(At16(file, 34), 8192);  // packsize
  EXPECT_EQ(At16(file, 40), 0);     // stored
  EXPECT_EQ(At16(file, 43), 8192);  // 8191 bytes + filler
  size_t last = 40 + 8 + 8192;
  EXPECT_EQ(At16(file, last + 3), 1);
  EXPECT_EQ(file.size(), last + 8 + 1);
  EXPECT_EQ(Read(file, stream.size()), stream);
}

TEST(RleTest, EqualBytesGiveRunsOf255) {
  RleBlock b = EncodeRleBlock(std::string(8191, 'A'));
  EXPECT_EQ(b.datatype, 1);
  EXPECT_EQ(b.datacode, 0);
  ASSERT_EQ(b.data.size(), 99u);
  EXPECT_EQ(b.data.substr(0, 3), std::string("\0\xFF" "A", 3));
  EXPECT_EQ(b.data.substr(96), std::string("\0\x1F" "A", 3));
}

TEST(RleTest, EscapeByteIsTheRarestLowestValue) {
  // Every value but 0x07 occurs (in runs, so the block compresses).
  std::string payload;
  for (int v = 0; v < 256; ++v)
    if (v != 7) payload.append(4, static_cast<char>(v));
  EXPECT_EQ(EncodeRleBlock(payload).datacode, 7);
}

TEST(RleTest, LoneEscapeByteBecomesAPair) {
  // Every value occurs twice but 'B', once: 'B' is the escape. The run of
  // 'Z' makes the block worth compressing.
  std::string payload;
  for (int v = 0; v < 256; ++v) payload.append(v == 'B' ? 1 : 2, static_cast<char>(v));
  payload += std::string(40, 'Z');
  RleBlock b = EncodeRleBlock(payload);
  ASSERT_EQ(b.datatype, 1);
  ASSERT_EQ(b.datacode, 'B');
  EXPECT_NE(b.data.find(std::string("B\0", 2)), std::string::npos);
  std::string back;
  ASSERT_TRUE(DecodeRleBlock(b.data, b.datacode, 8191, back));
  EXPECT_EQ(back, payload);
}

TEST(RleTest, EvenlySpreadBytesAreStored) {
  std::string payload;
  for (int i = 0; i < 2048; ++i) payload += static_cast<char>(i % 256);
  RleBlock b = EncodeRleBlock(payload);
  EXPECT_EQ(b.datatype, 0);
  EXPECT_EQ(b.data, payload);
}

TEST(RleTest, RoundTripsAcrossManyBlocks) {
  std::mt19937 gen(3);
  std::string stream;
  while (stream.size() < 40000) stream.append(gen() % 9, static_cast<char>(gen() % 5));
  EXPECT_EQ(Read(Write(stream), stream.size()), stream);
}

TEST(RleTest, DamagedFilesGiveAClearError) {
  std::string good = Write(std::string(20000, 'x') + "tail");
  const std::string cases[] = {
      good.substr(0, good.size() - 5),  // truncated
      good.substr(0, 36),               // no blocks
  };
  for (const std::string& bad : cases) {
    zyktest::Failure f = zyktest::Fails([&] { Read(bad, 20004); });
    EXPECT_EQ(f.code, 1);
    EXPECT_NE(f.output.find("Unit file T.ZYK is damaged or truncated"), std::string::npos);
  }
  std::string escapeAtEnd;
  EXPECT_FALSE(DecodeRleBlock("ab\x01", 1, 100, escapeAtEnd));
  EXPECT_FALSE(DecodeRleBlock(std::string("\x01\xFF" "a\x01\xFF" "a", 6), 1, 300, escapeAtEnd));
}

}  // namespace
}  // namespace zyk
