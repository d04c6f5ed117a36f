// Window framework: frames, shadows, titles, icons, moving, resizing,
// maximising and closing with the mouse, dialogs that dispatch to items.
#include "IDE_Window.h"

#include <algorithm>

#include "IDE_Desktop.h"
#include "IDE_Items.h"

namespace zyk {

namespace {

void RepaintDesktop() {
  if (IDE_Desktop) IDE_Desktop->Paint();
}

// Waits until the mouse reports a change.
void WaitMouseChange() {
  while (!IDE_MouseMoved()) IDE_WaitEvent();
}

void WaitLeftRelease() {
  while (IDE_MouseL()) WaitMouseChange();
}

// Frame characters: corners tl, tr, bl, br, horizontal, vertical.
struct FrameChars { uint8_t tl, tr, bl, br, h, v; };
constexpr FrameChars kDouble{201, 187, 200, 188, 205, 186};
constexpr FrameChars kSingle{218, 191, 192, 217, 196, 179};

}  // namespace

std::string MoveHelpText() {
  std::string arrows = "\x18\x19\x1a\x1b";
  return "#~" + arrows + "~ Move  ~Shift+" + arrows + "~ Resize  ~\x11\xc4\xd9~ Done  ~Esc~ Cancel";
}

IDE_WindowType::~IDE_WindowType() {
  if (Listed && IDE_Desktop) {
    auto& l = IDE_Desktop->tWin;
    l.erase(std::remove(l.begin(), l.end(), this), l.end());
  }
}

void IDE_WindowType::InitFields(int16_t nXo, int16_t nYo, uint16_t nXs, uint16_t nYs,
                                const std::string& nTitle) {
  if (nXo == 255) nXo = static_cast<int16_t>((IDE_Screen.ScrWidth - nXs) / 2);
  if (nYo == 255) nYo = static_cast<int16_t>((IDE_Screen.ScrHeight - nYs) / 2 - 1);
  Xo = nXo;
  Yo = static_cast<int16_t>(nYo + 1);
  Xs = nXs;
  Ys = nYs;
  Title = nTitle.substr(0, 255);
  sXo = Xo, sYo = Yo, sXs = Xs, sYs = Ys;
  Moving = SizeAble = Maximised = Modal = false;
  CPX = CPY = 1;
  ID = wid_NotSource;
  // pText starts empty in the constructor; a subclass may have set up its
  // buffer before calling Init, so it is left as it is here.
  cWinFrame = 127, cWinIcon = 122, cWinSize = 122, cWinSlide = 58, cWinBack = 127, cText = 112;
  Closed = false;
}

void IDE_WindowType::EnterDesktop() {
  if (IDE_Desktop && !Listed) {
    IDE_Desktop->tWin.push_back(this);
    Listed = true;
  }
  RepaintDesktop();
}

void IDE_WindowType::Init(int16_t nXo, int16_t nYo, uint16_t nXs, uint16_t nYs,
                          const std::string& nTitle) {
  InitFields(nXo, nYo, nXs, nYs, nTitle);
  EnterDesktop();
}

void IDE_WindowType::Done() {
  if (pTextUSE) pText.reset();
  pTextUSE = false;
  if (Listed && IDE_Desktop) {
    auto& l = IDE_Desktop->tWin;
    l.erase(std::remove(l.begin(), l.end(), this), l.end());
  }
  Listed = false;
  RepaintDesktop();
}

void IDE_CloseWindow(pIDE_WindowType w) {
  if (!w || w->Closed) return;
  w->Closed = true;
  w->Done();
  if (IDE_Desktop && w->HeapOwned) IDE_Desktop->tClosed.emplace_back(w);
}

bool IDE_WindowType::InFront() const {
  return IDE_Desktop && !IDE_Desktop->tWin.empty() && IDE_Desktop->tWin.back() == this;
}

void IDE_WindowType::Maximise() {
  if (!SizeAble) return;
  if (Maximised) {
    Xo = sXo, Yo = sYo, Xs = sXs, Ys = sYs;
    Maximised = false;
  } else {
    sXo = Xo, sYo = Yo, sXs = Xs, sYs = Ys;
    Maximised = true;
    Xo = 0;
    Yo = 0;
    Xs = IDE_Screen.ScrWidth;
    Ys = static_cast<uint16_t>(IDE_Screen.ScrHeight - 2);
  }
  RepaintDesktop();
}

void IDE_WindowType::ClampGeometry() {
  const int h = IDE_Screen.ScrHeight, w = IDE_Screen.ScrWidth;
  Yo = static_cast<int16_t>(std::clamp<int>(Yo, 1, h - 2));
  Xs = static_cast<uint16_t>(std::max(23, std::min<int>(Xs, w)));
  Ys = static_cast<uint16_t>(std::max(5, std::min<int>(Ys, h - 2)));
  Maximised = Xs == w && Ys == h - 2;
}

uint8_t IDE_WindowType::BorderColour() const {
  if (!InFront()) return cWinBack;
  return Moving ? cWinSize : cWinFrame;
}

void IDE_WindowType::PaintFrame() {
  ClampGeometry();
  IDE_HideCursor();
  IDE_ShowCursor();
  const bool front = InFront();
  const uint8_t b = BorderColour();
  const FrameChars& f = front && !Moving ? kDouble : kSingle;
  const int16_t x2 = static_cast<int16_t>(Xo + Xs - 1), y2 = static_cast<int16_t>(Yo + Ys - 1);
  for (int16_t y = Yo; y <= y2; ++y) {
    bool edge = y == Yo || y == y2;
    uint8_t l = y == Yo ? f.tl : y == y2 ? f.bl : f.v;
    uint8_t r = y == Yo ? f.tr : y == y2 ? f.br : f.v;
    IDE_WriteXYC_Ch(Xo, y, l, b);
    IDE_FillXY(static_cast<int16_t>(Xo + 1), y, Xs - 2, edge ? f.h : ' ', edge ? b : cWinFrame);
    IDE_WriteXYC_Ch(x2, y, r, b);
  }
  // Shadow: two columns on the right, one row below; never on the status line.
  const int last = IDE_Screen.ScrHeight - 1;
  for (int y = Yo + 1; y <= Yo + Ys && y < last; ++y) {
    IDE_Grey(static_cast<int16_t>(Xo + Xs), static_cast<int16_t>(y));
    IDE_Grey(static_cast<int16_t>(Xo + Xs + 1), static_cast<int16_t>(y));
  }
  if (Yo + Ys < last)
    for (int x = Xo + 2; x <= Xo + Xs + 1; ++x) IDE_Grey(static_cast<int16_t>(x), static_cast<int16_t>(Yo + Ys));
  // Title, centred, kept clear of the icons.
  std::string t = " " + Title + " ";
  int start = (static_cast<int>(Xs) - static_cast<int>(t.size())) / 2;
  int lo = front ? 5 : 2, hi = front ? Xs - 6 : Xs - 3;
  for (int i = 0; i < static_cast<int>(t.size()); ++i) {
    int col = start + i;
    if (col >= lo && col <= hi)
      IDE_WriteXYC_Ch(static_cast<int16_t>(Xo + col), Yo, static_cast<uint8_t>(t[i]), b);
  }
  if (front) {
    IDE_WriteXYC_Ch(static_cast<int16_t>(Xo + 2), Yo, '[', b);
    IDE_WriteXYC_Ch(static_cast<int16_t>(Xo + 3), Yo, 254, cWinIcon);
    IDE_WriteXYC_Ch(static_cast<int16_t>(Xo + 4), Yo, ']', b);
  }
}

void IDE_WindowType::Paint() { PaintFrame(); }

void IDE_WindowType::MouseCloseIcon() {
  const uint8_t b = BorderColour();
  bool over = true;
  for (;;) {
    over = IDE_MouseY() == Yo && IDE_MouseX() >= Xo + 2 && IDE_MouseX() <= Xo + 4;
    if (!IDE_MouseL()) break;
    IDE_WriteXYC_Ch(static_cast<int16_t>(Xo + 2), Yo, '[', b);
    IDE_WriteXYC_Ch(static_cast<int16_t>(Xo + 3), Yo, over ? 15 : 254, cWinIcon);
    IDE_WriteXYC_Ch(static_cast<int16_t>(Xo + 4), Yo, ']', b);
    IDE_UpdateVideo();
    WaitMouseChange();
  }
  if (over) {
    IDE_CloseWindow(this);
  } else {
    RepaintDesktop();
  }
}

void IDE_WindowType::MouseResize(int16_t mX, int16_t mY) {
  const int oXs = Xs, oYs = Ys, oXo = Xo, oYo = Yo;
  Moving = true;
  if (IDE_Desktop) IDE_Desktop->IDE_BottomHelp(MoveHelpText());
  RepaintDesktop();
  while (IDE_MouseL()) {
    WaitMouseChange();
    int nx = IDE_MouseX() + oXs - mX - oXo;
    int ny = IDE_MouseY() + oYs - mY - oYo;
    // Dragging through the left or top edge gives the painter's minimum.
    Xs = static_cast<uint16_t>(nx < 0 || nx > 160 ? 0 : nx);
    Ys = static_cast<uint16_t>(ny < 0 || ny > 50 ? 0 : ny);
    RepaintDesktop();
  }
  Moving = false;
  if (IDE_Desktop) IDE_Desktop->IDE_BottomHelp("");
  RepaintDesktop();
}

void IDE_WindowType::MouseTitle(int16_t mX, int16_t mY) {
  uint32_t now = GetLTime();
  if (sDblClick_Time != 0 && now - sDblClick_Time < static_cast<uint32_t>(IDE.DoubleClick)) {
    sDblClick_Time = 0;
    Maximise();
    WaitLeftRelease();
    return;
  }
  sDblClick_Time = now;
  const int16_t startX = Xo, startY = Yo;
  Moving = true;
  if (IDE_Desktop) IDE_Desktop->IDE_BottomHelp(MoveHelpText());
  RepaintDesktop();
  while (IDE_MouseL()) {
    WaitMouseChange();
    Xo = static_cast<int16_t>(IDE_MouseX() - mX);
    Yo = static_cast<int16_t>(IDE_MouseY() - mY);
    RepaintDesktop();
  }
  Moving = false;
  if (IDE_Desktop) IDE_Desktop->IDE_BottomHelp("");
  RepaintDesktop();
  if (Xo != startX || Yo != startY) sDblClick_Time = 0;
}

void IDE_WindowType::MouseEvent(bool mLeft, bool mMiddle, bool mRight, int16_t mX, int16_t mY) {
  MouseEvent_Done = false;
  if (!mLeft) return;
  if (mY == 0 && mX >= 2 && mX <= 4) {
    MouseCloseIcon();
  } else if (mY == 0 && SizeAble && mX >= Xs - 5 && mX <= Xs - 3) {
    sDblClick_Time = 0;
    Maximise();
    WaitLeftRelease();
  } else if (mY == Ys - 1 && SizeAble && (mX == Xs - 2 || mX == Xs - 1)) {
    MouseResize(mX, mY);
  } else if (mY == 0) {
    MouseTitle(mX, mY);
  } else {
    return;
  }
  MouseEvent_Done = true;
}

void IDE_WindowType::KeyEvent(KeyType Key) {
  bool esc = !Key.Ext && Key.Ch == 27 && Modal;
  bool altEsc = Key.Ext && Key.Ch == kx_AltEsc;
  if (esc || altEsc) IDE_CloseWindow(this);
}

void IDE_WindowType::CloseWin() {}

// ---- text windows ----

void IDE_TextWindowType::Init(int16_t nXo, int16_t nYo, uint16_t nXs, uint16_t nYs,
                              const std::string& nTitle) {
  InitFields(nXo, nYo, nXs, nYs, nTitle);
  SizeAble = true;
  Modified = false;
  cWinFrame = 31, cWinIcon = 26, cWinSize = 26, cWinSlide = 49, cWinBack = 23, cText = 16;
  EnterDesktop();
}

void IDE_TextWindowType::PaintTextFrame() {
  PaintFrame();
  const uint8_t b = BorderColour();
  int cx = Xo + CPX, cy = Yo + CPY;
  bool inside = CPX >= 1 && CPY >= 1 && CPX < Xs - 1 && CPY < Ys - 1 && cx >= 0 &&
                cx < IDE_Screen.ScrWidth && cy >= 0 && cy < IDE_Screen.ScrHeight;
  if (inside) {
    IDE_Screen.CPX = static_cast<int16_t>(cx);
    IDE_Screen.CPY = static_cast<int16_t>(cy);
  }
  const int16_t bottom = static_cast<int16_t>(Yo + Ys - 1), right = static_cast<int16_t>(Xo + Xs - 1);
  if (Modified) IDE_WriteXYC_Ch(static_cast<int16_t>(Xo + 2), bottom, 15, b);
  if (!InFront()) return;
  IDE_WriteXYC_Ch(static_cast<int16_t>(Xo + 18), bottom, 17, 49);
  for (int x = 19; x <= Xs - 4; ++x) IDE_WriteXYC_Ch(static_cast<int16_t>(Xo + x), bottom, 177, 49);
  IDE_WriteXYC_Ch(static_cast<int16_t>(Xo + Xs - 3), bottom, 16, 49);
  IDE_WriteXYC_Ch(right, static_cast<int16_t>(Yo + 1), 30, 49);
  for (int y = 2; y <= Ys - 3; ++y) IDE_WriteXYC_Ch(right, static_cast<int16_t>(Yo + y), 177, 49);
  IDE_WriteXYC_Ch(right, static_cast<int16_t>(Yo + Ys - 2), 31, 49);
  if (!SizeAble) return;
  IDE_WriteXYC_Ch(static_cast<int16_t>(Xo + Xs - 5), Yo, '[', b);
  IDE_WriteXYC_Ch(static_cast<int16_t>(Xo + Xs - 4), Yo, Maximised ? 18 : 24, cWinIcon);
  IDE_WriteXYC_Ch(static_cast<int16_t>(Xo + Xs - 3), Yo, ']', b);
  IDE_WriteXYC_Ch(static_cast<int16_t>(Xo + Xs - 2), bottom, 196, cWinIcon);
  IDE_WriteXYC_Ch(right, bottom, 217, cWinIcon);
}

void IDE_TextWindowType::Paint() { PaintTextFrame(); }

// ---- dialogs ----

void IDE_DialogWindowType::Init(int16_t nXo, int16_t nYo, uint16_t nXs, uint16_t nYs,
                                const std::string& nTitle) {
  InitFields(nXo, nYo, nXs, nYs, nTitle);
  Modal = true;
  EnterDesktop();
}

void IDE_DialogWindowType::Paint() {
  PaintFrame();
  for (auto& it : tItem) {
    it->wXo = Xo;
    it->wYo = Yo;
    it->Paint();
  }
}

void IDE_DialogWindowType::MouseEvent(bool mLeft, bool mMiddle, bool mRight, int16_t mX, int16_t mY) {
  IDE_WindowType::MouseEvent(mLeft, mMiddle, mRight, mX, mY);
  if (Closed || MouseEvent_Done) return;
  IDE_ItemBaseType* hit = nullptr;
  for (auto& it : tItem)
    if (it->Xp <= mX && mX < it->Xp + it->Xs && it->Yp <= mY && mY < it->Yp + it->Ys) hit = it.get();
  if (hit) {
    hit->wXo = Xo;
    hit->wYo = Yo;
    hit->MouseOn(mLeft, mMiddle, mRight, static_cast<int16_t>(mX - hit->Xp),
                 static_cast<int16_t>(mY - hit->Yp));
  }
}

void IDE_DialogWindowType::KeyEvent(KeyType Key) {
  IDE_WindowType::KeyEvent(Key);
  if (Closed || tItem.empty()) return;
  tItem.back()->KeyOn(Key);
}

}  // namespace zyk
