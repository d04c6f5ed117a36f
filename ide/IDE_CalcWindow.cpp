// The calculator window.
#include "IDE_CalcWindow.h"

namespace zyk {

void CALCWindowType::Init() {
  InitDialog(255, 255, 30, 7, "Calculator");
  pOKButton = Insert(NewButton(8, 4, 8, "~C~lose", dc_OK));
  EnterDesktop();
}

void CALCWindowType::Paint() {
  IDE_DialogWindowType::Paint();
  IDE_WriteXYC_NB(static_cast<int16_t>(Xo + 3), static_cast<int16_t>(Yo + 2), "Calculator not finished", 5);
}

void CALCWindowType::HandleEvent(IDE_EventType& e) {
  IDE_DialogWindowType::HandleEvent(e);
  CloseOnCommand(e);
}

void OpenCalcWindow() { (new CALCWindowType)->Init(); }

}  // namespace zyk
