// The editor's text and cursor: a UTF-8 buffer of lines separated by line
// feeds (columns count characters; a byte that is no UTF-8 stays and counts
// as one), a cursor that may stand in virtual space, every editing key as an
// operation on them, and loading, saving and binary insertion. The editor
// window (IDE_Editor.h) draws it; nothing here touches the screen.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "IDE_Highlight.h"

namespace zyk {

// The text grows as needed; this bound only keeps a runaway file or paste
// from exhausting memory. A file larger than this is refused on load.
inline constexpr size_t kEditTextLimit = size_t{256} << 20;
inline constexpr int32_t kEditMaxPos = 0x3FFFFFFF;  // cursor and scroll stay below this

// The settings of the environment that editing follows.
struct EditorSettings {
  int TabSize = 0;  // 0 selects the smart tab
  bool SmartTab = true;
  bool SyntaxHighlight = true;
  bool QuickHighlight = false;
  bool NestComment = true;
};

// One key event as the editor sees it.
struct EditKey {
  uint8_t Ch = 0;
  uint32_t Uni = 0;  // a character beyond ASCII, typed as its UTF-8 bytes
  bool Shift = false, Ctrl = false, Alt = false, Ext = false;
};

// PC extended key codes the editor handles.
enum EditExtKey : uint8_t {
  kExtHome = 71, kExtUp = 72, kExtPgUp = 73, kExtLeft = 75, kExtRight = 77, kExtEnd = 79,
  kExtDown = 80, kExtPgDn = 81, kExtIns = 82, kExtDel = 83, kExtCtrlEnd = 117,
  kExtCtrlPgDn = 118, kExtCtrlHome = 119, kExtCtrlPgUp = 132, kExtAltBksp = 14,
};

// What the window does after a key.
enum class EditFollow : uint8_t {
  Move,    // place the cursor (UpdateCPMove), nothing else is repainted
  Change,  // the text may have changed: Modified, cursor placed, quick paint
  Page,    // quick paint only
};

struct EditOutcome {
  EditFollow Follow = EditFollow::Move;
  bool FullPaint = false;  // repaint the whole desktop at once
  bool TextFull = false;   // the key was refused: the text has no room left
  // Ctrl+K R ('R': read a file in as the block) or Ctrl+K W ('W': write the
  // block to a file): the window asks for the file's name.
  uint8_t BlockFile = 0;
};

class IDE_EditTextType {
 public:
  std::string Text;  // pTextSize is Text.size(); offsets past the end read as line feeds
  size_t TextLimit = kEditTextLimit;
  int64_t pTextPos = 0;
  int32_t pTextCX = 0, pTextCY = 0;        // cursor column and line, 0-based
  int32_t pTextCXMax = 1, pTextCYMax = 1;  // scroll limits
  int32_t pTextSX = 0, pTextSY = 0;        // first visible column and line
  bool tIns = true;                        // insert mode
  bool CrLf = false;  // the file's line ends are CR LF (a new text has LF)
  // Lines of the loaded file that the plain conversion back would not
  // reproduce (tabs, a line end unlike CrLf), by their text as edited:
  // saving writes such a line's own bytes while the user has not changed it.
  struct RawLine {
    std::string bytes;  // without the line end
    std::string end;    // its own line end; empty: it had none (the file's last line)
    bool ambiguous = false;  // different file lines read the same: saved as shown
  };
  std::unordered_map<std::string, RawLine> RawLines;
  // The marked block, from BlockBegin up to BlockEnd (offsets; -1: not set):
  // Ctrl+K B / K, Shift with the cursor keys, a drag of the mouse.
  int64_t BlockBegin = -1, BlockEnd = -1;
  bool BlockHidden = false;  // Ctrl+K H
  int Xs = 80, Ys = 23;                    // the window's size; the view is Xs-2 by Ys-2

  // Line states for the painter: at the first visible line, after it, and
  // after the last visible line.
  HiLiteBlockType pTextHiStart, pTextHiFirst, pTextHiEnd;

  int64_t pTextSize() const { return static_cast<int64_t>(Text.size()); }
  // Counts the changes of the text (a key that changed nothing leaves it).
  uint64_t Version() const { return version_; }
  uint8_t ByteAt(int64_t p) const {
    return (p >= 0 && p < pTextSize()) ? static_cast<uint8_t>(Text[p]) : 10;
  }
  int32_t LineCount() const;
  // Offset of the first byte of line cy, or -1 when the text has fewer lines.
  int64_t LineStart(int32_t cy) const;
  int32_t LineLength(int32_t cy) const;
  int64_t CalcTextPos(int32_t cx, int32_t cy) const;
  std::string StringAT(int32_t cx, int32_t cy) const;

