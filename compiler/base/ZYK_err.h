// Diagnostics: the seven reporting operations every module calls. What a
// report does is up to the program's sink (the command line prints, the IDE
// shows the message in its windows); either way the fatal ones unwind the
// compilation by throwing `Abandoned`, which the program catches.
#pragma once

#include <cstdint>
#include <string>

namespace zyk {

// Thrown by every fatal report; exitCode is what the command-line program
// ends with (1 after Error, 75 after a line error, 255 after a run-time
// failure).
struct Abandoned {
  int exitCode;
};

// The program-specific bodies of the reports.
class DiagnosticsSink {
 public:
  virtual ~DiagnosticsSink() = default;
  virtual void LineError(const std::string& file, int32_t line, const std::string& message) = 0;
  virtual void Error(const std::string& message) = 0;
  virtual void RuntimeFailure(int code, const std::string& text) = 0;
  virtual void CompileFileMessage(const std::string& name) = 0;
  virtual void ShowLineNum(int32_t line) = 0;
};

// The command-line bodies: print to standard output.
class ConsoleDiagnostics : public DiagnosticsSink {
 public:
  void LineError(const std::string& file, int32_t line, const std::string& message) override;
  void Error(const std::string& message) override;
  void RuntimeFailure(int code, const std::string& text) override;
  void CompileFileMessage(const std::string& name) override;
  void ShowLineNum(int32_t) override {}
};

void SetDiagnosticsSink(DiagnosticsSink* sink);

// The line counter of the file being compiled and the name under which it
// was opened: a part of the pipeline's compilation record.
struct DiagState {
  int32_t LineCount = 1;
  // The line where the current token starts (0 before the first): errors
  // name it, since the scanner has read on to the line end behind a token.
  int32_t TokenLine = 0;
  std::string SourceName;
  // The {$I} file being read, empty in the source itself: line errors name it.
  std::string IncludeName;
};
extern DiagState& Diag;  // bound to the compilation record (ZYK_main)

[[noreturn]] void Error(const std::string& message);
[[noreturn]] void LineError(int32_t line, const std::string& message);
// Closes the compilation's files, then LineError at the current line.
[[noreturn]] void Abort(const std::string& message);
[[noreturn]] void Expected(const std::string& what);
void CompileFileMessage(const std::string& name);
void ShowLineNum();

// The run-time failure report: code, its message, the current line.
[[noreturn]] void RuntimeFailure(int code);
std::string RuntimeErrorText(int code);

// Called by Abort before the report to close the current files.
using CloseFilesHook = void (*)();
void SetCloseFilesHook(CloseFilesHook hook);

}  // namespace zyk
