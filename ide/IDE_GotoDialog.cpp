// The Go to line number dialog.
#include "IDE_GotoDialog.h"

#include "IDE_Desktop.h"
#include "IDE_Editor.h"
#include "IDE_ErrorWindow.h"

namespace zyk {

// Asks for a line number in a one-field dialog, parses the digits once OK closes it, and passes
// the result to GotoLine of the editor below.
void GotoDialogType::Init() {
  InitDialog(255, 255, 40, 8, "Go to Line Number");
  Insert(NewButton(5, 5, 8, "~O~K", dc_OK));
  Insert(NewButton(23, 5, 8, "~C~ancel", dc_Cancel));
  auto f = std::make_unique<IDE_ItemTextType>();
  f->init(3, 2, 20, 1, &LineSt, "~EE~Fnter new line number");
  f->NamesFile = false;
  Insert(std::move(f));
  EnterDesktop();
}

void GotoDialogType::HandleEvent(IDE_EventType& e) {
  IDE_DialogWindowType::HandleEvent(e);
  IDE_SourceWindowType* editor = EditorBelow(this);
  const uint16_t cm = CloseOnCommand(e);
  if (cm == dc_None || cm == dc_Cancel || !editor || LineSt.empty()) return;
  int32_t line = 0;
  for (char c : LineSt) {
    // Signs and blanks are refused too. The limit is tested before the next digit goes in, so the
    // largest result is 100000000 * 10 + 9 = 1000000009, which fits int32_t.
    if (c < '0' || c > '9' || line > 100000000) {
      ErrorMSG("Invalid line number: " + LineSt);
      return;
    }
    line = line * 10 + (c - '0');
  }
  editor->GotoLine(line);
}

void OpenGotoDialog() {
  pIDE_WindowType w = IDE_Desktop ? IDE_Desktop->FrontWindow() : nullptr;
  if (w && w->ID == wid_Source) (new GotoDialogType)->Init();
}

}  // namespace zyk
