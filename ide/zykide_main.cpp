// zykide: the development environment. Start-up in the environment's order
// (settings, compiler configuration and definition file, banner, ZYK.INI,
// screen and desktop, command-line files), the event loop, and the end.
#include <cstdlib>
#include <string>
#include <vector>

#include "IDE_App.h"
#include "IDE_Compile.h"
#include "IDE_Terminal.h"
#include "ZYK_asm.h"
#include "ZYK_cfg.h"
#include "ZYK_err.h"
#include "ZYK_host.h"
#include "ZYK_switch.h"

namespace {

using zyk::host::ConsoleWriteLine;

// The environment looks for the definition file along ".", ZYK and PATH
// before it looks beside the ZYK.INI.
std::vector<std::string> DefinitionSearchPath() {
  using zyk::host::EnvPathEntries;
  std::vector<std::string> dirs{"."};
  for (const std::string& d : EnvPathEntries("ZYK")) dirs.push_back(d);
  for (const std::string& d : EnvPathEntries("PATH")) dirs.push_back(d);
  return dirs;
}

int RunIDE(const std::vector<std::string>& params) {
  zyk::SetDiagnosticsSink(&zyk::IDE_Diagnostics());
  zyk::IDE_SetDefaults();
  zyk::Sw.NestedComments = zyk::IDE.NestComment;

  std::vector<std::string> options;  // the OPTIONS words mean nothing to the environment
  zyk::ReadConfig(options);
  zyk::ReadDefinition(zyk::FindDefinitionFile(zyk::Cfg.config.asmdef, DefinitionSearchPath()));
  zyk::IDE.NestComment = zyk::Sw.NestedComments;

  ConsoleWriteLine("ZYK 0.50 Pascal compiler for 32-bit x86 assembly  [" __DATE__ "]");
  ConsoleWriteLine("ZYKIDE 0.50 development environment, by the ZYK developers");

  zyk::IDE_State.inipath = zyk::FindConfigFile();
  if (zyk::IDE_State.inipath.empty()) zyk::Error("ZYK.INI not found");
  zyk::ReadINI(zyk::IDE_State.inipath);

  zyk::IDE_UseTerminal();
  zyk::IDE_Init();
  zyk::ReadParams(params);
  zyk::IDE_RunLoop();
  zyk::IDE_Done();
  zyk::IDE_SetBackend(nullptr);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> params(argv + 1, argv + argc);
  try {
    return RunIDE(params);
  } catch (const zyk::Abandoned& a) {
    zyk::IDE_SwapVideoOut();
    zyk::IDE_TerminalEmergencyRestore();
    return a.exitCode;
  }
}
