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

// Progress and error reports of the compiler core while it runs inside the
// environment (the IDE's diagnostics sink calls them).
void CompileStatus_NewFile(const std::string& St);
void CompileStatus_cLineSet(int32_t l);
// Shows a compile error on its line in the editor, waits for a key or a
// click, then abandons the command (throws IDE_CommandAbandoned).
[[noreturn]] void ShowERROR(int32_t nLine, const std::string& St);

// Thrown to abandon the command in progress (after a compile error has
// been shown); the event loop catches it and carries on, so no later step
// of the command (Link after Compile, Run after Build) runs.
struct IDE_CommandAbandoned {};

// Whether a compilation waits for a key after "Done"; every command sets
// it back to true when it ends.
extern bool cm_Send_Wait;

}  // namespace zyk
