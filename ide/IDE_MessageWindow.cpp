// The message window: the rows of the reports, the choice and Go to.
#include "IDE_MessageWindow.h"

#include <algorithm>

#include "IDE_Compile.h"

namespace zyk {

namespace {

constexpr int kMessageRows = 8;  // rows of reports shown at once

int Count() { return static_cast<int>(IDE_Compile.Messages.size()); }

std::string MessageLine(const IDE_MessageType& m) {
  if (!m.IsError) return m.Text;
  const std::string place = m.Line > 0 ? m.File + "(" + std::to_string(m.Line) + ")" : m.File;
  return (place.empty() ? "" : place + ": ") + "Error: " + m.Text;
}

}  // namespace

void MessageWindowType::Init() {
  const int rows = std::clamp(Count(), 1, kMessageRows);
  const uint16_t h = static_cast<uint16_t>(rows + 5);
  InitDialog(1, static_cast<int16_t>(IDE_Screen.ScrHeight - 3 - h), static_cast<uint16_t>(IDE_Screen.ScrWidth - 2),
             h, "Messages");
  Insert(NewButton(static_cast<int16_t>(Xs / 2 - 5), static_cast<int16_t>(rows + 2), 8, "~G~o to", dc_OK));
  // The error, when there is one, is chosen first.
  const auto& all = IDE_Compile.Messages;
  auto err = std::find_if(all.rbegin(), all.rend(), [](const IDE_MessageType& m) { return m.IsError; });
  Sel = err == all.rend() ? 0 : static_cast<int>(all.rend() - err) - 1;
  Top = std::max(Sel - kMessageRows + 1, 0);
  EnterDesktop();
}

void MessageWindowType::Paint() {
  IDE_DialogWindowType::Paint();
  const int rows = std::clamp(Count(), 1, kMessageRows);
  const size_t room = static_cast<size_t>(std::max(Xs - 4, 0));
  for (int r = 0; r < rows; ++r) {
    const int16_t y = static_cast<int16_t>(Yo + 1 + r);
    const int i = Top + r;
    const uint8_t attr = i == Sel && Count() > 0 ? 0x1F : 0x30;
    IDE_FillXY(static_cast<int16_t>(Xo + 1), y, Xs - 2, ' ', attr);
    const std::string text = Count() == 0 ? "No messages from the last compilation"
                             : i < Count() ? MessageLine(IDE_Compile.Messages[static_cast<size_t>(i)])
                                           : "";
    IDE_WriteXY(static_cast<int16_t>(Xo + 2), y, text.substr(0, room), attr);
  }
}

void MessageWindowType::HandleEvent(IDE_EventType& e) {
  if (e.What == IDE_EventType::ev_Key && e.Key.Ext && (e.Key.Ch == kx_Up || e.Key.Ch == kx_Down)) {
    Sel = std::clamp(Sel + (e.Key.Ch == kx_Up ? -1 : 1), 0, std::max(Count() - 1, 0));
    Top = std::clamp(Top, std::max(Sel - kMessageRows + 1, 0), Sel);
    e.Clear();
    IDE_RepaintFront();
    return;
  }
  // Enter on a report goes to its line, as the button does.
  if (e.What == IDE_EventType::ev_Key && !e.Key.Ext && e.Key.Ch == 13) e = IDE_EventType::CommandEvent(dc_OK);
  IDE_DialogWindowType::HandleEvent(e);
  if (CloseOnCommand(e) != dc_OK || Count() == 0) return;
  // The report is copied: going to it may open an editor, not change it.
  const IDE_MessageType m = IDE_Compile.Messages[static_cast<size_t>(Sel)];
  GoToMessage(m);
}

void OpenMessageWindow() { (new MessageWindowType)->Init(); }

}  // namespace zyk
