// The ASCII table of ZYKIDE: the 256 characters in a grid; a press picks
// one, and the buttons type it into the editor below as a character, a
// decimal, hexadecimal or binary number.
#pragma once

#include "IDE_Dialog.h"

namespace zyk {

class ASCIIWindowType : public IDE_DialogWindowType {
 public:
  void Init();
  void Paint() override;
  void HandleEvent(IDE_EventType& e) override;
  IDE_ButtonType *pOKButton = nullptr, *pINSNButton = nullptr, *pINSCButton = nullptr,
                 *pINSHButton = nullptr, *pINSBButton = nullptr;
  uint8_t cChar = 0;

 private:
  void TypeIntoEditor(uint16_t cm);
};

void OpenASCIIWindow();

}  // namespace zyk
