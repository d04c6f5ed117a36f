// Dialog items of ZYKIDE: the item base, push buttons and one-line text
// fields. A dialog (IDE_Dialog.h) owns its items and keeps their window
// origin wXo/wYo current; it gives mouse presses (coordinates relative to
// the item) and keys (to the last item) to them, and an item answers with
// the dialog command it stands for (dc_None when nothing is to be done).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "IDE_Screen.h"

namespace zyk {

// Commands items report to their dialog; each dialog gives its buttons
// the ones it acts on.
enum DialogCommand : uint16_t {
  dc_None = 0,
  dc_OK, dc_Cancel, dc_Const, dc_No,  // buttons of the common dialogs
  dc_ItemExit,                      // a text field was left with Enter or Escape
  dc_Number, dc_Char, dc_Hex, dc_Bin,  // the ASCII table's insert buttons
};

class IDE_ItemBaseType {
 public:
  IDE_ItemBaseType() = default;
  virtual ~IDE_ItemBaseType() = default;  // Done
  void init(int16_t X1, int16_t Y1, int16_t X2, int16_t Y2, const std::string& St);
  virtual void Paint() const = 0;
  // The window origin the item is drawn and tracked against.
  virtual void SetOrigin(int16_t x, int16_t y) {
    wXo = x;
    wYo = y;
  }
  virtual uint16_t MouseOn(bool mLeft, bool mMiddle, bool mRight, int16_t mX, int16_t mY) { return dc_None; }
  virtual uint16_t KeyOn(KeyType Key) = 0;
  // Whether Tab can move the keys to this item (text fields).
  virtual bool Focusable() const { return false; }

  int16_t wXo = 0, wYo = 0;
  int16_t Xp = 0, Yp = 0;
  uint16_t Xs = 0, Ys = 0;
  std::string iSt;
  std::string tSt;
  bool ItemExit = false, ItemUpdate = true;
};

class IDE_ButtonType : public IDE_ItemBaseType {
 public:
  void Paint() const override;
  // Follows the press; the button's command when it is released on it.
  uint16_t MouseOn(bool mLeft, bool mMiddle, bool mRight, int16_t mX, int16_t mY) override;
  uint16_t KeyOn(KeyType Key) override;
  uint16_t Command = dc_OK;
  bool IsPressed = false;  // the last press was released on the button
  bool IsDown = false;     // drawn pressed
};

class IDE_ItemTextType : public IDE_ItemBaseType {
 public:
  void init(int16_t X1, int16_t Y1, int16_t X2, int16_t Y2, std::string* p, const std::string& St);
  void Paint() const override;
  // Edits the text; dc_ItemExit when Enter names no directory or pattern,
  // or on Escape (which empties it).
  uint16_t KeyOn(KeyType Key) override;
  bool Focusable() const override { return true; }
  int16_t iSt_cPos = 0;
  std::string* pSt = nullptr;
  // The field names a file: Enter on a directory or a pattern asks for a
  // new listing. Otherwise Enter always leaves the field.
  bool NamesFile = true;
};

// A check box "[X] label" bound to a flag: Space, Enter or a press turns it.
class IDE_CheckType : public IDE_ItemBaseType {
 public:
  void Paint() const override;
  uint16_t MouseOn(bool mLeft, bool mMiddle, bool mRight, int16_t mX, int16_t mY) override;
  uint16_t KeyOn(KeyType Key) override;
  bool Focusable() const override { return true; }
  bool* pValue = nullptr;
};

// "label: < choice >" bound to an index: Space, the arrows or a press step
// through the choices.
class IDE_ChoiceType : public IDE_ItemBaseType {
 public:
  void Paint() const override;
  uint16_t MouseOn(bool mLeft, bool mMiddle, bool mRight, int16_t mX, int16_t mY) override;
  uint16_t KeyOn(KeyType Key) override;
  bool Focusable() const override { return true; }
  int* pIndex = nullptr;
  std::vector<std::string> Choices;
};

// A push button at (X, Y), W wide, that reports `command`.
std::unique_ptr<IDE_ButtonType> NewButton(int16_t X, int16_t Y, int16_t W, const std::string& caption,
                                          uint16_t command = dc_OK);

}  // namespace zyk
