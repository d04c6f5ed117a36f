// The question window and its event loop.
#include "IDE_AskDialog.h"

#include <algorithm>

#include "IDE_Desktop.h"

namespace zyk {

void AskDialogType::Init(const std::string& question) {
  Question = question.substr(0, 70);
  // Six columns go to the frame and margins, with 40 as the least width for the buttons. A
  // question of 20 characters gives 40, the longest one of 70 gives 76.
  const uint16_t w = static_cast<uint16_t>(std::max<size_t>(Question.size() + 6, 40));
  InitDialog(255, 255, w, 8, "Confirm");
  // The three buttons span 32 columns (offsets 0, 12 and 24, each 8 wide). At width 40 they start
  // at column 3.
  const int16_t x = static_cast<int16_t>(w / 2 - 17);
  Insert(NewButton(x, 4, 8, "~Y~es", dc_OK));
  Insert(NewButton(static_cast<int16_t>(x + 12), 4, 8, "~N~o", dc_No));
  Insert(NewButton(static_cast<int16_t>(x + 24), 4, 8, "~C~ancel", dc_Cancel));
  EnterDesktop();
}

void AskDialogType::Paint() {
  IDE_DialogWindowType::Paint();
  IDE_WriteXY(static_cast<int16_t>(Xo + 3), static_cast<int16_t>(Yo + 2), Question, cText);
}

void AskDialogType::Answered(AskAnswer a) {
  Answer = a;
  IDE_CloseWindow(this);
}

void AskDialogType::HandleEvent(IDE_EventType& e) {
  IDE_DialogWindowType::HandleEvent(e);  // Escape and the close icon: Cancel
  // When the base class closed the window, Answer keeps its initial Cancel.
  if (Closed || e.What != IDE_EventType::ev_Command) return;
  Answered(e.Command == dc_OK ? AskAnswer::Yes : e.Command == dc_No ? AskAnswer::No : AskAnswer::Cancel);
}

namespace {

// The answer a key stands for: the buttons' letters, Enter for Yes.
bool AnswerKey(const KeyType& k, AskAnswer& a) {
  // Keys with Alt or Ctrl and extended keys are no answers, so Alt+Y does not confirm.
  if (k.Ext || k.Alt || k.Ctrl) return false;
  switch (k.Ch) {
    case 'y': case 'Y': case 13: a = AskAnswer::Yes; return true;
    case 'n': case 'N': a = AskAnswer::No; return true;
    case 'c': case 'C': a = AskAnswer::Cancel; return true;
    default: return false;
  }
}

}  // namespace

AskAnswer IDE_Ask(const std::string& question) {
  // A local object, not HeapOwned, so Answer can still be read after the window has closed.
  AskDialogType d;
  d.Init(question);
  IDE_RunModal(d, [&d](const KeyType& k) {
    AskAnswer a;
    if (!AnswerKey(k, a)) return false;
    d.Answered(a);
    return true;
  });
  return d.Answer;
}

}  // namespace zyk
