// The message window.
#include "IDE_MessageWindow.h"

#include "IDE_Compile.h"

namespace zyk {

namespace {

std::string MessageLine() {
  const auto& last = IDE_Compile.LastError;
  if (last.Line == 0) return "No messages from the last compilation";
  return (last.File.empty() ? IDE_Compile.Sym.LastProgST : last.File) + "(" + std::to_string(last.Line) +
         "): Error: " + last.Message;
}

}  // namespace

void MessageWindowType::Init() {
  InitDialog(1, static_cast<int16_t>(IDE_Screen.ScrHeight - 9), static_cast<uint16_t>(IDE_Screen.ScrWidth - 2), 6,
             "Messages");
  Insert(NewButton(static_cast<int16_t>(Xs / 2 - 5), 3, 8, "~G~o to", dc_OK));
  EnterDesktop();
}

void MessageWindowType::Paint() {
  IDE_DialogWindowType::Paint();
  IDE_FillXY(static_cast<int16_t>(Xo + 1), static_cast<int16_t>(Yo + 1), Xs - 2, ' ', 0x30);
  IDE_WriteXY(static_cast<int16_t>(Xo + 2), static_cast<int16_t>(Yo + 1), MessageLine().substr(0, static_cast<size_t>(Xs - 4)),
              0x30);
}

void MessageWindowType::HandleEvent(IDE_EventType& e) {
  // Enter on the message goes to its line, as the button does.
  if (e.What == IDE_EventType::ev_Key && !e.Key.Ext && e.Key.Ch == 13) e = IDE_EventType::CommandEvent(dc_OK);
  IDE_DialogWindowType::HandleEvent(e);
  if (CloseOnCommand(e) == dc_OK) ShowLastError();
}

void OpenMessageWindow() { (new MessageWindowType)->Init(); }

}  // namespace zyk
