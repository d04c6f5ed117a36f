// Loading, saving with backup, and binary insertion for the editor. All
// file access goes through the host layer; names resolve without regard to
// case and a saved file keeps the name it has on disk.
#include "IDE_EditorFile.h"

#include <string_view>
#include <unordered_map>

#include "ZYK_host.h"

namespace zyk {

namespace {

// Moves text between the disk and the editor's text model. Loading converts the bytes to plain
// lines and keeps beside the text what that loses: the file's line end, and the original bytes of
// lines that would not come back the same. Saving looks those lines up by their text, writes a
// temporary file and swaps it in by renames. Block reads share the load's checks and conversion
// but are inserted at the cursor, while a binary file is replayed as keystrokes.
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

// Existed is false here even when the file is there, so callers must test Ok first.
EditFileStatus Failed(const std::string& message) { return {false, false, message}; }

// The text of a file: CR LF line ends become line feeds (any other byte,
// a lone CR too, stays as it is), a tab becomes blanks.
std::string ConvertLoaded(const std::string& raw) {
  std::string out;
  out.reserve(raw.size());
  for (size_t i = 0; i < raw.size(); ++i) {
    const char ch = raw[i];
    // Only the CR directly before a line feed goes: "a\r\r\n" becomes "a\r\n".
    if (ch == '\r' && i + 1 < raw.size() && raw[i + 1] == '\n') continue;
    if (ch == '\t')
      out.append(kTabBlanks, ' ');
    else
      out += ch;
  }
  return out;
}

// The lines of the file whose own bytes differ from what their text would
// be saved as, keyed by that text (see IDE_EditTextType::RawLines).
std::unordered_map<std::string, IDE_EditTextType::RawLine> IrregularLines(const std::string& raw, bool crlf) {
  std::unordered_map<std::string, IDE_EditTextType::RawLine> lines;
  for (size_t start = 0; start < raw.size();) {
    size_t end = raw.find('\n', start);
    const bool ended = end != std::string::npos;
    IDE_EditTextType::RawLine line;
    line.bytes = raw.substr(start, ended ? end - start : std::string::npos);
    start = ended ? end + 1 : raw.size();
    // A CR ending an unterminated last line is text, not part of a line end, so it stays in the
    // bytes.
    const bool hasCr = ended && !line.bytes.empty() && line.bytes.back() == '\r';
    if (hasCr) line.bytes.pop_back();
    if (ended) line.end = hasCr ? "\r\n" : "\n";
    // Lines without a tab that end the way the file does need no entry. In "a\r\nb\nc\r\n" only
    // "b" is kept, with end "\n".
    if (line.bytes.find('\t') == std::string::npos && (!ended || hasCr == crlf)) continue;
    auto [it, fresh] = lines.emplace(ConvertLoaded(line.bytes), line);
    // Two recorded lines can convert to the same text, such as a tab then 8 blanks and 8 blanks
    // then a tab, both 16 blanks. The text cannot tell which one is meant, so neither form is used
    // on saving.
    if (!fresh && (it->second.bytes != line.bytes || it->second.end != line.end)) it->second.ambiguous = true;
  }
  return lines;
}

}  // namespace

std::string EditFileBytes(const IDE_EditTextType& t) {
  if (!t.CrLf && t.RawLines.empty()) return t.Text;
  const std::string_view plainEnd = t.CrLf ? "\r\n" : "\n";
  std::string out;
  out.reserve(t.Text.size() + t.Text.size() / 16);
  for (size_t start = 0; start < t.Text.size();) {
    size_t end = t.Text.find('\n', start);
    const bool ended = end != std::string::npos;
    const std::string_view line(t.Text.data() + start, (ended ? end : t.Text.size()) - start);
    start = ended ? end + 1 : t.Text.size();
    // The match is by content, not line number, so lines may move freely, and an edited line that
    // matches no entry is written plainly.
    auto raw = t.RawLines.empty() ? t.RawLines.end() : t.RawLines.find(std::string(line));
    const bool own = raw != t.RawLines.end() && !raw->second.ambiguous;
    out += own ? std::string_view(raw->second.bytes) : line;
    if (!ended) continue;
    // An entry from an unterminated last line has no end of its own; once another line follows it,
    // it takes the file's usual one.
    out += own && !raw->second.end.empty() ? std::string_view(raw->second.end) : plainEnd;
  }
  return out;
}

namespace {

// The bytes of the existing file `real` (named `name` to the user) and their
// text, refused when the text could not hold them.
EditFileStatus ReadTextFile(const IDE_EditTextType& t, const std::string& name, const std::string& real,
                            std::string& raw, std::string& text) {
  if (!host::IsRegularFile(real)) return Failed("Cannot read " + name + ": not a file");
  int64_t size = host::FileSize(real);
  // Checked before reading, so an oversized file is never brought into memory; a failed size query
  // is refused here too.
  if (size < 0 || static_cast<uint64_t>(size) > t.TextLimit)
    return Failed("File too large to edit: " + name);
  if (!host::ReadWholeFile(real, raw)) return Failed("Error reading " + name);
  text = ConvertLoaded(raw);
  // Tabs grow eightfold, so the limit is tested again: with a limit of 100, a file of 20 tabs
  // passes the first test but becomes 160 blanks.
  if (text.size() > t.TextLimit) return Failed("File too large to edit: " + name);
  EditFileStatus st;
  st.Existed = true;
  return st;
}

}  // namespace

EditFileStatus LoadEditText(IDE_EditTextType& t, const std::string& name, std::string* realName) {
  std::string real = host::ResolveExisting(name);
  if (realName) *realName = real;
  // A missing file counts as success with Existed false, and t is not touched.
  if (real.empty()) return {};
  std::string raw, text;
  EditFileStatus st = ReadTextFile(t, name, real, raw, text);
  if (!st.Ok) return st;
  t.SetText(std::move(text));
  // One CR LF anywhere makes this the file's usual end; lines ending in a bare line feed are then
  // recorded as exceptions.
  t.CrLf = raw.find("\r\n") != std::string::npos;
  t.RawLines = IrregularLines(raw, t.CrLf);
  return st;
}

EditFileStatus ReadBlockFile(IDE_EditTextType& t, const std::string& name) {
  std::string real = host::ResolveExisting(name);
  if (real.empty()) return Failed("File not found: " + name);
  std::string raw, text;
  EditFileStatus st = ReadTextFile(t, name, real, raw, text);
  if (!st.Ok) return st;
  // Padding up to the cursor and the insertion fall into this one group, so a single Undo removes
  // both and puts the cursor back.
  t.NewUndoGroup();
  if (!t.InsertAtCursor(text)) return Failed("Not enough room in the text for " + name);
  return st;
}

EditFileStatus WriteBlockFile(const IDE_EditTextType& t, const std::string& name) {
  std::string target = host::ResolveForCreate(name);
  if (host::IsDirectory(target)) return Failed("Error writing " + target + ": is a directory");
  std::string bytes = t.BlockText(), error;
  // RawLines is not consulted for a block: tabs go out as blanks and every line end becomes CR LF.
  if (t.CrLf) {
    std::string crlf;
    for (char ch : bytes) crlf += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
    bytes.swap(crlf);
  }
  if (!host::WriteFileChecked(target, bytes, error, -1)) return Failed("Error writing " + target + ": " + error);
  return {};
}

std::string BackupName(const std::string& name) {
  std::string last = LastComponent(name);
  size_t dot = last.rfind('.');
  // A leading dot does not start an extension: ".profile" gives ".profile.BAK", while "a.b.pas"
  // gives "a.b.BAK".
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
  // When the file being saved is itself the .BAK, it has no separate backup and is replaced
  // directly.
  if (exists && backup != target) {
    if (!host::MoveFileExact(target, backup)) {
      // Fetched before the clean-up, whose own system calls could replace the error.
      error = host::LastSystemError();
      host::RemoveFile(temp);
      return Failed("Error making backup " + backup + ": " + error);
    }
    backedUp = true;
  }
  if (!host::MoveFileExact(temp, target)) {
    error = host::LastSystemError();
    // The old file is already under its backup name, so it is moved back or the target would be
    // gone.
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
  // Only a first bound, since each byte becomes three or four characters; the real limit shows up
  // as TextFull while typing.
  if (size < 0 || static_cast<uint64_t>(size) > t.TextLimit)
    return Failed("Not enough room in the text for " + name);
  std::string data;
  if (!host::ReadWholeFile(real, data)) return Failed("Error reading " + name);
  std::string ident = LastComponent(name);
  if (size_t dot = ident.find('.'); dot != std::string::npos) ident[dot] = '_';
  // Typing changes the text, cursor and undo record step by step, so a full copy is needed to take
  // back a partial insertion.
  IDE_EditTextType before = t;
  // The "\r" characters act as Enter, so auto-indent applies, and each one ends an undo group:
  // Undo takes the array back piece by piece.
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
