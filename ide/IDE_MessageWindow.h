// The message window of ZYKIDE (Compile | Messages): the compiler's report
// of the last compilation with file and line; Enter (or a double press)
// puts the cursor on that line in its editor.
#pragma once

#include "IDE_Dialog.h"

namespace zyk {

class MessageWindowType : public IDE_DialogWindowType {
 public:
  void Init();
  void Paint() override;
  void HandleEvent(IDE_EventType& e) override;
};

void OpenMessageWindow();

}  // namespace zyk
