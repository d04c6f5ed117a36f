// Window framework of ZYKIDE: the event record, the root window class with
// frame, shadow, title, icons, moving, resizing and maximising, the text
// window base of the editors and the user window, and the owner interface
// through which windows reach the desktop they live on.
//
// How to use it (two-phase construction: every window is built this way):
//   auto* w = new MyWindowType;   // constructor only zeroes fields
//   w->Init(x, y, width, height, "Title");  // enters the desktop, paints
// A subclass Init sets its own fields, then calls its base's Init (which
// appends the window and repaints, already dispatching to the subclass
// Paint). Close a window with IDE_CloseWindow(w): it leaves the window
// list at once and is deleted later by the desktop, so a handler that closed
// its own window may still read its fields but must stop handling.
//
// Events: each window has one handler, HandleEvent. An override calls its
// base's handler first; the base clears the event (ev_Nothing) when it took
// it, and the override then handles what is left that is its own, after
// checking `Closed`. Mouse coordinates in an event are relative to Xo/Yo.
// Paint only draws: it changes no state of the window.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "IDE_Screen.h"

namespace zyk {

enum WindowID : uint8_t { wid_NotSource, wid_Source };

class IDE_WindowType;
using pIDE_WindowType = IDE_WindowType*;

constexpr size_t kTextBufferSize = 65520;

// One event for a window.
struct IDE_EventType {
  enum What : uint8_t { ev_Nothing, ev_Mouse, ev_Key, ev_Command, ev_Wheel } What = ev_Nothing;
  KeyType Key;                                  // ev_Key
  bool mLeft = false, mMiddle = false, mRight = false;  // ev_Mouse
  int16_t mX = 0, mY = 0;                       // ev_Mouse, relative to the window
  uint16_t Command = 0;                         // ev_Command
  int Wheel = 0;                                // ev_Wheel: steps, down positive

  static IDE_EventType KeyEvent(KeyType k) {
    IDE_EventType e;
    e.What = ev_Key;
    e.Key = k;
    return e;
  }
  static IDE_EventType MouseEvent(bool l, bool m, bool r, int16_t x, int16_t y) {
    IDE_EventType e;
    e.What = ev_Mouse;
    e.mLeft = l, e.mMiddle = m, e.mRight = r, e.mX = x, e.mY = y;
    return e;
  }
  static IDE_EventType CommandEvent(uint16_t cm) {
    IDE_EventType e;
    e.What = ev_Command;
    e.Command = cm;
    return e;
  }
  void Clear() { What = ev_Nothing; }
};

// What windows need of the desktop they live on. The desktop installs
// itself (IDE_Windows.owner) when it starts; without one, windows stay
// out of any list and nothing is repainted.
class IDE_WindowOwner {
 public:
  virtual ~IDE_WindowOwner() = default;
  virtual void InsertWindow(pIDE_WindowType w) = 0;   // in front of the others
  virtual void RemoveWindow(pIDE_WindowType w) = 0;
  virtual void DisposeWindow(pIDE_WindowType w) = 0;  // deleted at the end of the event
  virtual pIDE_WindowType FrontWindow() const = 0;
  virtual void Paint() = 0;       // everything
  virtual void QuickPaint() = 0;  // the front window, menu bar and status line
  virtual void IDE_BottomHelp(const std::string& St) = 0;  // sets the status line text
};

// Module state of the framework.
struct IDE_WindowState {
  IDE_WindowOwner* owner = nullptr;
};
extern IDE_WindowState IDE_Windows;

// Repaints through the owner (nothing without one).
void IDE_RepaintAll();
void IDE_RepaintFront();

class IDE_WindowType {
 public:
  IDE_WindowType() = default;
  IDE_WindowType(const IDE_WindowType&) = delete;
  IDE_WindowType& operator=(const IDE_WindowType&) = delete;
  // Leaves the window list if still in it (no repaint); frees pText.
  virtual ~IDE_WindowType();

  void Init(int16_t nXo, int16_t nYo, uint16_t nXs, uint16_t nYs, const std::string& nTitle);
  // Frees pText when owned, leaves the window list, repaints the desktop.
  void Done();

  virtual void Paint();
  virtual void HandleEvent(IDE_EventType& e);
  virtual void CloseWin();
  // Asked before the user closes the window (close icon, Alt+Esc, Alt+F3,
  // leaving the environment): false keeps it open.
  virtual bool CloseQuery() { return true; }
  // Keeps the geometry inside the screen and above the minimum size; every
  // change of position, size or screen size ends with it.
  virtual void ClampGeometry();

  // Hands a key to the window as a key event.
  void PutKey(KeyType Key);

  bool InFront() const;
  void Maximise();
  // Ctrl+F5: the arrows move the window, Shift and the arrows resize it,
  // Enter keeps the new place, Escape goes back to the old one.
  void KeyboardMove();

  int16_t Xo = 0, Yo = 0;
  uint16_t Xs = 0, Ys = 0;
  int16_t sXo = 0, sYo = 0;
  uint16_t sXs = 0, sYs = 0;
  uint32_t sDblClick_Time = 0;
  WindowID ID = wid_NotSource;
  uint8_t Number = 0;  // 1-9 for Alt+1..9 (editors and the user window), 0: none
  std::string Title;
  std::string FileTitle;
  uint8_t cWinFrame = 127, cWinIcon = 122, cWinSize = 122, cWinSlide = 58, cWinBack = 127,
          cText = 112;
  int16_t CPX = 1, CPY = 1;
  bool Moving = false, Modal = false, SizeAble = false, Maximised = false;
  std::unique_ptr<uint8_t[]> pText;  // kTextBufferSize bytes when pTextUSE
  bool pTextUSE = false;
  bool Closed = false;  // closed: out of the list, waiting to be deleted
  bool Listed = false;  // in the desktop's window list
  bool HeapOwned = true;  // made with new: the desktop deletes it once closed

 protected:
  // Init in two steps, so that subclasses can set their look before the
  // window enters the desktop and is painted.
  void InitFields(int16_t nXo, int16_t nYo, uint16_t nXs, uint16_t nYs, const std::string& nTitle);
  void EnterDesktop();
  // Pieces of the frame painter, shared with the subclasses.
  uint8_t BorderColour() const;
  void PaintFrame();
  // Where the window's text cursor stands (window-relative; 255 when none).
  virtual void WindowCursor(int16_t& x, int16_t& y) const;

 private:
  void MouseCloseIcon();
  void MouseResize(int16_t mX, int16_t mY);
  void MouseTitle(int16_t mX, int16_t mY);
  // Frame presses: true when the press was on the frame's controls.
  bool MouseFrame(int16_t mX, int16_t mY);
};

// Closes a window: it leaves the list now and is deleted by the desktop
// at the end of the current event. Null is ignored.
void IDE_CloseWindow(pIDE_WindowType w);
// Closes a window as the user asks for it: only when its CloseQuery agrees.
void IDE_UserCloseWindow(pIDE_WindowType w);

// The status-line text shown while a window is moved or resized.
std::string MoveHelpText();

class IDE_TextWindowType : public IDE_WindowType {
 public:
  void Init(int16_t nXo, int16_t nYo, uint16_t nXs, uint16_t nYs, const std::string& nTitle);
  void Paint() override;
  bool Modified = false;

 protected:
  // Frame, cursor, modified mark and, in front, scroll bars and size icons.
  void PaintTextFrame();
};

}  // namespace zyk
