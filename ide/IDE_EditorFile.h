// The editor's file operations: loading a source into the text, saving it
// with a backup copy of the previous file, and typing a binary file in as a
// constant array. Failures come back as a message; the text is never lost.
#pragma once

#include <string>

#include "IDE_EditorText.h"

namespace zyk {

struct EditFileStatus {
  bool Ok = true;
  bool Existed = false;  // the file was there
  std::string Message;   // the failure, for the error window
};

// Loads `name` (CR LF as line feeds, remembered in t.CrLf; each tab as 8
// blanks; every other byte as it is, so UTF-8 and stray bytes survive). A missing
// file leaves the text empty. A file that cannot be read or held whole is
// refused and the text stays as it was. `realName` receives the name on disk.
EditFileStatus LoadEditText(IDE_EditTextType& t, const std::string& name, std::string* realName);

// `name` with the extension of its last component replaced by ".BAK".
std::string BackupName(const std::string& name);

// The bytes a text is saved as: line feeds as CR LF when the file had
// them (t.CrLf), else as they are.
std::string EditFileBytes(const IDE_EditTextType& t);

// Saves the text (EditFileBytes) under `name`, or under `realName`
// when that is given (the file's name on disk), after moving the previous
// file to its backup. The new text is written completely before anything
// is renamed, so on a failure the file and its backup stay as they were.
EditFileStatus SaveEditText(const IDE_EditTextType& t, const std::string& name,
                            const std::string& realName = "");

// Ctrl+K R: the file's text, converted as for loading, inserted at the
// cursor as the block (one undo step). A missing file is a failure.
EditFileStatus ReadBlockFile(IDE_EditTextType& t, const std::string& name);
// Ctrl+K W: the block written to `name` (replacing the file; the window
// asks first), with the text's line ends.
EditFileStatus WriteBlockFile(const IDE_EditTextType& t, const std::string& name);

// Types the file in at the cursor as a constant array declaration. When the
// text has no room for all of it, nothing is inserted.
EditFileStatus InsertBinaryFile(IDE_EditTextType& t, const std::string& name, const EditorSettings& s);

}  // namespace zyk
