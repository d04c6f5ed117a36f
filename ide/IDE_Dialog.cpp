// The dialog window base: painting the items and routing presses and keys
// to them; what they report comes back as a command event.
#include "IDE_Dialog.h"

namespace zyk {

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

void IDE_DialogWindowType::CloseOnCommand(IDE_EventType& e) {
  if (Closed || e.What != IDE_EventType::ev_Command) return;
  e.Clear();
  IDE_CloseWindow(this);
}

void IDE_DialogWindowType::ClampGeometry() {
  IDE_WindowType::ClampGeometry();
  for (auto& it : tItem) it->SetOrigin(Xo, Yo);
}

void IDE_DialogWindowType::Paint() {
  PaintFrame();
  for (const auto& it : tItem) it->Paint();
}

void IDE_DialogWindowType::HandleEvent(IDE_EventType& e) {
  IDE_WindowType::HandleEvent(e);
  if (Closed) return;
  uint16_t cm = dc_None;
  if (e.What == IDE_EventType::ev_Mouse) {
    IDE_ItemBaseType* hit = nullptr;
    for (auto& it : tItem)
      if (it->Xp <= e.mX && e.mX < it->Xp + it->Xs && it->Yp <= e.mY && e.mY < it->Yp + it->Ys) hit = it.get();
    if (!hit) return;
    cm = hit->MouseOn(e.mLeft, e.mMiddle, e.mRight, static_cast<int16_t>(e.mX - hit->Xp),
                      static_cast<int16_t>(e.mY - hit->Yp));
  } else if (e.What == IDE_EventType::ev_Key) {
    if (tItem.empty()) return;
    cm = tItem.back()->KeyOn(e.Key);
    IDE_RepaintFront();
  } else {
    return;
  }
  e = cm == dc_None ? IDE_EventType{} : IDE_EventType::CommandEvent(cm);
}

}  // namespace zyk
