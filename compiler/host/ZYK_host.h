// Host layer: the only place that touches the Linux file system, the
// environment, the console and child processes. Names may use `\` or `/`;
// existing files are found without regard to case (exact match first).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace zyk::host {

// `\` becomes `/`; nothing else changes.
std::string NormalizeSeparators(const std::string& name);

// The real path of an existing file or directory, every component matched
// case-insensitively; empty when it does not exist.
std::string ResolveExisting(const std::string& name);

// The name under which a file is created: the resolved directory (or the
// directory as given when it does not exist) plus the last component as
// given. An existing file keeps its real name.
std::string ResolveForCreate(const std::string& name);

bool IsRegularFile(const std::string& name);

// True when both names lead to one existing file (the same device and
// inode: also through links, other spellings or case-insensitive matching).
bool SameFile(const std::string& a, const std::string& b);

// Modification time in seconds; 0 for a missing file.
int64_t FileDate(const std::string& name);

std::string GetEnv(const std::string& name);

// Entries of an environment variable used as a path list: split at `;`,
// and at `:` too when the value holds no `;` (PATH always splits at `:`).
// Empty entries are skipped.
std::vector<std::string> EnvPathEntries(const std::string& var);

// Joins a directory entry and a file name with one `/`.
std::string JoinPath(const std::string& dir, const std::string& file);

// The first entry whose directory holds `file` (case-insensitively); the
// resolved full name, or empty.
std::string SearchFile(const std::string& file, const std::vector<std::string>& dirs);

bool ReadWholeFile(const std::string& name, std::string& out);
bool WriteWholeFile(const std::string& name, const std::string& data);

// Console text is code page 437; bytes 128-255 become UTF-8.
std::string Cp437ToUtf8(const std::string& text);
void ConsoleWrite(const std::string& cp437);
void ConsoleWriteLine(const std::string& cp437 = "");
void ConsoleFlush();
// UTF-8 sequence of one code page 437 character (also used by the IDE).
const char* Cp437Glyph(unsigned char c);

// Runs `/bin/sh -c line` in the current directory and waits; the shell's
// exit status, or -1 when it could not be started.
int RunShellLine(const std::string& line);
// Runs a program with arguments (no shell) and waits; exit status or -1.
int RunProgram(const std::string& program, const std::vector<std::string>& args);
// The environment keeps a copy of what the programs it starts print. While
// a copy is set, RunProgram and RunShellLine pass the child's standard
// output and standard error through a pipe: every piece goes on to this
// process's standard output as it comes and is appended to the copy.
// Keyboard interrupts then end the child only (as with system(3)). Null
// stops copying.
void SetChildOutputCopy(std::string* copy);

// The stack a compilation runs on: the parser, the tree optimizer and the
// code generator recurse once per level of a tree, and their depth limits
// are set for this much (with room for the sanitizer build's larger frames).
constexpr size_t kCompileStackBytes = size_t{512} << 20;
// Runs `body` on a thread of its own with a stack of `stackBytes` and waits
// for it, so that the depth a compilation reaches does not depend on the
// stack limit the program was started with. An exception that leaves
// `body` is thrown again here. When no such thread can be made, `body`
// runs on the calling thread.
void RunOnLargeStack(const std::function<void()>& body, size_t stackBytes = kCompileStackBytes);

// True when the text holds a character the shell would interpret.
bool HasShellMetacharacters(const std::string& text);
// Quotes a word for /bin/sh when it needs it.
std::string ShellQuote(const std::string& word);

// A buffered text output file (8192-byte buffer). Write errors are sticky
// and reported by Close.
class OutFile {
 public:
  OutFile() = default;
  OutFile(const OutFile&) = delete;
  OutFile& operator=(const OutFile&) = delete;
  ~OutFile();
  bool Open(const std::string& name);
  void Write(const std::string& s);
  void WriteLine(const std::string& s = "");
  bool Close();
  bool IsOpen() const { return f_ != nullptr; }
  const std::string& Name() const { return name_; }

 private:
  std::FILE* f_ = nullptr;
  std::string name_;
  std::vector<char> buffer_;
};

// File operations of the development environment. Names are resolved
// case-insensitively like every other name.
bool IsDirectory(const std::string& name);
bool CanReadFile(const std::string& name);  // an existing regular file, readable
bool RemoveFile(const std::string& name);
bool RenameFile(const std::string& oldName, const std::string& newName);
bool ChangeDirectory(const std::string& name);
struct DirEntry {
  std::string name;
  bool isDir = false;
};
// Entries of a directory except "." and "..", in no particular order.
std::vector<DirEntry> ListDirectory(const std::string& dir);
// Writes `data` as the whole content of the file (created or truncated),
// flushed to the disk; a new file gets the permission bits `mode` (-1: the
// usual ones). On failure `error` receives the system's reason and the
// partial file is removed.
bool WriteFileChecked(const std::string& name, const std::string& data, std::string& error,
                      int mode = -1);
// Permission bits of an existing file; -1 when it does not exist.
int FileMode(const std::string& name);
// The system's text for the last failed call (errno).
std::string LastSystemError();
// Renames exactly `from` to `to` (no case-insensitive matching), replacing
// `to` when it exists.
bool MoveFileExact(const std::string& from, const std::string& to);
// Size in bytes of an existing file; -1 when it does not exist.
int64_t FileSize(const std::string& name);

}  // namespace zyk::host
