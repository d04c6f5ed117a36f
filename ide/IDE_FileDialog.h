// The file dialog of ZYKIDE: a name field and file list with Open, Cancel
// and (when loading) Const buttons. Closing it with a name opens that file
// in an editor, saves the editor below under it ("Save" in the title), or
// types the file into the editor below as a constant array (Const).
#pragma once

#include <string>

#include "IDE_Dialog.h"
#include "IDE_FileList.h"

namespace zyk {

// The titles of the dialogs for Ctrl+K R and Ctrl+K W.
inline constexpr const char* kReadBlockTitle = "Read Block From File";
inline constexpr const char* kWriteBlockTitle = "Write Block To File";

class FileWindowType : public IDE_DialogWindowType {
 public:
  // What closing the dialog with a name does, after its title: "Save"
  // saves the editor below, the block titles read into or write from its
  // block, any other opens the file (or, with Const, types it in).
  enum class Action : uint8_t { Open, SaveAs, ReadBlock, WriteBlock };
  void Init(const std::string& nTitle);
  void HandleEvent(IDE_EventType& e) override;
  void CloseWin() override;

  std::string FileSt;
  IDE_ButtonType* pOKButton = nullptr;
  IDE_ButtonType* pCANCELButton = nullptr;
  IDE_ButtonType* pCONSTButton = nullptr;
  IDE_FileTextType* pList = nullptr;
  bool InsConst = false;
  Action Act = Action::Open;
};
void OpenFileDialog(const std::string& title);
class IDE_SourceWindowType;
// The Save As dialog over the front editor, answered before anything else
// goes on; true when the editor's text was saved under the name chosen.
bool RunSaveAsDialog(const IDE_SourceWindowType& editor);

}  // namespace zyk
