// zykide: the development environment. Start-up in the environment's order
// (settings, compiler configuration and definition file, banner, ZYK.INI,
// screen and desktop, command-line files), the event loop, and the end.
#include <cstdlib>
#include <string>
#include <vector>

#include "IDE_Compile.h"
#include "IDE_Desktop.h"
#include "IDE_Terminal.h"
#include "IDE_commands.h"
#include "ZYK_asm.h"
#include "ZYK_cfg.h"
#include "ZYK_err.h"
#include "ZYK_host.h"
#include "ZYK_switch.h"

namespace {

using zyk::host::ConsoleWriteLine;

// The definition file: as named, else along ".", ZYK and PATH, else beside
// the ZYK.INI that was read (where the build puts it).
std::string FindDefinition(const std::string& asmdef) {
  using namespace zyk::host;
  if (asmdef.empty() || !ResolveExisting(asmdef).empty()) return asmdef;
  std::vector<std::string> dirs{"."};
  for (const std::string& d : EnvPathEntries("ZYK")) dirs.push_back(d);
  for (const std::string& d : EnvPathEntries("PATH")) dirs.push_back(d);
  const std::string& ini = zyk::Cfg.iniPath;
  if (size_t slash = ini.rfind('/'); slash != std::string::npos) dirs.push_back(ini.substr(0, slash));
  std::string hit = SearchFile(asmdef, dirs);
  return hit.empty() ? asmdef : hit;
}

int RunIDE(const std::vector<std::string>& params) {
  zyk::SetDiagnosticsSink(&zyk::IDE_Diagnostics());
  zyk::IDE_SetDefaults();
  zyk::Sw.NestedComments = zyk::IDE.NestComment;

  std::vector<std::string> options;  // the OPTIONS words mean nothing to the environment
  zyk::ReadConfig(options);
  zyk::ReadDefinition(FindDefinition(zyk::Cfg.config.asmdef));
  zyk::IDE.NestComment = zyk::Sw.NestedComments;

  ConsoleWriteLine("ZYK 0.50 Pascal compiler for 32-bit x86 assembly  [" __DATE__ "]");
  ConsoleWriteLine("ZYKIDE 0.50 development environment, by the ZYK developers");

  zyk::IDE_State.inipath = zyk::FindIDEIni();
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
