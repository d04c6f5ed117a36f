// The Directories dialog.
#include "IDE_DirectoriesDialog.h"

#include <algorithm>

#include "IDE_OptionsDialog.h"

namespace zyk {

// Works on a copy of IDE.Dirs, so edits reach the shared settings only when HandleEvent accepts
// them.
void DirectoriesDialogType::Init() {
  Dirs = IDE.Dirs;
  InitDialog(255, 255, 64, 9, "Directories");
  auto units = std::make_unique<IDE_ItemTextType>();
  units->init(3, 3, 56, 1, &Dirs.Units, "Unit directories (separated by ;)");
  units->NamesFile = false;
  // Puts the cursor after the last character, at 255 at most: a 40-character list gives 40, a
  // 300-character one 255.
  units->iSt_cPos = static_cast<int16_t>(std::min<size_t>(Dirs.Units.size(), 255));  // typing adds to the list
  Insert(std::move(units));
  Insert(NewButton(14, 6, 8, "~O~K", dc_OK));
  Insert(NewButton(38, 6, 8, "~C~ancel", dc_Cancel));
  Focus = 0;
  EnterDesktop();
}

void DirectoriesDialogType::HandleEvent(IDE_EventType& e) {
  IDE_DialogWindowType::HandleEvent(e);
  if (!AcceptedOnCommand(e)) return;
  // Assigned before saving because the lambda writes IDE.Dirs, not the dialog's copy.
  IDE.Dirs = Dirs;
  SaveInSettingsFile([](const std::string& path) { return SaveDirectories(path, IDE.Dirs); }, "directories");
}

void OpenDirectoriesDialog() { (new DirectoriesDialogType)->Init(); }

}  // namespace zyk
