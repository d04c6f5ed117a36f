// The file list item of the file dialog: a name field over a two-column
// list of the files that match its pattern, then the directories, then the
// parent. Enter or a double click on a file reports dc_ItemExit; on a
// directory or a pattern the list is read again there.
#pragma once

#include <string>
#include <vector>

#include "IDE_Items.h"

namespace zyk {

constexpr int MaxIDEFiles = 2048;

class IDE_FileTextType : public IDE_ItemBaseType {
 public:
  void init(int16_t X1, int16_t Y1, int16_t X2, int16_t Y2, std::string* p, const std::string& pattern);
  void Paint() const override;
  void SetOrigin(int16_t x, int16_t y) override;
  uint16_t MouseOn(bool mLeft, bool mMiddle, bool mRight, int16_t mX, int16_t mY) override;
  uint16_t KeyOn(KeyType Key) override;
  void GetFiles(std::string St);
  // A name of the field as a path: relative names are taken in the list's
  // directory (as given while that is the environment's own).
  std::string PathOf(const std::string& name) const;

  std::string* pSt = nullptr;
  std::string FSPC;
  std::vector<std::string> pFiles;  // directories end in "\"
  bool InFocus = false;
  IDE_ItemTextType TextBox;
  int32_t fb_cFile = 0, fb_cFOfs = 0;
  uint32_t FileTextLastClickT = 0;
  std::string Dir;      // the directory listed
  std::string HomeDir;  // the environment's working directory

 private:
  void EnterDirectory(const std::string& name);
  void EnterName();  // Enter in the name field
  void Finish();  // Enter or a double click on the selected name
  // With the focus on the list: the selection kept inside it and in view,
  // and its name in the name field.
  void FollowSelection();
  // Acts on what the name field asked for (a new listing, leaving).
  uint16_t Settle();
  void PaintList(int16_t x, int16_t y) const;
};

// InOrder: may St1 stand before St2 in the file list?
bool InOrder(const std::string& St1, const std::string& St2);
// DOS-style wildcard match (* and ?), without regard to case.
bool WildMatch(const std::string& pattern, const std::string& name);

}  // namespace zyk
