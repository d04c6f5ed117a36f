// The dialog window base of ZYKIDE: a modal window that owns its items
// (IDE_Items.h), paints them, gives mouse presses (relative to the item) to
// the item under the pointer and keys to the last item. What an item
// reports back becomes a command event that the dialog's own handler sees
// after the base's:
//   void MyDialog::HandleEvent(IDE_EventType& e) {
//     IDE_DialogWindowType::HandleEvent(e);
//     if (Closed || e.What != IDE_EventType::ev_Command) return;
//     if (e.Command == dc_OK) ...
//   }
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "IDE_Items.h"
#include "IDE_Window.h"

namespace zyk {

class IDE_DialogWindowType : public IDE_WindowType {
 public:
  void Init(int16_t nXo, int16_t nYo, uint16_t nXs, uint16_t nYs, const std::string& nTitle);
  void Paint() override;
  void HandleEvent(IDE_EventType& e) override;
  // Also moves the items with the window.
  void ClampGeometry() override;

  // Takes ownership; returns the item for the caller's own pointer.
  template <class T>
  T* Insert(std::unique_ptr<T> item) {
    T* p = item.get();
    p->SetOrigin(Xo, Yo);
    tItem.push_back(std::move(item));
    return p;
  }
  std::vector<std::unique_ptr<IDE_ItemBaseType>> tItem;
  // The item keys go to; -1: the last one. With two text fields or more,
  // Tab moves it to the next field and a press on a field moves it there.
  int Focus = -1;

 protected:
  IDE_ItemBaseType* FocusedItem() const;
  // Tab: the next text field takes the keys; false with fewer than two.
  bool NextFocus();
  // Closes the dialog on any command its items report and takes the event;
  // the command (dc_None when the event was none).
  uint16_t CloseOnCommand(IDE_EventType& e);
  // CloseOnCommand, true when the command accepts the dialog (OK, or Enter
  // in a field).
  bool AcceptedOnCommand(IDE_EventType& e);
  // InitFields for a modal dialog.
  void InitDialog(int16_t nXo, int16_t nYo, uint16_t nXs, uint16_t nYs, const std::string& nTitle);
};

}  // namespace zyk
