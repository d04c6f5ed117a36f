// The error message window of ZYKIDE: a modal window in the error colours
// that shows one message until Escape or its close icon.
#pragma once

#include <string>

#include "IDE_Dialog.h"

namespace zyk {

// The message last shown (tests and status displays read it).
extern std::string ErrMsg_St;
// Shows St in a new "Error Message" window.
void ErrorMSG(const std::string& St);

class ErrMsgWindowType : public IDE_DialogWindowType {
 public:
  void Init(const std::string& St);
  void Paint() override;
  std::string Message;
};

}  // namespace zyk
