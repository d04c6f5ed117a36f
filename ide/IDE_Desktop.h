// The desktop of ZYKIDE: the settings record `IDE`, the desktop object that
// owns the window list and the menu, the event loop, ReadINI / StrToNumR /
// ReadParams, and the editor factory that the editor module provides.
//
// How to use it:
//   - IDE_Init() creates the screen and `IDE_Desktop`; IDE_Done() ends both.
//   - Repaint everything with IDE_Desktop->Paint(); only the front window,
//     menu and status line with IDE_Desktop->QuickPaint().
//   - The front window is IDE_Desktop->FrontWindow() (null when none).
//   - Settings: IDE.SyntaxHighlight, IDE.c.Syntax.Comment, IDE.TabSize ...
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "IDE_Menu.h"
#include "IDE_Window.h"

namespace zyk {

struct IDE_SyntaxColours {
  uint8_t none = 30, Comment = 23, Reserved = 31, Reserved2 = 27, Identifiers = 30,
          Symbols = 25, Strings = 28, Numbers = 29, AsmSrc = 26;
};
struct IDE_Colours {
  uint8_t Error = 79;    // compile-error bar
  uint8_t BlockHi = 6;   // background of block-keyword marking (0-15)
  uint8_t Button = 32;
  uint8_t BlockSel = 0;  // kept for the record's layout; nothing uses it
  uint8_t ButtonH = 0;   // likewise
  IDE_SyntaxColours Syntax;
};
struct IDE_NewNames {
  int32_t nNoname = 0;
  std::string Noname = "NONAME";  // at most 8
  std::string Ext = "PAS";        // at most 3
};

// The environment's settings (one global record, reset by IDE_SetDefaults).
struct IDE_SettingsType {
  bool Quit = false;
  uint8_t TabSize = 0;
  bool SmartTab = true;
  bool SyntaxHighlight = true;
  bool BlockHighlight = true;
  bool QuickHighlight = false;
  int32_t DoubleClick = 100;
  bool SmallFont = false;
  bool NestComment = true;
  IDE_Colours c;
  IDE_NewNames ZYK;
};
extern IDE_SettingsType IDE;

class IDE_DesktopType {
 public:
  void Init();
  void Done();
  void Paint();
  void QuickPaint();
  // Menu bar, drop-down and status line (IDE_Menu.cpp).
  void MenuPaint();
  void IDE_BottomHelp(const std::string& St);
  void MenuHandler(KeyType Key, int16_t mX, int16_t mY, bool mLeft, bool mMiddle, bool mRight);
  void ShowSubMenu(int m);

  pIDE_WindowType FrontWindow() const { return tWin.empty() ? nullptr : tWin.back(); }
  void BringToFront(pIDE_WindowType w);
  // Deletes the windows closed during the last event.
  void FreeClosed();

  std::string IDE_BottomHelpST;
  uint16_t Menu_cItem = 0;
  struct { uint16_t nItem = 0; int16_t sX = 0, eX = 0; } cSubMenu;
  MenuType tMenu[tMenuMax + 1];  // 1..tMenuMax
  std::vector<pIDE_WindowType> tWin;  // z-order: back() is the front window
  std::vector<std::unique_ptr<IDE_WindowType>> tClosed;
  bool DontDrawNext_B = false;
};
extern IDE_DesktopType* IDE_Desktop;

// Module state of the desktop besides the settings.
struct IDE_DesktopState {
  std::unique_ptr<IDE_DesktopType> desktop;
  std::string inipath;
  uint16_t StrToNum_LastError = 0;
  std::string cmSend_St;
};
extern IDE_DesktopState IDE_State;

// ---- start-up and settings ----
void IDE_SetDefaults();
void IDE_Init();  // screen (backend must be installed) and desktop
void IDE_Done();
std::string Trim(const std::string& s);
bool IsTrueST(const std::string& value, bool previous);
void SetValB(uint8_t& b, const std::string& value);
double StrToNumR(const std::string& St);
// Reads the environment's sections from the text of a settings file.
void ReadINIText(const std::string& text);
void ReadINI(const std::string& path);
void ReadParams(const std::vector<std::string>& params);

// ---- event loop ----
void ProcessEvents();
// ProcessEvents until the Exit command, waiting for input between events.
void IDE_RunLoop();
void ProcessMouseEvent();
void ProcessKeyEvent();

// ---- editor windows (implemented by the editor module, IDE_Editor.cpp) ----
// A new editor window at (0, 0), nXs x nYs (clamped by the painter),
// titled `name`; when `load`, the file `name` is loaded into it.
pIDE_WindowType OpenEditorWindow(const std::string& name, bool load, uint16_t nXs = 80,
                                 uint16_t nYs = 50);
// Saves an editor window (ID == wid_Source) under `name`.
void SaveEditorWindow(IDE_WindowType& w, const std::string& name);
// Types a binary file into an editor window as a constant array.
void InsertFileIntoEditor(IDE_WindowType& w, const std::string& name);

}  // namespace zyk
