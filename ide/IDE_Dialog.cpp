// The dialog window base: painting the items and routing presses and keys
// to them; what they report comes back as a command event.
#include "IDE_Dialog.h"

namespace zyk {

// Dialog windows paint their items, pass presses and keys to them and turn what they report into
// command events. HandleEvent replaces the incoming event with that command, or with an empty
// event, and a derived dialog then reads it, for instance through CloseOnCommand. InitDialog sets
// Modal before Init enters the desktop, because the window list numbers only windows that are not
// modal. Focus selects the item that takes the keys.
void IDE_DialogWindowType::InitDialog(int16_t nXo, int16_t nYo, uint16_t nXs, uint16_t nYs,
                                      const std::string& nTitle) {
  InitFields(nXo, nYo, nXs, nYs, nTitle);
  Modal = true;
}

void IDE_DialogWindowType::Init(int16_t nXo, int16_t nYo, uint16_t nXs, uint16_t nYs,
                                const std::string& nTitle) {
  InitDialog(nXo, nYo, nXs, nYs, nTitle);
  EnterDesktop();
}

uint16_t IDE_DialogWindowType::CloseOnCommand(IDE_EventType& e) {
  if (Closed || e.What != IDE_EventType::ev_Command) return dc_None;
  const uint16_t cm = e.Command;
  // The event is cleared so that no later handler acts on the same command.
  e.Clear();
  IDE_CloseWindow(this);
  return cm;
}

bool IDE_DialogWindowType::AcceptedOnCommand(IDE_EventType& e) {
  const uint16_t cm = CloseOnCommand(e);
  return cm == dc_OK || cm == dc_ItemExit;
}

IDE_ItemBaseType* IDE_DialogWindowType::FocusedItem() const {
  if (Focus >= 0 && Focus < static_cast<int>(tItem.size())) return tItem[static_cast<size_t>(Focus)].get();
  // This needs at least one item, as back() on an empty vector is undefined; callers test for that
  // first.
  return tItem.back().get();
}

bool IDE_DialogWindowType::NextFocus() {
  std::vector<int> fields;
  for (size_t i = 0; i < tItem.size(); ++i)
    if (tItem[i]->Focusable()) fields.push_back(static_cast<int>(i));
  if (fields.size() < 2) return false;
  const int now = Focus >= 0 ? Focus : static_cast<int>(tItem.size()) - 1;
  size_t k = 0;
  while (k < fields.size() && fields[k] <= now) ++k;
  // The search wraps round: with fields at 1, 3 and 4 and the focus on 4, k reaches 3 and 3 % 3
  // picks field 1.
  Focus = fields[k % fields.size()];
  return true;
}

void IDE_DialogWindowType::ClampGeometry() {
  IDE_WindowType::ClampGeometry();
  for (auto& it : tItem) it->SetOrigin(Xo, Yo);
}

void IDE_DialogWindowType::Paint() {
  PaintFrame();
  for (const auto& it : tItem)
    if (it.get() != FocusedItem()) it->Paint();
  // The focused item last: a text field places the cursor.
  if (!tItem.empty()) FocusedItem()->Paint();
}

void IDE_DialogWindowType::HandleEvent(IDE_EventType& e) {
  IDE_WindowType::HandleEvent(e);
  // The base handler may have closed the window, and then its items must not act any more.
  if (Closed) return;
  uint16_t cm = dc_None;
  if (e.What == IDE_EventType::ev_Mouse) {
    IDE_ItemBaseType* hit = nullptr;
    for (auto& it : tItem)
      if (it->Xp <= e.mX && e.mX < it->Xp + it->Xs && it->Yp <= e.mY && e.mY < it->Yp + it->Ys) hit = it.get();
    if (!hit) return;
    for (size_t i = 0; i < tItem.size(); ++i)
      if (tItem[i].get() == hit && hit->Focusable()) Focus = static_cast<int>(i);
    cm = hit->MouseOn(e.mLeft, e.mMiddle, e.mRight, static_cast<int16_t>(e.mX - hit->Xp),
                      static_cast<int16_t>(e.mY - hit->Yp));
  } else if (e.What == IDE_EventType::ev_Key) {
    if (tItem.empty()) return;
    if (!e.Key.Ext && e.Key.Ch == 9 && !e.Key.Ctrl && !e.Key.Alt && NextFocus()) {
      e.Clear();
      IDE_RepaintFront();
      return;
    }
    cm = FocusedItem()->KeyOn(e.Key);
    IDE_RepaintFront();
  } else {
    return;
  }
  e = cm == dc_None ? IDE_EventType{} : IDE_EventType::CommandEvent(cm);
}

}  // namespace zyk
