// The progress window and the status calls that drive it, the compile error
// bar in the editor, the environment's diagnostics sink and the user screen
// copy of what started programs print.
#include "IDE_Compile.h"

#include <pthread.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>

#include "IDE_Desktop.h"
#include "IDE_Editor.h"
#include "IDE_ErrorWindow.h"
#include "IDE_Terminal.h"
#include "IDE_Utf8.h"
#include "ZYK_host.h"

namespace zyk {

IDE_CompileState IDE_Compile;

namespace {

void QuickPaint() { IDE_RepaintFront(); }

// The file an editor holds (its title while it is not on disk), for
// comparing with the compiler's name.
std::string EditorFile(const IDE_WindowType& w) {
  if (auto* e = dynamic_cast<const IDE_SourceWindowType*>(&w); e && !e->DiskName.empty()) return e->DiskName;
  return w.FileTitle;
}

bool SameFile(const std::string& a, const std::string& b) {
  std::string ra = host::ResolveExisting(a), rb = host::ResolveExisting(b);
  if (!ra.empty() && !rb.empty()) return ra == rb;
  return IDE_Upper(a) == IDE_Upper(b);
}

// The editor that shows `file`: the front editor when it holds it (or when
// the compiler named no file), else another open editor of that file
// brought to the front, else the file opened in a new editor.
IDE_SourceWindowType* EditorForError(const std::string& file) {
  IDE_DesktopType& d = *IDE_Desktop;
  auto* front = dynamic_cast<IDE_SourceWindowType*>(d.FrontWindow());
  if (file.empty() || (front && SameFile(EditorFile(*front), file))) return front;
  for (pIDE_WindowType w : d.tWin)
    if (auto* e = dynamic_cast<IDE_SourceWindowType*>(w); e && !e->Closed && SameFile(EditorFile(*e), file)) {
      d.BringToFront(e);
      return e;
    }
  // Null when the file cannot be loaded (the editor has said why).
  return dynamic_cast<IDE_SourceWindowType*>(OpenEditorWindow(file, true, 80, 50));
}

// The error bar on the first interior row of the editor.
void PaintErrorBar(const IDE_WindowType& w, const std::string& St) {
  const int16_t y = static_cast<int16_t>(w.Yo + 1);
  const int width = static_cast<int>(w.Xs) - 2;
  IDE_FillXY(static_cast<int16_t>(w.Xo + 1), y, width, ' ', IDE.c.Error);
  // The message stays inside the bar (one blank before it, the frame after).
  IDE_WriteXY(static_cast<int16_t>(w.Xo + 2), y, St.substr(0, static_cast<size_t>(std::max(width - 1, 0))),
              IDE.c.Error);
}

// Length of the terminal control sequence that starts with Escape at i.
size_t ControlSequenceLength(const std::string& text, size_t i) {
  size_t j = i + 1;
  if (j >= text.size()) return 1;
  if (text[j] == '[') {  // CSI: parameters up to a final byte
    for (++j; j < text.size(); ++j)
      if (text[j] >= 0x40 && text[j] <= 0x7E) return j + 1 - i;
    return text.size() - i;
  }
  if (text[j] == ']') {  // OSC: up to BEL or ST
    for (++j; j < text.size(); ++j) {
      if (text[j] == '\a') return j + 1 - i;
      if (text[j] == '\x1b' && j + 1 < text.size() && text[j + 1] == '\\') return j + 2 - i;
    }
    return text.size() - i;
  }
  return 2;
}

}  // namespace

// ---- progress window ----

void CompilingWindowType::Init() {
  cFile.clear();
  operSt.clear();
  cLine = tLine = 0;
  IDE_DialogWindowType::Init(255, 255, 45, 12, "Compiling Source");
}

void CompilingWindowType::Paint() {
  IDE_DialogWindowType::Paint();
  const int16_t x = static_cast<int16_t>(Xo + 3);
  const std::string rows[] = {
      "Operation: " + operSt,
      "     File: " + cFile,
      "Cur. Line: " + PadComma(cLine),
      "Tot. Line: " + PadComma(int64_t{tLine} + cLine),
      "Stack(SP): " + std::to_string(FreeStackBytes()),
      "Heap(MEM): " + std::to_string(FreeHeapBytes()),
  };
  // Long names are cut at the frame.
  const size_t room = Xs > 5 ? static_cast<size_t>(Xs - 5) : 0;
  for (size_t i = 0; i < std::size(rows); ++i)
    IDE_WriteXY(x, static_cast<int16_t>(Yo + 2 + static_cast<int>(i)), rows[i].substr(0, room), cText);
  if (operSt == "Done")
    IDE_WriteXY(static_cast<int16_t>(Xo + 1), static_cast<int16_t>(Yo + Ys - 2),
                "         Press Any Key to Continue         ", 31);
}

void CompilingWindowType::Done() { IDE_WindowType::Done(); }

void CompilingWindowType::setOperation(const std::string& St) {
  operSt = St.substr(0, 255);
  QuickPaint();
}

CompilingWindowType& OpenCompilingWindow() {
  IDE_Compile.CompilingWindow.reset();
  IDE_Compile.CompilingWindow = std::make_unique<CompilingWindowType>();
  CompilingWindowType& w = *IDE_Compile.CompilingWindow;
  w.Init();
  return w;
}

void CloseCompilingWindow() {
  if (!IDE_Compile.CompilingWindow) return;
  IDE_Compile.CompilingWindow->Done();
  IDE_Compile.CompilingWindow.reset();
}

// ---- status calls of the compiler ----

void CompileStatus_NewFile(const std::string& St) {
  if (!IDE_Compile.CompilingWindow) return;
  IDE_Compile.CompilingWindow->cFile = St.substr(0, 255);
  QuickPaint();
}

void CompileStatus_cLineSet(int32_t l) {
  IDE_CompileState& s = IDE_Compile;
  if (!s.CompilingWindow) return;
  CompilingWindowType& w = *s.CompilingWindow;
  if (l < w.cLine) w.tLine += w.cLine;  // a new file started
  w.cLine = l;
  s.Sym.cLine = w.cLine;
  s.Sym.tLine = w.tLine;
  // Repainting for every line would cost more than compiling it.
  const uint32_t now = GetLTime();
  if (now > s.CompilerStatus_cLineSet_Last + 1 || now < s.CompilerStatus_cLineSet_Last) {
    s.CompilerStatus_cLineSet_Last = now;
    QuickPaint();
  }
}

namespace {

// The error's editor in front with the cursor on its line and the bar on
// its first row; null when no editor can show it (the message window has
// it then).
IDE_SourceWindowType* PlaceError(const std::string& file, int32_t nLine, const std::string& St) {
  IDE_SourceWindowType* e = IDE_Desktop ? EditorForError(file) : nullptr;
  if (!e) {
    ErrorMSG(file + " (Line: " + std::to_string(nLine) + ") - Error: " + St);
    return nullptr;
  }
  e->Edit.pTextCY = std::clamp(nLine - 1, 0, kEditMaxPos);
  e->Edit.pTextCX = 0;
  // An error line outside the view is scrolled into it, so that the cursor
  // shows where the error is.
  e->UpdateCPMove();
  QuickPaint();
  PaintErrorBar(*e, St);
  IDE_UpdateVideo();
  return e;
}

}  // namespace

void GoToMessage(const IDE_MessageType& m) {
  if (m.File.empty()) {
    ErrorMSG(m.Text);
    return;
  }
  if (m.IsError && m.Line > 0) {
    PlaceError(m.File, m.Line, m.Text);
    return;
  }
  if (IDE_SourceWindowType* e = IDE_Desktop ? EditorForError(m.File) : nullptr) {
    if (m.Line > 0) e->Edit.pTextCY = std::clamp(m.Line - 1, 0, kEditMaxPos), e->Edit.pTextCX = 0;
    e->UpdateCPMove();
    QuickPaint();
  }
}

void ShowLastError() {
  const auto& last = IDE_Compile.LastError;
  if (last.Line == 0) {
    ErrorMSG("No errors in the last compilation");
    return;
  }
  PlaceError(last.File, last.Line, last.Message);
}

bool ShowErrorOnLine(const std::string& file, int32_t nLine, const std::string& St) {
  if (!PlaceError(file, nLine, St)) return false;
  IDE_AwaitKeyOrPress();
  IDE_AwaitRelease();
  IDE_FlushKeys();
  QuickPaint();
  return true;
}

void ShowERROR(int32_t nLine, const std::string& St) {
  CloseCompilingWindow();
  std::string file;
  file.swap(IDE_Compile.ErrorFile);
  IDE_Compile.LastError = {file, St, nLine};
  IDE_Compile.Messages.push_back({true, file, nLine, St});
  ShowErrorOnLine(file, nLine, St);
  throw IDE_CommandAbandoned{};
}

// ---- figures ----

std::string PadComma(int64_t l) {
  std::string digits = std::to_string(l < 0 ? -l : l), out;
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return l < 0 ? "-" + out : out;
}

int64_t FreeHeapBytes() {
  long pages = ::sysconf(_SC_AVPHYS_PAGES), size = ::sysconf(_SC_PAGESIZE);
  if (pages < 0 || size < 0) return 0;
  return static_cast<int64_t>(pages) * size;
}

int64_t FreeStackBytes() {
  // The stack's lowest address, found once (for the main thread the system
  // reads it from the process's memory map).
  static const char* const base = [] {
    pthread_attr_t attr;
    if (::pthread_getattr_np(::pthread_self(), &attr) != 0) return static_cast<const char*>(nullptr);
    void* low = nullptr;
    size_t size = 0;
    if (::pthread_attr_getstack(&attr, &low, &size) != 0) low = nullptr;
    ::pthread_attr_destroy(&attr);
    return static_cast<const char*>(low);
  }();
  if (!base) return 0;
  // The stack grows down towards `base`; a local marks where it stands.
  volatile char here = 0;
  int64_t free = reinterpret_cast<const volatile char*>(&here) - base;
  return free < 0 ? 0 : free;
}

// ---- diagnostics ----

namespace {
// A general error or run-time failure inside the environment, with the
// file the compiler was reading (a uses clause naming a missing unit); such
// an error names no line.
void NoteFailure(const std::string& text) { IDE_Compile.Messages.push_back({true, Diag.SourceName, 0, text}); }

// A fatal report ends the environment: the terminal is given back first.
void LeaveEnvironment() {
  IDE_Compile.CompilingWindow.reset();
  IDE_SwapVideoOut();
  IDE_TerminalEmergencyRestore();
}
}  // namespace

void IDE_CompileDiagnostics::LineError(const std::string& file, int32_t line, const std::string& message) {
  IDE_Compile.ErrorFile = file;
  ShowERROR(line, message);
}

// Inside the environment a general error or run-time failure of the
// compiler abandons the compilation only: the message is shown and the
// user is back in the editor. Before the desktop exists (start-up) it ends
// the program as on the command line.
void IDE_CompileDiagnostics::Error(const std::string& message) {
  if (IDE_Desktop) {
    CloseCompilingWindow();
    NoteFailure(message);
    ErrorMSG(message);
    throw IDE_CommandAbandoned{};
  }
  LeaveEnvironment();
  console_.Error(message);
  std::exit(1);
}

void IDE_CompileDiagnostics::RuntimeFailure(int code, const std::string& text) {
  if (IDE_Desktop) {
    CloseCompilingWindow();
    NoteFailure("Error #" + std::to_string(code) + " " + text);
    ErrorMSG("Error #" + std::to_string(code) + " " + text);
    throw IDE_CommandAbandoned{};
  }
  LeaveEnvironment();
  console_.RuntimeFailure(code, text);
  std::exit(255);
}

void IDE_CompileDiagnostics::CompileFileMessage(const std::string& name) {
  IDE_Compile.Messages.push_back({false, name, 0, "Compiling " + name});
  CompileStatus_NewFile(name);
}
void IDE_CompileDiagnostics::ShowLineNum(int32_t line) { CompileStatus_cLineSet(line); }

IDE_CompileDiagnostics& IDE_Diagnostics() {
  static IDE_CompileDiagnostics sink;
  return sink;
}

// ---- the user screen ----

std::string UserScreenText(const std::string& output) {
  std::string out;
  out.reserve(output.size());
  for (size_t i = 0; i < output.size();) {
    const unsigned char c = static_cast<unsigned char>(output[i]);
    if (c == 0x1b) {
      i += ControlSequenceLength(output, i);
      continue;
    }
    if (c < 0x80) {
      out += static_cast<char>(c);
      ++i;
      continue;
    }
    int len = 0;
    uint32_t cp = DecodeUtf8(output, i, len);
    if (len == 0) {  // not UTF-8: a code page 437 byte as the program wrote it
      out += static_cast<char>(c);
      ++i;
      continue;
    }
    uint8_t b = Cp437FromUnicode(cp);
    out += b ? static_cast<char>(b) : '?';
    i += static_cast<size_t>(len);
  }
  return out;
}

int RunProgramOnUserScreen(const std::string& program, std::string& session) {
  session.clear();
  IDE_SwapVideoOut();
  IDE_Backend* b = IDE_GetBackend();
  const int rc = b ? b->RunProgram(program, session) : -1;
  IDE_UserScreenWrite(UserScreenText(session));
  IDE_SwapVideoIn();
  return rc;
}

void RunOnUserScreen(const std::function<void()>& run) {
  std::string copy;
  // Also when `run` does not come back normally: the copy stops, what was
  // printed is kept and the environment takes its screen again.
  struct Restore {
    std::string& copy;
    ~Restore() {
      host::SetChildOutputCopy(nullptr);
      IDE_UserScreenWrite(UserScreenText(copy));
      IDE_SwapVideoIn();
    }
  } restore{copy};
  IDE_SwapVideoOut();
  host::SetChildOutputCopy(&copy);
  run();
}

std::string StripExtension(const std::string& name) {
  size_t slash = name.find_last_of("/\\");
  size_t dot = name.rfind('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return name;
  return name.substr(0, dot);
}

}  // namespace zyk
