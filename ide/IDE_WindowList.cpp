// The window list.
#include "IDE_WindowList.h"

#include <algorithm>

#include "IDE_Desktop.h"

namespace zyk {

// Lists the open windows in a dialog and raises the chosen one. Init copies the desktop's window
// list in reverse before the dialog itself enters it, so row 0 is the front window. The list item
// moves Selected and answers dc_OK on acceptance; HandleEvent then turns the row number into a
// window.
void IDE_WindowListItem::Paint() const {
  for (int i = 0; i < Ys; ++i) {
    const int16_t y = static_cast<int16_t>(wYo + Yp + i);
    const bool sel = i == Selected;
    IDE_FillXY(static_cast<int16_t>(wXo + Xp), y, Xs, ' ', sel ? 0x2F : 0x30);
    if (i >= static_cast<int>(Windows.size())) continue;
    const IDE_WindowType& w = *Windows[static_cast<size_t>(i)];
    std::string row = (w.Number ? std::to_string(w.Number) : std::string(" ")) + "  " + w.Title;
    // One blank column stays at each side: a width of 46 leaves 44 characters. The max keeps a
    // negative length from becoming a huge size_t.
    IDE_WriteXY(static_cast<int16_t>(wXo + Xp + 1), y, row.substr(0, static_cast<size_t>(std::max(Xs - 2, 0))),
                sel ? 0x2F : 0x30);
  }
}

uint16_t IDE_WindowListItem::MouseOn(bool mLeft, bool, bool, int16_t, int16_t mY) {
  if (!mLeft || mY >= static_cast<int>(Windows.size())) return dc_None;
  // Compared before Selected changes; afterwards every press would count as a repeated one.
  const bool again = mY == Selected;
  Selected = mY;
  IDE_AwaitRelease();
  return again ? uint16_t{dc_OK} : uint16_t{dc_None};
}

uint16_t IDE_WindowListItem::KeyOn(KeyType Key) {
  const int n = static_cast<int>(Windows.size());
  if (!Key.Ext && Key.Ch == 13) return n > 0 ? uint16_t{dc_OK} : uint16_t{dc_None};
  if (Key.Ext && Key.Ch == kx_Up) Selected = std::max(Selected - 1, 0);
  // With three windows Down stops at 2; with none the inner max keeps Selected at 0.
  if (Key.Ext && Key.Ch == kx_Down) Selected = std::min(Selected + 1, std::max(n - 1, 0));
  return dc_None;
}

void WindowListDialogType::Init() {
  auto list = std::make_unique<IDE_WindowListItem>();
  // Front first, as the windows lie on the desktop.
  if (IDE_Desktop) list->Windows.assign(IDE_Desktop->tWin.rbegin(), IDE_Desktop->tWin.rend());
  const int rows = std::clamp(static_cast<int>(list->Windows.size()), 1, 12);
  list->init(2, 2, 46, static_cast<int16_t>(rows), "");
  InitDialog(255, 255, 50, static_cast<uint16_t>(rows + 4), "Windows");
  pList = Insert(std::move(list));
  EnterDesktop();
}

void WindowListDialogType::HandleEvent(IDE_EventType& e) {
  IDE_DialogWindowType::HandleEvent(e);
  const int sel = pList->Selected;
  // Copied before CloseOnCommand, so the choice does not depend on the dialog afterwards.
  const std::vector<pIDE_WindowType> windows = pList->Windows;
  if (CloseOnCommand(e) != dc_OK || sel >= static_cast<int>(windows.size())) return;
  IDE_Desktop->BringToFront(windows[static_cast<size_t>(sel)]);
  IDE_Desktop->Paint();
}

void OpenWindowList() {
  if (IDE_Desktop && !IDE_Desktop->tWin.empty()) (new WindowListDialogType)->Init();
}

}  // namespace zyk
