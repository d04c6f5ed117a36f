// Host layer implementation over POSIX.
#include "ZYK_host.h"

#include <dirent.h>
#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <strings.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <fstream>
#include <sstream>

namespace zyk::host {

namespace {

// Turns file, environment, console and child-process requests into POSIX calls. File names
// generally pass through ResolveExisting or ResolveForCreate before they reach the system, so
// callers may use either slash and any letter case; MoveFileExact skips that step. Failures of the
// file functions come back as return values such as false, -1 or an empty string. RunProgram reads
// the shared pointer gChildCopy, so SetChildOutputCopy has to be called before the program starts.
// RunOnLargeStack stands apart: it runs a callback on its own thread and brings an exception back
// to the caller.
const char* const kCp437[256] = {
    "\x20", "\xe2\x98\xba", "\xe2\x98\xbb", "\xe2\x99\xa5", "\xe2\x99\xa6", "\xe2\x99\xa3", "\xe2\x99\xa0", "\xe2\x80\xa2",
    "\xe2\x97\x98", "\xe2\x97\x8b", "\xe2\x97\x99", "\xe2\x99\x82", "\xe2\x99\x80", "\xe2\x99\xaa", "\xe2\x99\xab", "\xe2\x98\xbc",
    "\xe2\x96\xba", "\xe2\x97\x84", "\xe2\x86\x95", "\xe2\x80\xbc", "\xc2\xb6", "\xc2\xa7", "\xe2\x96\xac", "\xe2\x86\xa8",
    "\xe2\x86\x91", "\xe2\x86\x93", "\xe2\x86\x92", "\xe2\x86\x90", "\xe2\x88\x9f", "\xe2\x86\x94", "\xe2\x96\xb2", "\xe2\x96\xbc",
    "\x20", "\x21", "\x22", "\x23", "\x24", "\x25", "\x26", "\x27",
    "\x28", "\x29", "\x2a", "\x2b", "\x2c", "\x2d", "\x2e", "\x2f",
    "\x30", "\x31", "\x32", "\x33", "\x34", "\x35", "\x36", "\x37",
    "\x38", "\x39", "\x3a", "\x3b", "\x3c", "\x3d", "\x3e", "\x3f",
    "\x40", "\x41", "\x42", "\x43", "\x44", "\x45", "\x46", "\x47",
    "\x48", "\x49", "\x4a", "\x4b", "\x4c", "\x4d", "\x4e", "\x4f",
    "\x50", "\x51", "\x52", "\x53", "\x54", "\x55", "\x56", "\x57",
    "\x58", "\x59", "\x5a", "\x5b", "\x5c", "\x5d", "\x5e", "\x5f",
    "\x60", "\x61", "\x62", "\x63", "\x64", "\x65", "\x66", "\x67",
    "\x68", "\x69", "\x6a", "\x6b", "\x6c", "\x6d", "\x6e", "\x6f",
    "\x70", "\x71", "\x72", "\x73", "\x74", "\x75", "\x76", "\x77",
    "\x78", "\x79", "\x7a", "\x7b", "\x7c", "\x7d", "\x7e", "\xe2\x8c\x82",
    "\xc3\x87", "\xc3\xbc", "\xc3\xa9", "\xc3\xa2", "\xc3\xa4", "\xc3\xa0", "\xc3\xa5", "\xc3\xa7",
    "\xc3\xaa", "\xc3\xab", "\xc3\xa8", "\xc3\xaf", "\xc3\xae", "\xc3\xac", "\xc3\x84", "\xc3\x85",
    "\xc3\x89", "\xc3\xa6", "\xc3\x86", "\xc3\xb4", "\xc3\xb6", "\xc3\xb2", "\xc3\xbb", "\xc3\xb9",
    "\xc3\xbf", "\xc3\x96", "\xc3\x9c", "\xc2\xa2", "\xc2\xa3", "\xc2\xa5", "\xe2\x82\xa7", "\xc6\x92",
    "\xc3\xa1", "\xc3\xad", "\xc3\xb3", "\xc3\xba", "\xc3\xb1", "\xc3\x91", "\xc2\xaa", "\xc2\xba",
    "\xc2\xbf", "\xe2\x8c\x90", "\xc2\xac", "\xc2\xbd", "\xc2\xbc", "\xc2\xa1", "\xc2\xab", "\xc2\xbb",
    "\xe2\x96\x91", "\xe2\x96\x92", "\xe2\x96\x93", "\xe2\x94\x82", "\xe2\x94\xa4", "\xe2\x95\xa1", "\xe2\x95\xa2", "\xe2\x95\x96",
    "\xe2\x95\x95", "\xe2\x95\xa3", "\xe2\x95\x91", "\xe2\x95\x97", "\xe2\x95\x9d", "\xe2\x95\x9c", "\xe2\x95\x9b", "\xe2\x94\x90",
    "\xe2\x94\x94", "\xe2\x94\xb4", "\xe2\x94\xac", "\xe2\x94\x9c", "\xe2\x94\x80", "\xe2\x94\xbc", "\xe2\x95\x9e", "\xe2\x95\x9f",
    "\xe2\x95\x9a", "\xe2\x95\x94", "\xe2\x95\xa9", "\xe2\x95\xa6", "\xe2\x95\xa0", "\xe2\x95\x90", "\xe2\x95\xac", "\xe2\x95\xa7",
    "\xe2\x95\xa8", "\xe2\x95\xa4", "\xe2\x95\xa5", "\xe2\x95\x99", "\xe2\x95\x98", "\xe2\x95\x92", "\xe2\x95\x93", "\xe2\x95\xab",
    "\xe2\x95\xaa", "\xe2\x94\x98", "\xe2\x94\x8c", "\xe2\x96\x88", "\xe2\x96\x84", "\xe2\x96\x8c", "\xe2\x96\x90", "\xe2\x96\x80",
    "\xce\xb1", "\xc3\x9f", "\xce\x93", "\xcf\x80", "\xce\xa3", "\xcf\x83", "\xc2\xb5", "\xcf\x84",
    "\xce\xa6", "\xce\x98", "\xce\xa9", "\xce\xb4", "\xe2\x88\x9e", "\xcf\x86", "\xce\xb5", "\xe2\x88\xa9",
    "\xe2\x89\xa1", "\xc2\xb1", "\xe2\x89\xa5", "\xe2\x89\xa4", "\xe2\x8c\xa0", "\xe2\x8c\xa1", "\xc3\xb7", "\xe2\x89\x88",
    "\xc2\xb0", "\xe2\x88\x99", "\xc2\xb7", "\xe2\x88\x9a", "\xe2\x81\xbf", "\xc2\xb2", "\xe2\x96\xa0", "\xc2\xa0",
};

// stat follows symbolic links, so a link whose target is gone counts as missing.
bool Exists(const std::string& p) {
  struct stat st;
  return ::stat(p.c_str(), &st) == 0;
}

// Finds `part` inside directory `dir`: exact name first, then the first
// entry that differs only in case.
std::string MatchInDir(const std::string& dir, const std::string& part) {
  std::string exact = dir.empty() ? part : JoinPath(dir, part);
  // The result is the bare component, not the joined path; ResolveExisting appends it to the path
  // built so far.
  if (Exists(exact)) return part;
  DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
  if (!d) return "";
  std::string found;
  while (dirent* e = ::readdir(d)) {
    // When several entries differ only in case, readdir order decides which one wins, and that
    // order depends on the file system.
    if (::strcasecmp(e->d_name, part.c_str()) == 0) {
      found = e->d_name;
      break;
    }
  }
  ::closedir(d);
  return found;
}

// The pieces of `text` between the characters of `separators`; empty
// pieces are left out.
std::vector<std::string> SplitNonEmpty(const std::string& text, const std::string& separators) {
  std::vector<std::string> parts;
  std::string cur;
  for (char c : text) {
    if (separators.find(c) != std::string::npos) {
      if (!cur.empty()) parts.push_back(cur);
      cur.clear();
    } else {
      cur += c;
    }
  }
  // The last piece has no separator after it, so the loop leaves it in cur.
  if (!cur.empty()) parts.push_back(cur);
  return parts;
}

}  // namespace

std::string NormalizeSeparators(const std::string& name) {
  std::string s = name;
  for (char& c : s)
    if (c == '\\') c = '/';
  return s;
}

std::string JoinPath(const std::string& dir, const std::string& file) {
  // An empty dir means the current directory; adding a slash here would turn "a.txt" into "/a.txt"
  // at the root.
  if (dir.empty()) return file;
  if (dir.back() == '/' || dir.back() == '\\') return NormalizeSeparators(dir) + file;
  return NormalizeSeparators(dir) + "/" + file;
}

std::string ResolveExisting(const std::string& name) {
  std::string path = NormalizeSeparators(name);
  if (path.empty()) return "";
  // An exact hit returns the name with the caller's spelling and skips the directory scans below.
  if (Exists(path)) return path;
  bool absolute = path[0] == '/';
  // cur holds the real path found so far. For "SRC\Main.txt" with src/main.txt on disk it goes
  // from "" to "src" to "src/main.txt"; one component without a match ends the search.
  std::string cur = absolute ? "/" : "";
  for (const std::string& part : SplitNonEmpty(path, "/")) {
    std::string real;
    if (part == "." || part == "..") {
      real = part;
    } else {
      real = MatchInDir(cur, part);
      if (real.empty()) return "";
    }
    // The root case is kept apart so that "/" plus "usr" gives "/usr" and not "//usr".
    cur = cur.empty() ? real : (cur == "/" ? "/" + real : cur + "/" + real);
  }
  // "." and ".." were taken over without a lookup, and MatchInDir can return a dangling link, so
  // the finished path is checked once more.
  return Exists(cur) ? cur : "";
}

std::string ResolveForCreate(const std::string& name) {
  std::string path = NormalizeSeparators(name);
  std::string existing = ResolveExisting(path);
  if (!existing.empty()) return existing;
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return path;
  std::string dir = path.substr(0, slash);
  std::string file = path.substr(slash + 1);
  // For "/new.txt" the part before the slash is empty, which stands for the root here and not for
  // the current directory.
  if (dir.empty()) return "/" + file;
  std::string realDir = ResolveExisting(dir);
  return (realDir.empty() ? dir : realDir) + "/" + file;
}

bool SameFile(const std::string& a, const std::string& b) {
  std::string pa = ResolveExisting(a), pb = ResolveExisting(b);
  struct stat sa, sb;
  if (pa.empty() || pb.empty() || ::stat(pa.c_str(), &sa) != 0 || ::stat(pb.c_str(), &sb) != 0) return false;
  // An inode number is unique only within one device, so both fields must agree.
  return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

bool IsRegularFile(const std::string& name) {
  std::string p = ResolveExisting(name);
  struct stat st;
  return !p.empty() && ::stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

int64_t FileDate(const std::string& name) {
  std::string p = ResolveExisting(name);
  struct stat st;
  if (p.empty() || ::stat(p.c_str(), &st) != 0) return 0;
  return static_cast<int64_t>(st.st_mtime);
}

std::string GetEnv(const std::string& name) {
  const char* v = std::getenv(name.c_str());
  // An unset variable and one set to nothing both give an empty string; getenv's null must not
  // reach the std::string constructor.
  return v ? v : "";
}

std::vector<std::string> EnvPathEntries(const std::string& var) {
  std::string value = GetEnv(var);
  // For a variable other than PATH, "a:b;c" gives "a:b" and "c", while "a:b" gives "a" and "b".
  // PATH splits "a:b;c" into three.
  bool colons = var == "PATH" || value.find(';') == std::string::npos;
  return SplitNonEmpty(value, colons ? ";:" : ";");
}

std::string SearchFile(const std::string& file, const std::vector<std::string>& dirs) {
  for (const std::string& d : dirs) {
    std::string hit = ResolveExisting(JoinPath(d, file));
    // A directory with the wanted name does not end the search; the next entry is tried.
    if (!hit.empty() && IsRegularFile(hit)) return hit;
  }
  return "";
}

bool ReadWholeFile(const std::string& name, std::string& out) {
  std::string p = ResolveExisting(name);
  if (p.empty() || !IsRegularFile(p)) return false;
  std::ifstream in(p, std::ios::binary);
  if (!in) return false;
  std::ostringstream ss;
  ss << in.rdbuf();
  out = ss.str();
  // Inserting an empty file's buffer sets a fail state on ss, not on in, so an empty file still
  // reads successfully as "".
  return !in.bad();
}

bool WriteWholeFile(const std::string& name, const std::string& data) {
  std::ofstream out(ResolveForCreate(name), std::ios::binary | std::ios::trunc);
  if (!out) return false;
  out.write(data.data(), static_cast<std::streamsize>(data.size()));
  // Closing before the test matters: buffered bytes may reach the system only now, and a failure
  // shows up in the stream state.
  out.close();
  return !out.fail();
}

const char* Cp437Glyph(unsigned char c) { return kCp437[c]; }

std::string Cp437ToUtf8(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  // The unsigned type keeps bytes from 128 up as indexes 128 to 255; a signed char would make them
  // negative.
  for (unsigned char c : text) {
    // Codes below 128 bypass the table so that newline and tab still act as control characters.
    // Cp437Glyph does use the table for them and returns a printable glyph.
    if (c < 128)
      out += static_cast<char>(c);
    else
      out += kCp437[c];
  }
  return out;
}

void ConsoleWrite(const std::string& cp437) {
  std::string s = Cp437ToUtf8(cp437);
  std::fwrite(s.data(), 1, s.size(), stdout);
}

void ConsoleWriteLine(const std::string& cp437) {
  ConsoleWrite(cp437);
  std::fputc('\n', stdout);
}

void ConsoleFlush() { std::fflush(stdout); }

namespace {
int WaitFor(pid_t pid) {
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
    // A signal handler can interrupt the wait while the child still runs, so EINTR means wait
    // again.
    if (errno != EINTR) return -1;
  }
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  // Follows the shell convention for a child ended by a signal: signal 9 gives 137.
  return 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
}
}  // namespace

namespace {
// Not owned: the string must stay alive until copying is stopped or replaced. Null lets children
// inherit the standard output directly.
std::string* gChildCopy = nullptr;

// Passes everything the child writes into the pipe on to our standard
// output and into the copy, until the child (and anything it started that
// kept the pipe) has closed it.
void TeeChildOutput(int fd, std::string& copy) {
  char buf[4096];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    copy.append(buf, static_cast<size_t>(n));
    for (ssize_t done = 0; done < n;) {
      ssize_t w = ::write(STDOUT_FILENO, buf + done, static_cast<size_t>(n - done));
      if (w < 0 && errno == EINTR) continue;
      // The break leaves just the inner loop. Reading goes on, because a child facing a full pipe
      // that nobody drains would block.
      if (w <= 0) break;  // our output is gone; the copy still gets it all
      done += w;
    }
  }
}
}  // namespace

void SetChildOutputCopy(std::string* copy) { gChildCopy = copy; }

int RunProgram(const std::string& program, const std::vector<std::string>& args) {
  // Text still buffered here must go out before the child writes, or it would appear after the
  // child's output.
  ConsoleFlush();
  std::fflush(stderr);
  // The pointers refer into program and args, which outlive the fork and exec; execvp needs the
  // null at the end to find the end of the list.
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  int fds[2] = {-1, -1};
  // If the pipe cannot be made, the program still runs, with its output going out uncopied.
  const bool tee = gChildCopy && ::pipe(fds) == 0;
  struct sigaction ignore {}, oldInt {}, oldQuit {};
  if (tee) {
    // This process must survive a keyboard interrupt to drain the pipe and collect the exit
    // status.
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGINT, &ignore, &oldInt);
    ::sigaction(SIGQUIT, &ignore, &oldQuit);
  }
  auto restore = [&] {
    if (!tee) return;
    ::sigaction(SIGINT, &oldInt, nullptr);
    ::sigaction(SIGQUIT, &oldQuit, nullptr);
  };
  pid_t pid = ::fork();
  if (pid < 0) {
    if (tee) ::close(fds[0]), ::close(fds[1]);
    restore();
    return -1;
  }
  // Ignored signals stay ignored across exec, so the child restores the old handling first. If
  // execvp fails, the child leaves with 127, which the caller sees as an exit status and not as
  // -1. _exit avoids running the parent's exit handlers in the child.
  if (pid == 0) {
    if (tee) {
      restore();
      ::dup2(fds[1], STDOUT_FILENO);
      ::dup2(fds[1], STDERR_FILENO);
      ::close(fds[0]);
      ::close(fds[1]);
    }
    ::execvp(program.c_str(), argv.data());
    ::_exit(127);
  }
  // The parent's write end has to be closed before reading; while it is open, read never reports
  // end of file.
  if (tee) {
    ::close(fds[1]);
    TeeChildOutput(fds[0], *gChildCopy);
    ::close(fds[0]);
  }
  // The wait comes after the draining: a child blocked on a full pipe would never exit.
  int rc = WaitFor(pid);
  restore();
  return rc;
}

