// The file list item: reading and ordering the directory, the name field
// and the list, keys and presses.
#include "IDE_FileList.h"

#include <algorithm>
#include <filesystem>

#include "IDE_Settings.h"
#include "IDE_Window.h"
#include "ZYK_host.h"

namespace zyk {

namespace {

// Lets the user pick a file by typing a name or pattern or by moving through a two-column listing.
// The name field, the list and the caller share one string through pSt. Keys and presses only move
// the selection or raise ItemUpdate (list again) or ItemExit (name chosen) on TextBox; Settle then
// acts on both flags and returns the result. GetFiles rebuilds the listing and may change Dir,
// against which PathOf resolves names.
bool Contains(const std::string& s, const std::string& part) { return s.find(part) != std::string::npos; }

}  // namespace

// ---- file list ----

bool InOrder(const std::string& St1, const std::string& St2) {
  // A trailing backslash marks a directory, and directories sort behind files: "SRC\" before
  // "A.PAS" is out of order, the reverse is in order.
  bool d1 = !St1.empty() && St1.back() == '\\', d2 = !St2.empty() && St2.back() == '\\';
  if (d1 != d2) return d2;
  size_t n = std::min(St1.size(), St2.size());
  for (size_t i = 0; i < n; ++i)
    if (St1[i] != St2[i]) return static_cast<unsigned char>(St1[i]) < static_cast<unsigned char>(St2[i]);
  return true;
}

// Matches greedily with one point of return: after a mismatch the last star takes one character
// more and matching resumes behind it. For "*.PAS" and "A.B.PAS" the first dot fits at index 1,
// but P fails against B; the star then grows until the dot at index 3 fits and the rest matches.
bool WildMatch(const std::string& p, const std::string& n) {
  size_t pi = 0, ni = 0, star = std::string::npos, mark = 0;
  auto up = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; };
  while (ni < n.size()) {
    if (pi < p.size() && (p[pi] == '?' || up(p[pi]) == up(n[ni]))) {
      ++pi, ++ni;
    } else if (pi < p.size() && p[pi] == '*') {
      star = pi++;
      mark = ni;
    } else if (star != std::string::npos) {
      pi = star + 1;
      ni = ++mark;
    } else {
      return false;
    }
  }
  while (pi < p.size() && p[pi] == '*') ++pi;
  // "NAME.*" and "*.*" also match names without an extension, as on DOS.
  if (pi + 1 == p.size() && p[pi] == '.') return true;
  if (pi + 2 == p.size() && p[pi] == '.' && p[pi + 1] == '*') return true;
  return pi == p.size();
}

void IDE_FileTextType::init(int16_t X1, int16_t Y1, int16_t X2, int16_t Y2, std::string* p,
                            const std::string& pattern) {
  pSt = p;
  FSPC = pattern;
  if (pSt) *pSt = pattern;
  InFocus = false;
  TextBox.init(X1, Y1, X2, 1, pSt, "~EN~Fame");
  TextBox.ItemUpdate = false;
  fb_cFile = fb_cFOfs = 0;
  std::error_code ec;
  // Dir must be set before GetFiles lists it. While it equals HomeDir, PathOf leaves names
  // relative.
  Dir = std::filesystem::current_path(ec).string();
  HomeDir = Dir;
  GetFiles(pattern);
  IDE_ItemBaseType::init(X1, static_cast<int16_t>(Y1 + 3), X2, Y2, "");
}

void IDE_FileTextType::SetOrigin(int16_t x, int16_t y) {
  IDE_ItemBaseType::SetOrigin(x, y);
  TextBox.SetOrigin(x, y);
}

// Takes a pattern or a directory. A directory is entered and then listed with the default
// extension; a pattern lists Dir as it stands. St is a copy, since it is rewritten here while
// callers pass the shared name string.
void IDE_FileTextType::GetFiles(std::string St) {
  if (St.empty()) St = "*." + IDE.ZYK.Ext;
  fb_cFile = fb_cFOfs = 0;
  std::replace(St.begin(), St.end(), '/', '\\');
  // A directory named without a trailing "\" is entered too.
  bool isDir = St.find_first_of("*?") == std::string::npos && host::IsDirectory(PathOf(St));
  if (Contains(St, "\\") || Contains(St, "..") || isDir) {
    // The size test keeps a lone backslash, which would otherwise become an empty name.
    if (St.size() > 1 && St.back() == '\\') St.pop_back();
    // If this fails, Dir is unchanged and the old directory is listed again with the default
    // pattern.
    EnterDirectory(St);
    St = "*." + IDE.ZYK.Ext;
  }
  FSPC = St;
  pFiles.clear();
  std::vector<host::DirEntry> entries = host::ListDirectory(Dir);
  for (const host::DirEntry& e : entries)
    if (!e.isDir && static_cast<int>(pFiles.size()) < MaxIDEFiles && WildMatch(FSPC, e.name))
      pFiles.push_back(e.name);
  for (const host::DirEntry& e : entries)
    if (e.isDir && static_cast<int>(pFiles.size()) < MaxIDEFiles) pFiles.push_back(e.name + "\\");
  // n - 1 passes of neighbour swaps: InOrder lets a name and a longer one
  // with the same start stand either way, which no library sort accepts.
  if (pFiles.size() > 2)
    for (size_t pass = 1; pass < pFiles.size(); ++pass) {
      bool swapped = false;
      for (size_t i = 0; i + 1 < pFiles.size(); ++i)
        if (!InOrder(pFiles[i], pFiles[i + 1])) {
          std::swap(pFiles[i], pFiles[i + 1]);
          swapped = true;
        }
      if (!swapped) break;  // the remaining passes would change nothing
    }
  // Added after the sort and outside the MaxIDEFiles bound, so it stays last and the list is never
  // empty.
  pFiles.push_back("..\\");
}

