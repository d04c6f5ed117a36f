// The calculator window of ZYKIDE (a placeholder with a Close button).
#pragma once

#include "IDE_Dialog.h"

namespace zyk {

class CALCWindowType : public IDE_DialogWindowType {
 public:
  void Init();
  void Paint() override;
  void HandleEvent(IDE_EventType& e) override;
  IDE_ButtonType* pOKButton = nullptr;
};

void OpenCalcWindow();

}  // namespace zyk
