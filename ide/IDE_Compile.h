// The environment's side of a compilation: the progress window that the
// compiler's status calls drive, the compile error shown on its line in the
// editor, the figures of the last compilation, the diagnostics sink that
// routes the compiler's reports here, and the user screen copy of what
// programs started from the environment print.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "IDE_Dialog.h"
#include "ZYK_err.h"

namespace zyk {

// The progress window. There is one, constructed in place for each
// compilation and owned by IDE_Compile, never by the desktop (which does
// not delete it).
class CompilingWindowType : public IDE_DialogWindowType {
 public:
  CompilingWindowType() { HeapOwned = false; }
  void Init();
  void Paint() override;
  void HandleEvent(IDE_EventType&) override {}  // a running compilation takes no input
  // Leaves the window list and repaints the desktop.
  virtual void Done();
  void setOperation(const std::string& St);

  std::string cFile;   // the file being compiled
  std::string operSt;  // the current step
  int32_t cLine = 0;   // the line reached in the current file
  int32_t tLine = 0;   // the lines of the files already finished
};

// The last compilation, for the Information window.
struct IDE_SymType {
  std::string LastProgST;  // the file last compiled; empty before any
  int32_t cLine = 0, tLine = 0;
};

// One report of the last compilation for the message window: a file the
// compiler read (a note, Line 0) or an error, with its file and line (0:
// none known).
struct IDE_MessageType {
  bool IsError = false;
  std::string File;
  int32_t Line = 0;
  std::string Text;
};

// Module state of compiling from the environment.
struct IDE_CompileState {
  std::unique_ptr<CompilingWindowType> CompilingWindow;
  IDE_SymType Sym;
  uint32_t CompilerStatus_cLineSet_Last = 0;  // hundredths of a second
  // The source the reported line error is in (the compiler names it), so
  // that an error in a used unit is shown in that unit's text.
  std::string ErrorFile;
  // The error of the last compilation (Line 0: none).
  struct {
    std::string File, Message;
    int32_t Line = 0;
  } LastError;
  // Every report of the last compilation, in order.
  std::vector<IDE_MessageType> Messages;
};
extern IDE_CompileState IDE_Compile;

// Progress and error reports of the compiler core while it runs inside the
// environment (the diagnostics sink calls them).
void CompileStatus_NewFile(const std::string& St);
void CompileStatus_cLineSet(int32_t l);
// Shows a compile error on its line in the editor, waits for a key or a
// click, then abandons the command (throws IDE_CommandAbandoned).
[[noreturn]] void ShowERROR(int32_t nLine, const std::string& St);
// The error's editor in front with the cursor on the line and St on the
// error bar until a key or a click; false (the error window has the
// message) when no editor can show the file.
bool ShowErrorOnLine(const std::string& file, int32_t nLine, const std::string& St);
// The message window's Go to: the report's editor in front with the cursor
// on its line (an error's text on the bar); the error window for an error
// that names no file.
void GoToMessage(const IDE_MessageType& m);
// Find Error: the editor of the last compilation's error in front, the
// cursor on its line and the message on the error bar; the error window
// when there was none.
void ShowLastError();

// Constructs and opens the progress window (cFile empty, counters 0).
CompilingWindowType& OpenCompilingWindow();
// Closes it (Done) and destructs it; nothing when there is none.
void CloseCompilingWindow();

// l in decimal with a comma before every group of three digits.
std::string PadComma(int64_t l);

// Free memory and free stack of this process in bytes, as the progress and
// Information windows show them.
int64_t FreeHeapBytes();
int64_t FreeStackBytes();

// The environment's bodies of the compiler's reports: progress goes to the
// progress window, a line error is shown in the editor, a general error or
// run-time failure in the error window; each abandons the command. Before
// the desktop is up, a general error gives the terminal back, prints the
// command line's report and ends the environment.
class IDE_CompileDiagnostics : public DiagnosticsSink {
 public:
  void LineError(const std::string& file, int32_t line, const std::string& message) override;
  void Error(const std::string& message) override;
  void RuntimeFailure(int code, const std::string& text) override;
  void CompileFileMessage(const std::string& name) override;
  void ShowLineNum(int32_t line) override;

 private:
  ConsoleDiagnostics console_;  // the command line's wording
};
// The sink the environment installs at start-up.
IDE_CompileDiagnostics& IDE_Diagnostics();

// Runs `run` with the terminal's normal screen (the environment gives the
// display back first and takes it again after); what the programs started
// meanwhile print is shown there and added to the user screen copy.
void RunOnUserScreen(const std::function<void()>& run);
// Runs a program built in the environment on the user's terminal (through
// the backend, on a pseudo-terminal of its own) and keeps its session in
// the user screen copy; its exit status, and what it printed in `session`.
int RunProgramOnUserScreen(const std::string& program, std::string& session);
// Program output (UTF-8 where it is valid, code page 437 bytes otherwise,
// terminal control sequences dropped) as code page 437 text for the copy.
std::string UserScreenText(const std::string& output);

// The name of a source without the extension of its last component.
std::string StripExtension(const std::string& name);

}  // namespace zyk
