// Menus and commands of ZYKIDE: the menu record, the command numbers, the
// menu tree and shortcut tables, and the command dispatcher cmSend. The
// drawing and the interaction are members of the desktop (IDE_Desktop.h).
#pragma once

#include <cstdint>
#include <string>

#include "IDE_Screen.h"

namespace zyk {

constexpr int tMenuMax = 10;
constexpr int tSubMenuMax = 22;
constexpr char kShortcutSep = 8;  // separates an item name from its shortcut text

enum Command : uint16_t {
  cm_None = 0,
  cm_Exit = 0x0001,
  cm_NewEdit = 0x1000, cm_OpenEdit = 0x1001, cm_LoadEdit = 0x1002, cm_SaveEdit = 0x1003,
  cm_SaveAsEdit = 0x1004, cm_LoadFile = 0x1005,
  cm_Compile = 0x5000, cm_Build = 0x5001, cm_Run = 0x5002, cm_Link = 0x5003,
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

// Fills the ten menus of the desktop.
void FillMenus(MenuType (&tMenu)[tMenuMax + 1]);
// Number of items of a menu (up to the first empty name).
int MenuItemCount(const MenuType& m);
// Column where title m (1-based) starts on the menu bar.
int16_t MenuTitleX(const MenuType (&tMenu)[tMenuMax + 1], int m);

// Global shortcuts: runs what an Alt extended code or one of the plain
// function keys (F2, F3, F9, Ctrl+F9) stands for; false when the key is
// none of them (an Alt key then goes to the menus, others to the window).
bool RunShortcut(const KeyType& k);

// Executes a command.
void cmSend(uint16_t cm);

}  // namespace zyk
