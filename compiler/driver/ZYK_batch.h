// The build batch file "C.BAT": the target's assembler, linker and tool
// templates with their placeholders replaced, for the main file and the
// units compiled in this run; and running it.
#pragma once

#include <string>
#include <vector>

#include "ZYK_cfg.h"

namespace zyk {

// A unit of the program as the batch file sees it: its name as handed to
// the tools (directory and base name) and whether it was loaded from its
// unit file in this run (then it is not assembled again).
struct BatchUnit {
  std::string name;
  bool loaded;
};

// Replaces the first `placeholder` in `line` when it ends the line or is
// followed by "." or a blank; the line is cut at `limit` characters. The
// batch file's own lines are not cut (limit 0): a command line that lost
// the end of its name list would build a wrong program without a word.
bool ReplaceMacro(std::string& line, const std::string& placeholder, const std::string& replacement,
                  size_t limit = 255);

// The lines of the batch file, in order.
std::vector<std::string> BatchFileLines(const configrec& target, const std::string& programName,
                                        const std::string& mainName, const std::vector<BatchUnit>& units);

// Writes "C.BAT" for the source just compiled (its program name and units
// as the pipeline and the unit files left them).
void CreateBatchFile(const std::string& sourceName);
// How running the batch file went: the exit code of the first command that
// failed (0 when all succeeded) and that command.
struct BatchOutcome {
  int exitCode = 0;
  std::string failedLine;
};
// CreateBatchFile, then runs it (through $COMSPEC when set, else line by
// line, stopping at the first command that fails).
BatchOutcome ExecuteBatchFile(const std::string& sourceName);
// The text that reports a failed outcome.
std::string BatchFailureText(const BatchOutcome& outcome);

// The name handed to the tools for the files of `base` (directory and base
// name, as the compiler names its outputs): the real name on disk of
// base + ".ASM" without the extension, so that upper-cased directories and
// names resolve on a case-sensitive file system.
std::string BatchName(const std::string& base);

// Runs a program with a parameter text through the shell; no result is used.
void Execute(const std::string& program, const std::string& parameters);
bool FileExists(const std::string& name);

}  // namespace zyk
