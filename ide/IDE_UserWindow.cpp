// The user window: painting the saved user screen through the view, the
// scroll bars and the full-screen view.
#include "IDE_UserWindow.h"

#include <algorithm>
#include <cmath>

namespace zyk {

void IDE_UserWindowType::Init(int16_t nXo, int16_t nYo, uint16_t nXs, uint16_t nYs, const std::string& nTitle) {
  if (IDE_Screen.SwapBuffer.empty()) IDE_Reset();
  InitFields(nXo, nYo, nXs, nYs, nTitle);
  SizeAble = true;
  Modified = false;
  cWinFrame = 31, cWinIcon = 26, cWinSize = 26, cWinSlide = 49, cWinBack = 23;
  for (uint8_t* c : {&cWinFrame, &cWinIcon, &cWinSize, &cWinSlide, &cWinBack}) *c &= 0x0F;
  cText = 0;
  vXo = vYo = 0;
  EnterDesktop();
  IDE_RepaintFront();
}

void IDE_UserWindowType::ClampGeometry() {
  IDE_TextWindowType::ClampGeometry();
  Xs = std::min<uint16_t>(Xs, 80);
  Ys = std::min<uint16_t>(Ys, 27);
  ScrollTo(vXo, vYo);
}

void IDE_UserWindowType::ScrollTo(int vx, int vy) {
  vXo = static_cast<int16_t>(std::max(0, std::min<int>(vx, 82 - Xs)));
  vYo = static_cast<int16_t>(std::max(0, std::min<int>(vy, 27 - Ys)));
}

void IDE_UserWindowType::Paint() {
  PaintTextFrame();
  IDE_HideCursor();
  int cx = IDE_Screen.SwapCx + Xo - vXo, cy = IDE_Screen.SwapCy + Yo - vYo;
  if (cx > Xo && cx < Xo + Xs - 1 && cy > Yo && cy < Yo + Ys - 1) {
    IDE_Screen.CPX = static_cast<int16_t>(cx);
    IDE_Screen.CPY = static_cast<int16_t>(cy);
  }
  if (InFront()) {
    const int16_t bottom = static_cast<int16_t>(Yo + Ys - 1), right = static_cast<int16_t>(Xo + Xs - 1);
    int hx = Xs > 81 ? Xs - 4 : 19 + static_cast<int>(std::lround((Xs - 23.0) * vXo / std::max(1, 82 - Xs)));
    int vy = Ys > 26 ? 2 : 2 + static_cast<int>(std::lround((Ys - 5.0) * vYo / std::max(1, 27 - Ys)));
    IDE_WriteXYC_Ch(static_cast<int16_t>(Xo + hx), bottom, 254, 49);
    IDE_WriteXYC_Ch(right, static_cast<int16_t>(Yo + vy), 254, 49);
  }
  const int cols = std::min<int>(Xs - 2, 80);
  for (int i = 0; i <= 24 && i + 2 < Ys && Yo + 1 + i < 50; ++i)
    for (int j = 0; j < cols && Xo + 1 + j < IDE_Screen.ScrWidth; ++j) {
      int uy = vYo + i, ux = vXo + j;
      if (uy >= 50 || ux >= 80) continue;
      const IDE_CellType& c = IDE_Screen.SwapBuffer[static_cast<size_t>(uy * kScrCols + ux)];
      IDE_WriteXYC_Ch(static_cast<int16_t>(Xo + 1 + j), static_cast<int16_t>(Yo + 1 + i), c.Ch, c.Attr);
    }
}

void IDE_UserWindowType::HandleEvent(IDE_EventType& e) {
  IDE_TextWindowType::HandleEvent(e);
  if (Closed || e.What != IDE_EventType::ev_Mouse || !e.mLeft) return;
  MouseBars(e.mX, e.mY);
  e.Clear();
}

// The arrows scroll by one while held; a press on a bar follows the pointer.
void IDE_UserWindowType::MouseBars(int16_t mX, int16_t mY) {
  auto step = [&](int dx, int dy, int first, int again) {
    IDE_RepeatWhileHeld(first, again, [&] {
      ScrollTo(vXo + dx, vYo + dy);
      IDE_HideCursor();
      IDE_RepaintFront();
    });
  };
  auto follow = [&](bool horizontal) {
    IDE_TrackMouse([&](bool) {
      if (horizontal)
        ScrollTo(std::max(0, (IDE_MouseX() - Xo - 19) * (82 - Xs) / std::max(1, Xs - 23)), vYo);
      else
        ScrollTo(vXo, std::max(0, (IDE_MouseY() - Yo - 2) * (27 - Ys) / std::max(1, Ys - 5)));
      IDE_HideCursor();
      IDE_RepaintFront();
      return true;
    });
  };
  if (mY == Ys - 1 && mX == 18) step(-1, 0, 30, 3);
  else if (mY == Ys - 1 && mX == Xs - 3) step(1, 0, 30, 3);
  else if (mY == Ys - 1 && mX > 18 && mX < Xs - 3) follow(true);
  else if (mX == Xs - 1 && mY == 1) step(0, -1, 40, 5);
  else if (mX == Xs - 1 && mY == Ys - 2) step(0, 1, 40, 5);
  else if (mX == Xs - 1 && mY > 1 && mY < Ys - 2) follow(false);
}

void OpenUserWindow() { (new IDE_UserWindowType)->Init(0, 0, 80, 25, "User Output"); }

void ShowUserScreen() {
  if (IDE_Screen.SwapBuffer.empty()) IDE_Reset();
  for (int y = 0; y < IDE_Screen.ScrHeight && y < 50; ++y)
    for (int x = 0; x < kScrCols; ++x) {
      const IDE_CellType& c = IDE_Screen.SwapBuffer[static_cast<size_t>(y * kScrCols + x)];
      IDE_WriteXYC_Ch(static_cast<int16_t>(x), static_cast<int16_t>(y), c.Ch, c.Attr);
    }
  IDE_Screen.CPX = static_cast<int16_t>(IDE_Screen.SwapCx - 1);
  IDE_Screen.CPY = static_cast<int16_t>(IDE_Screen.SwapCy - 1);
  IDE_UpdateVideo();
}

}  // namespace zyk

