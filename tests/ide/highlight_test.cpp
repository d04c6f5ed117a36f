// The highlighter's line drawer, its states across lines, the block marking
// of the keyword under the cursor, and the first-line rescan.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "IDE_Highlight.h"

namespace zyk {
namespace {

// Distinct foregrounds, one letter each in the expectations below.
constexpr char kClassLetters[] = "?nCRrISTNA";  // index = colour
// The values 1 to 9 double as indexes into kClassLetters, so a cell's low nibble gives its class
// letter directly. Block background 6 equals the foreground behind 'S' without a clash, because
// Render reads the background from the high nibble. Window background 1 comes from the high nibble
// of 0x1F.
HiLiteParams TestParams() {
  HiLiteParams p;
  p.c = {1, 2, 3, 4, 5, 6, 7, 8, 9, 6};  // none..AsmSrc, BlockHi background 6
  p.WinBack = 0x1F;                     // blue background
  return p;
}

// One entry per drawn line in each vector, one character per drawn cell, so a whole picture
// compares with plain strings.
struct Rendered {
  std::vector<std::string> fg;  // colour class letter per cell
  std::vector<std::string> bg;  // 'h' on the block background, '.' on the window's
  std::vector<std::string> ch;
  bool marked = false;
};

int64_t LineStartOf(const std::string& text, int line) {
  int64_t pos = 0;
  for (int i = 0; i < line; ++i) pos = text.find('\n', pos) + 1;
  return pos;
}

Rendered Render(const std::string& text, const HiLiteParams& p, int firstLine = 0, int firstCol = 0,
                int width = 78) {
  Rendered r;
  HiLiteBlockType st;
  int64_t pos = LineStartOf(text, firstLine);
  if (firstLine > 0) CalcTextHI(text, pos, p.NestComment, st);
  std::vector<HiLiteCell> cells;
  // The bound is inclusive so that an empty text, or the empty line after a final newline, is
  // still drawn. The loop ends only when Next lies beyond the text size.
  while (pos <= static_cast<int64_t>(text.size())) {
    HiLineResult res = WriteHiLine(text, pos, st, p, firstCol, width, &cells);
    // One line asking for a repaint is enough to count the whole picture as marked.
    r.marked |= res.PaintWinOnMove;
    std::string fg, bg, ch;
    for (const HiLiteCell& c : cells) {
      EXPECT_LT(c.Attr & 15, 10);
      fg += kClassLetters[c.Attr & 15];
      // Any background other than the block's or the window's becomes '?', which no expectation
      // contains, so a stray colour fails the comparison.
      bg += (c.Attr >> 4) == 6 ? 'h' : ((c.Attr >> 4) == 1 ? '.' : '?');
      ch += static_cast<char>(c.Ch);
    }
    r.fg.push_back(fg);
    r.bg.push_back(bg);
    r.ch.push_back(ch);
    pos = res.Next;
  }
  return r;
}

// The name becomes part of the googletest test name, so it must be unique in its list and hold
// only letters and digits.
struct ColourCase {
  const char* name;
  std::string text;
  bool nest;
  std::vector<std::string> expected;  // one class string per line
};

class HighlightColours : public ::testing::TestWithParam<ColourCase> {};

TEST_P(HighlightColours, LineClasses) {
  const ColourCase& c = GetParam();
  HiLiteParams p = TestParams();
  p.NestComment = c.nest;
  Rendered r = Render(c.text, p);
  // Comparing whole vectors also checks the number of lines drawn.
  EXPECT_EQ(r.fg, c.expected);
}

// Blanks outside comments, strings and asm source take the symbol class: "begin x:=1; end" gives
// RRRRR, S, I, SS, N, SS, RRR. The two four-line comment cases share one text: with nesting the
// first closing brace only leaves the inner level and "c }" stays CCC, without it the comment ends
// there and "c }" gives ISS.
INSTANTIATE_TEST_SUITE_P(
    Cases, HighlightColours,
    ::testing::Values(
        ColourCase{"KeywordsSymbolsNumbers", "begin x:=1; end", true, {"RRRRRSISSNSSRRR"}},
        ColourCase{"KeywordCaseIgnored", "Begin BEGIN Begin1", true, {"RRRRRSRRRRRSIIIIII"}},
        ColourCase{"Reserved2AndString", "writeln('hi');", true, {"rrrrrrrSTTTTSS"}},
        ColourCase{"HexAndCharCode", "x := $FF + #13;", true, {"ISSSSNNNSSSTTTS"}},
        ColourCase{"DoubleQuoted", "\"a b\" c", true, {"TTTTTSI"}},
        ColourCase{"BraceComment", "{ a } b", true, {"CCCCCSI"}},
        ColourCase{"ParenStarComment", "(* x *) y", true, {"CCCCCCCSI"}},
        ColourCase{"ParenStarParenIsComplete", "(*) y", true, {"CCCSI"}},
        ColourCase{"LineCommentEndsWithLine", "a -- b 'c\nx", true, {"ISCCCCCCC", "I"}},
        ColourCase{"LineCommentIgnoresBrace", "a -- {\nb", true, {"ISCCCC", "I"}},
        ColourCase{"OpenStringEndsWithLine", "s := 'abc\nd", true, {"ISSSSTTTT", "I"}},
        ColourCase{"OpenDoubleStringEndsWithLine", "\"ab\nd", true, {"TTT", "I"}},
        ColourCase{"CommentOverFourLinesNested", "x { a\n{ b }\nc }\nd", true,
                   {"ISCCC", "CCCCC", "CCC", "I"}},
        ColourCase{"CommentNotNested", "x { a\n{ b }\nc }\nd", false,
                   {"ISCCC", "CCCCC", "ISS", "I"}},
        ColourCase{"AsmBlockOneLine", "asm mov eax, 1 end; x", true,
                   {"RRR" + std::string(12, 'A') + "RRRSSI"}},
        ColourCase{"AsmBlockOverLines", "asm\nmov ax\nend", true, {"RRR", "AAAAAA", "RRR"}},
        ColourCase{"AsmNeedsSeparatorAfter", "asm:x", true, {"RRRSI"}},
        ColourCase{"EndOfAsmThenComment", "asm nop end{c}", true, {"RRRAAAAARRRCCC"}}),
    [](const auto& i) { return std::string(i.param.name); });

TEST(Highlight, SyntaxOffUsesTheNoneColour) {
  HiLiteParams p = TestParams();
  p.Syntax = false;
  Rendered r = Render("begin {x} 'a' end", p);
  EXPECT_EQ(r.fg, std::vector<std::string>{std::string(17, 'n')});
}

TEST(Highlight, LongWordsAreCutAt255Bytes) {
  HiLiteParams p = TestParams();
  std::string word(300, 'a');
  Rendered r = Render(word + " 1", p, 0, 250, 60);
  // Columns 250..254 end the first word, 255 is its break character.
  EXPECT_EQ(r.fg[0].substr(0, 7), "IIIIISI");
  // The text has 300 + 2 characters, so 52 remain from column 250 on; the width of 60 adds no
  // padding.
  EXPECT_EQ(r.fg[0].size(), 52u);
  // Cells 50 and 51 are columns 300 and 301, the blank and the digit, so colouring goes on
  // normally after the overlong word.
  EXPECT_EQ(r.fg[0].substr(50), "SN");
}

// Column 3 falls inside "begin", yet "in" keeps the keyword colour, so a word is classed from its
// hidden start too. The comment is likewise cut after "{ab" by the width.
TEST(Highlight, DrawsFromTheFirstVisibleColumnAndClipsToTheWidth) {
  HiLiteParams p = TestParams();
  Rendered r = Render("begin {abc} end", p, 0, 3, 6);
  EXPECT_EQ(r.ch, std::vector<std::string>{"in {ab"});
  EXPECT_EQ(r.fg, std::vector<std::string>{"RRSCCC"});
  // A line shorter than the first visible column draws nothing.
  r = Render("ab", p, 0, 5, 6);
  EXPECT_EQ(r.ch, std::vector<std::string>{""});
}

// The cursor is a byte offset into kBlockText, not a column.
struct BlockCase {
  const char* name;
  int64_t cursor;
  std::vector<std::string> bg;
  bool marked;
};

class BlockHighlight : public ::testing::TestWithParam<BlockCase> {};

// begin (0-4), inner begin (8-12) ... end (16-18), closing end (21-23).
const std::string kBlockText = "begin\n  begin x end;\nend.";

TEST_P(BlockHighlight, MarksOpenerAndItsEnd) {
  const BlockCase& c = GetParam();
  HiLiteParams p = TestParams();
  p.CursorPos = c.cursor;
  Rendered r = Render(kBlockText, p);
  EXPECT_EQ(r.bg, c.bg);
  EXPECT_EQ(r.marked, c.marked);
}

// Offset 5, the newline right after the outer begin, still counts as on the word. Offset 7, the
// blank right before the inner begin at 8, does not.
INSTANTIATE_TEST_SUITE_P(
    Cases, BlockHighlight,
    ::testing::Values(BlockCase{"CursorOnOuterBegin", 0, {"hhhhh", "..............", "hhh."}, true},
                      BlockCase{"CursorJustAfterBegin", 5, {"hhhhh", "..............", "hhh."}, true},
                      BlockCase{"CursorOnInnerBegin", 10, {".....", "..hhhhh...hhh.", "...."}, true},
                      BlockCase{"CursorOnBlank", 7, {".....", "..............", "...."}, false}),
    [](const auto& i) { return std::string(i.param.name); });

TEST(Highlight, BlockMarkingOffMarksNothing) {
  HiLiteParams p = TestParams();
  p.CursorPos = 0;
  p.Block = false;
  Rendered r = Render(kBlockText, p);
  // The extra parentheses keep the preprocessor from splitting the braced list at its commas.
  EXPECT_EQ(r.bg, (std::vector<std::string>{".....", "..............", "...."}));
  EXPECT_FALSE(r.marked);
}

TEST(Highlight, BlockMarkingMatchesAsmWithItsEnd) {
  HiLiteParams p = TestParams();
  p.CursorPos = 1;
  Rendered r = Render("asm nop end;", p);
  EXPECT_EQ(r.bg, std::vector<std::string>{"hhh.....hhh."});
}

// Drawing from line n after the rescan gives the same colours as drawing
// the whole text from its start.
TEST(Highlight, RescanAgreesWithDrawingFromTheStart) {
  const std::string text =
      "program p;\n{ outer { inner }\nstill }\nx := 'open\nasm\n mov ax, 1 -- 'q\nend;\n"
      "(* a\n*) \"s\nbegin end.";
  for (bool nest : {true, false}) {
    HiLiteParams p = TestParams();
    p.NestComment = nest;
    Rendered whole = Render(text, p);
    for (int line = 1; line < static_cast<int>(whole.fg.size()); ++line) {
      Rendered part = Render(text, p, line);
      // Only the foregrounds are compared, as the rescan leaves the block level alone.
      std::vector<std::string> tail(whole.fg.begin() + line, whole.fg.end());
      EXPECT_EQ(part.fg, tail) << "from line " << line << " nest " << nest;
    }
  }
}

struct StateCase {
  const char* name;
  std::string text;
  int line;
  HiLiteBt bt;
  bool asmSrc;
  int32_t nComment;
};

// Checks the rescan on its own, without drawing: the state it leaves is the one that holds at the
// start of the given line.
class FirstLineState : public ::testing::TestWithParam<StateCase> {};

TEST_P(FirstLineState, CalcTextHI) {
  const StateCase& c = GetParam();
  HiLiteBlockType st;
  // A non-zero start value, so that a rescan resetting the level would be noticed.
  st.bNestLvl = 3;
  CalcTextHI(c.text, LineStartOf(c.text, c.line), true, st);
  EXPECT_EQ(st.bt, c.bt);
  EXPECT_EQ(st.inAsmSrc, c.asmSrc);
  EXPECT_EQ(st.nComment, c.nComment);
  EXPECT_EQ(st.bNestLvl, 3);  // the block level is not the rescan's business
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FirstLineState,
    ::testing::Values(StateCase{"Plain", "a\nb", 1, _none, false, 0},
                      StateCase{"InBraceComment", "x { a\nb", 1, hl_Comment1, false, 1},
                      StateCase{"InNestedComment", "{ {\n}\nx }\ny", 2, hl_Comment1, false, 1},
                      StateCase{"AfterNestedComment", "{ {\n}\nx }\ny", 3, _none, false, 0},
                      StateCase{"InParenComment", "(* a\nb", 1, hl_Comment2, false, 1},
                      StateCase{"OpenStringEndsAtLine", "'abc\nd", 1, _none, false, 0},
                      StateCase{"QuoteInLineComment", "-- don't\nd", 1, _none, false, 0},
                      StateCase{"InAsm", "asm\nmov", 1, _none, true, 0},
                      StateCase{"AfterAsm", "asm\nend\nx", 2, _none, false, 0}),
    [](const auto& i) { return std::string(i.param.name); });

// The lookups return a table index, or -1 when the word is absent. The checks pin the first and
// last entries, so adding words at either end of the tables means changing them here.
TEST(Highlight, SeparatorsAndTables) {
  for (char c : std::string("!@%^&*()-=+/.,;:<>?|\\[]{}\"' \n\r")) EXPECT_TRUE(IsIdenSep(c)) << c;
  for (int b : {0, 255}) EXPECT_TRUE(IsIdenSep(static_cast<uint8_t>(b)));
  for (char c : std::string("aZ09$#_~`")) EXPECT_FALSE(IsIdenSep(c)) << c;
  EXPECT_EQ(FindResWord("BEGIN"), 0);
  EXPECT_EQ(FindResWord("END"), 4);
  EXPECT_EQ(FindResWord("VIRTUAL"), kResWordCount - 1);
  EXPECT_EQ(FindRes2Word("CHAR"), kRes2WordCount - 1);
  EXPECT_EQ(FindResWord("begin"), -1);  // callers upper-case first
}

}  // namespace
}  // namespace zyk
