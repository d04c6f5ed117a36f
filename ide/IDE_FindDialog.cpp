// The Find and Replace dialogs and the search and replace loops.
#include "IDE_FindDialog.h"

#include "IDE_AskDialog.h"
#include "IDE_Desktop.h"
#include "IDE_Editor.h"
#include "IDE_ErrorWindow.h"

namespace zyk {

namespace {

// Opens the Find or Replace dialog over a source editor and runs the loop that marks or replaces
// matches. When a button other than Cancel closes the dialog, its mode goes into gFind and
// RunSearch works on the editor below. SearchAgain later runs the same loop with that stored mode.
// The two texts live in IDE_Editor, not in the dialog, so a repeat uses whatever they hold at that
// moment.
constexpr uint16_t dc_ChangeAll = dc_Const;  // the Replace dialog's third button

// The state of the last search (Search again repeats it).
struct FindState {
  bool replace = false;
};
FindState gFind;

std::unique_ptr<IDE_ItemTextType> NewField(int16_t y, std::string* bound, const std::string& label) {
  auto f = std::make_unique<IDE_ItemTextType>();
  f->init(3, y, 40, 1, bound, label);
  f->NamesFile = false;
  f->iSt_cPos = static_cast<int16_t>(bound->size());
  return f;
}

}  // namespace

void FindDialogType::Init(bool replace) {
  Replace = replace;
  InitDialog(255, 255, 48, replace ? 12 : 9, replace ? "Replace" : "Find");
  const int16_t buttons = static_cast<int16_t>(replace ? 8 : 5);
  Insert(NewButton(3, buttons, 8, "~O~K", dc_OK));
  if (replace) Insert(NewButton(15, buttons, 12, "Change ~a~ll", dc_ChangeAll));
  Insert(NewButton(31, buttons, 8, "~C~ancel", dc_Cancel));
  if (replace) Insert(NewField(5, &IDE_Editor.ReplaceText, "~EN~Few text"));
  Insert(NewField(2, &IDE_Editor.FindText, "~ET~Fext to find"));
  // The search field is inserted last in both layouts, so the last index puts the focus on it.
  Focus = static_cast<int>(tItem.size()) - 1;
  EnterDesktop();
}

void FindDialogType::Paint() { IDE_DialogWindowType::Paint(); }

void FindDialogType::HandleEvent(IDE_EventType& e) {
  IDE_DialogWindowType::HandleEvent(e);
  // EditorBelow needs this dialog's place on the desktop, so it is asked before CloseOnCommand can
  // close the dialog.
  IDE_SourceWindowType* editor = EditorBelow(this);
  const uint16_t cm = CloseOnCommand(e);
  if (cm == dc_None || cm == dc_Cancel || !editor) return;
  gFind.replace = Replace;
  RunSearch(*editor, Replace, cm == dc_ChangeAll);
}

void RunSearch(IDE_SourceWindowType& e, bool replace, bool all) {
  const std::string what = IDE_Editor.FindText;
  if (what.empty()) return;
  e.Edit.NewUndoGroup();
  bool found = false;
  while (e.FindNext(what)) {
    found = true;
    if (!replace) return;
    if (!all) {
      const AskAnswer a = IDE_Ask("Replace this occurrence?");
      // Cancel ends the loop but keeps the replacements already made; No goes on to the next
      // match.
      if (a == AskAnswer::Cancel) return;
      if (a == AskAnswer::No) continue;
    }
    e.ReplaceBlock(IDE_Editor.ReplaceText);
  }
  // Running out of matches after at least one hit is the normal end of a replace and gives no
  // message.
  if (!found) ErrorMSG("Search string not found: " + what);
}

void OpenFindDialog(bool replace) {
  pIDE_WindowType w = IDE_Desktop ? IDE_Desktop->FrontWindow() : nullptr;
  if (!w || w->ID != wid_Source) return;
  (new FindDialogType)->Init(replace);
}

void SearchAgain() {
  auto* e = dynamic_cast<IDE_SourceWindowType*>(IDE_Desktop ? IDE_Desktop->FrontWindow() : nullptr);
  // Passing false for all means that a repeated replace asks at each place, even after Change all.
  if (e) RunSearch(*e, gFind.replace, false);
}

}  // namespace zyk
