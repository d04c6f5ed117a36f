// The editor text's block, clipboard text and undo: marking with Ctrl+K and
// with Shift and the cursor keys, the block commands (copy, move, delete,
// hide), deleting a line, and undo / redo by groups of changes. Every change
// of the text passes through Replace, which keeps the undo record.
#include <algorithm>

#include "IDE_EditorText.h"

namespace zyk {

void IDE_EditTextType::Replace(int64_t pos, size_t removeLen, const std::string& inserted) {
  UndoStep st{pos, Text.substr(static_cast<size_t>(pos), removeLen), inserted, keyCX_, keyCY_, group_};
  Text.replace(static_cast<size_t>(pos), removeLen, inserted);
  ++version_;
  if (pos < cacheOffset_) cacheLine_ = 0, cacheOffset_ = 0;
  // A block behind the change moves with it.
  const int64_t delta = static_cast<int64_t>(inserted.size()) - static_cast<int64_t>(removeLen);
  for (int64_t* b : {&BlockBegin, &BlockEnd})
    if (*b > pos) *b = std::max(pos, *b + delta);
  undo_.push_back(std::move(st));
  redo_.clear();
}

void IDE_EditTextType::ApplyStep(const UndoStep& st, bool forward) {
  const std::string& gone = forward ? st.removed : st.inserted;
  const std::string& comes = forward ? st.inserted : st.removed;
  Text.replace(static_cast<size_t>(st.pos), gone.size(), comes);
  ++version_;
  cacheLine_ = 0, cacheOffset_ = 0;
  hiStartStale_ = true;
  pTextCYMax = std::max(pTextCYMax, LineCount());
}

void IDE_EditTextType::NewUndoGroup() {
  ++group_;
  typing_ = false;
  keyCX_ = pTextCX;
  keyCY_ = pTextCY;
}

bool IDE_EditTextType::Undo() {
  if (undo_.empty()) return false;
  const uint64_t g = undo_.back().group;
  while (!undo_.empty() && undo_.back().group == g) {
    UndoStep st = std::move(undo_.back());
    undo_.pop_back();
    ApplyStep(st, false);
    pTextCX = st.cx;
    pTextCY = st.cy;
    redo_.push_back(std::move(st));
  }
  typing_ = false;
  return true;
}

bool IDE_EditTextType::Redo() {
  if (redo_.empty()) return false;
  const uint64_t g = redo_.back().group;
  while (!redo_.empty() && redo_.back().group == g) {
    UndoStep st = std::move(redo_.back());
    redo_.pop_back();
    ApplyStep(st, true);
    CursorTo(st.pos + static_cast<int64_t>(st.inserted.size()));
    undo_.push_back(std::move(st));
  }
  typing_ = false;
  return true;
}

int64_t IDE_EditTextType::Find(const std::string& what, int64_t from, bool matchCase) const {
  if (what.empty() || from < 0) return -1;
  auto same = [matchCase](char a, char b) {
    if (matchCase) return a == b;
    auto up = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; };
    return up(a) == up(b);
  };
  auto it = std::search(Text.begin() + std::min<int64_t>(from, pTextSize()), Text.end(), what.begin(), what.end(), same);
  return it == Text.end() ? -1 : it - Text.begin();
}

void IDE_EditTextType::CursorTo(int64_t pos) {
  pos = std::clamp<int64_t>(pos, 0, pTextSize());
  int32_t cy = 0;
  int64_t start = 0;
  for (int64_t p = 0; p < pos; ++p)
    if (Text[static_cast<size_t>(p)] == '\n') ++cy, start = p + 1;
  int32_t cx = 0;
  for (int64_t p = start; p < pos; p = NextChar(p)) ++cx;
  pTextCX = cx;
  pTextCY = cy;
}

bool IDE_EditTextType::HasBlock() const {
  return !BlockHidden && BlockBegin >= 0 && BlockEnd > BlockBegin && BlockEnd <= pTextSize();
}

std::string IDE_EditTextType::BlockText() const {
  return HasBlock() ? Text.substr(static_cast<size_t>(BlockBegin), static_cast<size_t>(BlockEnd - BlockBegin)) : "";
}

void IDE_EditTextType::DeleteBlock() {
  if (!HasBlock()) return;
  const int64_t b = BlockBegin, e = BlockEnd;
  Replace(b, static_cast<size_t>(e - b), "");
  BlockBegin = BlockEnd = -1;
  CursorTo(b);
}

