// The highlighter: one state machine cuts a line into words and break
// characters, colours them and carries the string/comment/ASM state to the
// next line. The painter and the first-line rescan both run it, so a line's
// colours never depend on how the view reached it.
#include "IDE_Highlight.h"

#include <string>

#include "IDE_Utf8.h"

namespace zyk {

const char* const ResWord[kResWordCount] = {
    "BEGIN", "ASM", "RECORD", "CASE", "END", "AND", "ARRAY", "CONST", "CONSTRUCTOR",
    "DESTRUCTOR", "DIV", "DO", "DOWNTO", "ELSE", "EXPORTS", "FILE", "FOR", "FUNCTION",
    "GOTO", "IF", "IMPLEMENTATION", "IN", "INHERITED", "INLINE", "INTERFACE", "LABEL",
    "LIBRARY", "MOD", "NIL", "NOT", "OBJECT", "OF", "OR", "PACKED", "PROCEDURE",
    "PROGRAM", "REPEAT", "SET", "SHL", "SHR", "STRING", "THEN", "TO", "TYPE", "UNIT",
    "UNTIL", "USES", "VAR", "WHILE", "WITH", "XOR", "ABSOLUTE", "ASSEMBLER", "EXPORT",
    "EXTERNAL", "FAR", "FORWARD", "INDEX", "INTERRUPT", "NEAR", "PRIVATE", "PUBLIC",
    "RESIDENT", "VIRTUAL"};

const char* const Res2Word[kRes2WordCount] = {"WRITE", "WRITELN", "INC",     "DEC",
                                              "BYTE",  "WORD",    "DWORD",   "LONGINT",
                                              "INTEGER", "BOOLEAN", "CHAR"};

namespace {

constexpr int kBlockOpeners = 4;  // BEGIN, ASM, RECORD, CASE
constexpr int kEndWord = 4;
constexpr size_t kMaxWord = 255;
constexpr size_t kLongestKeyword = 14;

struct SepTable {
  bool sep[256] = {};
  SepTable() {
    for (const char* s = "!@%^&*()-=+/.,;:<>?|\\[]{}\"'"; *s; ++s) sep[static_cast<uint8_t>(*s)] = true;
    for (int b : {0, 32, 255, 10, 13}) sep[b] = true;
  }
};
const SepTable kSeps;

uint8_t At(std::string_view t, int64_t p) {
  return (p >= 0 && p < static_cast<int64_t>(t.size())) ? static_cast<uint8_t>(t[p]) : 10;
}

bool InComment(HiLiteBt b) { return b == hl_Comment1 || b == hl_Comment2 || b == hl_Comment3; }
bool InString(HiLiteBt b) { return b == hl_String1 || b == hl_String2; }

int FindIn(const char* const* table, int n, std::string_view upper) {
  for (int i = 0; i < n; ++i)
    if (upper == table[i]) return i;
  return -1;
}

// One line being drawn: OutText puts a piece at the current line column,
// keeping only the columns inside the window.
struct LineDrawer {
  const HiLiteParams& p;
  int firstCol;
  int width;
  std::vector<HiLiteCell>* out;
  int col = 0;

  // A UTF-8 sequence being collected: its bytes and colour.
  std::string pend;
  uint8_t pendAttr = 0;

