// The application: start-up and end, the command line, the command
// dispatcher cmSend and the commands that are not part of compiling (those
// are in IDE_commands.cpp): files, windows, the user screen, the command
// shell and the display toggles.
#include "IDE_App.h"

#include <unistd.h>

#include <algorithm>
#include <utility>

#include "IDE_AboutDialog.h"
#include "IDE_AsciiWindow.h"
#include "IDE_CalcWindow.h"
#include "IDE_DirectoriesDialog.h"
#include "IDE_Editor.h"
#include "IDE_EditorFile.h"
#include "IDE_ErrorWindow.h"
#include "IDE_FileDialog.h"
#include "IDE_FindDialog.h"
#include "IDE_GotoDialog.h"
#include "IDE_HelpWindow.h"
#include "IDE_MessageWindow.h"
#include "IDE_OptionsDialog.h"
#include "IDE_Compile.h"
#include "IDE_UserWindow.h"
#include "IDE_WindowList.h"
#include "IDE_commands.h"
#include "ZYK_host.h"

namespace zyk {

// Command procedures take no arguments, so ReadParams leaves the file name in cmSend_St here
// before it sends cm_LoadEdit, and CmLoadEdit picks it up.
IDE_AppState IDE_App;

namespace {

// False also when no window is open, so callers that pass this check need no null test of their
// own.
bool FrontIsEditor() {
  pIDE_WindowType w = IDE_Desktop->FrontWindow();
  return w && w->ID == wid_Source;
}

// Free memory, for the New command's check.
uint64_t FreeMemory() {
  long pages = ::sysconf(_SC_AVPHYS_PAGES), size = ::sysconf(_SC_PAGESIZE);
  // sysconf returns -1 when a figure is unknown. The largest value then lets New go ahead instead
  // of refusing it for want of a number. With 4096-byte pages the limit in CmNewEdit falls between
  // 17 free pages (69632 bytes, refused) and 18 (73728, allowed).
  if (pages < 0 || size < 0) return UINT64_MAX;
  return static_cast<uint64_t>(pages) * static_cast<uint64_t>(size);
}

void RepaintAll() { IDE_Desktop->Paint(); }

// Every modified text is offered for saving first; Cancel stays.
void CmExit() {
  // A copy of the list, last entry first, so that the loop does not depend on tWin staying
  // unchanged while CloseQuery talks to the user.
  std::vector<pIDE_WindowType> order(IDE_Desktop->tWin.rbegin(), IDE_Desktop->tWin.rend());
  for (pIDE_WindowType w : order)
    if (!w->Closed && !w->CloseQuery()) return;
  // Reached only when no open window refused. The windows are not closed here; only the flag is
  // set.
  IDE.Quit = true;
}

void CmNewEdit() {
  if (FreeMemory() <= 73712) {
    ErrorMSG("Not Enough Heap to Create New Window.");
    return;
  }
  std::string name = IDE.ZYK.Noname;
  // The number fills the base name up to 8 characters. A base of 6 letters leaves a width of 2:
  // number 3 becomes "03", while 100 is longer than the width and is added whole. A base of 8 or
  // more gets no number.
  const int width = 8 - static_cast<int>(name.size());
  if (width > 0) {
    std::string num = std::to_string(IDE.ZYK.nNoname);
    if (static_cast<int>(num.size()) < width) num.insert(0, static_cast<size_t>(width) - num.size(), '0');
    name += num;
  }
  name += "." + IDE.ZYK.Ext;
  ++IDE.ZYK.nNoname;
  OpenEditorWindow(name, false, 255, 255);
}

// The file dialogs opened in this file differ only in the title passed.
void CmOpenEdit() { OpenFileDialog("Load File"); }

void CmLoadEdit() { OpenEditorWindow(IDE_App.cmSend_St, true, 80, 50); }

void CmSaveEdit() {
  if (!FrontIsEditor()) return;
  // The cast gives null for a window that is no IDE_SourceWindowType, and then nothing is saved.
  // The text goes to the name in the window's title.
  auto* w = dynamic_cast<IDE_SourceWindowType*>(IDE_Desktop->FrontWindow());
  if (w) w->SaveFile(w->FileTitle);
}

void CmSaveAsEdit() {
  if (FrontIsEditor()) OpenFileDialog("Save File As");
}

void CmReadBlock() {
  if (FrontIsEditor()) OpenFileDialog(kReadBlockTitle);
}

void CmWriteBlock() {
  if (FrontIsEditor()) OpenFileDialog(kWriteBlockTitle);
}

// Shows the user screen until a key or a left click.
void CmUserScreen() {
  IDE_DesktopType& d = *IDE_Desktop;
  ShowUserScreen();
  IDE_AwaitKeyOrPress();
  // The key that ended the wait is dropped and a held button awaited before the desktop is
  // painted, so that neither acts on the window that comes back.
  IDE_FlushKeys();
  IDE_AwaitRelease();
  d.Paint();
}

void CmUserWindow() { OpenUserWindow(); }

// Runs the command interpreter on the user's terminal.
void CmDOSShell() {
  // COMSPEC wins over SHELL, and /bin/sh is the last resort when both are empty.
  std::string shell = host::GetEnv("COMSPEC");
  if (shell.empty()) shell = host::GetEnv("SHELL");
  if (shell.empty()) shell = "/bin/sh";
  // The shell needs the terminal to itself, so the environment's screen is swapped out around it.
  // The swap back takes place even when there is no backend to run anything.
  IDE_SwapVideoOut();
  if (IDE_Backend* b = IDE_GetBackend()) b->RunInteractive(shell);
  IDE_SwapVideoIn();
  IDE_FlushKeys();
  IDE_AwaitRelease();
  RepaintAll();
}

void CmSyntaxToggle() {
  IDE.SyntaxHighlight = !IDE.SyntaxHighlight;
  RepaintAll();
}

void CmBlockToggle() {
  IDE.BlockHighlight = !IDE.BlockHighlight;
  RepaintAll();
}

void CmHeightToggle() {
  IDE.SmallFont = !IDE.SmallFont;
  // Unlike the two highlight toggles, this one goes through ScreenChanged and not through a plain
  // repaint.
  IDE_Desktop->ScreenChanged();
}

void CmLink() {
  IDE_CmdLink();
  RepaintAll();
}

void CmRun() {
  IDE_CmdRun();
  RepaintAll();
}

// The Edit menu's commands are the editor's keys.
template <uint16_t Cm>
void CmEditKey() {
  // The template makes one argument-free function per command, as kCommands needs. Sending the key
  // to the editor keeps menu and keyboard on the same path. Undo and Redo share kx_AltBksp and
  // differ only in the first flag.
  static const std::pair<uint16_t, KeyType> kKeys[] = {
      {cm_Undo, MakeExtKey(kx_AltBksp, false, false, true)},
      {cm_Redo, MakeExtKey(kx_AltBksp, true, false, true)},
      {cm_Cut, MakeExtKey(kx_Del, true)},
      {cm_Copy, MakeExtKey(kx_CtrlIns, false, true)},
      {cm_Paste, MakeExtKey(kx_Ins, true)},
      {cm_Clear, MakeExtKey(kx_CtrlDel, false, true)},
  };
  pIDE_WindowType w = IDE_Desktop->FrontWindow();
  if (!w || w->ID != wid_Source) return;
  for (const auto& k : kKeys)
    if (k.first == Cm) w->PutKey(k.second);
}

void CmZoom() {
  // A modal window is neither zoomed nor, below, moved.
  if (pIDE_WindowType w = IDE_Desktop->FrontWindow(); w && !w->Modal) w->Maximise();
}

void CmMoveResize() {
  if (pIDE_WindowType w = IDE_Desktop->FrontWindow(); w && !w->Modal) w->KeyboardMove();
}

void CmNextWindow() { IDE_Desktop->NextWindow(); }
void CmPrevWindow() { IDE_Desktop->PrevWindow(); }
void CmTile() { IDE_Desktop->Tile(); }
void CmCascade() { IDE_Desktop->Cascade(); }

// Every window, front first, as far as each agrees to close.
void CmCloseAll() {
  // The front window is fetched anew each round, so the loop relies on IDE_CloseWindow taking it
  // off the front. A refusal stops the loop, and windows closed before it stay closed.
  while (pIDE_WindowType w = IDE_Desktop->FrontWindow()) {
    if (!w->CloseQuery()) return;
    IDE_CloseWindow(w);
  }
}

void CmWordHelp() {
  auto* e = dynamic_cast<IDE_SourceWindowType*>(IDE_Desktop->FrontWindow());
  // The cast is null both for no window and for one that is no editor; help is then opened with an
  // empty word.
  OpenWordHelp(e ? e->StringAT(e->Edit.pTextCX, e->Edit.pTextCY) : "");
}

void CmFind() { OpenFindDialog(false); }
void CmReplace() { OpenFindDialog(true); }

// Alt+F3: the front window's own closing step, then the window goes.
void CmCloseWindow() {
  pIDE_WindowType w = IDE_Desktop->FrontWindow();
  // The question comes first because the two steps after it cannot be taken back.
  if (!w || !w->CloseQuery()) return;
  w->CloseWin();
  IDE_CloseWindow(w);
}

void CmCompileLink() {
  // cmSend does not catch exceptions, so an IDE_CommandAbandoned that leaves the compile step also
  // skips the link, and the run in CmCompileLinkRun.
  cmSend(cm_Compile);
  cmSend(cm_Link);
}

void CmCompileLinkRun() {
  CmCompileLink();
  cmSend(cm_Run);
}

using CommandProc = void (*)();
// To add a command, enter its number with a function without arguments; cmSend takes the first
// match. cm_OpenEdit and cm_LoadFile share one function on purpose of the table: several numbers
// may lead to the same code.
const std::pair<uint16_t, CommandProc> kCommands[] = {
    {cm_Exit, CmExit},
    {cm_Undo, CmEditKey<cm_Undo>},
    {cm_Redo, CmEditKey<cm_Redo>},
    {cm_Cut, CmEditKey<cm_Cut>},
    {cm_Copy, CmEditKey<cm_Copy>},
    {cm_Paste, CmEditKey<cm_Paste>},
    {cm_Clear, CmEditKey<cm_Clear>},
    {cm_Zoom, CmZoom},
    {cm_MoveResize, CmMoveResize},
    {cm_NextWindow, CmNextWindow},
    {cm_PrevWindow, CmPrevWindow},
    {cm_Tile, CmTile},
    {cm_Cascade, CmCascade},
    {cm_CloseAll, CmCloseAll},
    {cm_WindowList, OpenWindowList},
    {cm_Help, OpenHelp},
    {cm_Messages, OpenMessageWindow},
    {cm_CompilerOptions, OpenOptionsDialog},
    {cm_Directories, OpenDirectoriesDialog},
    {cm_WordHelp, CmWordHelp},
    {cm_Find, CmFind},
    {cm_Replace, CmReplace},
    {cm_SearchAgain, SearchAgain},
    {cm_GotoLine, OpenGotoDialog},
    {cm_FindError, ShowLastError},
    {cm_CloseWindow, CmCloseWindow},
    {cm_CompileLink, CmCompileLink},
    {cm_CompileLinkRun, CmCompileLinkRun},
    {cm_NewEdit, CmNewEdit},
    {cm_OpenEdit, CmOpenEdit},
    {cm_LoadFile, CmOpenEdit},
    {cm_LoadEdit, CmLoadEdit},
    {cm_SaveEdit, CmSaveEdit},
    {cm_SaveAsEdit, CmSaveAsEdit},
    {cm_ReadBlock, CmReadBlock},
    {cm_WriteBlock, CmWriteBlock},
    {cm_Compile, IDE_CmdCompile},
    {cm_Link, CmLink},
    {cm_Build, IDE_CmdBuild},
    {cm_Run, CmRun},
    {cm_InfoBOX, IDE_CmdInfoBox},
    {cm_UserScreen, CmUserScreen},
    {cm_UserWindow, CmUserWindow},
    {cm_DOSShell, CmDOSShell},
    {cm_AboutWindow, OpenAboutDialog},
    {cm_ContribWindow, OpenContribDialog},
    {cm_SyntaxHighlightToggle, CmSyntaxToggle},
    {cm_BlockHighlightToggle, CmBlockToggle},
    {cm_HeightToggle, CmHeightToggle},
    {cm_ASCIIWin, OpenASCIIWindow},
    {cm_CALCWin, OpenCalcWindow},
};

}  // namespace

void IDE_SaveForHangup() {
  // The terminal may go while there is no desktop, and then there is no text to keep.
  if (!IDE_Desktop) return;
  for (pIDE_WindowType w : IDE_Desktop->tWin) {
    auto* e = dynamic_cast<IDE_SourceWindowType*>(w);
    if (!e || !e->Modified) continue;
    // The user's own file is left alone; a text that was never on disk is named after its title.
    host::WriteWholeFile(HangupName(e->DiskName.empty() ? e->FileTitle : e->DiskName), EditFileBytes(e->Edit));
  }
}

// "SRC/TEST.PAS" gives "SRC/TEST.$$$". A dot in a directory name is not taken for an extension.
std::string HangupName(const std::string& name) { return StripExtension(name) + ".$$$"; }

void IDE_Init() {
  IDE_StartDesktop(cmSend);
  IDE_Input.hangup = IDE_SaveForHangup;
}

void IDE_Done() { IDE_EndDesktop(); }

void ReadParams(const std::vector<std::string>& params) {
  for (const std::string& p : params) {
    std::string name = IDE_Upper(p);
    if (!FileExists(name)) {
      // Without a slash find_last_of gives npos, and npos + 1 wraps to 0, so the whole name is the
      // base. Only the base is searched for a dot: "../TEST" is tried again as "../TEST.PAS",
      // while a missing "A.TXT" is passed over.
      std::string base = name.substr(name.find_last_of("/\\") + 1);
      if (base.find('.') != std::string::npos) continue;
      name += ".PAS";
      if (!FileExists(name)) continue;
    }
    // Must be set before cmSend, which runs the command at once.
    IDE_App.cmSend_St = name;
    cmSend(cm_LoadEdit);
  }
}

void cmSend(uint16_t cm) {
  // Also when the command is abandoned by a compile error.
  struct ResetWait {
    // A destructor runs on a normal return and while an exception unwinds, so the flag is set
    // either way.
    ~ResetWait() { cm_Send_Wait = true; }
  } reset;
  // A number that is not in the table does nothing.
  for (const auto& c : kCommands)
    if (c.first == cm) {
      c.second();
      break;
    }
}

}  // namespace zyk
