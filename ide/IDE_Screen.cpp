// The backend-independent part of the screen layer: shadow screen
// primitives, markup, the input queue with key and mouse state, clock,
// beeps and file helpers. The backends (terminal, headless) only present
// the buffer and fill the input queue.
#include "IDE_Screen.h"

#include <algorithm>

#include "IDE_Settings.h"
#include "ZYK_host.h"

namespace zyk {

IDE_ScreenType IDE_Screen;
IDE_InputState IDE_Input;
const char HexStr[17] = "0123456789ABCDEF";
const KeyType NoKey{};
const KeyType Space{' ', 0, false, false, false, false};

namespace {

bool OnScreen(int16_t X, int16_t Y) {
  return X >= 0 && Y >= 0 && X < IDE_Screen.ScrWidth && Y < IDE_Screen.ScrHeight;
}

// Only the upper-case digits of HexStr match: 'A' gives 10, 'a' gives -1 and so is no colour code.
int HexDigit(char c) {
  for (int i = 0; i < 16; ++i)
    if (HexStr[i] == c) return i;
  return -1;
}

// Key events carry their modifiers inside `key`, mouse events beside the position. Position and
// buttons replace the last report in `hw`, while wheel steps add up until IDE_TakeWheel. MMouse is
// left alone here; IDE_MouseMoved finds a change by comparing it with `hw`.
void ApplyEvent(const InputEvent& e) {
  KeyState.Key_lShift = e.kind == InputEvent::Key ? e.key.Shift : e.shift;
  KeyState.Key_rShift = false;
  KeyState.Key_Ctrl = e.kind == InputEvent::Key ? e.key.Ctrl : e.ctrl;
  KeyState.Key_Alt = e.kind == InputEvent::Key ? e.key.Alt : e.alt;
  if (e.kind == InputEvent::Mouse) IDE_Input.hw = {e.x, e.y, e.left, e.right};
  if (e.kind == InputEvent::Mouse) IDE_Input.wheel += e.wheel;
}

void Pump(int waitMs) {
  if (IDE_Input.backend) IDE_Input.backend->Fill(IDE_Input.queue, waitMs);
}

}  // namespace

// ---- primitives ----

void IDE_WriteXYC_Ch(int16_t X, int16_t Y, uint8_t Ch, uint8_t Attr) {
  if (!OnScreen(X, Y)) return;
  // Leaving out Uni sets it to 0, so a Unicode character the cell held before no longer hides Ch.
  IDE_Screen.At(X, Y) = {Ch, Attr};
}

void IDE_WriteXYC_ChNB(int16_t X, int16_t Y, uint8_t Ch, uint8_t Attr) {
  if (!OnScreen(X, Y)) return;
  IDE_CellType& c = IDE_Screen.At(X, Y);
  c.Ch = Ch;
  c.Uni = 0;
  // The high nibble stays and the low one is replaced: a cell of 0x1F written with Attr 0x34
  // becomes 0x14.
  c.Attr = (c.Attr & 0xF0) | (Attr & 0x0F);
}

void IDE_WriteCell(int16_t X, int16_t Y, const IDE_CellType& c) {
  if (!OnScreen(X, Y)) return;
  IDE_Screen.At(X, Y) = c;
}

void IDE_Grey(int16_t X, int16_t Y) {
  if (!OnScreen(X, Y)) return;
  IDE_Screen.At(X, Y).Attr = 7;
}

void IDE_SetBC(int16_t X, int16_t Y, uint8_t Colour) {
  if (!OnScreen(X, Y)) return;
  IDE_CellType& c = IDE_Screen.At(X, Y);
  // The reverse of the above: Colour 3 turns 0x1F into 0x3F and the character stays.
  c.Attr = (c.Attr & 0x0F) | ((Colour & 0x0F) << 4);
}

void IDE_WriteXY(int16_t X, int16_t Y, const std::string& St, uint8_t Attr) {
  for (size_t i = 0; i < St.size(); ++i)
    IDE_WriteXYC_Ch(static_cast<int16_t>(X + i), Y, static_cast<uint8_t>(St[i]), Attr);
}

namespace {

// Writes `St` with its colour codes: "~h" sets the foreground to hex digit
// h and, unless the cells keep their background, "!h" sets the background.
void WriteMarkup(int16_t X, int16_t Y, const std::string& St, uint8_t Attr, bool keepBackground) {
  uint8_t a = Attr;
  for (size_t i = 0; i < St.size(); ++i) {
    char c = St[i];
    // The last character has no digit after it and gets -1, so a final "~" or "!" is printed as
    // itself.
    int h = i + 1 < St.size() ? HexDigit(St[i + 1]) : -1;
    if (c == '~' && h >= 0) {
      // Codes take no cell, as X moves only when a character is written. "~4A~0B" in attribute
      // 0x30 puts A in 0x34 at X and B in 0x30 at X + 1.
      a = (a & 0xF0) | h;
      ++i;
    } else if (c == '!' && h >= 0 && !keepBackground) {
      a = (a & 0x0F) | (h << 4);
      ++i;
    } else if (keepBackground) {
      // With the background kept, "!" is not a code: "!2" shows both characters.
      IDE_WriteXYC_ChNB(X++, Y, static_cast<uint8_t>(c), a);
    } else {
      IDE_WriteXYC_Ch(X++, Y, static_cast<uint8_t>(c), a);
    }
  }
}

}  // namespace

void IDE_WriteXYC(int16_t X, int16_t Y, const std::string& St, uint8_t Attr) {
  WriteMarkup(X, Y, St, Attr, false);
}

void IDE_WriteXYC_NB(int16_t X, int16_t Y, const std::string& St, uint8_t Attr) {
  WriteMarkup(X, Y, St, Attr, true);
}

void IDE_FillXY(int16_t X, int16_t Y, int Count, uint8_t Ch, uint8_t Attr) {
  for (int i = 0; i < Count; ++i) IDE_WriteXYC_Ch(static_cast<int16_t>(X + i), Y, Ch, Attr);
}

IDE_CellType IDE_GetCell(int16_t X, int16_t Y) {
  if (!OnScreen(X, Y)) return {' ', 0};
  return IDE_Screen.At(X, Y);
}

// ---- text helpers ----

std::string TildaToC(const std::string& s) {
  // Turns hot-key marks into colour codes for WriteMarkup, alternating between red (4) and black
  // (0): "~O~K" becomes "~4O~0K".
  std::string out;
  bool red = true;
  for (size_t i = 0; i < s.size(); ++i) {
    out += s[i];
    // The last character is never examined, so a final tilde stays as it is.
    if (s[i] == '~' && i + 1 < s.size()) {
      out += red ? '4' : '0';
      red = !red;
    }
  }
  return out;
}

// Width of a text with hot-key marks, which take no cell: "~G~o to" counts 5.
int LengthT(const std::string& s) {
  return static_cast<int>(std::count_if(s.begin(), s.end(), [](char c) { return c != '~'; }));
}

// Width of a text with colour codes: each "~" or "!" is skipped with the character after it,
// whatever that is, so "~4O~0K" counts 2.
int LengthC(const std::string& s) {
  int n = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '~' || s[i] == '!')
      ++i;
    else
      ++n;
  }
  return n;
}