bool IDE_EditTextType::InsertAtCursor(const std::string& text) {
  if (text.empty()) return true;
  if (Text.size() + text.size() > TextLimit || !Materialise()) return false;
  const int64_t at = pTextPos;
  Replace(at, 0, text);
  BlockBegin = at;
  BlockEnd = at + static_cast<int64_t>(text.size());
  BlockHidden = false;
  CursorTo(BlockEnd);
  return true;
}

void IDE_EditTextType::MarkTo(int64_t anchor) {
  const int64_t pos = CalcTextPos(pTextCX, pTextCY);
  BlockBegin = std::min(anchor, pos);
  BlockEnd = std::max(anchor, pos);
  BlockHidden = false;
}

// Shift with a cursor key moves the cursor and stretches the block from
// where it stood (or from the block's other end when it stood at one).
bool IDE_EditTextType::ShiftMove(const EditKey& k, EditOutcome& out, const EditorSettings& s) {
  static constexpr uint8_t kMoves[] = {kExtHome, kExtEnd, kExtUp, kExtDown, kExtLeft, kExtRight, kExtPgUp, kExtPgDn};
  if (std::find(std::begin(kMoves), std::end(kMoves), k.Ch) == std::end(kMoves)) return false;
  const int64_t before = CalcTextPos(pTextCX, pTextCY);
  int64_t anchor = before;
  if (HasBlock() && before == BlockEnd) anchor = BlockBegin;
  else if (HasBlock() && before == BlockBegin) anchor = BlockEnd;
  KeyExtended(k.Ch, out, s);
  MarkTo(anchor);
  if (out.Follow == EditFollow::Move) out.Follow = EditFollow::Page;  // the marking is repainted
  return true;
}

void IDE_EditTextType::DeleteLine() {
  const int64_t start = LineStart(pTextCY);
  if (start < 0) return;
  const size_t lf = Text.find('\n', static_cast<size_t>(start));
  const int64_t end = lf == std::string::npos ? pTextSize() : static_cast<int64_t>(lf) + 1;
  Replace(start, static_cast<size_t>(end - start), "");
  pTextCX = 0;
}

void IDE_EditTextType::CopyBlock(bool move) {
  if (!HasBlock()) return;
  const int64_t pos = CalcTextPos(pTextCX, pTextCY);
  if (move && pos >= BlockBegin && pos <= BlockEnd) return;  // into itself: nothing to do
  const std::string text = BlockText();
  const int64_t b = BlockBegin, e = BlockEnd;
  if (move && pos > e) {
    InsertAtCursor(text);
    Replace(b, static_cast<size_t>(e - b), "");
    BlockBegin = pos - (e - b);
    BlockEnd = pos;
    CursorTo(BlockEnd);
    return;
  }
  if (move) Replace(b, static_cast<size_t>(e - b), "");
  InsertAtCursor(text);
}

// Ctrl+K and a letter (with or without Ctrl): B and K mark the block's
// ends, C copies it to the cursor, V moves it there, Y deletes it, H hides
// or shows it; R and W (write a shown block) ask the window for a file.
void IDE_EditTextType::BlockCommand(const EditKey& k, EditOutcome& out) {
  const uint8_t letter = k.Ctrl && k.Ch >= 1 && k.Ch <= 26 ? static_cast<uint8_t>('A' + k.Ch - 1)
                                                             : static_cast<uint8_t>(k.Ch & ~0x20);
  const int64_t pos = CalcTextPos(pTextCX, pTextCY);
  out.Follow = EditFollow::Page;
  switch (letter) {
    case 'B': BlockBegin = pos, BlockHidden = false; break;
    case 'K': BlockEnd = pos, BlockHidden = false; break;
    case 'H': BlockHidden = !BlockHidden; break;
    case 'C': CopyBlock(false), out.Follow = EditFollow::Change; break;
    case 'V': CopyBlock(true), out.Follow = EditFollow::Change; break;
    case 'Y': DeleteBlock(), out.Follow = EditFollow::Change; break;
    case 'R': out.BlockFile = 'R'; break;
    case 'W': out.BlockFile = HasBlock() ? 'W' : 0; break;
    default: out.Follow = EditFollow::Move; break;
  }
}

}  // namespace zyk