  // Replaces the whole text (after loading) and computes the scroll limits.
  void SetText(std::string text);

  EditOutcome KeyEvent(const EditKey& k, const EditorSettings& s);
  // The scrolling part of cursor placement; true when the view moved.
  bool ScrollToCursor(const EditorSettings& s);

  // The painter reports which first line its stored states belong to.
  void NotePainted();
  // Brings pTextHiStart up to date for the first visible line.
  void PrepareFirstLine(const EditorSettings& s);
  // Scroll to a new first line (mouse, keys), keeping the line state right.
  void SetFirstLine(int32_t sy, const EditorSettings& s);

  // Draws the visible lines (Ys-2 rows of at most Xs-2 cells each) and
  // stores the line states after the first and the last of them. True when
  // a block marking was drawn (the next cursor move must repaint).
  bool DrawLines(const EditorSettings& s, HiLiteParams p, std::vector<std::vector<HiLiteCell>>& rows);

  // ---- block, clipboard, undo (IDE_EditorBlock.cpp) ----
  // A block is shown and holds something.
  bool HasBlock() const;
  std::string BlockText() const;
  void DeleteBlock();
  // Inserts `text` at the cursor, which then stands behind it; the text
  // becomes the block. False when it does not fit.
  bool InsertAtCursor(const std::string& text);
  // The cursor at text offset `pos`.
  void CursorTo(int64_t pos);
  // Marks the block from `anchor` to the cursor.
  void MarkTo(int64_t anchor);
  // Undo takes back the last group of changes (a run of typing is one),
  // Redo brings it again; false when there is nothing to take.
  bool Undo();
  bool Redo();
  // The changes that follow (outside a key: paste, cut) are undone apart.
  void NewUndoGroup();
  // The first place at or after `from` where `what` stands (letters of
  // either case alike unless `matchCase`); -1 when there is none.
  int64_t Find(const std::string& what, int64_t from, bool matchCase) const;

  // The keys that type a binary file in as a constant array.
  static std::string ConstantText(const std::string& ident, const std::string& data);

 private:
  static constexpr uint8_t kCtrlK = 11, kCtrlY = 25, kCtrlZ = 26;
  // One change of the text, for undo: at `pos`, `removed` gave way to
  // `inserted`; the cursor stood at (cx, cy) before the key that made it.
  struct UndoStep {
    int64_t pos;
    std::string removed, inserted;
    int32_t cx, cy;
    uint64_t group;
  };
  // Every change of the text goes through here.
  void Replace(int64_t pos, size_t removeLen, const std::string& inserted);
  void ApplyStep(const UndoStep& st, bool forward);
  void BlockCommand(const EditKey& k, EditOutcome& out);
  static constexpr uint8_t kBlockBack = 0x30;  // background of the block's cells
  void MarkBlockCells(int64_t start, std::vector<HiLiteCell>& row) const;
  void DeleteLine();
  void CopyBlock(bool move);
  bool ShiftMove(const EditKey& k, EditOutcome& out, const EditorSettings& s);
  bool Materialise();
  bool InsertBytes(int64_t pos, const std::string& bytes);
  void DeleteChar(int64_t pos);  // the character (UTF-8 sequence or byte) at pos
  int64_t NextChar(int64_t p) const;
  bool TypeChar(const std::string& ch, const EditorSettings& s);
  bool TypeByte(uint8_t b, const EditorSettings& s);
  bool TypeEnter(const EditorSettings& s);
  bool Backspace();
  bool DeleteAtCursor();
  void SmartTab();
  void KeyExtended(uint8_t code, EditOutcome& out, const EditorSettings& s);
  void KeyCtrlExtended(uint8_t code, EditOutcome& out);
  int32_t PageLines() const { return Ys - 2; }
  void NoteFirstLine(int32_t oldSY);

  uint64_t version_ = 0;  // counts changes of the text
  bool ctrlK_ = false;    // Ctrl+K was the last key
  std::vector<UndoStep> undo_, redo_;
  uint64_t group_ = 0;      // the undo group of the key being handled
  bool typing_ = false;     // the last key typed a character (a run goes on)
  int32_t keyCX_ = 0, keyCY_ = 0;  // the cursor before the key
  // Start of one line, remembered so that walking to a nearby line is cheap.
  mutable int32_t cacheLine_ = 0;
  mutable int64_t cacheOffset_ = 0;
  // What the last paint stored, for scrolling by one line or one page.
  int32_t paintedSY_ = -1;
  uint64_t paintedVersion_ = 0;
  bool hiStartStale_ = false;
};

}  // namespace zyk