// ---- presenting and modes ----

void IDE_UpdateVideo() {
  if (IDE_Input.backend) IDE_Input.backend->Present(IDE_Screen);
}

bool IDE_CursorShown(const IDE_ScreenType& scr) {
  return scr.CPX >= 0 && scr.CPX < scr.ScrWidth && scr.CPY >= 1 && scr.CPY < scr.ScrHeight - 1;
}

void IDE_HideCursor() {
  IDE_Screen.CPX = kNoCursor;
  IDE_Screen.CPY = kNoCursor;
}
void IDE_ShowCursor() { IDE_Screen.tIns = false; }
void IDE_ShowCursorINS() { IDE_Screen.tIns = true; }
void IDE_HighBack() {}  // the terminal mapping always has 16 backgrounds

void IDE_Reset() {
  IDE_Backend* b = IDE_Input.backend;
  const int rows = b ? b->TermRows() : kMinRows, cols = b ? b->TermCols() : kMinCols;
  IDE_ScreenType& scr = IDE_Screen;
  scr.TooSmall = rows < kMinRows || cols < kMinCols;
  // The compact mode and a terminal that is too small both get exactly 80x25; otherwise the
  // terminal's size is used up to the upper bounds.
  const bool whole = !IDE.SmallFont && !scr.TooSmall;
  scr.ScrWidth = static_cast<uint16_t>(whole ? std::min(cols, kMaxCols) : kMinCols);
  scr.ScrHeight = static_cast<uint16_t>(whole ? std::min(rows, kMaxRows) : kMinRows);
  // This blanks the whole shadow screen, so everything has to be drawn again after a reset.
  scr.Cells.assign(static_cast<size_t>(scr.ScrWidth) * scr.ScrHeight, IDE_CellType{' ', 7});
  scr.SwapBufferSize = 2u * kScrCols * 25;
  size_t cells = static_cast<size_t>(kScrCols) * 50;
  // The user screen only grows here, which keeps the programs' output when the terminal is
  // resized.
  if (scr.SwapBuffer.size() < cells) scr.SwapBuffer.resize(cells, IDE_CellType{' ', 7});
}

