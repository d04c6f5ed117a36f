// The ASCII table: the grid, picking with the mouse and typing the pick
// into the editor below.
#include "IDE_AsciiWindow.h"

#include <string>

#include "IDE_Desktop.h"
#include "IDE_ErrorWindow.h"

namespace zyk {

namespace {

// Coordinates count from the window's corner. Row and column 0 belong to the frame, which leaves
// 32 x 8 = 256 cells, one for each character.
bool InGrid(int x, int y) { return x >= 1 && x <= 32 && y >= 1 && y <= 8; }

}  // namespace

void ASCIIWindowType::Init() {
  cChar = 0;
  InitDialog(255, 255, 62, 11, "ASCII Table");
  pOKButton = Insert(NewButton(36, 2, 8, "~C~lose", dc_OK));
  pINSNButton = Insert(NewButton(36, 5, 8, "~N~umber", dc_Number));
  pINSCButton = Insert(NewButton(36, 8, 8, "~C~har", dc_Char));
  pINSHButton = Insert(NewButton(48, 2, 8, "~H~ex", dc_Hex));
  pINSBButton = Insert(NewButton(48, 5, 8, "~B~in", dc_Bin));
  EnterDesktop();
}

void ASCIIWindowType::Paint() {
  IDE_DialogWindowType::Paint();
  // Cell (i, j) holds character i * 32 + j, so 65 ('A') stands in row 2, column 1, counted from 0.
  // HandleEvent reverses this sum.
  for (int i = 0; i < 8; ++i)
    for (int j = 0; j < 32; ++j)
      IDE_WriteXYC_Ch(static_cast<int16_t>(Xo + 1 + j), static_cast<int16_t>(Yo + 1 + i),
                      static_cast<uint8_t>(i * 32 + j), 10);
  const int16_t row = static_cast<int16_t>(Yo + 9);
  // Blanked first, so that no digits of a longer number stay behind a shorter one.
  IDE_FillXY(static_cast<int16_t>(Xo + 1), row, 32, ' ', 10);
  IDE_WriteXY(static_cast<int16_t>(Xo + 3), row, "Char: ", 10);
  IDE_WriteXYC_Ch(static_cast<int16_t>(Xo + 9), row, cChar, 10);
  IDE_WriteXY(static_cast<int16_t>(Xo + 16), row, "ASCII: " + std::to_string(cChar), 10);
}

void ASCIIWindowType::HandleEvent(IDE_EventType& e) {
  IDE_DialogWindowType::HandleEvent(e);
  // The base class may have closed the window on this event; nothing more may be done with it
  // then.
  if (Closed) return;
  if (e.What == IDE_EventType::ev_Command) {
    if (e.Command != dc_OK) TypeIntoEditor(e.Command);
    e.Clear();
    IDE_CloseWindow(this);
    return;
  }
  // The event's position is already relative to the window, while IDE_MouseX and IDE_MouseY below
  // need Xo and Yo taken off.
  if (e.What != IDE_EventType::ev_Mouse || !e.mLeft || !InGrid(e.mX, e.mY)) return;
  e.Clear();
  // The pick follows the pointer over the grid.
  IDE_TrackMouse([&](bool) {
    int x = IDE_MouseX() - Xo, y = IDE_MouseY() - Yo;
    // The press at x = 2, y = 3 gives 2 * 32 + 1 = 65. Outside the grid the last pick stays.
    if (InGrid(x, y)) cChar = static_cast<uint8_t>((y - 1) * 32 + (x - 1));
    IDE_RepaintFront();
    return true;
  });
}

void ASCIIWindowType::TypeIntoEditor(uint16_t cm) {
  // Character 65 is typed as "A", "65", "$41" or "01000001b", depending on the button.
  std::string keys;
  if (cm == dc_Char) {
    keys = std::string(1, static_cast<char>(cChar));
  } else if (cm == dc_Number) {
    keys = std::to_string(cChar);
  } else if (cm == dc_Hex) {
    keys = std::string("$") + HexStr[cChar >> 4] + HexStr[cChar & 15];
  } else {
    for (int b = 7; b >= 0; --b) keys += (cChar >> b & 1) ? '1' : '0';
    keys += 'b';
  }
  // The table itself is in front, so the target is the window under it.
  pIDE_WindowType below = IDE_Desktop ? IDE_Desktop->WindowBelow(this) : nullptr;
  if (!below || below->ID != wid_Source) {
    IDE_CloseWindow(this);
    ErrorMSG("Window is not a Source Window");
    return;
  }
  // The cast keeps codes above 127 from turning negative where char is signed.
  for (char c : keys) below->PutKey(MakeKey(static_cast<uint8_t>(c)));
}

void OpenASCIIWindow() { (new ASCIIWindowType)->Init(); }

}  // namespace zyk
