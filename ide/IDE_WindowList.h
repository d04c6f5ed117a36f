// The window list of ZYKIDE (Alt+0): the open windows with their numbers;
// Enter or a double press brings the one selected to the front.
#pragma once

#include <vector>

#include "IDE_Dialog.h"

namespace zyk {

// The list item: one row per window, the selected one marked.
class IDE_WindowListItem : public IDE_ItemBaseType {
 public:
  void Paint() const override;
  uint16_t MouseOn(bool mLeft, bool mMiddle, bool mRight, int16_t mX, int16_t mY) override;
  uint16_t KeyOn(KeyType Key) override;
  std::vector<pIDE_WindowType> Windows;
  int Selected = 0;
};

class WindowListDialogType : public IDE_DialogWindowType {
 public:
  void Init();
  void HandleEvent(IDE_EventType& e) override;
  IDE_WindowListItem* pList = nullptr;
};

void OpenWindowList();

}  // namespace zyk
