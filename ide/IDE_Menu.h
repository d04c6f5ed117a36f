// The menu bar of ZYKIDE: the command numbers, the menu tree and shortcut
// tables as data, and the bar as an object the desktop owns: it draws the
// bar, the open drop-down and the status line, runs the keyboard and mouse
// interaction and answers with the command chosen. It issues nothing
// itself; the desktop hands the command on (IDE_Desktop.h).
#pragma once

#include <cstdint>
#include <string>

#include "IDE_Screen.h"
#include "IDE_Window.h"

namespace zyk {

constexpr int tMenuMax = 10;
constexpr int tSubMenuMax = 22;
constexpr char kShortcutSep = 8;  // separates an item name from its shortcut text

enum Command : uint16_t {
  cm_None = 0,
  cm_Exit = 0x0001,
  cm_CloseWindow = 0x0002,
  cm_NewEdit = 0x1000, cm_OpenEdit = 0x1001, cm_LoadEdit = 0x1002, cm_SaveEdit = 0x1003,
  cm_SaveAsEdit = 0x1004, cm_LoadFile = 0x1005,
  cm_Undo = 0x2000, cm_Redo = 0x2001, cm_Cut = 0x2002, cm_Copy = 0x2003, cm_Paste = 0x2004,
  cm_Clear = 0x2005, cm_ReadBlock = 0x2006, cm_WriteBlock = 0x2007,
  cm_Find = 0x3000, cm_Replace = 0x3001, cm_SearchAgain = 0x3002, cm_GotoLine = 0x3003,
  cm_FindError = 0x3004,
  cm_Zoom = 0x4000, cm_MoveResize = 0x4001, cm_NextWindow = 0x4002, cm_PrevWindow = 0x4003,
  cm_WindowList = 0x4004, cm_Tile = 0x4005, cm_Cascade = 0x4006, cm_CloseAll = 0x4007,
  cm_Help = 0x7000, cm_WordHelp = 0x7001,
  cm_CompilerOptions = 0x8000, cm_Directories = 0x8001,
  cm_Messages = 0x5010,
  cm_Compile = 0x5000, cm_Build = 0x5001, cm_Run = 0x5002, cm_Link = 0x5003,
  cm_CompileLink = 0x5004, cm_CompileLinkRun = 0x5005,
  cm_InfoBOX = 0x500F,
  cm_UserScreen = 0x6000, cm_UserWindow = 0x6001, cm_DOSShell = 0x6002,
  cm_AboutWindow = 0x6003, cm_ContribWindow = 0x6004,
  cm_SyntaxHighlightToggle = 0xA000, cm_BlockHighlightToggle = 0xA001,
  cm_HeightToggle = 0xA002, cm_ASCIIWin = 0xA003, cm_CALCWin = 0xA004,
};

struct SubMenuType {
  std::string NameSt;  // at most 40; "-" is a separator
  KeyType Accel;       // hot letter, upper case, no flags
  uint16_t ID = 0;
  std::string HelpSt;  // at most 70
};

struct MenuType {
  std::string NameSt;  // at most 20
  std::string HelpSt;  // at most 70
  KeyType Accel;       // Alt + scan code
  uint16_t cItem = 1;
  SubMenuType SubMenu[tSubMenuMax + 1];  // 1..; entry 0 unused
};

// Fills the ten menus.
void FillMenus(MenuType (&tMenu)[tMenuMax + 1]);
// Number of items of a menu (up to the first empty name).
int MenuItemCount(const MenuType& m);
// Column where title m (1-based) starts on the menu bar.
int16_t MenuTitleX(const MenuType (&tMenu)[tMenuMax + 1], int m);

// Global shortcuts: whether `k` is one (an Alt extended code or one of the
// plain function keys F2, F3, F9, Ctrl+F9), and the command it stands for
// (cm_None: a listed Alt code that does nothing). False sends an Alt key to
// the menus and other keys to the front window.
bool FindShortcut(const KeyType& k, uint16_t& cm);

class IDE_MenuBarType {
 public:
  IDE_MenuBarType();
  // The bar and the status line; with a title open, its drop-down. While
  // the front window is moved only the status line is drawn.
  void Paint(bool frontMoving) const;
  void ShowSubMenu(int m) const;
  // Sets the status line text and draws it.
  void IDE_BottomHelp(const std::string& St);
  // The interaction started by an Alt key or a press on row 0 (mX, mY);
  // `desk` repaints what lies below the menus. The command chosen, or
  // cm_None.
  uint16_t Run(IDE_WindowOwner& desk, KeyType Key, int16_t mX, int16_t mY, bool mLeft);
  // Where the drop-down of title m lies: first and last column of its items.
  void SubMenuSpan(int m, int16_t& sX, int16_t& eX) const;

  std::string IDE_BottomHelpST;
  uint16_t Menu_cItem = 0;  // the open title, 0 when none
  MenuType tMenu[tMenuMax + 1];  // 1..tMenuMax
};

}  // namespace zyk
