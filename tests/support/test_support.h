// Helpers shared by the tests: running a program and capturing its output,
// temporary directories, reading and writing files.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>
#include <algorithm>

namespace zyktest {

struct RunResult {
  int exitCode = -1;
  std::string output;  // standard output and standard error, interleaved
};

// Runs a shell command line, capturing its output.
inline RunResult RunCommand(const std::string& command) {
  RunResult r;
  std::FILE* p = ::popen((command + " 2>&1").c_str(), "r");
  if (!p) return r;
  char buf[4096];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) r.output.append(buf, n);
  int status = ::pclose(p);
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

inline std::string BinDir() { return std::string(ZYK_BINARY_DIR) + "/bin"; }
inline std::string SourceDir() { return ZYK_SOURCE_DIR; }

// The end-to-end corpus: "DIR/NAME" for every NAME`extension` in the given
// folders of tests/e2e, sorted.
inline std::vector<std::string> E2eCorpus(std::initializer_list<const char*> dirs,
                                          const std::string& extension = ".PAS") {
  std::vector<std::string> names;
  for (const char* dir : dirs) {
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(SourceDir() + "/tests/e2e/" + dir, ec))
      if (e.path().extension() == extension) names.push_back(std::string(dir) + "/" + e.path().stem().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// A fresh directory under the system temp dir, removed at the end.
class TempDir {
 public:
  TempDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "zyktestXXXXXX").string();
    path_ = ::mkdtemp(tmpl.data()) ? tmpl : std::string();
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

inline void WriteFile(const std::string& name, const std::string& text) {
  std::ofstream out(name, std::ios::binary);
  out << text;
}

inline std::string ReadFile(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

}  // namespace zyktest
