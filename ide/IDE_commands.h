// Commands of ZYKIDE that compile, link, build, run and report on the last
// compilation. The menus and shortcuts dispatch to these (IDE_commands.cpp;
// the windows and status calls they drive are in IDE_Compile.h).
#pragma once

#include <cstdint>
#include <string>

namespace zyk {

void IDE_CmdCompile();  // cm_Compile
void IDE_CmdLink();     // cm_Link
void IDE_CmdBuild();    // cm_Build
void IDE_CmdRun();      // cm_Run
void IDE_CmdInfoBox();  // cm_InfoBOX

// Whether a compilation waits for a key after "Done"; every command sets
// it back to true when it ends.
extern bool cm_Send_Wait;

}  // namespace zyk
