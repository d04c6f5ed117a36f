// Editing operations on the editor's text: line look-up, materialising the
// cursor out of virtual space, the editing keys and the smart tab.
#include "IDE_EditorText.h"

#include <algorithm>
#include <cstring>

#include "IDE_Utf8.h"

namespace zyk {

namespace {

constexpr int kSmartTabLookBack = 51;

bool IsBlankByte(uint8_t b) { return b == 0 || b == 32 || b == 255; }

int32_t Clamp(int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, 0, kEditMaxPos)); }

}  // namespace

int32_t IDE_EditTextType::LineCount() const {
  return Clamp(std::count(Text.begin(), Text.end(), '\n') + 1);
}

int64_t IDE_EditTextType::LineStart(int32_t cy) const {
  cy = std::max(cy, 0);
  const char* base = Text.data();
  int64_t size = pTextSize();
  int32_t line = 0;
  int64_t off = 0;
  if (cacheLine_ <= cy) {
    line = cacheLine_;
    off = cacheOffset_;
  } else if (cy > cacheLine_ / 2) {
    line = cacheLine_;
    off = cacheOffset_;
    while (line > cy) {  // back over the line feed that ends the previous line
      const void* p = off >= 2 ? ::memrchr(base, '\n', off - 1) : nullptr;
      off = p ? static_cast<const char*>(p) - base + 1 : 0;
      --line;
    }
  }
  while (line < cy) {
    const void* p = off < size ? std::memchr(base + off, '\n', size - off) : nullptr;
    if (!p) return -1;
    off = static_cast<const char*>(p) - base + 1;
    ++line;
  }
  cacheLine_ = line;
  cacheOffset_ = off;
  return off;
}

int64_t IDE_EditTextType::NextChar(int64_t p) const {
  return p + static_cast<int64_t>(Utf8CharLength(Text, static_cast<size_t>(p)));
}

// Columns count characters: a UTF-8 sequence is one, so is any other byte.
int32_t IDE_EditTextType::LineLength(int32_t cy) const {
  int64_t start = LineStart(cy);
  if (start < 0) return 0;
  int64_t size = pTextSize();
  const void* p = start < size ? std::memchr(Text.data() + start, '\n', size - start) : nullptr;
  int64_t end = p ? static_cast<const char*>(p) - Text.data() : size;
  int64_t n = 0;
  for (int64_t q = start; q < end; q = NextChar(q)) ++n;
  return Clamp(n);
}

int64_t IDE_EditTextType::CalcTextPos(int32_t cx, int32_t cy) const {
  int64_t start = LineStart(std::max(cy, 0));
  if (start < 0) return pTextSize();
  int64_t p = start;
  for (int32_t col = 0; col < cx && p < pTextSize() && Text[p] != '\n'; ++col) p = NextChar(p);
  return p;
}

std::string IDE_EditTextType::StringAT(int32_t cx, int32_t cy) const {
  int64_t pos = CalcTextPos(cx, cy);
  if (IsIdenSep(ByteAt(pos))) return "";
  int64_t a = pos, b = pos;
  while (a > 0 && !IsIdenSep(ByteAt(a - 1))) --a;
  while (!IsIdenSep(ByteAt(b))) ++b;
  return Text.substr(a, b - a);
}

void IDE_EditTextType::SetText(std::string text) {
  Text = std::move(text);
  ++version_;
  undo_.clear();
  redo_.clear();
  BlockBegin = BlockEnd = -1;
  cacheLine_ = 0;
  cacheOffset_ = 0;
  int64_t longest = 0, run = 0;
  for (size_t i = 0; i < Text.size(); i += Utf8CharLength(Text, i)) {
    run = Text[i] == '\n' ? 0 : run + 1;
    longest = std::max(longest, run);
  }
  pTextCXMax = Clamp(longest + 1);
  pTextCYMax = LineCount();
  hiStartStale_ = true;
}

bool IDE_EditTextType::InsertBytes(int64_t pos, const std::string& bytes) {
  if (Text.size() + bytes.size() > TextLimit) return false;
  Replace(pos, 0, bytes);
  return true;
}

void IDE_EditTextType::DeleteChar(int64_t pos) {
  Replace(pos, Utf8CharLength(Text, static_cast<size_t>(pos)), "");
}

