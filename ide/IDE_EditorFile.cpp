// Loading, saving with backup, and binary insertion for the editor. All
// file access goes through the host layer; names resolve without regard to
// case and a saved file keeps the name it has on disk.
#include "IDE_EditorFile.h"

#include "ZYK_host.h"

namespace zyk {

namespace {

constexpr int kTabBlanks = 8;

std::string LastComponent(const std::string& name) {
  std::string n = host::NormalizeSeparators(name);
  size_t slash = n.rfind('/');
  return slash == std::string::npos ? n : n.substr(slash + 1);
}

std::string DirectoryPart(const std::string& name) {
  std::string n = host::NormalizeSeparators(name);
  size_t slash = n.rfind('/');
  return slash == std::string::npos ? "" : n.substr(0, slash + 1);
}

EditFileStatus Failed(const std::string& message) { return {false, false, message}; }

// The text of a file: CR LF line ends become line feeds (any other byte,
// a lone CR too, stays as it is), a tab becomes blanks.
std::string ConvertLoaded(const std::string& raw) {
  std::string out;
  out.reserve(raw.size());
  for (size_t i = 0; i < raw.size(); ++i) {
    const char ch = raw[i];
    if (ch == '\r' && i + 1 < raw.size() && raw[i + 1] == '\n') continue;
    if (ch == '\t')
      out.append(kTabBlanks, ' ');
    else
      out += ch;
  }
  return out;
}

}  // namespace

std::string EditFileBytes(const IDE_EditTextType& t) {
  if (!t.CrLf) return t.Text;
  std::string out;
  out.reserve(t.Text.size() + t.Text.size() / 16);
  for (char ch : t.Text) {
    if (ch == '\n') out += '\r';
    out += ch;
  }
  return out;
}

EditFileStatus LoadEditText(IDE_EditTextType& t, const std::string& name, std::string* realName) {
  std::string real = host::ResolveExisting(name);
  if (realName) *realName = real;
  if (real.empty()) return {};
  if (!host::IsRegularFile(real)) return Failed("Cannot read " + name + ": not a file");
  int64_t size = host::FileSize(real);
  if (size < 0 || static_cast<uint64_t>(size) > t.TextLimit)
    return Failed("File too large to edit: " + name);
  std::string raw;
  if (!host::ReadWholeFile(real, raw)) return Failed("Error reading " + name);
  std::string text = ConvertLoaded(raw);
  if (text.size() > t.TextLimit) return Failed("File too large to edit: " + name);
  t.SetText(std::move(text));
  t.CrLf = raw.find("\r\n") != std::string::npos;
  EditFileStatus st;
  st.Existed = true;
  return st;
}

std::string BackupName(const std::string& name) {
  std::string last = LastComponent(name);
  size_t dot = last.rfind('.');
  std::string base = (dot == std::string::npos || dot == 0) ? last : last.substr(0, dot);
  return DirectoryPart(name) + base + ".BAK";
}

EditFileStatus SaveEditText(const IDE_EditTextType& t, const std::string& name,
                            const std::string& realName) {
  std::string target = realName.empty() ? host::ResolveForCreate(name) : realName;
  if (host::IsDirectory(target)) return Failed("Error saving " + target + ": is a directory");
  bool exists = !host::ResolveExisting(target).empty();
  // The backup goes beside the file, under the name computed from `name`,
  // or under the real name of a backup that already exists.
  std::string backup = host::ResolveForCreate(DirectoryPart(target) + LastComponent(BackupName(name)));
  std::string temp = target + ".$$$";
  std::string error;
  // The new file keeps the permissions of the one it replaces.
  if (!host::WriteFileChecked(temp, EditFileBytes(t), error, exists ? host::FileMode(target) : -1))
    return Failed("Error saving " + target + ": " + error);
  bool backedUp = false;
  if (exists && backup != target) {
    if (!host::MoveFileExact(target, backup)) {
      error = host::LastSystemError();
      host::RemoveFile(temp);
      return Failed("Error making backup " + backup + ": " + error);
    }
    backedUp = true;
  }
  if (!host::MoveFileExact(temp, target)) {
    error = host::LastSystemError();
    if (backedUp) host::MoveFileExact(backup, target);
    host::RemoveFile(temp);
    return Failed("Error saving " + target + ": " + error);
  }
  EditFileStatus st;
  st.Existed = exists;
  return st;
}

EditFileStatus InsertBinaryFile(IDE_EditTextType& t, const std::string& name, const EditorSettings& s) {
  std::string real = host::ResolveExisting(name);
  if (real.empty()) return {};
  if (!host::IsRegularFile(real)) return Failed("Cannot read " + name + ": not a file");
  int64_t size = host::FileSize(real);
  if (size < 0 || static_cast<uint64_t>(size) > t.TextLimit)
    return Failed("Not enough room in the text for " + name);
  std::string data;
  if (!host::ReadWholeFile(real, data)) return Failed("Error reading " + name);
  std::string ident = LastComponent(name);
  if (size_t dot = ident.find('.'); dot != std::string::npos) ident[dot] = '_';
  IDE_EditTextType before = t;
  for (char ch : IDE_EditTextType::ConstantText(ident, data)) {
    EditKey k;
    k.Ch = static_cast<uint8_t>(ch);
    if (t.KeyEvent(k, s).TextFull) {
      t = before;
      return Failed("Not enough room in the text for " + name);
    }
  }
  EditFileStatus st;
  st.Existed = true;
  return st;
}

}  // namespace zyk
