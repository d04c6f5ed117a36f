// The Go to line number dialog of ZYKIDE: a line number for the editor
// below it.
#pragma once

#include <string>

#include "IDE_Dialog.h"

namespace zyk {

class GotoDialogType : public IDE_DialogWindowType {
 public:
  void Init();
  void HandleEvent(IDE_EventType& e) override;
  std::string LineSt;
};

void OpenGotoDialog();

}  // namespace zyk
