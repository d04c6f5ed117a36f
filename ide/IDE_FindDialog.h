// The Find and Replace dialogs of ZYKIDE and the searches they start in the
// editor below them. Find marks the next place of the text; Replace asks at
// each place ("Replace this occurrence?") or, with Change all, replaces
// every one without asking. Search again repeats the last of them.
#pragma once

#include <string>

#include "IDE_Dialog.h"

namespace zyk {

class IDE_SourceWindowType;

class FindDialogType : public IDE_DialogWindowType {
 public:
  void Init(bool replace);
  void Paint() override;
  void HandleEvent(IDE_EventType& e) override;
  bool Replace = false;
};

void OpenFindDialog(bool replace);
// The search of the last dialog in `e`, from its cursor on; `all` replaces
// every place without asking.
void RunSearch(IDE_SourceWindowType& e, bool replace, bool all);
// Search again on the front editor.
void SearchAgain();

}  // namespace zyk
