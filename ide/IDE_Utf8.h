// UTF-8 for the environment: the editor's text, what programs print and
// what the terminal sends are UTF-8; a byte that starts no valid sequence
// stands for itself (one character, shown as its code page 437 glyph).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace zyk {

// The valid UTF-8 sequence at text[i] (not overlong, no surrogate, at most
// U+10FFFF): its code point, and its length in `len`; len 0 when there is
// none (an ASCII byte, a stray byte, a cut sequence).
uint32_t DecodeUtf8(std::string_view text, size_t i, int& len);
// Bytes of the character at text[i]: a valid sequence's length, else 1.
size_t Utf8CharLength(std::string_view text, size_t i);
std::string EncodeUtf8(uint32_t cp);

}  // namespace zyk
