// The message window of ZYKIDE (Compile | Messages): the reports of the
// last compilation (the files read, the error) with file and line, one per
// row; Up and Down choose one, Enter (or Go to) puts the cursor on its line
// in its editor.
#pragma once

#include "IDE_Dialog.h"

namespace zyk {

class MessageWindowType : public IDE_DialogWindowType {
 public:
  void Init();
  void Paint() override;
  void HandleEvent(IDE_EventType& e) override;
  int Sel = 0;  // the chosen report
  int Top = 0;  // the first report shown
};

void OpenMessageWindow();

}  // namespace zyk
