// The calculator of ZYKIDE: an expression typed into its field is worked
// out on Enter and the value shown in decimal and, when whole, in hex.
// expression = term { ("+" | "-") term }
// term       = factor { ("*" | "/" | "div" | "mod") factor }
// factor     = number | "(" expression ")" | "-" factor
// number     = digits [ "." digits ] | "$" hexdigits
#pragma once

#include <string>

#include "IDE_Dialog.h"

namespace zyk {

// Works out `text`; false with the reason in `error`.
bool CalcEvaluate(const std::string& text, double& value, std::string& error);

class CALCWindowType : public IDE_DialogWindowType {
 public:
  void Init();
  void Paint() override;
  void HandleEvent(IDE_EventType& e) override;
  IDE_ButtonType* pOKButton = nullptr;
  std::string Expression;
  std::string Result;  // what the last Enter gave
};

void OpenCalcWindow();

}  // namespace zyk
