// The source editor window: the text model (IDE_EditorText.h) on the text
// window framework, painted line by line through the highlighter, with the
// position indicator, scroll bars, keys, mouse and the file commands.
// Open one with OpenEditorWindow.
#pragma once

#include <cstdint>
#include <string>

#include "IDE_EditorFile.h"
#include "IDE_EditorText.h"
#include "IDE_Window.h"

namespace zyk {

class IDE_SourceWindowType : public IDE_TextWindowType {
 public:
  void Init(int16_t nXo, int16_t nYo, uint16_t nXs, uint16_t nYs, const std::string& nTitle);
  void Paint() override;
  void HandleEvent(IDE_EventType& e) override;
  // Also gives the text model the new size.
  void ClampGeometry() override;
  // A modified text: "Save changes to NAME?" (Yes saves; Cancel keeps it).
  bool CloseQuery() override;

  // Finds `what` from the cursor on: the place becomes the block and the
  // cursor stands behind it. False when it is not there.
  bool FindNext(const std::string& what);
  // The block (a found place) gives way to `text`.
  void ReplaceBlock(const std::string& text);
  // The cursor to line `line` (1-based), column 1.
  void GotoLine(int32_t line);

  // File commands; false when the operation failed (the message is shown).
  bool LoadFile(const std::string& St);
  bool SaveFile(const std::string& St);
  bool InsertFile(const std::string& St);
  // Ctrl+K R and Ctrl+K W, once the file dialog has the name.
  bool ReadBlock(const std::string& St);
  bool WriteBlock(const std::string& St);

  int64_t CalcTextPos(int32_t cx, int32_t cy) const { return Edit.CalcTextPos(cx, cy); }
  std::string StringAT(int32_t cx, int32_t cy) const { return Edit.StringAT(cx, cy); }
  void CalcTextHI();
  // Places the cursor after a move, scrolling the view to it, and repaints
  // what the move changed.
  void UpdateCPMove();
  void ShowCursorST() const;

  IDE_EditTextType Edit;  // the text, cursor and view
  int64_t pTextSelStart = 0, pTextSelEnd = 0;  // anchor of a mouse click
  bool pTextSel = false;
  bool PaintWinOnMove = false;  // the last paint marked a block
  std::string DiskName;     // the file's name on disk, once loaded or saved
  std::string DiskNameFor;  // the upper-cased name DiskName was found for

 protected:
  void WindowCursor(int16_t& x, int16_t& y) const override;

 private:
  // Pascal sources (by the title) are highlighted.
  bool Highlighted() const;
  EditorSettings Settings() const;
  HiLiteParams HiParams() const;
  void KeyPressed(KeyType Key);
  bool ClipboardKey(const KeyType& Key);
  bool SearchKey(const KeyType& Key);
  void MousePressed(int16_t mX, int16_t mY);
  void PaintSliders() const;
  void PaintLines();
  void PlaceScreenCursor() const;
  void ScrollStep(int dx, int dy);
  void MouseText(int16_t mX, int16_t mY);
  void MouseHorizontalBar();
  void MouseVerticalBar();
};
using pIDE_SourceWindowType = IDE_SourceWindowType*;

// Module state of the editor: the last message it reported (for the tests
// and for a status display).
struct IDE_EditorState {
  std::string LastMessage;
  std::string Clipboard;  // what Cut and Copy took, for Paste
  std::string FindText, ReplaceText;  // the last search
  bool qPrefix = false;  // Ctrl+Q was the last key
};
extern IDE_EditorState IDE_Editor;

// Shows a failure of an editor operation in the error window.
void EditorMessage(const std::string& St);

// The editor directly below w in the window list, or null.
IDE_SourceWindowType* EditorBelow(const IDE_WindowType* w);

// A new editor window at (0, 0), nXs x nYs (clamped to the screen), titled
// `name`; when `load`, the file `name` is loaded into it. Null when the file
// cannot be loaded (the message is shown).
pIDE_WindowType OpenEditorWindow(const std::string& name, bool load, uint16_t nXs = 80,
                                 uint16_t nYs = 50);

}  // namespace zyk
