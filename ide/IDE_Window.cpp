// Window framework: frames, shadows, titles, icons, moving, resizing,
// maximising and closing with the mouse, and the owner the windows reach
// the desktop through.
#include "IDE_Window.h"

#include <algorithm>

#include "IDE_Settings.h"

namespace zyk {

IDE_WindowState IDE_Windows;

void IDE_RepaintAll() {
  if (IDE_Windows.owner) IDE_Windows.owner->Paint();
}

void IDE_RepaintFront() {
  if (IDE_Windows.owner) IDE_Windows.owner->QuickPaint();
}

namespace {

void RepaintDesktop() { IDE_RepaintAll(); }

void ShowStatus(const std::string& St) {
  if (IDE_Windows.owner) IDE_Windows.owner->IDE_BottomHelp(St);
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
  if (Listed && IDE_Windows.owner) IDE_Windows.owner->RemoveWindow(this);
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
  ClampGeometry();
  if (IDE_Windows.owner && !Listed) {
    IDE_Windows.owner->InsertWindow(this);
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
  if (Listed && IDE_Windows.owner) IDE_Windows.owner->RemoveWindow(this);
  Listed = false;
  RepaintDesktop();
}

void IDE_CloseWindow(pIDE_WindowType w) {
  if (!w || w->Closed) return;
  w->Closed = true;
  w->Done();
  if (IDE_Windows.owner && w->HeapOwned) IDE_Windows.owner->DisposeWindow(w);
}

void IDE_UserCloseWindow(pIDE_WindowType w) {
  if (w && !w->Closed && w->CloseQuery()) IDE_CloseWindow(w);
}

bool IDE_WindowType::InFront() const {
  return IDE_Windows.owner && IDE_Windows.owner->FrontWindow() == this;
}

void IDE_WindowType::PutKey(KeyType Key) {
  IDE_EventType e = IDE_EventType::KeyEvent(Key);
  HandleEvent(e);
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
  ClampGeometry();
  RepaintDesktop();
}

void IDE_WindowType::KeyboardMove() {
  const int16_t oXo = Xo, oYo = Yo;
  const uint16_t oXs = Xs, oYs = Ys;
  Moving = true;
  ShowStatus(MoveHelpText());
  RepaintDesktop();
  for (;;) {
    KeyType k;
    IDE_GetKey(k);
    if (!k.Ext && (k.Ch == 13 || k.Ch == 27)) {
      if (k.Ch == 27) Xo = oXo, Yo = oYo, Xs = oXs, Ys = oYs;
      break;
    }
    if (!k.Ext) continue;
    const int dx = k.Ch == kx_Left ? -1 : k.Ch == kx_Right ? 1 : 0;
    const int dy = k.Ch == kx_Up ? -1 : k.Ch == kx_Down ? 1 : 0;
    if (k.Shift) {
      Xs = static_cast<uint16_t>(std::max(0, Xs + dx));
      Ys = static_cast<uint16_t>(std::max(0, Ys + dy));
    } else {
      Xo = static_cast<int16_t>(std::clamp(Xo + dx, 0, IDE_Screen.ScrWidth - 2));
      Yo = static_cast<int16_t>(Yo + dy);
    }
    ClampGeometry();
    RepaintDesktop();
  }
  Moving = false;
  ClampGeometry();
  ShowStatus("");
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
  // The icon shows whether releasing now would close the window.
  IDE_TrackMouse([&](bool held) {
    over = IDE_MouseY() == Yo && IDE_MouseX() >= Xo + 2 && IDE_MouseX() <= Xo + 4;
    if (!held) return true;
    IDE_WriteXYC_Ch(static_cast<int16_t>(Xo + 2), Yo, '[', b);
    IDE_WriteXYC_Ch(static_cast<int16_t>(Xo + 3), Yo, over ? 15 : 254, cWinIcon);
    IDE_WriteXYC_Ch(static_cast<int16_t>(Xo + 4), Yo, ']', b);
    IDE_UpdateVideo();
    return true;
  });
  if (over) {
    IDE_UserCloseWindow(this);
  } else {
    RepaintDesktop();
  }
}

void IDE_WindowType::MouseResize(int16_t mX, int16_t mY) {
  const int oXs = Xs, oYs = Ys, oXo = Xo, oYo = Yo;
  Moving = true;
  ShowStatus(MoveHelpText());
  IDE_TrackMouse([&](bool) {
    int nx = IDE_MouseX() + oXs - mX - oXo;
    int ny = IDE_MouseY() + oYs - mY - oYo;
    // Dragging through the left or top edge gives the minimum size.
    Xs = static_cast<uint16_t>(nx < 0 || nx > 160 ? 0 : nx);
    Ys = static_cast<uint16_t>(ny < 0 || ny > 50 ? 0 : ny);
    ClampGeometry();
    RepaintDesktop();
    return true;
  });
  Moving = false;
  ShowStatus("");
  RepaintDesktop();
}

void IDE_WindowType::MouseTitle(int16_t mX, int16_t mY) {
  uint32_t now = GetLTime();
  if (sDblClick_Time != 0 && now - sDblClick_Time < static_cast<uint32_t>(IDE.DoubleClick)) {
    sDblClick_Time = 0;
    Maximise();
    IDE_AwaitRelease();
    return;
  }
  sDblClick_Time = now;
  const int16_t startX = Xo, startY = Yo;
  Moving = true;
  ShowStatus(MoveHelpText());
  IDE_TrackMouse([&](bool) {
    Xo = static_cast<int16_t>(IDE_MouseX() - mX);
    Yo = static_cast<int16_t>(IDE_MouseY() - mY);
    ClampGeometry();
    RepaintDesktop();
    return true;
  });
  Moving = false;
  ShowStatus("");
  RepaintDesktop();
  if (Xo != startX || Yo != startY) sDblClick_Time = 0;
}

bool IDE_WindowType::MouseFrame(int16_t mX, int16_t mY) {
  if (mY == 0 && mX >= 2 && mX <= 4) {
    MouseCloseIcon();
  } else if (mY == 0 && SizeAble && mX >= Xs - 5 && mX <= Xs - 3) {
    sDblClick_Time = 0;
    Maximise();
    IDE_AwaitRelease();
  } else if (mY == Ys - 1 && SizeAble && (mX == Xs - 2 || mX == Xs - 1)) {
    MouseResize(mX, mY);
  } else if (mY == 0) {
    MouseTitle(mX, mY);
  } else {
    return false;
  }
  return true;
}

void IDE_WindowType::HandleEvent(IDE_EventType& e) {
  if (e.What == IDE_EventType::ev_Mouse) {
    if (e.mLeft && MouseFrame(e.mX, e.mY)) e.Clear();
  } else if (e.What == IDE_EventType::ev_Key) {
    const KeyType& k = e.Key;
    bool esc = !k.Ext && k.Ch == 27 && Modal;
    bool altEsc = k.Ext && k.Ch == kx_AltEsc;
    if (esc || altEsc) {
      IDE_UserCloseWindow(this);
      e.Clear();
    }
  }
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

void IDE_WindowType::WindowCursor(int16_t& x, int16_t& y) const {
  x = CPX;
  y = CPY;
}

void IDE_TextWindowType::PaintTextFrame() {
  PaintFrame();
  const uint8_t b = BorderColour();
  int16_t wx, wy;
  WindowCursor(wx, wy);
  int cx = Xo + wx, cy = Yo + wy;
  bool inside = wx >= 1 && wy >= 1 && wx < Xs - 1 && wy < Ys - 1 && cx >= 0 &&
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

}  // namespace zyk
