// The About and Contributors dialogs: their texts and the dialog that
// shows them.
#include "IDE_AboutDialog.h"

namespace zyk {

namespace {

// Each row is an offset from the dialog's Yo, so a gap in the numbers leaves a blank line; the
// date is fixed when this source is compiled.
const DialogLine kAboutLines[] = {
    {2, "ZYKIDE 0.50 development environment"},
    {4, "Environment: the ZYK developers"},
    {5, "Text-mode windows, editor and menus"},
    {6, "Reports: see the project's issue list"},
    {8, "ZYK 0.50 Pascal compiler"},
    {10, "Compiler: the ZYK developers"},
    {11, "Contact: the ZYK project"},
    {13, "Built " __DATE__},
};

const DialogLine kContribLines[] = {
    {2, "Compiler: the ZYK developers"},
    {3, "- A. Contributor: Some floating point routines"},
    {4, "- B. Contributor: Unit saving routines"},
    {5, "- C. Contributor: floating point runtime routines"},
    {6, "- D. Contributor: break, continue, exit statements"},
    {7, "- E. Contributor: RLE Compressed Units"},
    {9, "Environment: the ZYK developers"},
    {10, "Thanks to everyone who tested and reported faults"},
    {11, "and to the authors of the tools ZYK builds with"},
};

}  // namespace

void AboutDialogType::Init(int16_t x, int16_t y, uint16_t w, uint16_t h, const std::string& title,
                           std::span<const DialogLine> lines, int16_t okX, int16_t okY) {
  // The span copies no text, so the array passed in must outlive the dialog; both tables here have
  // static lifetime.
  Lines = lines;
  InitDialog(x, y, w, h, title);
  pOKButton = Insert(NewButton(okX, okY, 9, "~O~K", dc_OK));
  EnterDesktop();
}

void AboutDialogType::Paint() {
  // The base class paints first, so the text lands on top of what it draws.
  IDE_DialogWindowType::Paint();
  for (const DialogLine& l : Lines)
    IDE_WriteXY(static_cast<int16_t>(Xo + 2), static_cast<int16_t>(Yo + l.row), l.text, 112);
}

void AboutDialogType::HandleEvent(IDE_EventType& e) {
  // The base handler gets the event first and may change it, since both calls share one reference.
  IDE_DialogWindowType::HandleEvent(e);
  CloseOnCommand(e);
}

// Subtracting half of 38 and 18 centres the box: an 80-column screen gives x = 40 - 19 = 21.
void OpenAboutDialog() {
  (new AboutDialogType)
      ->Init(static_cast<int16_t>(IDE_Screen.ScrWidth / 2 - 19), static_cast<int16_t>(IDE_Screen.ScrHeight / 2 - 9),
             38, 18, "About", kAboutLines, 14, 15);
}

// Button row 12 sits just below the last text row, 11.
void OpenContribDialog() { (new AboutDialogType)->Init(255, 255, 76, 16, "ZYK Contributors", kContribLines, 30, 12); }

}  // namespace zyk
