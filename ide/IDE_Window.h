// Window framework of ZYKIDE: the root window class with frame, shadow,
// title, icons, moving, resizing and maximising; the text window base of the
// editors and the user window; the dialog base that owns items.
//
// How to use it (two-phase construction: every window is built this way):
//   auto* w = new MyWindowType;   // constructor only zeroes fields
//   w->Init(x, y, width, height, "Title");  // enters the desktop, paints
// A subclass Init sets its own fields, then calls its base's Init (which
// appends the window and repaints, already dispatching to the subclass
// Paint). Close a window with IDE_CloseWindow(w): it leaves the window
// list at once and is deleted later by the desktop, so a handler that closed
// its own window may still read its fields but must stop handling
// (check `Closed`, or `MouseEvent_Done` after the inherited MouseEvent).
// Overridden handlers call the inherited one first, then handle their own.
// Mouse coordinates given to MouseEvent are relative to Xo/Yo.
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
  virtual void MouseEvent(bool mLeft, bool mMiddle, bool mRight, int16_t mX, int16_t mY);
  virtual void KeyEvent(KeyType Key);
  virtual void CloseWin();

  bool InFront() const;
  void Maximise();

  int16_t Xo = 0, Yo = 0;
  uint16_t Xs = 0, Ys = 0;
  int16_t sXo = 0, sYo = 0;
  uint16_t sXs = 0, sYs = 0;
  uint32_t sDblClick_Time = 0;
  WindowID ID = wid_NotSource;
  std::string Title;
  std::string FileTitle;
  uint8_t cWinFrame = 127, cWinIcon = 122, cWinSize = 122, cWinSlide = 58, cWinBack = 127,
          cText = 112;
  int16_t CPX = 1, CPY = 1;
  bool Moving = false, MouseEvent_Done = false, Modal = false, SizeAble = false,
       Maximised = false;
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
  void ClampGeometry();
  uint8_t BorderColour() const;
  void PaintFrame();
  void MouseCloseIcon();
  void MouseResize(int16_t mX, int16_t mY);
  void MouseTitle(int16_t mX, int16_t mY);
};

// Closes a window: it leaves the list now and is deleted by the desktop
// at the end of the current event. Null is ignored.
void IDE_CloseWindow(pIDE_WindowType w);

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

class IDE_ItemBaseType;
using pIDE_ItemBaseType = IDE_ItemBaseType*;

class IDE_DialogWindowType : public IDE_WindowType {
 public:
  void Init(int16_t nXo, int16_t nYo, uint16_t nXs, uint16_t nYs, const std::string& nTitle);
  void Paint() override;
  void MouseEvent(bool mLeft, bool mMiddle, bool mRight, int16_t mX, int16_t mY) override;
  void KeyEvent(KeyType Key) override;

  // Takes ownership; returns the item for the caller's own pointer.
  template <class T>
  T* Insert(std::unique_ptr<T> item) {
    T* p = item.get();
    tItem.push_back(std::move(item));
    return p;
  }
  std::vector<std::unique_ptr<IDE_ItemBaseType>> tItem;
};

}  // namespace zyk
