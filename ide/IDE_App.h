// The application ZYKIDE: start-up and end of the environment, the files
// named on the command line, and the command dispatcher cmSend that the
// desktop hands the menu and shortcut commands to.
//
// How to use it:
//   - IDE_Init() creates the screen and the desktop (the backend must be
//     installed), with cmSend as its command handler; IDE_Done() ends both.
//   - cmSend(cm_NewEdit) ... runs a command (IDE_Menu.h numbers them).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "IDE_Desktop.h"

namespace zyk {

void IDE_Init();
void IDE_Done();
// Opens the files named on the command line (a name without extension also
// as NAME.PAS); names of no file are passed over.
void ReadParams(const std::vector<std::string>& params);

// Executes a command.
void cmSend(uint16_t cm);

// The terminal is gone: every modified editor text is written to NAME.$$$
// (HangupName) beside its file, so that nothing typed is lost.
void IDE_SaveForHangup();
std::string HangupName(const std::string& name);

// Module state of the application.
struct IDE_AppState {
  std::string cmSend_St;  // the file cm_LoadEdit opens
};
extern IDE_AppState IDE_App;

}  // namespace zyk
