// The user screen of ZYKIDE as a window: the saved output of the programs
// run from the environment in a scrollable, sizeable window (at most 80 by
// 25 cells of it inside the frame), and the whole-screen view of it.
#pragma once

#include <string>

#include "IDE_Window.h"

namespace zyk {

class IDE_UserWindowType : public IDE_TextWindowType {
 public:
  void Init(int16_t nXo, int16_t nYo, uint16_t nXs, uint16_t nYs, const std::string& nTitle);
  void Paint() override;
  void HandleEvent(IDE_EventType& e) override;
  void ClampGeometry() override;
  // Scrolls the view to column vx, row vy of the user screen (kept inside it).
  void ScrollTo(int vx, int vy);
  int16_t vXo = 0, vYo = 0;

 private:
  void MouseBars(int16_t mX, int16_t mY);
};
void OpenUserWindow();
// Draws the saved user screen over the whole screen and presents it.
void ShowUserScreen();

}  // namespace zyk
