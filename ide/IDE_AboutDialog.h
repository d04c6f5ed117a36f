// The information dialogs of ZYKIDE: a fixed text with an OK button, as
// About (version) and Contributors.
#pragma once

#include <span>

#include "IDE_Dialog.h"

namespace zyk {

// A line of text of an information dialog, at its row in the window.
struct DialogLine {
  int row;
  const char* text;
};

class AboutDialogType : public IDE_DialogWindowType {
 public:
  // The dialog at (x, y) (255: centred), w x h, its OK button at (okX, okY).
  void Init(int16_t x, int16_t y, uint16_t w, uint16_t h, const std::string& title,
            std::span<const DialogLine> lines, int16_t okX, int16_t okY);
  void Paint() override;
  void HandleEvent(IDE_EventType& e) override;
  IDE_ButtonType* pOKButton = nullptr;

 private:
  std::span<const DialogLine> Lines;
};

void OpenAboutDialog();
void OpenContribDialog();

}  // namespace zyk
