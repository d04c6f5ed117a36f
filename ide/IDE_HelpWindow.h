// The help of ZYKIDE: F1 shows the editor's keys and every menu command
// with what it does (read from the menu tree); Ctrl+F1 on a word shows the
// help of that built-in routine or keyword. The arrows and page keys
// scroll, Escape closes.
#pragma once

#include <string>
#include <vector>

#include "IDE_Window.h"

namespace zyk {

class HelpWindowType : public IDE_TextWindowType {
 public:
  void Init(const std::string& title, std::vector<std::string> lines);
  void Paint() override;
  void HandleEvent(IDE_EventType& e) override;
  std::vector<std::string> Lines;
  int Top = 0;  // the first line shown
};

void OpenHelp();
// The help of a built-in routine or keyword (any case); a window that says
// there is none otherwise.
void OpenWordHelp(const std::string& word);
// The help text of a word, empty when there is none.
std::string WordHelp(const std::string& word);

}  // namespace zyk
