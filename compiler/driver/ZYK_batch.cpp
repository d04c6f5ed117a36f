// Writing and running the build batch file.
#include "ZYK_batch.h"

#include <cctype>

#include "ZYK_err.h"
#include "ZYK_host.h"
#include "ZYK_main.h"
#include "ZYK_unit.h"

namespace zyk {

namespace {

// Names go into shell command lines: quote any that the shell would read
// as more than a word.
std::string SafeName(const std::string& name) { return host::ShellQuote(name); }

}  // namespace

bool ReplaceMacro(std::string& line, const std::string& placeholder, const std::string& replacement, size_t limit) {
  size_t at = line.find(placeholder);
  if (at == std::string::npos) return false;
  size_t after = at + placeholder.size();
  if (after < line.size() && line[after] != '.' && line[after] != ' ') return false;
  line = line.substr(0, at) + replacement + line.substr(after);
  if (limit > 0 && line.size() > limit) line.resize(limit);
  return true;
}

std::vector<std::string> BatchFileLines(const configrec& target, const std::string& programName,
                                        const std::string& mainName, const std::vector<BatchUnit>& units) {
  auto Replace = [](std::string& line, const std::string& placeholder, const std::string& replacement) {
    return ReplaceMacro(line, placeholder, replacement, 0);
  };
  std::vector<std::string> out;
  out.push_back("@ECHO OFF");
  out.push_back("REM  Batch file to compile: " + programName);
  out.push_back("REM  Target: " + target.comment + " (" + target.target + ")");
  std::string assembler = target.assembler, linker = target.linker, tool = target.tool;
  const std::string main = SafeName(mainName);
  Replace(assembler, "$NAME", main);
  out.push_back(assembler);
  std::string nameList = main;
  for (const BatchUnit& u : units) {
    const std::string unit = SafeName(u.name);
    if (!u.loaded) {
      for (std::string* line : {&assembler, &linker, &tool})
        if (Replace(*line, "$NAME", unit)) out.push_back(*line);
    }
    nameList += " " + unit;
  }
  if (Replace(assembler, "$NAMELIST", nameList)) out.push_back(assembler);
  if (Replace(linker, "$NAME", main)) {
    Replace(linker, "$NAMELIST", nameList);
    out.push_back(linker);
  } else if (Replace(linker, "$NAMELIST", nameList)) {
    out.push_back(linker);
  }
  if (Replace(tool, "$NAMELIST", nameList)) out.push_back(tool);
  if (Replace(tool, "$RESULT", main)) out.push_back(tool);
  return out;
}

std::string BatchName(const std::string& base) {
  static const std::string kExt = ".ASM";
  std::string real = host::ResolveForCreate(base + kExt);
  return real.size() > kExt.size() ? real.substr(0, real.size() - kExt.size()) : host::NormalizeSeparators(base);
}

namespace {
// The main name: the source name without its extension, as the tools get it.
std::string MainName(const std::string& sourceName) {
  std::string base = host::NormalizeSeparators(sourceName);
  size_t slash = base.rfind('/');
  size_t dot = base.rfind('.');
  if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) base.resize(dot);
  return base.empty() ? base : BatchName(base);
}

// The object and program files that the LINUX target's commands write
// beside the main module.
const char* const kBuildOutputs[] = {".o", ".EXE"};
}  // namespace

void CreateBatchFile(const std::string& sourceName) {
  const std::string base = MainName(sourceName);
  std::vector<BatchUnit> units;
  for (const ProgramUnit& u : ProgramUnits()) units.push_back({BatchName(u.place), u.loaded});
  CheckNotSource("C.BAT", sourceName);
  if (host::IsDirectory("C.BAT")) Error("C.BAT is a directory: the batch file cannot be written");
  host::OutFile bat;
  if (!bat.Open("C.BAT")) RuntimeFailure(5);
  for (const std::string& line : BatchFileLines(Cfg.config, Comp.ProgramName, base, units)) bat.WriteLine(line);
  if (!bat.Close()) RuntimeFailure(101);
}

namespace {
// Without a command interpreter the batch file is run here: echo and
// remark lines are skipped, every other line goes to /bin/sh. A failing
// command stops the build, so that a failed assembly or link is never
// reported as success.
BatchOutcome RunBatchLines(const std::string& text) {
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(pos, end - pos);
    pos = end + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::string upper = line;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (line.empty() || upper == "@ECHO OFF" || upper.rfind("REM", 0) == 0) continue;
    int rc = host::RunShellLine(line);
    if (rc != 0) return {rc, line};
  }
  return {};
}
}  // namespace

BatchOutcome ExecuteBatchFile(const std::string& sourceName) {
  for (const char* ext : kBuildOutputs) CheckNotSource(MainName(sourceName) + ext, sourceName);
  CreateBatchFile(sourceName);
  std::string comspec = host::GetEnv("COMSPEC");
  if (!comspec.empty()) {
    int rc = host::RunProgram(comspec, {"/C", "C.BAT"});
    if (rc < 0 || rc == 127) Error("Executing batchfile, error: " + std::to_string(rc < 0 ? 2 : rc));
    return {};
  }
  std::string text;
  if (!host::ReadWholeFile("C.BAT", text)) Error("Executing batchfile, error: 2");
  return RunBatchLines(text);
}

std::string BatchFailureText(const BatchOutcome& outcome) {
  return "Build command failed (exit code " + std::to_string(outcome.exitCode) + "): " + outcome.failedLine;
}

void Execute(const std::string& program, const std::string& parameters) {
  host::RunShellLine(host::ShellQuote(program) + (parameters.empty() ? "" : " " + parameters));
}

// A file that can be opened for reading (the environment uses this one too).
bool FileExists(const std::string& name) { return !name.empty() && host::CanReadFile(name); }

}  // namespace zyk