// Makes the cursor's place real: missing lines are added at the end and a
// line too short for the column is padded with blanks. All or nothing: when
// the padding does not fit, the text stays as it was.
bool IDE_EditTextType::Materialise() {
  int64_t start = LineStart(pTextCY);
  int64_t missing = start < 0 ? pTextCY - (LineCount() - 1) : 0;
  int32_t len = start < 0 ? 0 : LineLength(pTextCY);
  int64_t pad = std::max<int64_t>(0, pTextCX - len);
  if (Text.size() + missing + pad > TextLimit) return false;
  if (missing > 0) {
    start = pTextSize() + missing;
    InsertBytes(pTextSize(), std::string(static_cast<size_t>(missing), '\n'));
  }
  if (pad > 0) InsertBytes(CalcTextPos(len, pTextCY), std::string(static_cast<size_t>(pad), ' '));
  pTextPos = CalcTextPos(pTextCX, pTextCY);
  return true;
}

// Room check for one typed character (the bytes of one): padding, missing
// lines and the character itself (less the one it overwrites) must fit.
bool IDE_EditTextType::TypeChar(const std::string& ch, const EditorSettings& s) {
  int64_t start = LineStart(pTextCY);
  int32_t len = start < 0 ? 0 : LineLength(pTextCY);
  bool atLineEnd = start < 0 || pTextCX >= len;
  bool grows = tIns || atLineEnd;
  int64_t missing = start < 0 ? pTextCY - (LineCount() - 1) : 0;
  int64_t replaced = grows ? 0 : static_cast<int64_t>(Utf8CharLength(Text, static_cast<size_t>(CalcTextPos(pTextCX, pTextCY))));
  int64_t need = missing + std::max<int64_t>(0, pTextCX - len) +
                 std::max<int64_t>(0, static_cast<int64_t>(ch.size()) - replaced);
  if (Text.size() + need > TextLimit) return false;
  Materialise();
  if (grows) {
    InsertBytes(pTextPos, ch);
  } else {
    Replace(pTextPos, Utf8CharLength(Text, static_cast<size_t>(pTextPos)), ch);
  }
  pTextPos += static_cast<int64_t>(ch.size());
  pTextCX = Clamp(pTextCX + 1);
  return true;
}

bool IDE_EditTextType::TypeByte(uint8_t b, const EditorSettings& s) {
  return TypeChar(std::string(1, static_cast<char>(b)), s);
}

// Enter: a line break at the cursor, then the cursor at the start of the
// next line, indented like the line it left when auto-indent is on.
bool IDE_EditTextType::TypeEnter(const EditorSettings& s) {
  int32_t line = pTextCY;
  if (!TypeByte(10, s)) return false;
  int32_t indent = 0;
  for (int64_t p = LineStart(line); IsBlankByte(ByteAt(p)) && p < pTextSize(); ++p) ++indent;
  pTextCY = Clamp(pTextCY + 1);
  pTextCX = s.SmartTab ? indent : 0;
  pTextSX = 0;
  return true;
}

bool IDE_EditTextType::Backspace() {
  if (!Materialise()) return false;
  if (pTextPos == 0 || Text.empty()) return true;
  if (pTextCX > 0) {
    --pTextCX;
  } else {
    --pTextCY;
    pTextCX = LineLength(pTextCY);
  }
  pTextPos = CalcTextPos(pTextCX, pTextCY);
  DeleteChar(pTextPos);
  return true;
}

bool IDE_EditTextType::DeleteAtCursor() {
  if (!Materialise()) return false;
  if (pTextPos < pTextSize()) DeleteChar(pTextPos);
  return true;
}

// Smart tab: the cursor moves to the next word start (or over the blanks)
// of the nearest non-empty line above; past that line's end, by 8 columns.
void IDE_EditTextType::SmartTab() {
  int32_t ref = std::max(pTextCY - 1, 0);
  for (int i = 1; i <= kSmartTabLookBack; ++i) {
    ref = std::max(pTextCY - i, 0);
    int64_t start = LineStart(ref);
    if (start >= 0 && ByteAt(start) != 10) break;
  }
  int64_t p = CalcTextPos(pTextCX, ref);
  int32_t col = pTextCX;
  if (IsBlankByte(ByteAt(p))) {
    for (; IsBlankByte(ByteAt(p)); ++p) ++col;
  } else {
    int steps = 0;
    for (; !IsBlankByte(ByteAt(p)) && ByteAt(p) != 10; p = NextChar(p)) ++col, ++steps;
    if (ByteAt(p) == 10 && steps < 2) col += 7;
    ++col;
  }
  pTextCX = Clamp(col);
}

