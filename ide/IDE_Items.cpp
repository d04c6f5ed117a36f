// Dialog items: the item base, push buttons and one-line text fields.
#include "IDE_Items.h"

#include <algorithm>

#include "IDE_Settings.h"
#include "IDE_Window.h"

namespace zyk {

// Draws dialog items at window origin plus item position and turns mouse presses and keys into a
// dialog command or a change of a bound value. Check boxes, choices and text fields work through a
// pointer to the caller's variable, which must outlive the item; without one they change nothing
// outside themselves. A text field edits its own copy and stores it back at the end of KeyOn, so
// the bound string and the copy agree after each edit.
void IDE_ItemBaseType::init(int16_t X1, int16_t Y1, int16_t X2, int16_t Y2, const std::string& St) {
  Xp = X1;
  Yp = Y1;
  // Xs and Ys are unsigned: without the clamp a width of -1 would become 65535.
  Xs = static_cast<uint16_t>(std::max<int16_t>(X2, 0));
  Ys = static_cast<uint16_t>(std::max<int16_t>(Y2, 0));
  iSt = St.substr(0, 255);
  ItemExit = false;
  ItemUpdate = true;
}

std::unique_ptr<IDE_ButtonType> NewButton(int16_t X, int16_t Y, int16_t W, const std::string& caption,
                                          uint16_t command) {
  auto b = std::make_unique<IDE_ButtonType>();
  b->init(X, Y, W, 1, caption);
  b->Command = command;
  return b;
}

// ---- buttons ----

void IDE_ButtonType::Paint() const {
  const int16_t x = static_cast<int16_t>(wXo + Xp + (IsDown ? 1 : 0)), y = static_cast<int16_t>(wYo + Yp);
  IDE_FillXY(x, y, Xs + 1, ' ', IDE.c.Button);
  // Xs + 1 cells are filled, the same span MouseOn accepts. A pressed button moves one column
  // right and is drawn without its shadow.
  if (!IsDown) {
    for (int c = Xp + 1; c <= Xp + Xs + 1; ++c) IDE_WriteXYC_Ch(static_cast<int16_t>(wXo + c), static_cast<int16_t>(y + 1), 223, 112);
    IDE_WriteXYC_Ch(static_cast<int16_t>(wXo + Xp + Xs + 1), y, 220, 112);
  }
  // Centres the caption in Xs + 1 cells. With Xs 9 and a caption that LengthT measures as 2, col
  // is (9 - 2 + 1) / 2 = 4, leaving four cells on either side.
  int col = (static_cast<int>(Xs) - LengthT(iSt) + 1) / 2;
  IDE_WriteXYC(static_cast<int16_t>(x + col), y, TildaToC(iSt), IDE.c.Button);
}

uint16_t IDE_ButtonType::MouseOn(bool mLeft, bool mMiddle, bool mRight, int16_t mX, int16_t mY) {
  if (!mLeft) return dc_None;
  IDE_TrackMouse([&](bool) {
    // Reads the live pointer, not mX and mY, so that dragging off the button lifts it and dragging
    // back presses it again. The state at the end of tracking decides whether Command is reported.
    int rx = IDE_MouseX() - wXo, ry = IDE_MouseY() - wYo;
    IsDown = rx >= Xp && rx <= Xp + Xs && ry >= Yp && ry <= Yp + Ys;
    IDE_RepaintFront();
    return true;
  });
  IsPressed = IsDown;
  return IsPressed ? Command : uint16_t{dc_None};
}

uint16_t IDE_ButtonType::KeyOn(KeyType Key) {
  Beep2();
  return dc_None;
}

// ---- check boxes and choices ----

void IDE_CheckType::Paint() const {
  const int16_t x = static_cast<int16_t>(wXo + Xp), y = static_cast<int16_t>(wYo + Yp);
  IDE_WriteXY(x, y, std::string(pValue && *pValue ? "[X] " : "[ ] ") + iSt, 112);
}

uint16_t IDE_CheckType::MouseOn(bool mLeft, bool, bool, int16_t, int16_t) {
  if (mLeft && pValue) *pValue = !*pValue;
  IDE_AwaitRelease();
  IDE_RepaintFront();
  return dc_None;
}

uint16_t IDE_CheckType::KeyOn(KeyType Key) {
  // Space flips the flag; Enter leaves it as it is and only reports dc_ItemExit.
  if (!Key.Ext && (Key.Ch == ' ') && pValue) *pValue = !*pValue;
  return !Key.Ext && Key.Ch == 13 ? uint16_t{dc_ItemExit} : uint16_t{dc_None};
}

void IDE_ChoiceType::Paint() const {
  const int16_t x = static_cast<int16_t>(wXo + Xp), y = static_cast<int16_t>(wYo + Yp);
  const int i = pIndex ? *pIndex : 0;
  // An index outside the list shows an empty choice instead of reading past the vector.
  const std::string choice = i >= 0 && i < static_cast<int>(Choices.size()) ? Choices[static_cast<size_t>(i)] : "";
  IDE_WriteXY(x, y, iSt + ": < " + choice + " >  ", 112);
}

uint16_t IDE_ChoiceType::MouseOn(bool mLeft, bool, bool, int16_t, int16_t) {
  if (mLeft) KeyOn(MakeKey(' '));
  IDE_AwaitRelease();
  IDE_RepaintFront();
  return dc_None;
}

uint16_t IDE_ChoiceType::KeyOn(KeyType Key) {
  // Without choices n would be 0 and the remainders below would divide by zero.
  if (!pIndex || Choices.empty()) return dc_None;
  const int n = static_cast<int>(Choices.size());
  if ((!Key.Ext && Key.Ch == ' ') || (Key.Ext && Key.Ch == kx_Right)) *pIndex = (*pIndex + 1) % n;
  // Adding n first keeps the value from going negative: with three choices, index 0 steps back to
  // (0 + 3 - 1) % 3 = 2.
  if (Key.Ext && Key.Ch == kx_Left) *pIndex = (*pIndex + n - 1) % n;
  return !Key.Ext && Key.Ch == 13 ? uint16_t{dc_ItemExit} : uint16_t{dc_None};
}

// ---- text fields ----

void IDE_ItemTextType::init(int16_t X1, int16_t Y1, int16_t X2, int16_t Y2, std::string* p,
                            const std::string& St) {
  pSt = p;
  iSt_cPos = 0;
  IDE_ItemBaseType::init(X1, Y1, X2, Y2, "");
  tSt = St;
}

void IDE_ItemTextType::Paint() const {
  const std::string& text = pSt ? *pSt : iSt;
  const int16_t x = static_cast<int16_t>(wXo + Xp), y = static_cast<int16_t>(wYo + Yp);
  IDE_WriteXYC(x, static_cast<int16_t>(y - 1), tSt, 127);
  IDE_FillXY(x, y, Xs + 1, ' ', 31);
  // The bound string may have become shorter since the last key, so the cursor is limited to its
  // length.
  const int cPos = static_cast<int>(std::min<size_t>(std::max<int16_t>(iSt_cPos, 0), text.size()));
  // The view scrolls so that the cursor stays inside the field.
  const int sPos = cPos + 1 > Xs ? cPos - Xs + 1 : 0;
  for (int c = 1; c <= Xs - 1; ++c) {
    size_t i = static_cast<size_t>(sPos + c - 1);
    if (i >= text.size()) break;
    IDE_WriteXYC_Ch(static_cast<int16_t>(x + c), y, static_cast<uint8_t>(text[i]), 31);
  }
  // With Xs 10, positions 0 to 9 need no scrolling. At position 12 sPos is 3 and the cursor lands
  // on x + 10, the last cell of the field.
  IDE_Screen.CPX = static_cast<int16_t>(x + cPos - sPos + 1);
  IDE_Screen.CPY = y;
}

uint16_t IDE_ItemTextType::KeyOn(KeyType Key) {
  if (pSt) iSt = *pSt;
  if (Key.Ctrl || Key.Alt) return dc_None;
  iSt_cPos = static_cast<int16_t>(std::min<size_t>(std::max<int16_t>(iSt_cPos, 0), iSt.size()));
  size_t pos = static_cast<size_t>(iSt_cPos);
  uint16_t cm = dc_None;
  if (Key.Ext) {
    if (Key.Ch == kx_Left && pos > 0) --iSt_cPos;
    if (Key.Ch == kx_Right && pos < iSt.size()) ++iSt_cPos;
    if (Key.Ch == kx_Del && pos < iSt.size()) iSt.erase(pos, 1);
  } else if (Key.Ch == 8) {
    if (pos > 0) {
      iSt.erase(pos - 1, 1);
      --iSt_cPos;
    }
  } else if (Key.Ch == 13) {
    // An existing file wins over a directory. When NamesFile is off all three flags are false, so
    // Enter leaves the field.
    bool file = NamesFile && FileExists(iSt), dir = NamesFile && !file && DirExists(iSt);
    // A wildcard pattern asks for a new listing rather than naming a file.
    bool pattern = NamesFile && iSt.find_first_of("*?") != std::string::npos;
    if (dir || pattern) {
      ItemUpdate = true;
    } else {
      ItemExit = true;
      cm = dc_ItemExit;
    }
  } else if (Key.Ch == 27) {
    // The store at the end empties the bound string as well, so the typed text is lost on Escape.
    iSt.clear();
    iSt_cPos = 0;
    ItemExit = true;
    cm = dc_ItemExit;
  } else if (Key.Ch >= 32 && iSt.size() < 255) {
    iSt.insert(pos, 1, static_cast<char>(Key.Ch));
    ++iSt_cPos;
  }
  if (pSt) *pSt = iSt;
  return cm;
}

}  // namespace zyk
