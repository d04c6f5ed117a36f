// Dialog items of ZYKIDE: the item base, push buttons and one-line text
// fields. A dialog (IDE_DialogWindowType) owns its items, copies its Xo/Yo
// into wXo/wYo before painting them, and gives mouse presses (coordinates
// relative to the item) and keys (to the last item) to them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "IDE_Screen.h"

namespace zyk {

class IDE_ItemBaseType {
 public:
  IDE_ItemBaseType() = default;
  virtual ~IDE_ItemBaseType() = default;  // Done
  void init(int16_t X1, int16_t Y1, int16_t X2, int16_t Y2, const std::string& St);
  virtual void Paint() = 0;
  virtual void MouseOn(bool mLeft, bool mMiddle, bool mRight, int16_t mX, int16_t mY) {}
  virtual void KeyOn(KeyType Key) = 0;

  int16_t wXo = 0, wYo = 0;
  int16_t Xp = 0, Yp = 0;
  uint16_t Xs = 0, Ys = 0;
  std::string iSt;
  std::string tSt;
  bool ItemExit = false, ItemUpdate = true;
};

class IDE_ButtonType : public IDE_ItemBaseType {
 public:
  void Paint() override;
  void MouseOn(bool mLeft, bool mMiddle, bool mRight, int16_t mX, int16_t mY) override;
  void KeyOn(KeyType Key) override;
  bool IsPressed = false;
  bool IsDown = false;
};

class IDE_ItemTextType : public IDE_ItemBaseType {
 public:
  void init(int16_t X1, int16_t Y1, int16_t X2, int16_t Y2, std::string* p, const std::string& St);
  void Paint() override;
  void KeyOn(KeyType Key) override;
  int16_t iSt_cPos = 0;
  int16_t iSt_sPos = 0;
  std::string* pSt = nullptr;
};

// Convenience constructors used by the dialogs.
std::unique_ptr<IDE_ButtonType> NewButton(int16_t X, int16_t Y, int16_t W, const std::string& caption);

}  // namespace zyk
