// Dialogs and accessories: error message, file dialog and file list, user
// output window and user screen, ASCII table, calculator, About and
// Contributors.
#include "IDE_Dialogs.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "IDE_Desktop.h"
#include "ZYK_host.h"

namespace zyk {

// These dialogs and accessory windows share one pattern: Init sets the fields, inserts any items
// and enters the desktop, and Paint both draws and carries out what was pressed. Items only leave
// flags such as IsPressed or ItemExit behind, so a repaint has to follow input before anything
// happens. The file dialog, its text box and its list work on one shared name string. Several
// windows act on the editor directly below them in the window list, so they must look it up while
// still listed. ErrMsg_St carries the error text from ErrorMSG to the window that shows it.
std::string ErrMsg_St;

namespace {

std::string Upper(std::string s) {
  // Only a to z change; bytes above 127 pass through untouched.
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  return s;
}

bool Contains(const std::string& s, const std::string& part) { return s.find(part) != std::string::npos; }

void QuickPaint() {
  // Without a desktop there is nothing to repaint, and the call does nothing.
  if (IDE_Desktop) IDE_Desktop->QuickPaint();
}

void WaitMouseChange() {
  while (!IDE_MouseMoved()) IDE_WaitEvent();
}

// Takes a pressed button's click: true once per completed click.
bool TakePress(IDE_ButtonType* b) {
  // Null is accepted because a dialog may leave a button out, as the file dialog does with Const
  // when saving. Clearing the flags keeps the next paint from acting on the same click again.
  if (!b || !b->IsPressed) return false;
  b->IsPressed = b->IsDown = false;
  return true;
}

// A line of text of an information dialog, at its row in the window.
struct DialogLine {
  int row;
  const char* text;
};

const DialogLine kAboutLines[] = {
    {2, "ZYKIDE 0.50 development environment"},
    {4, "Environment: the ZYK developers"},
    {5, "Text-mode windows, editor and menus"},
    {6, "Reports: see the project's issue list"},
    {8, "ZYK 0.50 Pascal compiler"},
    {10, "Compiler: the ZYK developers"},
    {11, "Contact: the ZYK project"},
    {13, "Built " __DATE__},
};

const DialogLine kContribLines[] = {
    {2, "Compiler: the ZYK developers"},
    {3, "- A. Contributor: Some floating point routines"},
    {4, "- B. Contributor: Unit saving routines"},
    {5, "- C. Contributor: floating point runtime routines"},
    {6, "- D. Contributor: break, continue, exit statements"},
    {7, "- E. Contributor: RLE Compressed Units"},
    {9, "Environment: the ZYK developers"},
    {10, "Thanks to everyone who tested and reported faults"},
    {11, "and to the authors of the tools ZYK builds with"},
};

// Writes the lines of an information dialog into the window at Xo/Yo.
void WriteDialogLines(int16_t Xo, int16_t Yo, std::span<const DialogLine> lines) {
  for (const DialogLine& l : lines)
    IDE_WriteXY(static_cast<int16_t>(Xo + 2), static_cast<int16_t>(Yo + l.row), l.text, 112);
}

}  // namespace

// A dialog uses this to find the window it was opened over; null means no desktop, an unlisted
// window or nothing below.
pIDE_WindowType WindowBelow(const IDE_WindowType* w) {
  if (!IDE_Desktop) return nullptr;
  auto& l = IDE_Desktop->tWin;
  auto it = std::find(l.begin(), l.end(), w);
  if (it == l.end() || it == l.begin()) return nullptr;
  return *(it - 1);
}

// ---- error message ----

void ErrMsgWindowType::Init() {
  // The width leaves two columns on either side of the text: a 14-character message gives a window
  // 18 wide.
  InitFields(255, 255, static_cast<uint16_t>(ErrMsg_St.size() + 4), 5, "Error Message");
  Modal = true;
  const uint8_t bg = IDE.c.Error & 0xF0;
  for (uint8_t* c : {&cWinFrame, &cWinIcon, &cWinSize, &cWinSlide, &cWinBack})
    *c = static_cast<uint8_t>((*c & 0x0F) | bg);
  cText = IDE.c.Error;
  EnterDesktop();
}

void ErrMsgWindowType::Paint() {
  Modal = true;
  IDE_DialogWindowType::Paint();
  IDE_WriteXYC(static_cast<int16_t>(Xo + 2), static_cast<int16_t>(Yo + 2), ErrMsg_St, cText);
}

void ErrorMSG(const std::string& St) {
  // The text is stored before Init, which sizes the window from it, and is cut to 255 bytes.
  ErrMsg_St = St.substr(0, 255);
  (new ErrMsgWindowType)->Init();
}

// ---- file list ----

bool InOrder(const std::string& St1, const std::string& St2) {
  // Names ending in a backslash are directories and sort after the files, so when only one is a
  // directory, the pair is in order if that is the second.
  bool d1 = !St1.empty() && St1.back() == '\\', d2 = !St2.empty() && St2.back() == '\\';
  if (d1 != d2) return d2;
  size_t n = std::min(St1.size(), St2.size());
  for (size_t i = 0; i < n; ++i)
    if (St1[i] != St2[i]) return static_cast<unsigned char>(St1[i]) < static_cast<unsigned char>(St2[i]);
  // When one name starts with the other, both orders count as right. Equal names are therefore
  // never swapped, which lets the sort come to rest.
  return true;
}

bool WildMatch(const std::string& p, const std::string& n) {
  // On a mismatch the last star takes one more character and matching resumes after it. For
  // "*.PAS" and "A.B.PAS" the star first takes "A", fails at "B", and ends up taking "A.B". Case
  // is ignored for a to z.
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
  // The text box edits the same string the caller passed, so the string must outlive this item.
  TextBox.init(X1, Y1, X2, 1, pSt, "~EN~Fame");
  fb_cFile = fb_cFOfs = 0;
  GetFiles("*." + IDE.ZYK.Ext);
  IDE_ItemBaseType::init(X1, static_cast<int16_t>(Y1 + 3), X2, Y2, "");
}

void IDE_FileTextType::GetFiles(std::string St) {
  if (St.empty()) St = "*." + IDE.ZYK.Ext;
  fb_cFile = fb_cFOfs = 0;
  std::replace(St.begin(), St.end(), '/', '\\');
  // A directory named without a trailing "\" is entered too.
  bool isDir = St.find_first_of("*?") == std::string::npos && host::IsDirectory(St);
  if (Contains(St, "\\") || Contains(St, "..") || isDir) {
    // A lone backslash, the root, is kept; otherwise the trailing one is removed before changing
    // directory.
    if (St.size() > 1 && St.back() == '\\') St.pop_back();
    // This changes the current directory of the whole process. If it fails, the current directory
    // is listed again after the beep.
    if (!host::ChangeDirectory(St)) beep();
    St = "*." + IDE.ZYK.Ext;
  }
  FSPC = St;
  pFiles.clear();
  std::vector<host::DirEntry> entries = host::ListDirectory(".");
  for (const host::DirEntry& e : entries)
    if (!e.isDir && static_cast<int>(pFiles.size()) < MaxIDEFiles && WildMatch(FSPC, e.name))
      pFiles.push_back(e.name);
  for (const host::DirEntry& e : entries)
    if (e.isDir && static_cast<int>(pFiles.size()) < MaxIDEFiles) pFiles.push_back(e.name + "\\");
  // n - 1 passes of neighbour swaps: InOrder lets a name and a longer one
  // with the same start stand either way, which no library sort accepts.
  if (pFiles.size() > 2)
    for (size_t pass = 1; pass < pFiles.size(); ++pass) {
      // A pass without a swap proves the list is in order, so the loop can stop early.
      bool swapped = false;
      for (size_t i = 0; i + 1 < pFiles.size(); ++i)
        if (!InOrder(pFiles[i], pFiles[i + 1])) {
          std::swap(pFiles[i], pFiles[i + 1]);
          swapped = true;
        }
      if (!swapped) break;  // the remaining passes would change nothing
    }
  // The parent entry is added after sorting so that it stays last, and it may exceed MaxIDEFiles
  // by one.
  pFiles.push_back("..\\");
}

void IDE_FileTextType::Finish() {
  // A directory is read into the list; an existing file, or a name that is no directory, ends the
  // dialog. Only flags are set here, and the next Paint acts on them.
  const std::string& s = pSt ? *pSt : TextBox.iSt;
  if (FileExists(s) || !DirExists(s))
    TextBox.ItemExit = true;
  else
    TextBox.ItemUpdate = true;
}

void IDE_FileTextType::Paint() {
  const int16_t x = static_cast<int16_t>(wXo + Xp), y = static_cast<int16_t>(wYo + Yp);
  const int rows = std::max(1, Ys - 1);
  IDE_WriteXYC(x, static_cast<int16_t>(y - 1), "~EF~Files", 127);
  IDE_HideCursor();
  const int32_t n = static_cast<int32_t>(pFiles.size());
  if (InFocus && n > 0) {
    // Keys may move the selection past the end, so it is brought into range here before it is used
    // as an index.
    fb_cFile = std::clamp(fb_cFile, 0, n - 1);
    while (fb_cFile < fb_cFOfs) fb_cFOfs = std::max(0, fb_cFOfs - rows);
    while (fb_cFile >= fb_cFOfs + 2 * rows) fb_cFOfs += rows;
    FSPC = pFiles[static_cast<size_t>(fb_cFile)];
    TextBox.iSt = FSPC;
    // The selected name goes into the shared string, so Enter and the Open button act on what is
    // marked.
    if (pSt) *pSt = FSPC;
    TextBox.iSt_cPos = static_cast<int16_t>(FSPC.size());
  }
  if (TextBox.ItemUpdate) {
    TextBox.ItemUpdate = false;
    // The directory is read before PaintList runs, so the new names appear in this same paint.
    GetFiles(pSt ? *pSt : TextBox.iSt);
  }
  if (TextBox.ItemExit) {
    TextBox.ItemExit = false;
    // The text box is not among the dialog's items, so its exit flag is passed up to this item,
    // where the dialog looks for it.
    ItemExit = true;
  }
  TextBox.wXo = wXo;
  TextBox.wYo = wYo;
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
      // Entries run down the left column and on into the right one: with 8 rows and offset 0, row
      // 2 shows entries 2 and 10.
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

void IDE_FileTextType::KeyOn(KeyType Key) {
  if (!Key.Ext && Key.Ch == 9 && !Key.Ctrl && !Key.Alt) {
    // Tab switches the keys between the text box and the list.
    InFocus = !InFocus;
    return;
  }
  if (!InFocus) {
    TextBox.KeyOn(Key);
    return;
  }
  const int rows = std::max(1, Ys - 1);
  if (!Key.Ext) {
    if (Key.Ch == 13) {
      // Enter ends the dialog only on an existing file; any other name is handed to GetFiles as a
      // directory or mask.
      if (FileExists(pSt ? *pSt : TextBox.iSt))
        TextBox.ItemExit = true;
      else
        TextBox.ItemUpdate = true;
    }
    return;
  }
  switch (Key.Ch) {
    case kx_Home: fb_cFile = 0; break;
    // This only has to lie past the last entry, because Paint clamps it.
    case kx_End: fb_cFile = 32767; break;
    case kx_Up: --fb_cFile; break;
    case kx_Down: ++fb_cFile; break;
    // Left and Right move by one column of entries, PgUp and PgDn by both.
    case kx_Left: fb_cFile -= rows; break;
    case kx_Right: fb_cFile += rows; break;
    case kx_PgUp: fb_cFile -= 2 * rows; break;
    case kx_PgDn: fb_cFile += 2 * rows; break;
    default: break;
  }
  fb_cFile = std::max(fb_cFile, 0);
}

void IDE_FileTextType::MouseOn(bool mLeft, bool mMiddle, bool mRight, int16_t mX, int16_t mY) {
  const int rows = std::max(1, Ys - 1), half = Xs / 2;
  // The row below the names holds the scroll bar, and presses there are ignored.
  if (!mLeft || mY >= rows) return;
  InFocus = true;
  auto entryAt = [&](int rx, int ry) { return fb_cFOfs + ry + (rx >= half ? rows : 0); };
  int32_t e = entryAt(mX, mY);
  uint32_t now = GetLTime();
  // The unsigned difference stays right when the timer wraps. A second press counts as a double
  // click only on the same entry.
  if (e == fb_cFile && now - FileTextLastClickT < static_cast<uint32_t>(IDE.DoubleClick)) {
    // The time is cleared so that a third quick press does not pair with the second.
    FileTextLastClickT = 0;
    Finish();
    QuickPaint();
    return;
  }
  fb_cFile = e;
  QuickPaint();
  // While the button is held, the selection follows the pointer; positions outside the names leave
  // it as it was.
  while (IDE_MouseL()) {
    WaitMouseChange();
    int rx = IDE_MouseX() - wXo - Xp, ry = IDE_MouseY() - wYo - Yp;
    if (ry >= 0 && ry < rows && rx >= 0 && rx < Xs) fb_cFile = entryAt(rx, ry);
    QuickPaint();
  }
  // The time of the press is kept, not that of the release, so a long drag does not begin a double
  // click.
  FileTextLastClickT = now;
}

// ---- file dialog ----

void FileWindowType::Init(const std::string& nTitle) {
  FileSt.clear();
  InsConst = false;
  auto open = NewButton(40, 5, 8, "~O~pen");
  auto cancel = NewButton(40, 8, 8, "~C~ancel");
  auto cnst = NewButton(40, 11, 8, "~C~onst");
  auto list = std::make_unique<IDE_FileTextType>();
  list->init(3, 3, 32, 9, &FileSt, "*.PAS");
  InitFields(255, 255, 54, 18, nTitle);
  Modal = true;
  // Items go in after InitFields because Insert hands them the window's origin.
  pOKButton = Insert(std::move(open));
  pCANCELButton = Insert(std::move(cancel));
  if (!Contains(nTitle, "Save")) pCONSTButton = Insert(std::move(cnst));
  // The list goes in last, since the last item gets the keys while Focus is -1.
  pList = Insert(std::move(list));
  EnterDesktop();
}

void FileWindowType::Paint() {
  IDE_DialogWindowType::Paint();
  if (Closed) return;
  bool finish = false;
  for (auto& it : tItem)
    if (it->ItemExit) {
      it->ItemExit = false;
      finish = true;
    }
  InsConst = false;
  if (TakePress(pOKButton)) finish = true;
  if (TakePress(pCANCELButton)) {
    // CloseWin takes an empty name to mean that nothing is to be done.
    FileSt.clear();
    finish = true;
  }
  if (pCONSTButton && TakePress(pCONSTButton)) {
    finish = true;
    InsConst = true;
  }
  if (!finish) return;
  // CloseWin has to run first: it finds the editor through WindowBelow, which needs this dialog
  // still in the list.
  CloseWin();
  IDE_CloseWindow(this);
}

void FileWindowType::KeyEvent(KeyType Key) {
  IDE_DialogWindowType::KeyEvent(Key);
  // The repaint is what carries out the flags the key may have set, because Paint evaluates them.
  if (!Closed) QuickPaint();
}

void FileWindowType::CloseWin() {
  FileSt = Upper(FileSt);
  if (FileSt.empty()) {
    if (IDE_Desktop) IDE_Desktop->Paint();
    return;
  }
  pIDE_WindowType below = WindowBelow(this);
  if (Contains(Title, "Save")) {
    // The dialog itself is one of the listed windows, so fewer than two means there is no other.
    if (!IDE_Desktop || IDE_Desktop->tWin.size() < 2) {
      ErrorMSG("No Window to Save");
    } else if (below && below->ID == wid_Source) {
      SaveEditorWindow(*below, FileSt);
      below->Title = below->FileTitle = FileSt;
    } else {
      ErrorMSG("Window is not a Source Window");
    }
  } else if (!InsConst) {
    OpenEditorWindow(FileSt, true, 80, 50);
  } else if (below && below->ID == wid_Source) {
    InsertFileIntoEditor(*below, FileSt);
  } else {
    ErrorMSG("Window is not a Source Window");
  }
}

void OpenFileDialog(const std::string& title) { (new FileWindowType)->Init(title); }

// ---- user output ----

void IDE_UserWindowType::Init(int16_t nXo, int16_t nYo, uint16_t nXs, uint16_t nYs, const std::string& nTitle) {
  InitFields(nXo, nYo, nXs, nYs, nTitle);
  SizeAble = true;
  Modified = false;
  cWinFrame = 31, cWinIcon = 26, cWinSize = 26, cWinSlide = 49, cWinBack = 23;
  // Only the foreground nibble is kept, giving a black background: 31 becomes 15 and 49 becomes 1.
  for (uint8_t* c : {&cWinFrame, &cWinIcon, &cWinSize, &cWinSlide, &cWinBack}) *c &= 0x0F;
  cText = 0;
  vXo = vYo = 0;
  EnterDesktop();
  QuickPaint();
}

void IDE_UserWindowType::Paint() {
  Xs = std::min<uint16_t>(Xs, 80);
  Ys = std::min<uint16_t>(Ys, 27);
  PaintTextFrame();
  // The frame takes two columns, so Xs - 2 of the 80 show and the view can move by 82 - Xs: 22 for
  // a window 60 wide. The rows work alike with 25 and 27 - Ys.
  vXo = static_cast<int16_t>(std::max(0, std::min<int>(vXo, 82 - Xs)));
  vYo = static_cast<int16_t>(std::max(0, std::min<int>(vYo, 27 - Ys)));
  IDE_HideCursor();
  // The saved cursor counts from 1, which makes up for the frame: column 1 lands on Xo + 1 when
  // the view is not scrolled.
  int cx = IDE_Screen.SwapCx + Xo - vXo, cy = IDE_Screen.SwapCy + Yo - vYo;
  if (cx > Xo && cx < Xo + Xs - 1 && cy > Yo && cy < Yo + Ys - 1) {
    IDE_Screen.CPX = static_cast<int16_t>(cx);
    IDE_Screen.CPY = static_cast<int16_t>(cy);
  }
  if (InFront()) {
    const int16_t bottom = static_cast<int16_t>(Yo + Ys - 1), right = static_cast<int16_t>(Xo + Xs - 1);
    // The slider runs from column 19 to Xs - 4. At width 60 and vXo 11 of 22, 37 * 11 / 22 is
    // 18.5, which rounds to 19 and puts it at 38.
    int hx = Xs > 81 ? Xs - 4 : 19 + static_cast<int>(std::lround((Xs - 23.0) * vXo / std::max(1, 82 - Xs)));
    int vy = Ys > 26 ? 2 : 2 + static_cast<int>(std::lround((Ys - 5.0) * vYo / std::max(1, 27 - Ys)));
    IDE_WriteXYC_Ch(static_cast<int16_t>(Xo + hx), bottom, 254, 49);
    IDE_WriteXYC_Ch(right, static_cast<int16_t>(Yo + vy), 254, 49);
  }
  // The loop below indexes the buffer, so an empty one must not get that far.
  if (IDE_Screen.SwapBuffer.empty()) IDE_Reset();
  const int cols = std::min<int>(Xs - 2, 80);
  for (int i = 0; i <= 24 && i + 2 < Ys && Yo + 1 + i < 50; ++i)
    for (int j = 0; j < cols && Xo + 1 + j < IDE_Screen.ScrWidth; ++j) {
      int uy = vYo + i, ux = vXo + j;
      if (uy >= 50 || ux >= 80) continue;
      const IDE_CellType& c = IDE_Screen.SwapBuffer[static_cast<size_t>(uy * kScrCols + ux)];
      IDE_WriteXYC_Ch(static_cast<int16_t>(Xo + 1 + j), static_cast<int16_t>(Yo + 1 + i), c.Ch, c.Attr);
    }
}

void IDE_UserWindowType::MouseEvent(bool mLeft, bool mMiddle, bool mRight, int16_t mX, int16_t mY) {
  IDE_WindowType::MouseEvent(mLeft, mMiddle, mRight, mX, mY);
  if (Closed || MouseEvent_Done || !mLeft) return;
  auto step = [&](int16_t& v, int d, int first, int repeat) {
    int wait = first;
    while (IDE_MouseL()) {
      // Only the lower end is bounded here; the paint that follows limits the upper end.
      v = static_cast<int16_t>(std::max(0, v + d));
      IDE_HideCursor();
      QuickPaint();
      IDE_Delay(wait);
      // The first wait is longer than the later ones, so a short click moves one step and holding
      // the button repeats quickly.
      wait = repeat;
      IDE_MouseMoved();
      if (IDE_KeyPressed()) break;
    }
  };
  auto follow = [&](bool horizontal) {
    do {
      if (horizontal) {
        int c = IDE_MouseX() - Xo;
        // This reverses the slider formula in Paint: at width 60, column 38 gives 19 * 22 / 37,
        // which is 11 in whole numbers.
        vXo = static_cast<int16_t>(std::max(0, (c - 19) * (82 - Xs) / std::max(1, Xs - 23)));
      } else {
        int r = IDE_MouseY() - Yo;
        vYo = static_cast<int16_t>(std::max(0, (r - 2) * (27 - Ys) / std::max(1, Ys - 5)));
      }
      IDE_HideCursor();
      QuickPaint();
      if (!IDE_MouseL()) break;
      WaitMouseChange();
    } while (true);
  };
  // On the bottom row, columns 18 and Xs - 3 step the view and those between drag it; the right
  // edge does the same with rows 1 and Ys - 2.
  if (mY == Ys - 1 && mX == 18) step(vXo, -1, 30, 3);
  else if (mY == Ys - 1 && mX == Xs - 3) step(vXo, 1, 30, 3);
  else if (mY == Ys - 1 && mX > 18 && mX < Xs - 3) follow(true);
  else if (mX == Xs - 1 && mY == 1) step(vYo, -1, 40, 5);
  else if (mX == Xs - 1 && mY == Ys - 2) step(vYo, 1, 40, 5);
  else if (mX == Xs - 1 && mY > 1 && mY < Ys - 2) follow(false);
}

void OpenUserWindow() { (new IDE_UserWindowType)->Init(0, 0, 80, 25, "User Output"); }

void ShowUserScreen() {
  // The copy is written over the whole display, desktop included, so a full repaint is needed to
  // bring the windows back.
  if (IDE_Screen.SwapBuffer.empty()) IDE_Reset();
  for (int y = 0; y < IDE_Screen.ScrHeight && y < 50; ++y)
    for (int x = 0; x < kScrCols; ++x) {
      const IDE_CellType& c = IDE_Screen.SwapBuffer[static_cast<size_t>(y * kScrCols + x)];
      IDE_WriteXYC_Ch(static_cast<int16_t>(x), static_cast<int16_t>(y), c.Ch, c.Attr);
    }
  // The saved cursor counts from 1, the screen's from 0.
  IDE_Screen.CPX = static_cast<int16_t>(IDE_Screen.SwapCx - 1);
  IDE_Screen.CPY = static_cast<int16_t>(IDE_Screen.SwapCy - 1);
  IDE_UpdateVideo();
}

// ---- ASCII table ----

void ASCIIWindowType::Init() {
  cChar = 0;
  InitFields(255, 255, 62, 11, "ASCII Table");
  Modal = true;
  pOKButton = Insert(NewButton(36, 2, 8, "~C~lose"));
  pINSNButton = Insert(NewButton(36, 5, 8, "~N~umber"));
  pINSCButton = Insert(NewButton(36, 8, 8, "~C~har"));
  pINSHButton = Insert(NewButton(48, 2, 8, "~H~ex"));
  pINSBButton = Insert(NewButton(48, 5, 8, "~B~in"));
  EnterDesktop();
}

void ASCIIWindowType::Paint() {
  Modal = true;
  IDE_DialogWindowType::Paint();
  if (Closed) return;
  // The code is row * 32 + column, so 65 stands in row 2, column 1 of the grid, one further each
  // way for the frame.
  for (int i = 0; i < 8; ++i)
    for (int j = 0; j < 32; ++j)
      IDE_WriteXYC_Ch(static_cast<int16_t>(Xo + 1 + j), static_cast<int16_t>(Yo + 1 + i),
                      static_cast<uint8_t>(i * 32 + j), 10);
  const int16_t row = static_cast<int16_t>(Yo + 9);
  IDE_FillXY(static_cast<int16_t>(Xo + 1), row, 32, ' ', 10);
  IDE_WriteXY(static_cast<int16_t>(Xo + 3), row, "Char: ", 10);
  IDE_WriteXYC_Ch(static_cast<int16_t>(Xo + 9), row, cChar, 10);
  IDE_WriteXY(static_cast<int16_t>(Xo + 16), row, "ASCII: " + std::to_string(cChar), 10);
  if (TakePress(pOKButton)) {
    IDE_CloseWindow(this);
    return;
  }
  // For character 65 the buttons produce A, 65, $41 or 01000001b.
  std::string keys;
  if (TakePress(pINSCButton)) {
    keys = std::string(1, static_cast<char>(cChar));
  } else if (TakePress(pINSNButton)) {
    keys = std::to_string(cChar);
  } else if (TakePress(pINSHButton)) {
    keys = std::string("$") + HexStr[cChar >> 4] + HexStr[cChar & 15];
  } else if (TakePress(pINSBButton)) {
    for (int b = 7; b >= 0; --b) keys += (cChar >> b & 1) ? '1' : '0';
    keys += 'b';
  } else {
    return;
  }
  pIDE_WindowType below = WindowBelow(this);
  if (!below || below->ID != wid_Source) {
    // The table closes before the error window opens, so the message does not stand over a dialog
    // that is already finished.
    IDE_CloseWindow(this);
    ErrorMSG("Window is not a Source Window");
    return;
  }
  // The text enters the editor as single key events, as if it had been typed.
  for (char c : keys) below->KeyEvent(MakeKey(static_cast<uint8_t>(c)));
  IDE_CloseWindow(this);
}

void ASCIIWindowType::MouseEvent(bool mLeft, bool mMiddle, bool mRight, int16_t mX, int16_t mY) {
  IDE_DialogWindowType::MouseEvent(mLeft, mMiddle, mRight, mX, mY);
  if (Closed || MouseEvent_Done || !mLeft) return;
  auto inGrid = [](int x, int y) { return x >= 1 && x <= 32 && y >= 1 && y <= 8; };
  if (!inGrid(mX, mY)) return;
  for (;;) {
    int x = IDE_MouseX() - Xo, y = IDE_MouseY() - Yo;
    // This reverses the layout in Paint: x 2 and y 3 give 2 * 32 + 1, which is 65.
    if (inGrid(x, y)) cChar = static_cast<uint8_t>((y - 1) * 32 + (x - 1));
    QuickPaint();
    // The release is tested after the repaint, so even a short click shows the chosen character.
    if (!IDE_MouseL()) break;
    WaitMouseChange();
  }
}

void OpenASCIIWindow() { (new ASCIIWindowType)->Init(); }

// ---- calculator, About, Contributors ----

void CALCWindowType::Init() {
  InitFields(255, 255, 30, 7, "Calculator");
  Modal = true;
  pOKButton = Insert(NewButton(8, 4, 8, "~C~lose"));
  EnterDesktop();
}

void CALCWindowType::Paint() {
  Modal = true;
  IDE_DialogWindowType::Paint();
  if (Closed) return;
  IDE_WriteXYC_NB(static_cast<int16_t>(Xo + 3), static_cast<int16_t>(Yo + 2), "Calculator not finished", 5);
  if (TakePress(pOKButton)) IDE_CloseWindow(this);
}

void AboutDialogType::Init() {
  // Half of the 38 by 18 size is taken off the screen's middle: 80 by 25 puts the corner at column
  // 21, row 3.
  InitFields(static_cast<int16_t>(IDE_Screen.ScrWidth / 2 - 19), static_cast<int16_t>(IDE_Screen.ScrHeight / 2 - 9),
             38, 18, "About");
  Modal = true;
  pOKButton = Insert(NewButton(14, 15, 9, "~O~K"));
  EnterDesktop();
}

void AboutDialogType::Paint() {
  Modal = true;
  IDE_DialogWindowType::Paint();
  if (Closed) return;
  // The lines are written after the base has painted, as its frame and background would cover
  // them.
  WriteDialogLines(Xo, Yo, kAboutLines);
  if (TakePress(pOKButton)) IDE_CloseWindow(this);
}

void ContribDialogType::Init() {
  InitFields(255, 255, 76, 16, "ZYK Contributors");
  Modal = true;
  pOKButton = Insert(NewButton(30, 12, 9, "~O~K"));
  EnterDesktop();
}

void ContribDialogType::Paint() {
  Modal = true;
  IDE_DialogWindowType::Paint();
  if (Closed) return;
  WriteDialogLines(Xo, Yo, kContribLines);
  if (TakePress(pOKButton)) IDE_CloseWindow(this);
}

// These openers keep no pointer: after Init the window is reached through the desktop's list.
void OpenCalcWindow() { (new CALCWindowType)->Init(); }
void OpenAboutDialog() { (new AboutDialogType)->Init(); }
void OpenContribDialog() { (new ContribDialogType)->Init(); }

}  // namespace zyk