void IDE_DiscardInput() {
  // Polling first brings in what the backend still holds, so that it is dropped as well.
  Pump(0);
  IDE_Input.queue.clear();
}

void IDE_SwapVideoIn() {
  // `started` keeps Start and Stop paired: taking the display twice starts the backend once, and
  // IDE_SwapVideoOut stops it only if it was started.
  if (IDE_Input.backend && !IDE_Input.started) IDE_Input.backend->Start();
  IDE_Input.started = true;
  IDE_Screen.SwapVM = 3;
}

void IDE_SwapVideoOut() {
  if (IDE_Input.backend && IDE_Input.started) IDE_Input.backend->Stop();
  IDE_Input.started = false;
}

void IDE_ScreenInit() {
  IDE_Reset();
  IDE_SwapVideoIn();
  IDE_Reset();  // the terminal's size is known once it is taken
  MMouse.MMouse_FakeMove = false;
}

void IDE_ScreenDone() { IDE_SwapVideoOut(); }

bool IDE_TakeResize() {
  Pump(0);
  bool r = IDE_Input.resized;
  // Reading clears the flag, so a resize is reported to one caller only.
  IDE_Input.resized = false;
  return r;
}

void IDE_UserScreenClear() {
  std::fill(IDE_Screen.SwapBuffer.begin(), IDE_Screen.SwapBuffer.end(), IDE_CellType{' ', 7});
  IDE_Screen.SwapCx = IDE_Screen.SwapCy = 1;
}

void IDE_UserScreenWrite(const std::string& text) {
  // Output may come before any reset has sized the buffer; the reset also blanks the shadow
  // screen.
  if (IDE_Screen.SwapBuffer.empty()) IDE_Reset();
  // The buffer has room for 50 rows, but output scrolls within the first 25.
  const int rows = 25;
  auto& buf = IDE_Screen.SwapBuffer;
  int x = IDE_Screen.SwapCx - 1, y = IDE_Screen.SwapCy - 1;
  auto scroll = [&] {
    // Moves rows 1 to 24 up by one. The target starts before the source, so the forward move is
    // correct although they overlap.
    std::move(buf.begin() + kScrCols, buf.begin() + rows * kScrCols, buf.begin());
    std::fill(buf.begin() + (rows - 1) * kScrCols, buf.begin() + rows * kScrCols, IDE_CellType{' ', 7});
    y = rows - 1;
  };
  for (char ch : text) {
    unsigned char c = static_cast<unsigned char>(ch);
    if (c == '\r') {
      x = 0;
    } else if (c == '\n') {
      x = 0;
      if (++y >= rows) scroll();
    } else if (c == '\b') {
      if (x > 0) --x;
    } else if (c == '\t') {
      // Tab stops are 8 columns apart and the last column is the limit: x = 3 goes to 8, x = 8 to
      // 16, x = 75 to 79.
      x = std::min(kScrCols - 1, (x / 8 + 1) * 8);
    } else {
      // The wrap waits for the next printable character. A line of exactly 80 characters followed
      // by a line feed therefore moves down one row, not two.
      if (x >= kScrCols) {
        x = 0;
        if (++y >= rows) scroll();
      }
      buf[y * kScrCols + x++] = {c, 7};
    }
  }
  IDE_Screen.SwapCx = static_cast<uint8_t>(std::min(x, kScrCols - 1) + 1);
  IDE_Screen.SwapCy = static_cast<uint8_t>(y + 1);
}

// ---- keyboard ----

namespace {
// Scan codes of the letters A-Z and of the digits 0-9.
constexpr uint8_t kLetterScan[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                     49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};
constexpr uint8_t kDigitScan[10] = {11, 2, 3, 4, 5, 6, 7, 8, 9, 10};
}  // namespace