int RunShellLine(const std::string& line) { return RunProgram("/bin/sh", {"-c", line}); }

bool HasShellMetacharacters(const std::string& text) {
  static const char* const kMeta = "|&;<>()$`\\\"'*?[]#~=%!{}\n\t ";
  return text.find_first_of(kMeta) != std::string::npos;
}

std::string ShellQuote(const std::string& word) {
  // An empty word must become '' or the shell would drop the argument altogether.
  if (!word.empty() && !HasShellMetacharacters(word)) return word;
  std::string out = "'";
  for (char c : word) {
    // Nothing can be escaped inside single quotes, so the quote is closed, an escaped one added
    // and a new one opened: it's becomes 'it'\''s'.
    if (c == '\'')
      out += "'\\''";
    else
      out += c;
  }
  return out + "'";
}

// The result of Close is lost here; a caller that needs to know whether the data was written calls
// Close itself.
OutFile::~OutFile() { Close(); }

bool OutFile::Open(const std::string& name) {
  Close();
  name_ = ResolveForCreate(name);
  f_ = std::fopen(name_.c_str(), "wb");
  if (!f_) return false;
  buffer_.assign(8192, 0);
  // setvbuf has to come before the first write, and the stream uses buffer_ until fclose, so the
  // vector must not be resized while the file is open.
  std::setvbuf(f_, buffer_.data(), _IOFBF, buffer_.size());
  return true;
}