void IDE_EditTextType::KeyExtended(uint8_t code, EditOutcome& out, const EditorSettings& s) {
  int32_t page = PageLines();
  switch (code) {
    case kExtHome: pTextCX = 0; break;
    case kExtEnd: pTextCX = LineLength(pTextCY); break;
    case kExtPgUp:
      pTextCY = std::max(pTextCY - page, 0);
      pTextSY = std::max(pTextSY - page, 0);
      out.Follow = EditFollow::Page;
      break;
    case kExtPgDn:
      pTextCY = pTextCY < pTextCYMax + page ? Clamp(int64_t{pTextCY} + page) : pTextCYMax;
      pTextSY = pTextSY < pTextCYMax + page ? Clamp(int64_t{pTextSY} + page) : pTextCYMax;
      out.Follow = EditFollow::Page;
      break;
    case kExtIns: tIns = !tIns; break;
    case kExtDel:
      out.TextFull = !DeleteAtCursor();
      out.Follow = EditFollow::Change;
      break;
    case kExtLeft: pTextCX = std::max(pTextCX - 1, 0); break;
    case kExtRight: pTextCX = Clamp(int64_t{pTextCX} + 1); break;
    case kExtUp: pTextCY = std::max(pTextCY - 1, 0); break;
    case kExtDown:
      if (pTextCY <= int64_t{pTextCYMax} + Ys) pTextCY = Clamp(int64_t{pTextCY} + 1);
      break;
    default: break;
  }
}

void IDE_EditTextType::KeyCtrlExtended(uint8_t code, EditOutcome& out) {
  switch (code) {
    case kExtCtrlPgUp: pTextCX = pTextCY = pTextSX = pTextSY = 0; break;
    case kExtCtrlPgDn:
      pTextCX = 0;
      pTextCY = pTextCYMax;
      pTextSY = std::max(pTextCYMax - Ys, 0);
      pTextSX = 0;
      break;
    case kExtCtrlHome: pTextCY = pTextSY; break;
    case kExtCtrlEnd: pTextCY = std::max(pTextSY + Ys - 3, 0); break;
    default: return;
  }
  out.FullPaint = true;
}

EditOutcome IDE_EditTextType::KeyEvent(const EditKey& k, const EditorSettings& s) {
  EditOutcome out;
  int32_t oldSY = pTextSY;
  // A run of typed characters is one step for undo; any other key ends it.
  const bool typing = !k.Ext && !k.Ctrl && !k.Alt && (k.Ch >= 32 || k.Uni);
  if (!(typing && typing_)) ++group_;
  typing_ = typing;
  keyCX_ = pTextCX;
  keyCY_ = pTextCY;
  if ((k.Ext && k.Alt && k.Ch == kExtAltBksp) || (!k.Ext && k.Ctrl && k.Ch == kCtrlZ)) {
    (k.Shift ? Redo() : Undo());
    out.Follow = EditFollow::Change;
    out.FullPaint = true;
    return out;
  }
  if (k.Alt) return out;
  if (!k.Ext && k.Ctrl && k.Ch == kCtrlY) {
    DeleteLine();
    out.Follow = EditFollow::Change;
    return out;
  }
  if (k.Ext && k.Shift && !k.Ctrl && ShiftMove(k, out, s)) return out;
  // Ctrl+K starts a two-key block command: the second key is the command's
  // letter, never typed into the text.
  if (ctrlK_) {
    ctrlK_ = false;
    BlockCommand(k, out);
    return out;
  }
  if (!k.Ext && k.Ctrl && k.Ch == kCtrlK) {
    ctrlK_ = true;
    return out;
  }
  if (k.Ext) {
    if (k.Ctrl)
      KeyCtrlExtended(k.Ch, out);
    else
      KeyExtended(k.Ch, out, s);
  } else {
    out.Follow = EditFollow::Change;
    if (!k.Ctrl) {
      switch (k.Ch) {
        case 9:
          if (s.TabSize == 0) {
            SmartTab();
            break;
          }
          for (int i = 0; i < s.TabSize && !out.TextFull; ++i) out.TextFull = !TypeByte(' ', s);
          break;
        case 8: out.TextFull = !Backspace(); break;
        case 10:
        case 13: out.TextFull = !TypeEnter(s); break;
        case 27: break;
        default:
          out.TextFull = k.Uni ? !TypeChar(EncodeUtf8(k.Uni), s) : !TypeByte(k.Ch, s);
          break;
      }
    }
  }
  if (pTextSY != oldSY) NoteFirstLine(oldSY);
  return out;
}

