// The Information window of ZYKIDE: free memory and stack, and the file
// and line counts of the last compilation.
#pragma once

#include "IDE_Dialog.h"

namespace zyk {

class InfoWindowType : public IDE_DialogWindowType {
 public:
  void Init();
  void Paint() override;
  void HandleEvent(IDE_EventType& e) override;
  IDE_ButtonType* pOKButton = nullptr;
};

}  // namespace zyk
