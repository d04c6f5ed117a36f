// The Information window.
#include "IDE_InfoWindow.h"

#include "IDE_Compile.h"

namespace zyk {

// Builds a fixed dialog with one OK button and draws three or four rows of figures, read anew on
// each Paint. Events pass through the base dialog first, then CloseOnCommand.
void InfoWindowType::Init() {
  InitDialog(255, 255, 50, 10, "Information");
  pOKButton = Insert(NewButton(20, 7, 9, "~O~K", dc_OK));
  EnterDesktop();
}

void InfoWindowType::Paint() {
  IDE_DialogWindowType::Paint();
  const IDE_SymType& sym = IDE_Compile.Sym;
  const int16_t x = static_cast<int16_t>(Xo + 3);
  auto row = [&](int r, const std::string& text) {
    // Text starts at Xo + 3 and is cut to Xs - 5 characters, so a long program name ends at Xo +
    // Xs - 3 at the latest.
    IDE_WriteXY(x, static_cast<int16_t>(Yo + r), text.substr(0, static_cast<size_t>(Xs - 5)), cText);
  };
  row(2, "Free Heap (REAL): " + PadComma(FreeHeapBytes()));
  if (!sym.LastProgST.empty()) {
    row(3, "Last Program    : " + sym.LastProgST);
    row(4, "       Lines    : " + PadComma(sym.cLine) + "/" + PadComma(sym.tLine));
  } else {
    row(3, "Last Program    : none");
  }
  row(5, "Stack Free (SP) : " + std::to_string(FreeStackBytes()));
}

void InfoWindowType::HandleEvent(IDE_EventType& e) {
  IDE_DialogWindowType::HandleEvent(e);
  CloseOnCommand(e);
}

}  // namespace zyk
