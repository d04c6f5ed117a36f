// The source editor window: the text model (IDE_EditorText.h) on the text
// window framework, painted line by line through the highlighter, with the
// position indicator, scroll bars, keys, mouse and the file commands.
// Open one with OpenEditorWindow (IDE_Desktop.h).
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
  void MouseEvent(bool mLeft, bool mMiddle, bool mRight, int16_t mX, int16_t mY) override;
  void KeyEvent(KeyType Key) override;

  // File commands; false when the operation failed (the message is shown).
  bool LoadFile(const std::string& St);
  bool SaveFile(const std::string& St);
  bool InsertFile(const std::string& St);

  int64_t CalcTextPos(int32_t cx, int32_t cy) const { return Edit.CalcTextPos(cx, cy); }
  std::string StringAT(int32_t cx, int32_t cy) const { return Edit.StringAT(cx, cy); }
  void CalcTextHI();
  void UpdateCP();
  void UpdateCPMove();
  void ShowCursorST();

  IDE_EditTextType Edit;  // the text, cursor and view
  int64_t pTextSelStart = 0, pTextSelEnd = 0;  // anchor of a mouse click
  bool pTextSel = false;
  bool InPaint = false;
  bool PaintWinOnMove = false;  // the last paint marked a block
  bool pSyntaxHighlight = false;
  std::string DiskName;     // the file's name on disk, once loaded or saved
  std::string DiskNameFor;  // the upper-cased name DiskName was found for

 private:
  void SyncView();
  EditorSettings Settings() const;
  HiLiteParams HiParams() const;
  void PaintSliders();
  void PaintLines();
  void PlaceScreenCursor();
  void ScrollStep(int dx, int dy);
  void MouseText(int16_t mX, int16_t mY);
  void MouseHorizontalBar(int16_t mX);
  void MouseVerticalBar(int16_t mY);
};
using pIDE_SourceWindowType = IDE_SourceWindowType*;

// Module state of the editor: the last message it reported (for the tests
// and for a status display).
struct IDE_EditorState {
  std::string LastMessage;
};
extern IDE_EditorState IDE_Editor;

// Shows a failure of an editor operation in the error window.
void EditorMessage(const std::string& St);

}  // namespace zyk
