// Dialogs and accessories of ZYKIDE: the error message window, the file
// dialog with its file list, the user output window and full-screen user
// screen, the ASCII table, the calculator placeholder, About and
// Contributors. Each Open* function creates its window in front.
#pragma once

#include <string>
#include <vector>

#include "IDE_Items.h"
#include "IDE_Window.h"

namespace zyk {

extern std::string ErrMsg_St;
// Shows St in a new "Error Message" window.
void ErrorMSG(const std::string& St);

class ErrMsgWindowType : public IDE_DialogWindowType {
 public:
  void Init();
  void Paint() override;
};

// ---- file dialog ----

constexpr int MaxIDEFiles = 2048;

class IDE_FileTextType : public IDE_ItemBaseType {
 public:
  void init(int16_t X1, int16_t Y1, int16_t X2, int16_t Y2, std::string* p, const std::string& pattern);
  void Paint() override;
  void MouseOn(bool mLeft, bool mMiddle, bool mRight, int16_t mX, int16_t mY) override;
  void KeyOn(KeyType Key) override;
  void GetFiles(std::string St);

  int16_t iSt_cPos = 0, iSt_sPos = 0;
  std::string* pSt = nullptr;
  std::string FSPC;
  std::vector<std::string> pFiles;  // directories end in "\"
  bool InFocus = false;
  IDE_ItemTextType TextBox;
  int32_t fb_cFile = 0, fb_cFOfs = 0;
  uint32_t FileTextLastClickT = 0;

 private:
  void Finish();  // Enter or a double click on the selected name
  void PaintList(int16_t x, int16_t y) const;
};

// InOrder: may St1 stand before St2 in the file list?
bool InOrder(const std::string& St1, const std::string& St2);
// DOS-style wildcard match (* and ?), without regard to case.
bool WildMatch(const std::string& pattern, const std::string& name);

class FileWindowType : public IDE_DialogWindowType {
 public:
  void Init(const std::string& nTitle);
  void Paint() override;
  void KeyEvent(KeyType Key) override;
  void CloseWin() override;

  std::string FileSt;
  IDE_ButtonType* pOKButton = nullptr;
  IDE_ButtonType* pCANCELButton = nullptr;
  IDE_ButtonType* pCONSTButton = nullptr;
  IDE_FileTextType* pList = nullptr;
  bool InsConst = false;
};
void OpenFileDialog(const std::string& title);

// ---- user screen ----

class IDE_UserWindowType : public IDE_TextWindowType {
 public:
  void Init(int16_t nXo, int16_t nYo, uint16_t nXs, uint16_t nYs, const std::string& nTitle);
  void Paint() override;
  void MouseEvent(bool mLeft, bool mMiddle, bool mRight, int16_t mX, int16_t mY) override;
  int16_t vXo = 0, vYo = 0;
};
void OpenUserWindow();
// Draws the saved user screen over the whole screen and presents it.
void ShowUserScreen();

// ---- accessories ----

class ASCIIWindowType : public IDE_DialogWindowType {
 public:
  void Init();
  void Paint() override;
  void MouseEvent(bool mLeft, bool mMiddle, bool mRight, int16_t mX, int16_t mY) override;
  IDE_ButtonType *pOKButton = nullptr, *pINSNButton = nullptr, *pINSCButton = nullptr,
                 *pINSHButton = nullptr, *pINSBButton = nullptr;
  uint8_t cChar = 0;
};

class CALCWindowType : public IDE_DialogWindowType {
 public:
  void Init();
  void Paint() override;
  IDE_ButtonType* pOKButton = nullptr;
};

class AboutDialogType : public IDE_DialogWindowType {
 public:
  void Init();
  void Paint() override;
  IDE_ButtonType* pOKButton = nullptr;
};

class ContribDialogType : public IDE_DialogWindowType {
 public:
  void Init();
  void Paint() override;
  IDE_ButtonType* pOKButton = nullptr;
};

void OpenASCIIWindow();
void OpenCalcWindow();
void OpenAboutDialog();
void OpenContribDialog();

// The window directly below w in the window list, or null.
pIDE_WindowType WindowBelow(const IDE_WindowType* w);

}  // namespace zyk
