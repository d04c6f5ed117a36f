// zyk: the command-line compiler. One run: banner and processor line,
// configuration, assembler definition, options, then one compilation and
// optionally the build batch file.
#include <new>
#include <string>
#include <vector>

#include "ZYK_asm.h"
#include "ZYK_batch.h"
#include "ZYK_cfg.h"
#include "ZYK_cpu.h"
#include "ZYK_err.h"
#include "ZYK_host.h"
#include "ZYK_main.h"
#include "ZYK_opts.h"
#include "ZYK_prep.h"
#include "ZYK_switch.h"

namespace {

using zyk::host::ConsoleWriteLine;

// Runs one compiler session and turns its outcome into the exit code. main hands the arguments to
// RunZyk on a large stack; RunZyk takes its steps in order and returns 0 at each normal end, while
// the exceptions caught in main supply the other codes. The steps share the globals `CPU`, `Cfg`
// and `Sw`, so the default processor must be set before ParseOptions, which may replace it.
void PrintLines(const char* const* lines) {
  for (; *lines; ++lines) ConsoleWriteLine(*lines);
}

int RunZyk(std::vector<std::string> args) {
  zyk::CPU = zyk::i486;
  zyk::InitPreProcessor();
  zyk::ProcessorInfo cpu = zyk::IdentifyProcessor();

  ConsoleWriteLine("ZYK 0.50 Pascal compiler for 32-bit x86 assembly  [31.12.2026]");
  ConsoleWriteLine("Copyright (c) 2026 the ZYK developers");
  ConsoleWriteLine(zyk::ProcessorLine(cpu));
  // This exit comes before the configuration is read; -? shows the same text only after it.
  if (args.empty()) {
    PrintLines(zyk::UsageText);
    return 0;
  }

  zyk::ReadConfig(args);
  if (zyk::Cfg.selected == 0) zyk::Error("ZYK.INI: no target selected");
  zyk::ReadDefinition(zyk::FindDefinitionFile(zyk::Cfg.config.asmdef));
  ConsoleWriteLine("Target: " + zyk::Cfg.config.target);

  zyk::OptionResult opts = zyk::ParseOptions(args);
  if (opts.action == zyk::OptionAction::ShowUsage) {
    PrintLines(zyk::UsageText);
    return 0;
  }
  if (opts.action == zyk::OptionAction::ShowCredits) {
    PrintLines(zyk::CreditsText);
    return 0;
  }
  bool systemOnly = zyk::Sw.CompileSystemUnit;
  if (opts.sourceName.empty() && !systemOnly) zyk::Error("missing filename");

  ConsoleWriteLine("Compiling...");
  zyk::init();
  std::string name = opts.sourceName;
  if (!systemOnly) zyk::Compile(name);
  if (zyk::Sw.CreateBatch) zyk::CreateBatchFile(name);
  if (zyk::Sw.ExecuteBatch) {
    zyk::BatchOutcome built = zyk::ExecuteBatchFile(name);
    if (built.exitCode != 0) zyk::Error(zyk::BatchFailureText(built));
  }
  zyk::ResetCompiler();  // releases the tables of the compilation
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  int code = 0;
  zyk::host::RunOnLargeStack([&] {
    // The exceptions are caught inside the callback, so these never have to unwind through
    // RunOnLargeStack; the result leaves through the captured `code`.
    try {
      code = RunZyk(std::move(args));
    } catch (const zyk::Abandoned& a) {
      code = a.exitCode;
    } catch (const std::bad_alloc&) {
      // An exception thrown in one handler is not caught by its sibling handlers, so the Abandoned
      // from RuntimeFailure needs a try of its own.
      try {
        zyk::RuntimeFailure(203);
      } catch (const zyk::Abandoned& a) {
        code = a.exitCode;
      }
    }
  });
  zyk::host::ConsoleFlush();
  return code;
}