std::string IDE_FileTextType::PathOf(const std::string& name) const {
  std::string n = host::NormalizeSeparators(name);
  // The names in pFiles are bare, so once the list has moved away from HomeDir they need Dir in
  // front to be found; a rooted name is complete already.
  if (Dir == HomeDir || n.empty() || n[0] == '/') return n;
  return host::JoinPath(Dir, n);
}

// The list's own directory changes; the environment's working directory
// stays, so that every open file keeps meaning the same file.
void IDE_FileTextType::EnterDirectory(const std::string& name) {
  std::string real = host::ResolveExisting(host::JoinPath(Dir, host::NormalizeSeparators(name)));
  if (real.empty() || !host::IsDirectory(real)) {
    beep();
    return;
  }
  std::error_code ec;
  std::filesystem::path p = std::filesystem::weakly_canonical(real, ec);
  // Resolving the ".." steps keeps the path from growing with each move up, and PathOf compares
  // Dir with HomeDir as plain text.
  Dir = ec ? real : p.string();
}

// Decides what Enter in the name field means: a directory or pattern asks for a new listing, while
// any other name ends the dialog item, even if no such file exists yet.
void IDE_FileTextType::EnterName() {
  const std::string path = PathOf(pSt ? *pSt : TextBox.iSt);
  bool file = FileExists(path), dir = !file && DirExists(path);
  // A wildcard pattern asks for a new listing rather than naming a file.
  bool pattern = path.find_first_of("*?") != std::string::npos;
  if (dir || pattern)
    TextBox.ItemUpdate = true;
  else
    TextBox.ItemExit = true;
}

// Completes a double click: a directory is entered through ItemUpdate, anything else is taken as
// the choice.
void IDE_FileTextType::Finish() {
  const std::string s = PathOf(pSt ? *pSt : TextBox.iSt);
  if (FileExists(s) || !DirExists(s))
    TextBox.ItemExit = true;
  else
    TextBox.ItemUpdate = true;
}

void IDE_FileTextType::FollowSelection() {
  const int rows = std::max(1, Ys - 1);
  const int32_t n = static_cast<int32_t>(pFiles.size());
  if (!InFocus || n == 0) return;
  // Key handling may leave the selection beyond the end; it is brought back into the list here.
  // The view then scrolls by whole columns: with 8 rows, offset 0 and entry 20, the offset becomes
  // 8, which shows entries 8 to 23.
  fb_cFile = std::clamp(fb_cFile, 0, n - 1);
  while (fb_cFile < fb_cFOfs) fb_cFOfs = std::max(0, fb_cFOfs - rows);
  while (fb_cFile >= fb_cFOfs + 2 * rows) fb_cFOfs += rows;
  FSPC = pFiles[static_cast<size_t>(fb_cFile)];
  TextBox.iSt = FSPC;
  if (pSt) *pSt = FSPC;
  TextBox.iSt_cPos = static_cast<int16_t>(FSPC.size());
}

uint16_t IDE_FileTextType::Settle() {
  // Runs first so that the shared string holds the selected name when GetFiles reads it. GetFiles
  // resets the selection to 0, so the second call puts the new listing's first name into the field
  // if the list has the focus.
  FollowSelection();
  if (TextBox.ItemUpdate) {
    TextBox.ItemUpdate = false;
    GetFiles(pSt ? *pSt : TextBox.iSt);
    FollowSelection();
  }
  if (!TextBox.ItemExit) return dc_None;
  TextBox.ItemExit = false;
  return dc_ItemExit;
}

void IDE_FileTextType::Paint() const {
  const int16_t x = static_cast<int16_t>(wXo + Xp), y = static_cast<int16_t>(wYo + Yp);
  IDE_WriteXYC(x, static_cast<int16_t>(y - 1), "~EF~Files", 127);
  IDE_HideCursor();
  TextBox.Paint();
  PaintList(x, y);
}

