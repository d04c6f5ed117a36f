// Compile, link, build, run and information commands of ZYKIDE. These
// bodies do nothing yet; the compiling module fills them in.
#include "IDE_commands.h"

namespace zyk {

bool cm_Send_Wait = true;

void IDE_CmdCompile() {}
void IDE_CmdLink() {}
void IDE_CmdBuild() {}
void IDE_CmdRun() {}
void IDE_CmdInfoBox() {}

void CompileStatus_NewFile(const std::string&) {}
void CompileStatus_cLineSet(int32_t) {}
void ShowERROR(int32_t, const std::string&) {}

}  // namespace zyk
