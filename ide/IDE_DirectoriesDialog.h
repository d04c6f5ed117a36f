// The Directories dialog of ZYKIDE (Options | Directories): the unit
// directories later compilations search. OK keeps them and saves them in
// the settings file.
#pragma once

#include <string>

#include "IDE_Dialog.h"
#include "IDE_Settings.h"

namespace zyk {

class DirectoriesDialogType : public IDE_DialogWindowType {
 public:
  void Init();
  void HandleEvent(IDE_EventType& e) override;
  IDE_Directories Dirs;  // what the dialog shows and changes
};

void OpenDirectoriesDialog();

}  // namespace zyk