void OutFile::Write(const std::string& s) {
  if (f_) std::fwrite(s.data(), 1, s.size(), f_);
}

void OutFile::WriteLine(const std::string& s) {
  Write(s);
  if (f_) std::fputc('\n', f_);
}

bool OutFile::Close() {
  if (!f_) return true;
  bool ok = std::ferror(f_) == 0;
  // fclose stands first in the condition so that it runs even after an earlier write error; it
  // also flushes the last bytes and can fail itself.
  ok = std::fclose(f_) == 0 && ok;
  f_ = nullptr;
  buffer_.clear();
  return ok;
}

bool IsDirectory(const std::string& name) {
  std::string p = ResolveExisting(name);
  struct stat st;
  return !p.empty() && ::stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool CanReadFile(const std::string& name) {
  std::string p = ResolveExisting(name);
  return !p.empty() && IsRegularFile(p) && ::access(p.c_str(), R_OK) == 0;
}

bool RemoveFile(const std::string& name) {
  std::string p = ResolveExisting(name);
  return !p.empty() && ::unlink(p.c_str()) == 0;
}

bool RenameFile(const std::string& oldName, const std::string& newName) {
  std::string from = ResolveExisting(oldName);
  return !from.empty() && ::rename(from.c_str(), ResolveForCreate(newName).c_str()) == 0;
}

bool ChangeDirectory(const std::string& name) {
  std::string p = ResolveExisting(name);
  return !p.empty() && ::chdir(p.c_str()) == 0;
}

std::vector<DirEntry> ListDirectory(const std::string& dir) {
  std::vector<DirEntry> out;
  std::string p = dir.empty() ? "." : ResolveExisting(dir);
  if (p.empty()) return out;
  DIR* d = ::opendir(p.c_str());
  if (!d) return out;
  while (struct dirent* e = ::readdir(d)) {
    std::string n = e->d_name;
    if (n == "." || n == "..") continue;
    // IsDirectory follows links, so a link to a directory is listed as a directory.
    out.push_back({n, IsDirectory(JoinPath(p, n))});
  }
  ::closedir(d);
  return out;
}

// errno is overwritten by later calls, so this has to be asked right after the failure.
std::string LastSystemError() { return std::strerror(errno); }

bool MoveFileExact(const std::string& from, const std::string& to) {
  // With no matching against existing names, a change of letter case alone, such as Foo.txt to
  // foo.txt, reaches the system as written.
  return ::rename(NormalizeSeparators(from).c_str(), NormalizeSeparators(to).c_str()) == 0;
}

int64_t FileSize(const std::string& name) {
  std::string p = ResolveExisting(name);
  struct stat st;
  if (p.empty() || ::stat(p.c_str(), &st) != 0) return -1;
  return static_cast<int64_t>(st.st_size);
}

bool WriteFileChecked(const std::string& name, const std::string& data, std::string& error,
                      int mode) {
  std::string p = ResolveForCreate(name);
  int fd = ::open(p.c_str(), O_WRONLY | O_CREAT | O_TRUNC, mode < 0 ? 0666 : (mode & 07777));
  if (fd < 0) {
    error = LastSystemError();
    return false;
  }
  // The mode given to open is reduced by the umask and applies to new files only. fchmod sets the
  // exact bits, for an existing file too: 0666 under umask 022 would otherwise end as 0644.
  bool ok = mode < 0 || ::fchmod(fd, static_cast<mode_t>(mode & 07777)) == 0;
  // write may accept fewer bytes than asked, so done marks where the next call continues; a result
  // of 0 counts as failure and ends the loop.
  for (size_t done = 0; ok && done < data.size();) {
    ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0 && errno == EINTR) continue;
    ok = n > 0;
    if (ok) done += static_cast<size_t>(n);
  }
  ok = ok && ::fsync(fd) == 0;
  // The reason is saved before close and unlink, which may change errno; a later close error does
  // not replace it.
  if (!ok) error = LastSystemError();
  if (::close(fd) != 0 && ok) {
    ok = false;
    error = LastSystemError();
  }
  if (!ok) ::unlink(p.c_str());
  return ok;
}

