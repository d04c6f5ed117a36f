// Syntax and block highlighting of the source editor: the line states, the
// keyword tables, the line drawer that turns one text line into screen cells,
// and the rescan that finds the state at the start of any line.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace zyk {

enum HiLiteBt : uint8_t {
  _none,
  hl_String1,   // inside a double-quoted string
  hl_String2,   // inside a single-quoted string
  hl_Comment1,  // inside a brace comment
  hl_Comment2,  // inside a parenthesis-star comment
  hl_Comment3,  // inside a double-hyphen comment (ends with the line)
};

// The scanner state at a line boundary. nComment is the comment nesting depth:
// it travels with the state so that a nested comment which starts above the
// first visible line still needs all its closers.
struct HiLiteBlockType {
  HiLiteBt bt = _none;
  bool inAsmSrc = false;
  uint16_t bNestLvl = 0;  // depth of the block highlight (opener under the cursor)
  int32_t nComment = 0;
  bool operator==(const HiLiteBlockType&) const = default;
};

// Foregrounds of the highlighter (only the low nibble of each is used) and the
// background of the block marking.
struct HiLiteColours {
  uint8_t none = 30, Comment = 23, Reserved = 31, Reserved2 = 27, Identifiers = 30,
          Symbols = 25, Strings = 28, Numbers = 29, AsmSrc = 26;
  uint8_t BlockHi = 6;
};

// What one paint of an editor needs to know besides the text.
struct HiLiteParams {
  bool Syntax = true;       // colour the language (setting on and a .PAS window)
  bool Block = true;        // mark the keyword under the cursor and its END
  bool NestComment = true;  // comments nest
  HiLiteColours c;
  uint8_t WinBack = 23;     // window colour: its background nibble is the text background
  int64_t CursorPos = -1;   // byte offset of the cursor, -1 for none
};

struct HiLiteCell {
  uint8_t Ch = ' ';
  uint8_t Attr = 0;
  uint32_t Uni = 0;  // a UTF-8 character of the text (Ch then unused); 0: the byte Ch
  bool operator==(const HiLiteCell&) const = default;
};

inline constexpr int kResWordCount = 64;
inline constexpr int kRes2WordCount = 11;
extern const char* const ResWord[kResWordCount];    // the first four open blocks, entry 4 is END
extern const char* const Res2Word[kRes2WordCount];

// True for the bytes that end a word (IdenSt).
bool IsIdenSep(uint8_t b);

// Index into ResWord / Res2Word of an upper-cased word, or -1.
int FindResWord(std::string_view upper);
int FindRes2Word(std::string_view upper);

// Result of drawing one line.
struct HiLineResult {
  int64_t Next = 0;            // offset of the next line's first byte
  bool PaintWinOnMove = false; // a block marking was drawn
};

// Draws the line that starts at `start`: cells for line columns firstCol ..
// firstCol+width-1 go to out[0..] (out is resized to the number of visible
// columns the line covers; nullptr draws nothing). `st` is the state at the
// start of the line and becomes the state at the start of the next one.
// Offsets at or past the end of `text` read as line feeds.
HiLineResult WriteHiLine(std::string_view text, int64_t start, HiLiteBlockType& st,
                         const HiLiteParams& p, int firstCol, int width,
                         std::vector<HiLiteCell>* out);

// The state at the start of the line that begins at offset `lineStart`,
// found by running the line scanner over every line before it. The block
// nesting level of `st` is kept as it is.
void CalcTextHI(std::string_view text, int64_t lineStart, bool nestComment, HiLiteBlockType& st);

}  // namespace zyk
