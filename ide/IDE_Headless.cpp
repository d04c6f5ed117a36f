// Headless backend: the screen layer without a terminal, driven by a queue.
#include "IDE_Headless.h"

#include <cstdlib>

namespace zyk {

// Replaces the terminal with a scripted one: the Feed helpers append events to the backend's
// pending list, Fill moves them into the screen layer's queue, and Present records the cursor it
// was asked to show. Pauses travel in the same list as keys and mouse events, so the clock moves
// in step with the input around them. IDE_UseHeadless must run first, because the helpers cast the
// installed backend to this type.
void IDE_HeadlessBackend::Present(const IDE_ScreenType& scr) {
  ++presents;
  bool shown = IDE_CursorShown(scr);
  cursorX = shown ? scr.CPX : -1;
  cursorY = shown ? scr.CPY : -1;
  cursorBlock = scr.tIns;
}

void IDE_HeadlessBackend::Fill(std::deque<InputEvent>& queue, int waitMs) {
  while (!pending.empty()) {
    InputEvent e = pending.front();
    if (e.kind == InputEvent::Time) {
      // A pause takes effect once everything fed before it has been read.
      if (!queue.empty()) return;
      // The clock counts hundredths of a second and rounds up: 15 ms adds 2, and 1 ms still adds
      // 1.
      clock += (e.ms + 9) / 10;
      pending.pop_front();
      continue;
    }
    queue.push_back(e);
    pending.pop_front();
  }
  // A poll with waitMs 0 just finds nothing; only a real wait with no input left throws, where it
  // would otherwise hang.
  if (waitMs > 0 && queue.empty()) throw IDE_InputExhausted{};
}

namespace {
IDE_HeadlessBackend* Headless() { return static_cast<IDE_HeadlessBackend*>(IDE_GetBackend()); }
}  // namespace

IDE_HeadlessBackend* IDE_UseHeadless() {
  auto* b = new IDE_HeadlessBackend;
  IDE_SetBackend(b);
  return b;
}

void FeedKey(const KeyType& k) {
  InputEvent e;
  e.kind = InputEvent::Key;
  e.key = k;
  Headless()->pending.push_back(e);
}

void FeedText(const std::string& text) {
  for (char c : text) FeedKey(MakeKey(static_cast<uint8_t>(c), c >= 'A' && c <= 'Z'));
}

void FeedMouse(int16_t x, int16_t y, bool left, bool right, bool ctrl) {
  InputEvent e = InputEvent::MouseAt(x, y, left, right);
  e.ctrl = ctrl;
  Headless()->pending.push_back(e);
}

void FeedClick(int16_t x, int16_t y) {
  // Starts with the button up at the cell, so the press that follows is a change of button and not
  // a drag.
  FeedMouse(x, y, false);
  FeedMouse(x, y, true);
  FeedMouse(x, y, false);
}

void FeedWheel(int16_t x, int16_t y, int steps) {
  // One event per step: -3 queues three events with wheel -1.
  for (int i = 0; i < std::abs(steps); ++i) {
    InputEvent e = InputEvent::MouseAt(x, y, false, false);
    e.wheel = static_cast<int8_t>(steps < 0 ? -1 : 1);
    Headless()->pending.push_back(e);
  }
}

void FeedTime(int ms) {
  InputEvent e;
  e.kind = InputEvent::Time;
  e.ms = ms;
  Headless()->pending.push_back(e);
}

std::string ScreenRow(int y) {
  std::string s;
  for (int x = 0; x < IDE_Screen.ScrWidth; ++x) s += static_cast<char>(IDE_GetCell(x, y).Ch);
  return s;
}

}  // namespace zyk
