// The desktop of ZYKIDE: the object that owns the window list and the menu
// bar, paints them, and the event loop that routes mouse and keys to the
// menu bar, the shortcuts and the windows. Commands chosen in the menus or
// by shortcut go to the command handler the application installs.
//
// How to use it:
//   - IDE_StartDesktop() creates the screen and `IDE_Desktop`;
//     IDE_EndDesktop() ends both (the application's IDE_Init / IDE_Done).
//   - Repaint everything with IDE_Desktop->Paint(); only the front window,
//     menu and status line with IDE_Desktop->QuickPaint().
//   - The front window is IDE_Desktop->FrontWindow() (null when none).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "IDE_Menu.h"
#include "IDE_Settings.h"
#include "IDE_Window.h"

namespace zyk {

class IDE_DesktopType : public IDE_WindowOwner {
 public:
  using CommandHandler = void (*)(uint16_t cm);

  void Init(CommandHandler handler);
  void Done();
  void Paint() override;
  void QuickPaint() override;
  void IDE_BottomHelp(const std::string& St) override { MenuBar.IDE_BottomHelp(St); }
  void InsertWindow(pIDE_WindowType w) override;
  void RemoveWindow(pIDE_WindowType w) override;
  void DisposeWindow(pIDE_WindowType w) override { tClosed.emplace_back(w); }
  pIDE_WindowType FrontWindow() const override { return tWin.empty() ? nullptr : tWin.back(); }

  void BringToFront(pIDE_WindowType w);
  // F6 / Shift+F6: the window at the back comes to the front, or the front
  // one goes to the back. Nothing while a modal window is in front.
  void NextWindow();
  void PrevWindow();
  // Alt+n: the window numbered n to the front; false when there is none.
  bool SelectNumber(int n);
  // The windows that take part in Tile, Cascade and the numbering: all but
  // the modal ones.
  std::vector<pIDE_WindowType> Arranged() const;
  // Side by side in a grid, or each one a row and column further in.
  void Tile();
  void Cascade();
  // The window directly below w in the window list, or null.
  pIDE_WindowType WindowBelow(const IDE_WindowType* w) const;
  // Deletes the windows closed during the last event.
  void FreeClosed();
  // The screen changed its size: every window is fitted in, all repainted.
  void ScreenChanged();
  // Hands a command to the application's handler.
  void IssueCommand(uint16_t cm);
  // The menu interaction started by an Alt key or a press on the bar.
  void MenuHandler(KeyType Key, int16_t mX, int16_t mY, bool mLeft);

  IDE_MenuBarType MenuBar;
  std::vector<pIDE_WindowType> tWin;  // z-order: back() is the front window
  std::vector<std::unique_ptr<IDE_WindowType>> tClosed;
  bool DontDrawNext_B = false;
  CommandHandler Handler = nullptr;
};
extern IDE_DesktopType* IDE_Desktop;

// Module state of the desktop.
struct IDE_DesktopState {
  std::unique_ptr<IDE_DesktopType> desktop;
};
extern IDE_DesktopState IDE_DesktopModule;

// Screen (the backend must be installed) and desktop; the desktop issues
// its commands through `handler`.
void IDE_StartDesktop(IDE_DesktopType::CommandHandler handler);
void IDE_EndDesktop();

// Thrown to abandon the command in progress (after an error has been
// shown); the event loop catches it and carries on, so no later step of the
// command (Link after Compile, Run after Build) runs.
struct IDE_CommandAbandoned {};

// ---- event loop ----
void ProcessEvents();
// ProcessEvents until the Exit command, waiting for input between events.
void IDE_RunLoop();
void ProcessMouseEvent();
void ProcessKeyEvent();
// Runs window w (a dialog in front) until it is closed: keys go to
// `takeKey` first and, when it declines them, to w alone (no shortcut or
// menu runs meanwhile); the mouse as in the event loop. The desktop is
// repainted at the end.
void IDE_RunModal(IDE_WindowType& w, const std::function<bool(const KeyType&)>& takeKey = {});

}  // namespace zyk