int FileMode(const std::string& name) {
  std::string p = ResolveExisting(name);
  struct stat st;
  if (p.empty() || ::stat(p.c_str(), &st) != 0) return -1;
  // The mask drops the file type bits and keeps setuid, setgid and sticky along with the nine
  // permission bits.
  return static_cast<int>(st.st_mode & 07777);
}

}  // namespace zyk::host

namespace zyk::host {

namespace {
// Lives on the caller's stack and holds a plain pointer to the body; that works because
// RunOnLargeStack joins the thread before it returns.
struct StackJob {
  const std::function<void()>* body;
  std::exception_ptr failure;
};

void* RunStackJob(void* arg) {
  auto* job = static_cast<StackJob*>(arg);
  try {
    (*job->body)();
  } catch (...) {
    // An exception leaving a thread's start function would terminate the process, so it is parked
    // here for the caller.
    job->failure = std::current_exception();
  }
  return nullptr;
}
}  // namespace

void RunOnLargeStack(const std::function<void()>& body, size_t stackBytes) {
  StackJob job{&body, nullptr};
  pthread_attr_t attr;
  pthread_t thread;
  bool started = pthread_attr_init(&attr) == 0;
  // A stack size the system rejects, or too little memory for the thread, leaves started false and
  // leads to the fallback.
  started = started && pthread_attr_setstacksize(&attr, stackBytes) == 0 &&
            pthread_create(&thread, &attr, RunStackJob, &job) == 0;
  pthread_attr_destroy(&attr);
  if (!started) return body();
  pthread_join(thread, nullptr);
  // failure is read only after the join, when the thread has finished writing it.
  if (job.failure) std::rethrow_exception(job.failure);
}

}  // namespace zyk::host