// The names in two columns, the selected one marked while the list has the
// focus, and the scroll bar below them.
void IDE_FileTextType::PaintList(int16_t x, int16_t y) const {
  const int rows = std::max(1, Ys - 1), half = Xs / 2;
  for (int i = 0; i < rows; ++i) {
    const int16_t ry = static_cast<int16_t>(y + i);
    IDE_FillXY(x, ry, Xs, ' ', 48);
    for (int k = 0; k < 2; ++k) {
      // Entries run down the left column and on into the right one: with 8 rows, row 2 shows
      // entries 2 and 10 at offset 0.
      int32_t e = fb_cFOfs + i + k * rows;
      if (e >= static_cast<int32_t>(pFiles.size())) continue;
      const int16_t cx = static_cast<int16_t>(x + k * half);
      bool sel = e == fb_cFile;
      if (sel)
        for (int c = 0; c <= half - 2; ++c) IDE_SetBC(static_cast<int16_t>(cx + c), ry, 2);
      std::string name = pFiles[static_cast<size_t>(e)].substr(0, static_cast<size_t>(std::max(0, half - 2)));
      for (size_t c = 0; c < name.size(); ++c)
        IDE_WriteXYC_ChNB(static_cast<int16_t>(cx + 1 + c), ry, static_cast<uint8_t>(name[c]), sel ? 63 : 48);
    }
    IDE_WriteXYC_Ch(static_cast<int16_t>(x + half - 1), ry, 179, 49);
  }
  const int16_t bar = static_cast<int16_t>(y + rows);
  IDE_FillXY(x, bar, Xs, 177, 49);
  IDE_WriteXYC_Ch(x, bar, 17, 19);
  IDE_WriteXYC_Ch(static_cast<int16_t>(x + Xs - 1), bar, 16, 19);
}

uint16_t IDE_FileTextType::KeyOn(KeyType Key) {
  if (!Key.Ext && Key.Ch == 9 && !Key.Ctrl && !Key.Alt) {
    // Tab switches between name field and list; on entering the list, Settle replaces the typed
    // name with the selected entry.
    InFocus = !InFocus;
    return Settle();
  }
  if (!InFocus) {
    if (!Key.Ext && Key.Ch == 13 && !Key.Ctrl && !Key.Alt)
      EnterName();
    else
      TextBox.KeyOn(Key);
    return Settle();
  }
  const int rows = std::max(1, Ys - 1);
  if (!Key.Ext) {
    if (Key.Ch == 13) {
      if (FileExists(PathOf(pSt ? *pSt : TextBox.iSt)))
        TextBox.ItemExit = true;
      else
        TextBox.ItemUpdate = true;
    }
    return Settle();
  }
  switch (Key.Ch) {
    case kx_Home: fb_cFile = 0; break;
    // Stands for the end of the list; FollowSelection clamps it to the last entry.
    case kx_End: fb_cFile = 32767; break;
    case kx_Up: --fb_cFile; break;
    case kx_Down: ++fb_cFile; break;
    // One column holds rows entries, so this lands on the same row of the column beside it.
    case kx_Left: fb_cFile -= rows; break;
    case kx_Right: fb_cFile += rows; break;
    case kx_PgUp: fb_cFile -= 2 * rows; break;
    case kx_PgDn: fb_cFile += 2 * rows; break;
    default: break;
  }
  fb_cFile = std::max(fb_cFile, 0);
  return Settle();
}

uint16_t IDE_FileTextType::MouseOn(bool mLeft, bool mMiddle, bool mRight, int16_t mX, int16_t mY) {
  const int rows = std::max(1, Ys - 1), half = Xs / 2;
  if (!mLeft || mY >= rows) return dc_None;
  InFocus = true;
  // Inverse of the layout in PaintList: with 8 rows, half 16 and offset 8, a press at column 20,
  // row 3 gives 8 + 3 + 8 = 19.
  auto entryAt = [&](int rx, int ry) { return fb_cFOfs + ry + (rx >= half ? rows : 0); };
  int32_t e = entryAt(mX, mY);
  uint32_t now = GetLTime();
  // The unsigned difference stays right when the timer wraps around. Both presses must hit the
  // same entry.
  if (e == fb_cFile && now - FileTextLastClickT < static_cast<uint32_t>(IDE.DoubleClick)) {
    FileTextLastClickT = 0;
    Finish();
    return Settle();
  }
  fb_cFile = e;
  // The selection follows the pointer over the list.
  IDE_TrackMouse([&](bool) {
    int rx = IDE_MouseX() - wXo - Xp, ry = IDE_MouseY() - wYo - Yp;
    if (ry >= 0 && ry < rows && rx >= 0 && rx < Xs) fb_cFile = entryAt(rx, ry);
    // Called during the drag too, so that a pointer over an empty cell selects the last entry and
    // the name field keeps up.
    FollowSelection();
    IDE_RepaintFront();
    return true;
  });
  // Keeps the time of the press, not of the release, so a long drag uses up the double-click
  // interval.
  FileTextLastClickT = now;
  return Settle();
}

}  // namespace zyk
