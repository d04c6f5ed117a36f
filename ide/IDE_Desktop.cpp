// The desktop: its paints, the window list, and the event loop that routes
// mouse and keys to the menu bar, the shortcuts and the windows.
#include "IDE_Desktop.h"

#include <algorithm>

#include "ZYK_err.h"

namespace zyk {

// The desktop paints itself and its windows back to front and routes input to them. IDE_RunLoop
// repeats ProcessEvents, which hands mouse and key input to the functions that choose between menu
// bar, shortcut, command handler and window. The vector tWin is the shared state: its order is the
// z-order, its last entry is the front window, and a modal window in it cuts off those below.
// Closed windows wait in tClosed until the event that closed them is over. IDE_StartDesktop must
// run first, since the event functions use IDE_Desktop without testing it.
IDE_DesktopType* IDE_Desktop = nullptr;
IDE_DesktopState IDE_DesktopModule;

namespace {

// The product word in five-line block letters, 17 columns wide; a blank
// leaves the desktop's background showing.
const char* const kBigZYK[5] = {
    "ZZZZZ Y   Y K   K",
    "   Z   Y Y  K  K ",
    "  Z     Y   KKK  ",
    " Z      Y   K  K ",
    "ZZZZZ   Y   K   K",
};

}  // namespace

// ---- start and end ----

void IDE_StartDesktop(IDE_DesktopType::CommandHandler handler) {
  IDE_ScreenInit();
  IDE_DesktopModule.desktop = std::make_unique<IDE_DesktopType>();
  // The global pointer is set before Init because Init already paints, and code reached from there
  // may look up the desktop through it.
  IDE_Desktop = IDE_DesktopModule.desktop.get();
  IDE_Desktop->Init(handler);
}

void IDE_EndDesktop() {
  if (IDE_Desktop) IDE_Desktop->Done();
  IDE_DesktopModule.desktop.reset();
  IDE_Desktop = nullptr;
  IDE_ScreenDone();
}

// ---- the desktop ----

void IDE_DesktopType::Init(CommandHandler handler) {
  tWin.clear();
  tWin.reserve(16);
  Handler = handler;
  DontDrawNext_B = false;
  IDE_Windows.owner = this;
  Paint();
}

void IDE_DesktopType::Done() {
  // Windows leave the list in their destructors; take them out first.
  std::vector<pIDE_WindowType> all;
  // With tWin emptied first, no destructor can change the vector this loop walks. Windows that are
  // not HeapOwned, such as the progress window, are only unlisted, since something else owns them.
  all.swap(tWin);
  for (pIDE_WindowType w : all) {
    w->Listed = false;
    if (w->HeapOwned) delete w;
  }
  tClosed.clear();
  if (IDE_Windows.owner == this) IDE_Windows.owner = nullptr;
}

void IDE_DesktopType::Paint() {
  if (DontDrawNext_B) return;
  IDE_HideCursor();
  const int h = IDE_Screen.ScrHeight;
  // Row 0 and the last row are left out: they belong to the menu bar and the status line.
  for (int y = 1; y <= h - 2; ++y) IDE_FillXY(0, static_cast<int16_t>(y), IDE_Screen.ScrWidth, 176, 137);
  const int mid = IDE_Screen.ScrWidth / 2;
  for (int r = 0; r < 5; ++r)
    for (int c = 0; c < 17; ++c)
      if (kBigZYK[r][c] != ' ')
        IDE_WriteXYC_Ch(static_cast<int16_t>(mid - 8 + c), static_cast<int16_t>(h / 2 - 2 + r),
                        static_cast<uint8_t>(kBigZYK[r][c]), 137);
  IDE_WriteXY(static_cast<int16_t>(mid - 15), static_cast<int16_t>(h / 2 + 5), "Beta version - Under Development", 137);
  IDE_WriteXY(static_cast<int16_t>(mid - 6), static_cast<int16_t>(h / 2 + 6), "So be nice ;-)", 137);
  for (pIDE_WindowType w : tWin) w->Paint();
  // QuickPaint ends the full paint too: it adds the menu bar and sends the result to the display.
  QuickPaint();
}

void IDE_DesktopType::QuickPaint() {
  if (DontDrawNext_B) return;
  pIDE_WindowType w = FrontWindow();
  if (w) w->Paint();
  MenuBar.Paint(w && w->Moving);
  IDE_UpdateVideo();
}

// A window that is not modal gets the lowest number 1-9 still free.
void IDE_DesktopType::InsertWindow(pIDE_WindowType w) {
  // A number the window already has is kept. With 1 and 3 taken, the new window gets 2; with all
  // nine taken it stays at 0.
  if (!w->Modal)
    for (uint8_t n = 1; n <= 9 && w->Number == 0; ++n)
      if (std::none_of(tWin.begin(), tWin.end(), [n](pIDE_WindowType o) { return o->Number == n; })) w->Number = n;
  tWin.push_back(w);
}

void IDE_DesktopType::NextWindow() {
  if (tWin.size() < 2 || tWin.back()->Modal) return;
  pIDE_WindowType w = tWin.front();
  // The list A, B, C becomes B, C, A, so A is now in front. PrevWindow undoes this by moving the
  // last entry to the beginning.
  tWin.erase(tWin.begin());
  tWin.push_back(w);
  Paint();
}

void IDE_DesktopType::PrevWindow() {
  if (tWin.size() < 2 || tWin.back()->Modal) return;
  pIDE_WindowType w = tWin.back();
  tWin.pop_back();
  tWin.insert(tWin.begin(), w);
  Paint();
}

bool IDE_DesktopType::SelectNumber(int n) {
  if (tWin.empty() || tWin.back()->Modal) return false;
  for (pIDE_WindowType w : tWin)
    if (w->Number == n) {
      // BringToFront changes the vector being looped over, so the function has to return without
      // another iteration.
      BringToFront(w);
      Paint();
      return true;
    }
  return false;
}

std::vector<pIDE_WindowType> IDE_DesktopType::Arranged() const {
  std::vector<pIDE_WindowType> out;
  for (pIDE_WindowType w : tWin)
    if (!w->Modal) out.push_back(w);
  return out;
}

void IDE_DesktopType::Tile() {
  std::vector<pIDE_WindowType> ws = Arranged();
  if (ws.empty()) return;
  const int n = static_cast<int>(ws.size());
  // The grid takes the smallest square that holds all windows: 5 windows give 3 columns and 2
  // rows, and the 2 in the last row get half the width each.
  int cols = 1;
  while (cols * cols < n) ++cols;
  const int rows = (n + cols - 1) / cols;
  const int width = IDE_Screen.ScrWidth, height = IDE_Screen.ScrHeight - 2;
  for (int i = 0; i < n; ++i) {
    const int r = i / cols, c = i % cols;
    // The last row's windows share its width.
    const int inRow = r == rows - 1 ? n - r * cols : cols;
    pIDE_WindowType w = ws[static_cast<size_t>(i)];
    w->Xo = static_cast<int16_t>(c * width / inRow);
    // Sizes are differences of rounded bounds, so neighbours meet without a gap: three windows
    // across 80 columns start at 0, 26 and 53 and are 26, 27 and 27 wide.
    w->Xs = static_cast<uint16_t>((c + 1) * width / inRow - c * width / inRow);
    w->Yo = static_cast<int16_t>(1 + r * height / rows);
    w->Ys = static_cast<uint16_t>((r + 1) * height / rows - r * height / rows);
    w->ClampGeometry();
  }
  Paint();
}

void IDE_DesktopType::Cascade() {
  std::vector<pIDE_WindowType> ws = Arranged();
  const int n = static_cast<int>(ws.size());
  for (int i = 0; i < n; ++i) {
    pIDE_WindowType w = ws[static_cast<size_t>(i)];
    w->Xo = static_cast<int16_t>(i);
    w->Yo = static_cast<int16_t>(1 + i);
    // The size shrinks by as much as the origin moves, so the right and bottom edges stay in line
    // until the minimum of 23 by 5 is reached.
    w->Xs = static_cast<uint16_t>(std::max(23, IDE_Screen.ScrWidth - i));
    w->Ys = static_cast<uint16_t>(std::max(5, IDE_Screen.ScrHeight - 2 - i));
    w->ClampGeometry();
  }
  Paint();
}

void IDE_DesktopType::RemoveWindow(pIDE_WindowType w) {
  tWin.erase(std::remove(tWin.begin(), tWin.end(), w), tWin.end());
}

pIDE_WindowType IDE_DesktopType::WindowBelow(const IDE_WindowType* w) const {
  auto it = std::find(tWin.begin(), tWin.end(), w);
  if (it == tWin.end() || it == tWin.begin()) return nullptr;
  return *(it - 1);
}

void IDE_DesktopType::ScreenChanged() {
  IDE_Reset();
  for (pIDE_WindowType w : tWin) w->ClampGeometry();
  Paint();
}

void IDE_DesktopType::IssueCommand(uint16_t cm) {
  if (Handler && cm != cm_None) Handler(cm);
}

void IDE_DesktopType::MenuHandler(KeyType Key, int16_t mX, int16_t mY, bool mLeft) {
  IssueCommand(MenuBar.Run(*this, Key, mX, mY, mLeft));
}

// Only the order changes here; the caller repaints. A window not in the list is ignored.
void IDE_DesktopType::BringToFront(pIDE_WindowType w) {
  auto it = std::find(tWin.begin(), tWin.end(), w);
  if (it == tWin.end()) return;
  tWin.erase(it);
  tWin.push_back(w);
}

// Deletion is put off to this point so that a window closed by its own handler still exists while
// that handler returns.
void IDE_DesktopType::FreeClosed() { tClosed.clear(); }

// ---- the event loop ----

void ProcessEvents() {
  if (IDE_TakeResize()) IDE_Desktop->ScreenChanged();
  if (IDE_Screen.TooSmall) {
    IDE_DiscardInput();
    return;
  }
  try {
    if (IDE_MouseMoved()) ProcessMouseEvent();
    // The wheel movement is taken before the other tests, so it is dropped, not saved up, while a
    // menu is open or no window exists.
    if (const int w = IDE_TakeWheel(); w != 0 && IDE_Desktop->FrontWindow() && IDE_Desktop->MenuBar.Menu_cItem == 0) {
      IDE_EventType e;
      e.What = IDE_EventType::ev_Wheel;
      e.Wheel = w;
      IDE_Desktop->FrontWindow()->HandleEvent(e);
    }
    if (IDE_KeyPressed()) ProcessKeyEvent();
  } catch (const IDE_CommandAbandoned&) {
    // A compile error was shown; the rest of the command is dropped.
    IDE_Desktop->MenuBar.Menu_cItem = 0;
  } catch (const Abandoned&) {
    // A compilation ended by a line error that nothing caught: the error
    // has been reported through the sink; the environment carries on.
    IDE_Desktop->MenuBar.Menu_cItem = 0;
  }
  // This stands after the catch blocks so that windows closed by an abandoned command are freed as
  // well.
  IDE_Desktop->FreeClosed();
}

void IDE_RunModal(IDE_WindowType& w, const std::function<bool(const KeyType&)>& takeKey) {
  // The loop itself never calls FreeClosed, so a window put into tClosed meanwhile can still be
  // asked for Closed.
  while (!w.Closed) {
    if (IDE_KeyPressed()) {
      KeyType k;
      IDE_GetKey(k);
      if (!takeKey || !takeKey(k)) w.PutKey(k);
    } else if (IDE_MouseMoved()) {
      ProcessMouseEvent();
    } else {
      IDE_WaitEvent();
    }
  }
  IDE_RepaintAll();
}

void ProcessMouseEvent() {
  IDE_DesktopType& d = *IDE_Desktop;
  // Left and right held together count as the middle button.
  const bool l = IDE_MouseL(), r = IDE_MouseR(), m = l && r;
  const int16_t x = IDE_MouseXL(), y = IDE_MouseYL();
  bool modal = false;
  pIDE_WindowType cand = nullptr;
  if (d.MenuBar.Menu_cItem == 0) {
    for (pIDE_WindowType w : d.tWin) {
      if (w->Modal) {
        // A modal window discards the candidates below it. Since the list runs from back to front,
        // the last window containing the point wins.
        cand = nullptr;
        modal = true;
      }
      if (x >= w->Xo && x < w->Xo + w->Xs && y >= w->Yo && y < w->Yo + w->Ys) cand = w;
    }
  }
  if (cand) {
    // Holding Ctrl lets a window behind the front one take the press without being raised.
    if (cand->InFront() || KeyState.Key_Ctrl) {
      IDE_EventType e = IDE_EventType::MouseEvent(l, m, r, static_cast<int16_t>(x - cand->Xo),
                                                  static_cast<int16_t>(y - cand->Yo));
      cand->HandleEvent(e);
    } else if (l) {
      d.BringToFront(cand);
      d.Paint();
      // The press that raises a window does nothing else; waiting for the release keeps the held
      // button from acting on it.
      IDE_AwaitRelease();
    }
  }
  d.MenuBar.Menu_cItem = 0;
  if (!modal && y == 0 && l) d.MenuHandler(NoKey, IDE_MouseX(), y, l);
}

void ProcessKeyEvent() {
  KeyType k;
  IDE_GetKey(k);
  IDE_DesktopType& d = *IDE_Desktop;
  // Alt+Esc (close) and Alt+Backspace (undo) are the front window's keys,
  // no menu keys.
  bool altEsc = k.Alt && k.Ext && (k.Ch == kx_AltEsc || k.Ch == kx_AltBksp);
  uint16_t cm = cm_None;
  // When no window has the number, the key goes on to the Alt handling below.
  if (k.Alt && k.Ext && k.Ch >= kx_Alt1 && k.Ch < kx_Alt1 + 9 && d.SelectNumber(k.Ch - kx_Alt1 + 1)) return;
  if (k.Alt && !altEsc) {
    if (FindShortcut(k, cm))
      d.IssueCommand(cm);
    else
      d.MenuHandler(k, IDE_MouseX(), IDE_MouseY(), false);
    return;
  }
  // F10 opens the menu bar at its first title.
  if (k.Ext && !k.Alt && !k.Ctrl && !k.Shift && k.Ch == kx_F10) {
    d.MenuHandler(MakeAltKey('F'), IDE_MouseX(), IDE_MouseY(), false);
    return;
  }
  if (!k.Alt && FindShortcut(k, cm)) {
    d.IssueCommand(cm);
    return;
  }
  if (pIDE_WindowType w = d.FrontWindow()) w->PutKey(k);
}

void IDE_RunLoop() {
  IDE.Quit = false;
  while (!IDE.Quit) {
    ProcessEvents();
    // Quit is tested again so that the Exit command does not wait for one more input.
    if (!IDE.Quit) IDE_WaitEvent();
  }
}

}  // namespace zyk
