// Compile, link, build, run and information commands of ZYKIDE: each runs
// the compiler core or the batch file for the front editor's source. A
// compile error unwinds the command (IDE_CommandAbandoned) to the event loop.
#include "IDE_commands.h"

#include <cstdlib>

#include "IDE_Compile.h"
#include "IDE_Desktop.h"
#include "IDE_Editor.h"
#include "IDE_ErrorWindow.h"
#include "IDE_FileDialog.h"
#include "IDE_InfoWindow.h"
#include "IDE_RunError.h"
#include "IDE_UserWindow.h"
#include "ZYK_batch.h"
#include "ZYK_cfg.h"
#include "ZYK_host.h"
#include "ZYK_main.h"
#include "ZYK_prep.h"
#include "ZYK_switch.h"

namespace zyk {

bool cm_Send_Wait = true;

namespace {

// The front window, which must be an editor. Otherwise the message for
// `wrongType` (or for no window at all) is shown and the command is
// abandoned: the rest of a chain (Link after Compile, Run after Build)
// would only find the message window in front and report that instead.
pIDE_WindowType FrontEditor(const char* wrongType) {
  pIDE_WindowType w = IDE_Desktop->FrontWindow();
  if (!w || w->ID != wid_Source) {
    ErrorMSG(w ? wrongType : "Cannot Compile, there are no open windows");
    throw IDE_CommandAbandoned{};
  }
  return w;
}

// Removes the progress window when the compilation does not end normally
// (a compile error has removed it already; this covers everything else).
struct CompilingWindowGuard {
  ~CompilingWindowGuard() {
    if (IDE_Compile.CompilingWindow) IDE_Compile.CompilingWindow.reset();
  }
};

// The unit directories of Options | Directories, in front of the places
// the variable ZYK names (the part of the compiler's unit search that is not
// fixed) while one compilation or link runs; afterwards ZYK is as it was.
class UnitDirectoriesInPath {
 public:
  UnitDirectoriesInPath() {
    if (IDE.Dirs.Units.empty()) return;
    const char* old = std::getenv("ZYK");
    had_ = old != nullptr;
    if (had_) old_ = old;
    // The ";" keeps one directory alone from being split at ":" too.
    ::setenv("ZYK", (IDE.Dirs.Units + ";" + old_).c_str(), 1);
    set_ = true;
  }
  ~UnitDirectoriesInPath() {
    if (!set_) return;
    if (had_)
      ::setenv("ZYK", old_.c_str(), 1);
    else
      ::unsetenv("ZYK");
  }
  UnitDirectoriesInPath(const UnitDirectoriesInPath&) = delete;
  UnitDirectoriesInPath& operator=(const UnitDirectoriesInPath&) = delete;

