// The file dialog: its items, the buttons' commands and what closing it
// with a name does.
#include "IDE_FileDialog.h"

#include "IDE_Desktop.h"
#include "IDE_Editor.h"
#include "IDE_ErrorWindow.h"

namespace zyk {

namespace {

// Asks for a file name and acts on it once the dialog closes. Init turns the title into an action
// and lets the file list write its name straight into FileSt; a button command then reaches
// HandleEvent, which runs CloseWin before it has the window closed. CloseWin reads FileSt, and an
// empty one means that there is nothing to do but repaint.
bool Contains(const std::string& s, const std::string& part) { return s.find(part) != std::string::npos; }

}  // namespace

void FileWindowType::Init(const std::string& nTitle) {
  FileSt.clear();
  InsConst = false;
  Act = nTitle == kReadBlockTitle    ? Action::ReadBlock
        : nTitle == kWriteBlockTitle ? Action::WriteBlock
        : Contains(nTitle, "Save")   ? Action::SaveAs
                                     : Action::Open;
  auto list = std::make_unique<IDE_FileTextType>();
  list->init(3, 3, 32, 9, &FileSt, "*.PAS");
  InitDialog(255, 255, 54, 18, nTitle);
  pOKButton = Insert(NewButton(40, 5, 8, "~O~pen", dc_OK));
  pCANCELButton = Insert(NewButton(40, 8, 8, "~C~ancel", dc_Cancel));
  if (Act == Action::Open) pCONSTButton = Insert(NewButton(40, 11, 8, "~C~onst", dc_Const));
  pList = Insert(std::move(list));
  EnterDesktop();
}

void FileWindowType::HandleEvent(IDE_EventType& e) {
  IDE_DialogWindowType::HandleEvent(e);
  if (Closed || e.What != IDE_EventType::ev_Command) return;
  InsConst = e.Command == dc_Const;
  // The empty name is how CloseWin, and later RunSaveAsDialog, learn of the cancel.
  if (e.Command == dc_Cancel) FileSt.clear();
  e.Clear();
  CloseWin();
  IDE_CloseWindow(this);
}

void FileWindowType::CloseWin() {
  FileSt = IDE_Upper(pList->PathOf(FileSt));
  if (FileSt.empty()) {
    if (IDE_Desktop) IDE_Desktop->Paint();
    return;
  }
  // The editor is looked up relative to this dialog, so this has to run while the dialog is still
  // on the desktop; a window of another kind casts to null.
  pIDE_WindowType below = IDE_Desktop ? IDE_Desktop->WindowBelow(this) : nullptr;
  auto* editor = dynamic_cast<IDE_SourceWindowType*>(below);
  if (Act == Action::ReadBlock || Act == Action::WriteBlock) {
    if (!editor)
      ErrorMSG("Window is not a Source Window");
    else if (Act == Action::ReadBlock)
      editor->ReadBlock(FileSt);
    else
      editor->WriteBlock(FileSt);
  } else if (Act == Action::SaveAs) {
    if (!IDE_Desktop || IDE_Desktop->tWin.size() < 2) {
      ErrorMSG("No Window to Save");
    } else if (editor) {
      // A failed save keeps the name and the modified mark: the text is
      // not on disk under the new name.
      if (editor->SaveFile(FileSt)) editor->Title = editor->FileTitle = FileSt;
    } else {
      ErrorMSG("Window is not a Source Window");
    }
  } else if (!InsConst) {
    OpenEditorWindow(FileSt, true, 80, 50);
  } else if (editor) {
    editor->InsertFile(FileSt);
  } else {
    ErrorMSG("Window is not a Source Window");
  }
}

void OpenFileDialog(const std::string& title) { (new FileWindowType)->Init(title); }

bool RunSaveAsDialog(const IDE_SourceWindowType& editor) {
  FileWindowType d;
  // d lives on the stack, so it must not be marked as owned by the heap.
  d.HeapOwned = false;
  d.Init("Save File As");
  IDE_RunModal(d);
  // CloseWin returns nothing, so success is read from the editor: text still modified or without a
  // disk name counts as not saved, as does a cancelled dialog.
  return !d.FileSt.empty() && !editor.Modified && !editor.DiskName.empty();
}

}  // namespace zyk