bool IDE_EditTextType::ScrollToCursor(const EditorSettings& s) {
  int32_t oldSX = pTextSX, oldSY = pTextSY;
  int32_t lastCol = std::max(Xs - 3, 1), lastRow = std::max(Ys - 3, 1);
  if (int64_t{pTextCX} - pTextSX + 1 > lastCol) pTextSX = pTextCX - lastCol + 1;
  if (pTextCX - pTextSX + 1 < 1) pTextSX = pTextCX;
  if (int64_t{pTextCY} - pTextSY + 1 > lastRow) pTextSY = pTextCY - lastRow + 1;
  if (pTextCY - pTextSY + 1 < 1) pTextSY = pTextCY;
  pTextCXMax = std::max(pTextCXMax, pTextSX);
  pTextCYMax = std::max(pTextCYMax, pTextSY);
  if (pTextSY != oldSY) NoteFirstLine(oldSY);
  return pTextSX != oldSX || pTextSY != oldSY;
}

void IDE_EditTextType::SetFirstLine(int32_t sy, const EditorSettings& s) {
  int32_t old = pTextSY;
  pTextSY = std::clamp(sy, 0, kEditMaxPos);
  if (pTextSY != old) NoteFirstLine(old);
}

// The view's first line moved: the painter's stored states serve when the
// move was one line or one page down over an unchanged text; otherwise the
// state is rescanned before the next paint.
void IDE_EditTextType::NoteFirstLine(int32_t oldSY) {
  bool fresh = paintedSY_ >= 0 && paintedVersion_ == version_ && !hiStartStale_;
  if (fresh && pTextSY == paintedSY_ + 1) {
    pTextHiStart = pTextHiFirst;
  } else if (fresh && pTextSY == paintedSY_ + PageLines()) {
    pTextHiStart = pTextHiEnd;
  } else {
    hiStartStale_ = true;
  }
  paintedSY_ = -1;
}

void IDE_EditTextType::NotePainted() {
  paintedSY_ = pTextSY;
  paintedVersion_ = version_;
}

// The rescan is skipped when nothing is coloured (it runs once colouring is
// back) and in the quick mode, which keeps whatever state it has.
void IDE_EditTextType::PrepareFirstLine(const EditorSettings& s) {
  if (!hiStartStale_ || !s.SyntaxHighlight) return;
  hiStartStale_ = false;
  if (s.QuickHighlight) return;
  int64_t start = LineStart(pTextSY);
  CalcTextHI(Text, start < 0 ? pTextSize() + 1 : start, s.NestComment, pTextHiStart);
}

bool IDE_EditTextType::DrawLines(const EditorSettings& s, HiLiteParams p,
                                 std::vector<std::vector<HiLiteCell>>& rows) {
  PrepareFirstLine(s);
  p.CursorPos = CalcTextPos(pTextCX, pTextCY);
  p.NestComment = s.NestComment;
  // The block marking starts afresh: a level carried over from an earlier
  // view would mark an END whose opener is no longer under the cursor.
  HiLiteBlockType st = pTextHiStart;
  st.bNestLvl = 0;
  int64_t pos = LineStart(pTextSY);
  if (pos < 0) pos = pTextSize() + 1;
  bool marked = false;
  rows.resize(std::max(Ys - 2, 0));
  for (size_t r = 0; r < rows.size(); ++r) {
    HiLineResult res = WriteHiLine(Text, pos, st, p, pTextSX, std::max(Xs - 2, 0), &rows[r]);
    if (HasBlock()) MarkBlockCells(pos, rows[r]);
    pos = res.Next;
    marked |= res.PaintWinOnMove;
    if (r == 0) pTextHiFirst = st;
  }
  pTextHiEnd = st;
  NotePainted();
  return marked;
}

// The cells of the line at `start` whose characters lie in the block get
// the block's background.
void IDE_EditTextType::MarkBlockCells(int64_t start, std::vector<HiLiteCell>& row) const {
  int64_t q = start;
  for (int32_t col = 0; col < pTextSX && q < pTextSize() && Text[q] != '\n'; ++col) q = NextChar(q);
  for (HiLiteCell& c : row) {
    if (q >= pTextSize() || Text[q] == '\n') break;
    if (q >= BlockBegin && q < BlockEnd) c.Attr = static_cast<uint8_t>((c.Attr & 0x0F) | kBlockBack);
    q = NextChar(q);
  }
}

std::string IDE_EditTextType::ConstantText(const std::string& ident, const std::string& data) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out = "\rConst " + ident + "_data: Array[0.." +
                    std::to_string(static_cast<int64_t>(data.size()) - 1) + "] of byte =(\r  ";
  for (size_t i = 0; i < data.size(); ++i) {
    uint8_t b = static_cast<uint8_t>(data[i]);
    out += '$';
    out += kHex[b >> 4];
    out += kHex[b & 15];
    if (i + 1 < data.size()) out += ',';
    if ((i + 1) % 16 == 0) out += '\r';
  }
  return out + ");\r";
}

}  // namespace zyk