 private:
  bool set_ = false, had_ = false;
  std::string old_;
};

// The compiler core on the editor's file: a fresh start every time, so
// nothing of an earlier (perhaps abandoned) compilation is left.
void RunCompiler(const std::string& fileTitle) {
  UnitDirectoriesInPath dirs;
  ResetCompiler();
  // The Options dialog's switches, as the command line would set them.
  const IDE_CompilerOptions& o = IDE.Compiler;
  Sw.OptimizeLevel = static_cast<int16_t>(o.OptimizeLevel == 10 ? 255 : o.OptimizeLevel);
  CPU = static_cast<cpus>(o.Cpu & 7);
  Sw.CstyleComments = o.CstyleComments;
  Sw.Parentheses = o.Parentheses;
  Sw.AddLineNumbers = o.AddLineNumbers;
  Sw.DeadCode = o.DeadCode;
  // A run-time error of the program can then be shown on its line.
  Sw.LineTable = true;
  // The environment compiles as the command-line compiler does: the
  // selected target's name is defined for conditional compilation.
  if (Cfg.selected != 0 && !Cfg.config.target.empty()) AddStringName(Cfg.config.target);
  init();
  std::string name = fileTitle;
  Compile(name);
}

// The program file a source builds: its name without the extension, with
// ".EXE", as found on disk; a name without a directory is taken from the
// current directory (not searched along PATH by the shell).
std::string ProgramFile(const std::string& fileTitle) {
  std::string exe = StripExtension(fileTitle) + ".EXE";
  std::string real = host::ResolveExisting(exe);
  if (real.empty()) real = host::NormalizeSeparators(exe);
  if (real.find('/') == std::string::npos) real = "./" + real;
  return real;
}

// A run-time error of the program: on its source line when the program's
// line table knows the address, else in the error window.
void ShowRuntimeError(const std::string& program, const IDE_RuntimeErrorType& rte) {
  if (rte.Code == 0) return;
  std::string text = "Runtime error " + std::to_string(rte.Code), bytes, file;
  int32_t line = 0;
  if (rte.Addr != 0 && host::ReadWholeFile(program, bytes) && LineOfAddress(bytes, rte.Addr, file, line)) {
    const std::string shown = file.substr(file.find_last_of("/\\") + 1);
    // Without an editor for the file the error window has the message.
    ShowErrorOnLine(file, line, text + " at line " + std::to_string(line) + " of " + shown);
    return;
  }
  ErrorMSG(text);
}

}  // namespace

void IDE_CmdCompile() {
  pIDE_WindowType w = FrontEditor("Cannot Compile this Window type");
  auto* text = dynamic_cast<IDE_SourceWindowType*>(w);
  // A window never saved gets a name first; Cancel abandons the compile.
  if (text && text->DiskName.empty() && !RunSaveAsDialog(*text)) throw IDE_CommandAbandoned{};
  CompilingWindowGuard guard;
  CompilingWindowType& cw = OpenCompilingWindow();
  IDE_Compile.Sym.cLine = IDE_Compile.Sym.tLine = 0;

  cw.setOperation("Saving Source");
  // The compiler reads the file: it must hold the text the user sees.
  if (text && (text->Modified || !FileExists(w->FileTitle))) {
    text->SaveFile(w->FileTitle);
    // The editor has shown why the save failed; compiling the old file on
    // disk instead would report on text the user does not see.
    if (text->Modified) {
      CloseCompilingWindow();
      throw IDE_CommandAbandoned{};
    }
  }

  cw.setOperation("Compiling");
  IDE_Compile.Sym.LastProgST = w->FileTitle;
  IDE_Compile.LastError = {};
  IDE_Compile.Messages.clear();
  host::RunOnLargeStack([&] { RunCompiler(w->FileTitle); });

  cw.setOperation("Assembling");
  cw.setOperation("Done");
  if (cm_Send_Wait) {
    IDE_AwaitRelease();
    IDE_AwaitKeyOrPress();
    IDE_FlushKeys();
    IDE_AwaitRelease();
  }
  CloseCompilingWindow();
}

void IDE_CmdLink() {
  pIDE_WindowType w = FrontEditor("Cannot compile this window type");
  const std::string name = StripExtension(w->FileTitle);
  BatchOutcome built;
  RunOnUserScreen([&] {
    // The batch file names the units' objects where the compiler finds them.
    UnitDirectoriesInPath dirs;
    built = ExecuteBatchFile(name);
  });
  IDE_Desktop->Paint();
  // A failed assembly or link ends the chain: Run must not start an old
  // program as if the build had worked.
  if (built.exitCode != 0) {
    ErrorMSG(BatchFailureText(built));
    throw IDE_CommandAbandoned{};
  }
}

void IDE_CmdBuild() {
  struct ResetWait {
    ~ResetWait() { cm_Send_Wait = true; }
  } reset;
  cm_Send_Wait = false;
  IDE_CmdCompile();
  IDE_CmdLink();
}

void IDE_CmdRun() {
  IDE_CmdBuild();
  pIDE_WindowType w = IDE_Desktop->FrontWindow();
  if (!w || w->ID != wid_Source) return;
  const std::string program = ProgramFile(w->FileTitle);
  std::string session;
  const int status = RunProgramOnUserScreen(program, session);
  // The terminal's normal screen gives way to the environment's at once;
  // the user screen copy shows what the program printed until a key.
  ShowUserScreen();
  IDE_AwaitKeyOrPress();
  IDE_FlushKeys();
  IDE_AwaitRelease();
  IDE_Desktop->Paint();
  ShowRuntimeError(program, FindRuntimeError(session, status));
}

void IDE_CmdInfoBox() { (new InfoWindowType)->Init(); }

}  // namespace zyk
