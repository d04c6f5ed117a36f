// Diagnostics: dispatch to the installed sink and unwind.
#include "ZYK_err.h"

#include <map>

#include "ZYK_host.h"

namespace zyk {

namespace {

// Where the reports go: the installed sink (the console's while none is),
// and what Abort calls before it reports.
struct ReportState {
  // The default sink points at this object's own console, so a copy of the struct would still
  // report through the original's.
  ConsoleDiagnostics console;
  DiagnosticsSink* sink = &console;
  CloseFilesHook closeFiles = nullptr;
};
ReportState Reports;

const std::map<int, const char*>& RuntimeTexts() {
  static const std::map<int, const char*> texts = {
      {2, "File not found "},
      {3, "Path not found "},
      {4, "Too many open files "},
      {5, "File access denied "},
      {6, "Invalid file handle "},
      {8, "Insufficient memory "},
      {12, "Invalid file access code "},
      {15, "Invalid drive number "},
      {16, "Cannot remove current directory "},
      {17, "Cannot rename across drives "},
      {100, "Disk read error "},
      {102, "File not assigned "},
      {103, "File not open "},
      {104, "File not open for input "},
      {105, "File not open for output "},
      {106, "Invalid numeric format "},
      {150, "Disk is write-protected "},
      {151, "Unknown unit "},
      {152, "Drive not ready "},
      {153, "Unknown command "},
      {154, "CRC error in data "},
      {155, "Bad drive request structure length "},
      {156, "Disk seek error "},
      {157, "Unknown media type "},
      {158, "Sector not found "},
      {159, "Printer out of paper "},
      {160, "Device write fault "},
      {161, "Device read fault "},
      {162, "Hardware failure "},
      {200, "Division by zero "},
      {201, "Range check error "},
      {202, "Stack overflow error "},
      {203, "Heap overflow error "},
      {204, "Invalid pointer operation "},
      {205, "Floating-point overflow "},
      {206, "Floating-point underflow "},
      {207, "Invalid floating-point operation "},
      {208, "Overlay manager not installed "},
      {209, "Overlay file read error "},
      {210, "Object not initialized "},
      {211, "Call to abstract method "},
      {212, "Stream register error "},
      {213, "Collection index out of range "},
      {214, "Collection overflow error "},
  };
  return texts;
}
}  // namespace

// Null brings the console back, so Reports.sink is never null. The sink is not owned and must stay
// alive while it is installed.
void SetDiagnosticsSink(DiagnosticsSink* sink) { Reports.sink = sink ? sink : &Reports.console; }
void SetCloseFilesHook(CloseFilesHook hook) { Reports.closeFiles = hook; }

std::string RuntimeErrorText(int code) {
  // An unknown code gives an empty text rather than an error; the number is still reported.
  auto it = RuntimeTexts().find(code);
  return it == RuntimeTexts().end() ? "" : it->second;
}

void Error(const std::string& message) {
  Reports.sink->Error(message);
  // Thrown here and not left to the sink, so a sink that merely returns cannot let compilation go
  // on.
  throw Abandoned{1};
}

void LineError(int32_t line, const std::string& message) {
  // The include file takes precedence, so the caller's line must count within that file while one
  // is being read.
  Reports.sink->LineError(Diag.IncludeName.empty() ? Diag.SourceName : Diag.IncludeName, line, message);
  throw Abandoned{75};
}

void Abort(const std::string& message) {
  // Runs before the report because LineError does not return. Calling LineError directly skips
  // this hook.
  if (Reports.closeFiles) Reports.closeFiles();
  // Before the first token TokenLine is 0, and the line counter stands in for it.
  LineError(Diag.TokenLine > 0 ? Diag.TokenLine : Diag.LineCount, message);
}

void Expected(const std::string& what) { Abort(what + " expected"); }

void CompileFileMessage(const std::string& name) { Reports.sink->CompileFileMessage(name); }
void ShowLineNum() { Reports.sink->ShowLineNum(Diag.LineCount); }

// Unlike Abort, this does not call the close-files hook.
void RuntimeFailure(int code) {
  Reports.sink->RuntimeFailure(code, RuntimeErrorText(code));
  throw Abandoned{255};
}

void ConsoleDiagnostics::LineError(const std::string& file, int32_t line, const std::string& message) {
  host::ConsoleWriteLine();
  // The full stop is added here, so messages come without one: Expected("BEGIN") ends in "BEGIN
  // expected.".
  host::ConsoleWriteLine(file + " (Line: " + std::to_string(line) + ") - Error: " + message + ".");
  host::ConsoleFlush();
}

void ConsoleDiagnostics::Error(const std::string& message) {
  host::ConsoleWriteLine();
  // The blank after \xFE also ends the hex escape; an E directly behind it would be read as
  // another digit.
  host::ConsoleWriteLine("\xFE Error: " + message);
  host::ConsoleFlush();
}

void ConsoleDiagnostics::RuntimeFailure(int code, const std::string& text) {
  host::ConsoleWriteLine("\xFE Error: #" + std::to_string(code) + " " + text + "(" +
                         std::to_string(Diag.LineCount) + ")");
  host::ConsoleFlush();
}

void ConsoleDiagnostics::CompileFileMessage(const std::string& name) { host::ConsoleWriteLine(name); }

}  // namespace zyk
