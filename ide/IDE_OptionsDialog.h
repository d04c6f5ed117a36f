// The Compiler options dialog of ZYKIDE (Options | Compiler): optimisation
// level, processor and the switches of the command line. OK keeps them for
// every later compilation and saves them in the settings file.
#pragma once

#include "IDE_Dialog.h"
#include "IDE_Settings.h"

namespace zyk {

class OptionsDialogType : public IDE_DialogWindowType {
 public:
  void Init();
  void HandleEvent(IDE_EventType& e) override;
  IDE_CompilerOptions Options;  // what the dialog shows and changes
  int Level = 0;                // index into the optimisation choices
};

void OpenOptionsDialog();

// Saves with `save` into the settings file the environment read, if any;
// a failure is shown: "Cannot save the <what> in <file>".
void SaveInSettingsFile(bool (*save)(const std::string& path), const std::string& what);

}  // namespace zyk
