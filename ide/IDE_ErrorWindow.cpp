// The error message window.
#include "IDE_ErrorWindow.h"

#include "IDE_Settings.h"

namespace zyk {

// Shows one message in a dialog fitted to its length and tinted with the error background;
// ErrorMSG keeps the text here.
std::string ErrMsg_St;

void ErrMsgWindowType::Init(const std::string& St) {
  Message = St;
  // Two columns stay free on each side: 20 characters give a width of 24, and Paint starts at
  // column 2.
  InitDialog(255, 255, static_cast<uint16_t>(Message.size() + 4), 5, "Error Message");
  const uint8_t bg = IDE.c.Error & 0xF0;
  for (uint8_t* c : {&cWinFrame, &cWinIcon, &cWinSize, &cWinSlide, &cWinBack})
    *c = static_cast<uint8_t>((*c & 0x0F) | bg);
  cText = IDE.c.Error;
  EnterDesktop();
}

void ErrMsgWindowType::Paint() {
  IDE_DialogWindowType::Paint();
  IDE_WriteXYC(static_cast<int16_t>(Xo + 2), static_cast<int16_t>(Yo + 2), Message, cText);
}

void ErrorMSG(const std::string& St) {
  ErrMsg_St = St.substr(0, 255);
  (new ErrMsgWindowType)->Init(ErrMsg_St);
}

}  // namespace zyk