uint8_t ScanCodeOf(char c) {
  // Letters share one table for both cases: 'q' becomes 'Q', index 16, scan code 16.
  if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  if (c >= 'A' && c <= 'Z') return kLetterScan[c - 'A'];
  if (c >= '0' && c <= '9') return kDigitScan[c - '0'];
  return 0;
}

KeyType MakeKey(uint8_t ch, bool shift, bool ctrl, bool alt) { return {ch, 0, shift, ctrl, alt, false}; }
KeyType MakeExtKey(uint8_t code, bool shift, bool ctrl, bool alt) { return {code, 0, shift, ctrl, alt, true}; }
// Ch holds the scan code and not the letter: Alt+X carries 45, with Ext set.
KeyType MakeAltKey(char letter) { return {ScanCodeOf(letter), 0, false, false, true, true}; }
KeyType MakeUniKey(uint8_t cp437, uint32_t cp) { return {cp437, cp, false, false, false, false}; }

bool IDE_KeyPressed() {
  Pump(0);
  // Only the front of the queue counts: a key behind a mouse event is not seen until
  // IDE_MouseMoved has taken that event.
  return !IDE_Input.queue.empty() && IDE_Input.queue.front().kind == InputEvent::Key;
}

void IDE_GetKey(KeyType& k) {
  for (;;) {
    Pump(0);
    auto& q = IDE_Input.queue;
    // Mouse changes queued ahead of the key are taken in passing.
    while (!q.empty() && q.front().kind != InputEvent::Key) {
      // Applying them keeps `hw` and the wheel right; MMouse follows at the next IDE_MouseMoved.
      ApplyEvent(q.front());
      q.pop_front();
    }
    if (!q.empty()) {
      k = q.front().key;
      // KeyState now holds the modifiers of the very key returned.
      ApplyEvent(q.front());
      q.pop_front();
      return;
    }
    Pump(100);
  }
}

void IDE_FlushKeys() {
  Pump(0);
  // Stops at the first event that is not a key, so mouse changes and the keys behind them stay
  // queued.
  auto& q = IDE_Input.queue;
  while (!q.empty() && q.front().kind == InputEvent::Key) q.pop_front();
}

void IDE_WaitEvent() {
  Pump(0);
  // Input already queued must not cost a wait; otherwise this returns after 50 ms at the latest,
  // so callers test again in a loop.
  if (!IDE_Input.queue.empty()) return;
  Pump(50);
}

// ---- mouse ----

bool IDE_MouseMoved() {
  Pump(0);
  auto& q = IDE_Input.queue;
  // One event at most is taken per call, so a press and a release queued together are seen by two
  // polls and a quick click is not lost.
  if (!q.empty() && q.front().kind == InputEvent::Mouse) {
    ApplyEvent(q.front());
    q.pop_front();
  }
  MouseStateType& m = MMouse;
  const auto& hw = IDE_Input.hw;
  // A terminal reports a press together with its position, so the poll
  // that first sees the button down also takes the press origin.
  const bool newLeft = hw.l && !m.MMouse_lButton, newRight = hw.r && !m.MMouse_rButton;
  // Has to be worked out before MMouse takes over the values of `hw` below. MMouse_FakeMove forces
  // one change to be reported even if the mouse is still.
  bool changed = m.MMouse_FakeMove || hw.x != m.MMouse_MovedXPos || hw.y != m.MMouse_MovedYPos ||
                 hw.l != m.MMouse_lButton || hw.r != m.MMouse_rButton;
  m.MMouse_MovedXPos = hw.x;
  m.MMouse_MovedYPos = hw.y;
  m.MMouse_lButton = hw.l;
  m.MMouse_rButton = hw.r;
  m.MMouse_FakeMove = false;
  // While the button stays down the origin is frozen: after a press at column 10 and a drag to 14,
  // IDE_MouseXL gives 10 and IDE_MouseX 14. With the button up it follows the pointer.
  if (!hw.l || newLeft) {
    m.MMouse_GetXL = hw.x;
    m.MMouse_GetYL = hw.y;
  }
  if (!hw.r || newRight) {
    m.MMouse_GetXR = hw.x;
    m.MMouse_GetYR = hw.y;
  }
  return changed;
}

