// Finding the run-time error in a program's output and its source line in
// the line tables of the program's modules ("ZYKLINES", the file names, then
// address, line and file index for the start of each run of one line; line
// 0 ends a routine).
#include "IDE_RunError.h"

#include <cstdlib>
#include <vector>

namespace zyk {

namespace {

const char kRuntimeError[] = "Runtime error ";
const char kMagic[] = "ZYKLINES";

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The hexadecimal address after " at $" at i (8 digits), or 0.
uint32_t AddressAt(const std::string& s, size_t i) {
  const std::string at = " at $";
  if (s.compare(i, at.size(), at) != 0 || i + at.size() + 8 > s.size()) return 0;
  uint32_t v = 0;
  for (size_t k = i + at.size(); k < i + at.size() + 8; ++k) {
    const char c = s[k];
    const int d = IsDigit(c) ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
    if (d < 0) return 0;
    v = v * 16 + static_cast<uint32_t>(d);
  }
  return v;
}

// Reads the table fields at fixed offsets, each a little-endian double word.
struct TableReader {
  const std::string& bytes;
  size_t pos;
  bool ok = true;
  uint32_t Dword() {
    if (pos + 4 > bytes.size()) {
      ok = false;
      return 0;
    }
    uint32_t v = 0;
    for (int k = 3; k >= 0; --k) v = v << 8 | static_cast<unsigned char>(bytes[pos + static_cast<size_t>(k)]);
    pos += 4;
    return v;
  }
  std::string Name() {
    if (pos >= bytes.size()) {
      ok = false;
      return "";
    }
    const size_t len = static_cast<unsigned char>(bytes[pos]);
    if (pos + 1 + len > bytes.size()) {
      ok = false;
      return "";
    }
    std::string s = bytes.substr(pos + 1, len);
    pos += 1 + len;
    return s;
  }
};

// Limits of a sound table: a program has no more modules' files or marks.
constexpr uint32_t kMaxFiles = 4096, kMaxMarks = 1u << 24;

}  // namespace

IDE_RuntimeErrorType FindRuntimeError(const std::string& session, int exitStatus) {
  IDE_RuntimeErrorType found;
  for (size_t i = session.find(kRuntimeError); i != std::string::npos; i = session.find(kRuntimeError, i + 1)) {
    size_t k = i + sizeof kRuntimeError - 1, start = k;
    while (k < session.size() && IsDigit(session[k]) && k - start < 4) ++k;
    if (k == start || std::atoi(session.c_str() + start) != exitStatus) continue;
    found.Code = exitStatus;
    found.Addr = AddressAt(session, k);
  }
  return found;
}

bool LineOfAddress(const std::string& program, uint32_t addr, std::string& file, int32_t& line) {
  // The mark at the highest address not above addr, over every module.
  bool found = false;
  uint32_t best = 0;
  for (size_t at = program.find(kMagic); at != std::string::npos; at = program.find(kMagic, at + 1)) {
    TableReader r{program, at + sizeof kMagic - 1};
    const uint32_t nFiles = r.Dword(), nMarks = r.Dword();
    if (!r.ok || nFiles == 0 || nFiles > kMaxFiles || nMarks > kMaxMarks) continue;
    std::vector<std::string> files;
    for (uint32_t f = 0; f < nFiles && r.ok; ++f) files.push_back(r.Name());
    for (uint32_t m = 0; m < nMarks && r.ok; ++m) {
      const uint32_t a = r.Dword(), l = r.Dword(), f = r.Dword();
      if (!r.ok || f >= nFiles || a > addr || (found && a < best)) continue;
      found = true;
      best = a;
      line = static_cast<int32_t>(l);
      file = files[f];
    }
  }
  return found && line > 0;
}

}  // namespace zyk
