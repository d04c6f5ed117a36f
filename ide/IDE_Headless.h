// Headless backend of the screen layer, for tests: input comes from a queue
// that the test fills, the presented screen is kept for inspection, and the
// clock only moves when the test says so (or through IDE_Delay). Waiting for
// input that was never queued throws IDE_InputExhausted.
#pragma once

#include <deque>
#include <string>

#include "IDE_Screen.h"

namespace zyk {

class IDE_HeadlessBackend : public IDE_Backend {
 public:
  void Start() override { started = true; }
  void Stop() override { started = false; }
  void Present(const IDE_ScreenType& scr) override;
  void Fill(std::deque<InputEvent>& queue, int waitMs) override;
  uint32_t TimeOfDay() override { return clock; }
  void Sound(int hz, int ms) override { ++sounds; lastHz = hz; }
  void Delay(int ms) override { clock += (ms + 9) / 10; }
  int TermRows() override { return rows; }
  int TermCols() override { return cols; }
  int RunInteractive(const std::string& program) override { ran.push_back(program); return 0; }

  std::deque<InputEvent> pending;
  uint32_t clock = 360000;  // 01:00:00.00
  int rows = 25, cols = 80;
  int sounds = 0, lastHz = 0, presents = 0;
  bool started = false;
  // What the last Present showed: the cursor (-1 when hidden) and shape.
  int cursorX = -1, cursorY = -1;
  bool cursorBlock = false;
  std::vector<std::string> ran;
};

// Installs a fresh headless backend and returns it (owned by the layer).
IDE_HeadlessBackend* IDE_UseHeadless();

// Feeding helpers for tests.
void FeedKey(const KeyType& k);
void FeedText(const std::string& text);  // plain characters
void FeedMouse(int16_t x, int16_t y, bool left, bool right = false, bool ctrl = false);
void FeedClick(int16_t x, int16_t y);   // press and release at one cell
void FeedWheel(int16_t x, int16_t y, int steps);  // down positive
void FeedTime(int ms);
// The text of row y of the shadow screen (characters only).
std::string ScreenRow(int y);

}  // namespace zyk