int16_t IDE_MouseX() { return MMouse.MMouse_MovedXPos; }
int16_t IDE_MouseY() { return MMouse.MMouse_MovedYPos; }
int16_t IDE_MouseXL() { return MMouse.MMouse_GetXL; }
int16_t IDE_MouseYL() { return MMouse.MMouse_GetYL; }
bool IDE_MouseL() { return MMouse.MMouse_lButton; }
bool IDE_MouseR() { return MMouse.MMouse_rButton; }

int IDE_TakeWheel() {
  const int w = IDE_Input.wheel;
  IDE_Input.wheel = 0;
  return w;
}

// ---- mouse tracking ----

bool IDE_TrackMouse(const std::function<bool(bool held)>& follow) {
  for (;;) {
    // Reads the state of the last poll. `follow` runs before the test, so it also sees the
    // release; if the button is already up, it is called once with false.
    const bool held = IDE_MouseL();
    if (!follow(held)) return false;
    if (!held) return true;
    while (!IDE_MouseMoved()) IDE_WaitEvent();
  }
}

void IDE_AwaitRelease() {
  IDE_TrackMouse([](bool) { return true; });
}

void IDE_AwaitKeyOrPress() {
  for (;;) {
    if (IDE_KeyPressed()) return;
    // The poll comes first because it updates what IDE_MouseL returns, and it takes mouse events
    // off the queue that would hide a key behind them. A key found above is left for the caller to
    // read.
    if (IDE_MouseMoved() && IDE_MouseL()) return;
    IDE_WaitEvent();
  }
}

void IDE_RepeatWhileHeld(int firstMs, int againMs, const std::function<void()>& step) {
  // The first step needs no test, so even a click released at once acts one time.
  step();
  IDE_Delay(firstMs);
  for (;;) {
    // Without this poll IDE_MouseL would keep its old value and the release would go unnoticed. A
    // waiting key ends the repeat and stays queued.
    IDE_MouseMoved();
    if (!IDE_MouseL() || IDE_KeyPressed()) return;
    step();
    IDE_Delay(againMs);
  }
}

// ---- other services ----

uint32_t GetLTime() { return IDE_Input.backend ? IDE_Input.backend->TimeOfDay() : 0; }
void beep() {
  if (IDE_Input.backend) IDE_Input.backend->Sound(523, 5);
}
void Beep2() {
  if (IDE_Input.backend) IDE_Input.backend->Sound(1000, 5);
}
void IDE_Delay(int ms) {
  if (IDE_Input.backend) IDE_Input.backend->Delay(ms);
}

// FileExists is the compiler core's (ZYK_batch): the environment links it
// and both mean a file that can be opened for reading.
void DeleteFile(const std::string& name) { host::RemoveFile(name); }
void RenameFile(const std::string& oldName, const std::string& newName) {
  // An existing file is not replaced: when the new name resolves to something, nothing is renamed
  // and the caller is not told.
  if (host::ResolveExisting(newName).empty()) host::RenameFile(oldName, newName);
}
bool DirExists(const std::string& name) { return !name.empty() && !host::ResolveExisting(name).empty(); }

// ---- backends ----

// Without a terminal of its own the program's output comes through a pipe.
int IDE_Backend::RunProgram(const std::string& program, std::string& session) {
  host::SetChildOutputCopy(&session);
  const int rc = host::RunProgram(program, {});
  // Ends the copying, so the host does not keep a pointer to the caller's string after the return.
  host::SetChildOutputCopy(nullptr);
  return rc;
}

void IDE_SetBackend(IDE_Backend* b) {
  // The old backend gives the display back before it is deleted. `b` must not be the backend
  // already installed, as that object is gone by the time it is stored.
  if (IDE_Input.backend && IDE_Input.started) IDE_Input.backend->Stop();
  delete IDE_Input.backend;
  IDE_Input.backend = b;
  IDE_Input.started = false;
  // Input and polled state of the old backend must not reach the new one. MMouse and KeyState
  // refer to `mouse` and `keys`, so they are reset too; `hangup` is kept.
  IDE_Input.queue.clear();
  IDE_Input.resized = false;
  IDE_Input.hw = {};
  IDE_Input.mouse = {};
  IDE_Input.keys = {};
  IDE_Input.wheel = 0;
}

IDE_Backend* IDE_GetBackend() { return IDE_Input.backend; }

}  // namespace zyk