  uint8_t Attr(uint8_t fg) const { return static_cast<uint8_t>((fg & 0x0F) | (p.WinBack & 0xF0)); }
  void Put(const HiLiteCell& c) {
    if (out && col >= firstCol && col < firstCol + width) out->push_back(c);
    ++col;
  }
  // A valid UTF-8 sequence is one cell; other bytes are a cell each.
  void OutText(uint8_t ch, uint8_t attr) {
    if (!pend.empty() && (ch & 0xC0) == 0x80 && pend.size() < 4) {
      pend += static_cast<char>(ch);
      int len = 0;
      uint32_t cp = DecodeUtf8(pend, 0, len);
      if (len > 0) {
        Put({'?', pendAttr, cp});
        pend.clear();
      }
      return;
    }
    Flush();
    if (ch >= 0xC2 && ch <= 0xF4) {
      pend = static_cast<char>(ch);
      pendAttr = attr;
      return;
    }
    Put({ch, attr, 0});
  }
  // The bytes of a sequence that did not complete, one cell each.
  void Flush() {
    std::string bytes;
    bytes.swap(pend);
    for (char b : bytes) Put({static_cast<uint8_t>(b), pendAttr, 0});
  }
  void OutWord(std::string_view w, uint8_t attr) {
    for (char ch : w) OutText(static_cast<uint8_t>(ch), attr);
  }
};

// The state rule: the ASM colour, then the comment or string colour over it.
uint8_t CalcCol(uint8_t fg, const HiLiteBlockType& st, const HiLiteColours& c) {
  if (st.inAsmSrc) fg = c.AsmSrc;
  if (InComment(st.bt))
    fg = c.Comment;
  else if (InString(st.bt))
    fg = c.Strings;
  return fg;
}

// Block marking of a looked-up keyword; true when it is to be marked.
bool BlockMark(int res, int64_t wordStart, size_t len, HiLiteBlockType& st, const HiLiteParams& p) {
  if (!p.Block) return false;
  bool opener = res < kBlockOpeners;
  bool isEnd = res == kEndWord;
  if (opener) {
    bool under = p.CursorPos >= wordStart && p.CursorPos <= wordStart + static_cast<int64_t>(len);
    if (st.bNestLvl > 0 || under) ++st.bNestLvl;
  }
  bool mark = (opener || isEnd) && st.bNestLvl == 1;
  if (isEnd && st.bNestLvl > 0) --st.bNestLvl;
  return mark;
}

// ColourWord: the word's foreground, with the keyword look-up and the block
// marking; returns the attribute.
uint8_t ColourWord(std::string_view word, const std::string& upper, int64_t wordStart,
                   HiLiteBlockType& st, const HiLiteParams& p, bool& marked) {
  const HiLiteColours& c = p.c;
  uint8_t fg = c.Identifiers;
  marked = false;
  if (st.bt == _none) {
    uint8_t first = static_cast<uint8_t>(word[0]);
    if ((first >= '0' && first <= '9') || first == '$') {
      if (!st.inAsmSrc) fg = c.Numbers;
    } else if (first == '#') {
      fg = c.Strings;
    }
    if (!st.inAsmSrc) {
      if (FindRes2Word(upper) >= 0) fg = c.Reserved2;
      int res = FindResWord(upper);
      if (res >= 0) {
        fg = c.Reserved;
        marked = BlockMark(res, wordStart, word.size(), st, p);
      }
    } else if (upper == "END") {
      marked = BlockMark(kEndWord, wordStart, word.size(), st, p);
    }
  }
  fg = CalcCol(fg, st, c);
  if (st.inAsmSrc && st.bt == _none && upper == "END") fg = c.Reserved;
  uint8_t back = marked ? static_cast<uint8_t>((p.c.BlockHi & 0x0F) << 4) : (p.WinBack & 0xF0);
  return static_cast<uint8_t>((fg & 0x0F) | back);
}

// Comment states: openers nest, closers unwind. A double-hyphen comment
// runs to the line end whatever it holds, as the compiler reads it.
void CommentBreak(uint8_t br, std::string_view text, int64_t pos, HiLiteBlockType& st,
                  const HiLiteParams& p, uint8_t& fg) {
  if (st.bt == hl_Comment3) return;
  if (br == '{') {
    ++st.nComment;
    st.bt = hl_Comment1;
  } else if (br == '(' && At(text, pos + 1) == '*') {
    ++st.nComment;
    st.bt = hl_Comment2;
  } else if (br == '}' || (br == ')' && At(text, pos - 1) == '*')) {
    if (st.nComment > 0) --st.nComment;
    if (st.nComment == 0 || !p.NestComment) {
      st.bt = _none;
      st.nComment = 0;
    }
  }
  if (st.nComment != 0) fg = p.c.Comment;
}

// Break character outside strings and comments: ends or starts an ASM
// block, starts a comment or a string.
void PlainBreak(uint8_t br, const std::string& upper, std::string_view text, int64_t pos,
                HiLiteBlockType& st, const HiLiteColours& c, uint8_t& fg) {
  if (st.inAsmSrc && upper == "END") {
    st.inAsmSrc = false;
    fg = c.Symbols;
  }
  uint8_t next = At(text, pos + 1);
  if (br == '{' || (br == '(' && next == '*')) {
    ++st.nComment;
    st.bt = br == '{' ? hl_Comment1 : hl_Comment2;
    fg = c.Comment;
  } else if (br == '-' && next == '-') {
    st.bt = hl_Comment3;
    fg = c.Comment;
  } else if (br == '"' || br == '\'') {
    st.bt = br == '"' ? hl_String1 : hl_String2;
    fg = c.Strings;
  } else if (!st.inAsmSrc && upper == "ASM" && (br == 10 || br == 32 || br == 0 || br == 255 || br == ';')) {
    st.inAsmSrc = true;
    fg = c.AsmSrc;
  }
}

HiLineResult WritePlainLine(std::string_view text, int64_t start, LineDrawer& d) {
  uint8_t attr = d.Attr(d.p.c.none);
  int64_t pos = start;
  for (uint8_t b = At(text, pos); b != 10; b = At(text, ++pos)) d.OutText(b, attr);
  d.Flush();
  return {pos + 1, false};
}

}  // namespace

bool IsIdenSep(uint8_t b) { return kSeps.sep[b]; }

int FindResWord(std::string_view upper) { return FindIn(ResWord, kResWordCount, upper); }
int FindRes2Word(std::string_view upper) { return FindIn(Res2Word, kRes2WordCount, upper); }

HiLineResult WriteHiLine(std::string_view text, int64_t start, HiLiteBlockType& st,
                         const HiLiteParams& p, int firstCol, int width,
                         std::vector<HiLiteCell>* out) {
  if (out) out->clear();
  LineDrawer d{p, firstCol, width, out, 0, {}, 0};
  if (!p.Syntax) return WritePlainLine(text, start, d);
  HiLineResult res;
  int64_t pos = start;
  std::string upper;
  for (;;) {
    int64_t wordStart = pos;
    while (!IsIdenSep(At(text, pos)) && static_cast<size_t>(pos - wordStart) < kMaxWord) ++pos;
    std::string_view word;
    if (pos > wordStart) word = text.substr(wordStart, pos - wordStart);  // lines past the end are empty
    // Only colouring needs the keyword look-up; the state alone depends on
    // the words ASM and END, which keeps the rescan fast.
    bool colouring = out || p.Block;
    upper.clear();
    if (word.size() == 3 || (colouring && word.size() <= kLongestKeyword))
      for (char ch : word) upper += static_cast<char>(ch >= 'a' && ch <= 'z' ? ch - 32 : ch);
    if (colouring && !word.empty()) {
      bool marked = false;
      d.OutWord(word, ColourWord(word, upper, wordStart, st, p, marked));
      res.PaintWinOnMove |= marked;
    }
    uint8_t br = At(text, pos);
    uint8_t fg = CalcCol(p.c.Symbols, st, p.c);
    if (InComment(st.bt))
      CommentBreak(br, text, pos, st, p, fg);
    else if (st.bt == hl_String1 || st.bt == hl_String2)
      st.bt = (br == (st.bt == hl_String1 ? '"' : '\'')) ? _none : st.bt;
    else
      PlainBreak(br, upper, text, pos, st, p.c, fg);
    ++pos;
    if (br == 10) break;
    d.OutText(br, d.Attr(fg));
  }
  d.Flush();
  if (st.bt == hl_String1 || st.bt == hl_String2 || st.bt == hl_Comment3) st.bt = _none;
  res.Next = pos;
  return res;
}

void CalcTextHI(std::string_view text, int64_t lineStart, bool nestComment, HiLiteBlockType& st) {
  HiLiteParams p;
  p.Block = false;
  p.NestComment = nestComment;
  HiLiteBlockType s;
  int64_t pos = 0;
  while (pos < lineStart) pos = WriteHiLine(text, pos, s, p, 0, 0, nullptr).Next;
  s.bNestLvl = st.bNestLvl;
  st = s;
}

}  // namespace zyk
