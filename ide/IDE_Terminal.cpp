// Terminal backend: presents the shadow screen through ncursesw with the
// 16 PC colours on 16 backgrounds and code page 437 glyphs, decodes key and
// xterm mouse input from standard input, follows terminal resizes and
// always gives the terminal back in a usable state (exit, fatal signals).
#include "IDE_Terminal.h"

#ifndef _XOPEN_SOURCE_EXTENDED
#define _XOPEN_SOURCE_EXTENDED 1
#endif
#include <curses.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <thread>

#include "ZYK_host.h"

namespace zyk {

// ---------------------------------------------------------------- decoder

namespace {

// Decodes the sequence at `s`, of which `avail` bytes are there (the bytes
// of a sequence cut short count as 0); `len` receives its full length.
uint32_t Utf8Decode(const char* s, size_t avail, int& len) {
  const unsigned char* u = reinterpret_cast<const unsigned char*>(s);
  if (u[0] < 0x80) { len = 1; return u[0]; }
  int n = u[0] >= 0xF0 ? 4 : u[0] >= 0xE0 ? 3 : u[0] >= 0xC0 ? 2 : 1;
  uint32_t cp = n == 4 ? u[0] & 7 : n == 3 ? u[0] & 15 : u[0] & 31;
  for (int i = 1; i < n; ++i) cp = (cp << 6) | ((static_cast<size_t>(i) < avail ? u[i] : 0) & 63);
  len = n;
  return cp;
}

uint32_t Utf8Decode(const char* s, int& len) { return Utf8Decode(s, std::strlen(s), len); }

int Utf8Length(unsigned char b) { return b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1; }

// PC codes of the cursor block for plain, Ctrl and Alt.
struct NavCode { uint8_t plain, ctrl, alt; };
constexpr NavCode kNav[] = {
    {kx_Home, kx_CtrlHome, kx_AltHome}, {kx_Up, kx_CtrlUp, kx_AltUp},
    {kx_PgUp, kx_CtrlPgUp, kx_AltPgUp}, {kx_Left, kx_CtrlLeft, kx_AltLeft},
    {kx_Right, kx_CtrlRight, kx_AltRight}, {kx_End, kx_CtrlEnd, kx_AltEnd},
    {kx_Down, kx_CtrlDown, kx_AltDown}, {kx_PgDn, kx_CtrlPgDn, kx_AltPgDn},
    {kx_Ins, kx_CtrlIns, kx_AltIns}, {kx_Del, kx_CtrlDel, kx_AltDel},
};

KeyType NavKey(uint8_t plain, int mods) {
  bool shift = mods & 1, alt = mods & 2, ctrl = mods & 4;
  for (const NavCode& n : kNav) {
    if (n.plain != plain) continue;
    uint8_t code = alt ? n.alt : ctrl ? n.ctrl : n.plain;
    return MakeExtKey(code, shift, ctrl, alt);
  }
  return MakeExtKey(plain, shift, ctrl, alt);
}

// Function key n (1-12) with modifiers, as the BIOS numbers them.
KeyType FKey(int n, int mods) {
  bool shift = mods & 1, alt = mods & 2, ctrl = mods & 4;
  int code;
  if (n <= 10) {
    code = alt ? 103 + n : ctrl ? 93 + n : shift ? 83 + n : 58 + n;
  } else {
    int k = n - 11;  // F11, F12
    code = alt ? 139 + k : ctrl ? 137 + k : shift ? 135 + k : 133 + k;
  }
  return MakeExtKey(static_cast<uint8_t>(code), shift, ctrl, alt);
}

// Cursor-key final bytes of CSI / SS3 sequences.
uint8_t NavFromFinal(char f) {
  switch (f) {
    case 'A': return kx_Up;
    case 'B': return kx_Down;
    case 'C': return kx_Right;
    case 'D': return kx_Left;
    case 'H': return kx_Home;
    case 'F': return kx_End;
    default: return 0;
  }
}

// Keys of the "CSI n ~" form.
KeyType TildeKey(int n, int mods, bool& ok) {
  ok = true;
  switch (n) {
    case 1: case 7: return NavKey(kx_Home, mods);
    case 2: return NavKey(kx_Ins, mods);
    case 3: return NavKey(kx_Del, mods);
    case 4: case 8: return NavKey(kx_End, mods);
    case 5: return NavKey(kx_PgUp, mods);
    case 6: return NavKey(kx_PgDn, mods);
    default: break;
  }
  static const int kF[][2] = {{11, 1}, {12, 2}, {13, 3}, {14, 4}, {15, 5}, {17, 6},
                              {18, 7}, {19, 8}, {20, 9}, {21, 10}, {23, 11}, {24, 12}};
  for (auto& f : kF)
    if (f[0] == n) return FKey(f[1], mods);
  ok = false;
  return NoKey;
}

// Alt + a plain character, as the BIOS reports it.
KeyType AltChar(uint8_t c) {
  if (ScanCodeOf(static_cast<char>(c))) {
    if (c >= '0' && c <= '9') return MakeExtKey(static_cast<uint8_t>(c == '0' ? 129 : 119 + (c - '0')), false, false, true);
    bool shift = c >= 'A' && c <= 'Z';
    return MakeExtKey(ScanCodeOf(static_cast<char>(c)), shift, false, true);
  }
  switch (c) {
    case 27: return MakeExtKey(kx_AltEsc, false, false, true);
    case 127: case 8: return MakeExtKey(kx_AltBksp, false, false, true);
    case 13: case 10: return MakeExtKey(kx_AltEnter, false, false, true);
    case 9: return MakeExtKey(165, false, false, true);
    case '-': return MakeExtKey(130, false, false, true);
    case '=': return MakeExtKey(131, false, false, true);
    default: return MakeKey(c, false, false, true);
  }
}

KeyType PlainByte(uint8_t c) {
  if (c == 13 || c == 10) return MakeKey(13);
  if (c == 9) return MakeKey(9);
  if (c == 127 || c == 8) return MakeKey(8);
  if (c == 27) return MakeKey(27);
  if (c < 32) return MakeKey(c, false, true);  // Ctrl+letter
  return MakeKey(c, c >= 'A' && c <= 'Z');
}

void PushKey(std::deque<InputEvent>& out, const KeyType& k) {
  InputEvent e;
  e.kind = InputEvent::Key;
  e.key = k;
  out.push_back(e);
}

// What the decoding steps below return for bytes that do not finish their
// key yet.
constexpr size_t kIncomplete = std::string::npos;

// The character at `i`, which is no Escape: a byte or a UTF-8 sequence.
// The index after it.
size_t DecodeCharacter(const std::string& b, size_t i, bool flush, std::deque<InputEvent>& out) {
  unsigned char c = static_cast<unsigned char>(b[i]);
  size_t left = b.size() - i;
  if (c >= 0x80) {
    int n = Utf8Length(c);
    if (static_cast<int>(left) < n && !flush) return kIncomplete;
    int len;
    uint32_t cp = Utf8Decode(b.c_str() + i, left, len);
    if (cp >= 0x80) PushKey(out, MakeUniKey(Cp437FromUnicode(cp), cp));
    return i + std::min<size_t>(len, left);
  }
  if (c != 0) PushKey(out, PlainByte(c));
  return i + 1;
}

// The Escape at `i` followed at `j` by no sequence introducer: Alt + the key
// at `j`, or an Escape of its own before another Escape. The index after it.
size_t DecodeAltKey(const std::string& b, size_t i, size_t j, int altMods, bool flush,
                    std::deque<InputEvent>& out) {
  size_t left = b.size() - i;
  char intro = b[j];
  if (intro == 27 && left == 2 && !flush) return kIncomplete;
  if (intro == 27 && left > 2 && altMods == 0) {
    // Escape typed just before an Alt key: the first one stands alone.
    PushKey(out, MakeKey(27));
    return i + 1;
  }
  int len = 1;
  unsigned char nc = static_cast<unsigned char>(intro);
  if (nc >= 0x80) {
    if (static_cast<int>(left - 1) < Utf8Length(nc) && !flush) return kIncomplete;
    uint32_t cp = Utf8Decode(b.c_str() + j, b.size() - j, len);
    uint8_t pc = Cp437FromUnicode(cp);
    if (pc) PushKey(out, MakeKey(pc, false, false, true));
  } else {
    PushKey(out, AltChar(nc));
  }
  return j + len;
}

// The key of a finished CSI or SS3 sequence "ESC intro params fin" that is
// no mouse report.
void PushSequenceKey(char intro, const std::string& params, char fin, int altMods,
                     std::deque<InputEvent>& out) {
  int p1 = 0, p2 = 1;
  if (!params.empty()) {
    if (std::sscanf(params.c_str(), "%d;%d", &p1, &p2) < 2) p2 = 1;
    // Old xterm SS3 form "ESC O 5 P": the single digit is the modifier.
    if (intro == 'O' && params.find(';') == std::string::npos) {
      p2 = p1;
      p1 = 1;
    }
  }
  int mods = ((p2 > 1 ? p2 - 1 : 0) | altMods);
  mods = (mods & 7) | ((mods & 8) ? 2 : 0);  // Meta counts as Alt
  int p3 = 0;
  bool otherKeys = fin == '~' && intro == '[' && p1 == 27 &&
                   std::sscanf(params.c_str(), "%d;%d;%d", &p1, &p2, &p3) == 3;
  if (otherKeys || (fin == 'u' && intro == '[')) {
    // A character with modifiers ("CSI 27;m;c ~" and "CSI c;m u").
    int code = otherKeys ? p3 : p1;
    int m = otherKeys ? (p2 > 1 ? p2 - 1 : 0) : mods;
    if (code > 0 && code < 128) {
      KeyType kk = (m & 2) ? AltChar(static_cast<uint8_t>(code)) : PlainByte(static_cast<uint8_t>(code));
      if ((m & 4) && !(m & 2) && code >= '@' && code <= 0x7E) kk = MakeKey(static_cast<uint8_t>(code & 31), false, true);
      PushKey(out, kk);
    }
  } else if (fin == '~' && intro == '[') {
    bool ok;
    KeyType kk = TildeKey(p1, mods, ok);
    if (ok) PushKey(out, kk);
  } else if (uint8_t nav = NavFromFinal(fin)) {
    PushKey(out, NavKey(nav, mods));
  } else if (fin >= 'P' && fin <= 'S') {
    PushKey(out, FKey(fin - 'P' + 1, mods));
  } else if (fin == 'Z') {
    PushKey(out, MakeExtKey(kx_ShiftTab, true, false, false));
  } else if (intro == 'O' && fin == 'M') {
    PushKey(out, MakeKey(13));  // keypad Enter
  }
  // Anything else (focus reports, unknown keys) is dropped.
}

}  // namespace

uint8_t Cp437FromUnicode(uint32_t cp) {
  static uint32_t table[256];
  static bool built = false;
  if (!built) {
    for (int i = 0; i < 256; ++i) {
      int len;
      table[i] = Utf8Decode(host::Cp437Glyph(static_cast<unsigned char>(i)), len);
    }
    built = true;
  }
  if (cp >= 32 && cp < 127) return static_cast<uint8_t>(cp);
  for (int i = 128; i < 256; ++i)
    if (table[i] == cp) return static_cast<uint8_t>(i);
  return 0;
}

void TerminalDecoder::Mouse(int btn, int mx, int my, bool release, std::deque<InputEvent>& out) {
  x = static_cast<int16_t>(mx);
  y = static_cast<int16_t>(my);
  bool motion = btn & 32, wheel = btn & 64;
  int which = btn & 3;
  if (!motion && !wheel) {
    if (release || which == 3) {
      // SGR names the released button; X10 reports "all released".
      if (which == 0 || which == 3) left = false;
      if (which == 2 || which == 3) right = false;
    } else if (which == 0) {
      left = true;
    } else if (which == 2) {
      right = true;
    }
  }
  InputEvent e = InputEvent::MouseAt(x, y, left, right);
  if (wheel && !release) e.wheel = static_cast<int8_t>(which == 0 ? -1 : which == 1 ? 1 : 0);
  e.shift = btn & 4;
  e.alt = btn & 8;
  e.ctrl = btn & 16;
  out.push_back(e);
}

// The sequence whose introducer ('[' or 'O') is at `j`: a key or a mouse
// report. The index after it.
size_t TerminalDecoder::DecodeSequence(const std::string& b, size_t j, int altMods, bool flush,
                                       std::deque<InputEvent>& out) {
  char intro = b[j];
  size_t k = j + 1;
  if (intro == '[' && k < b.size() && b[k] == 'M') {  // X10 mouse: 3 raw bytes
    if (b.size() < k + 4) return flush ? b.size() : kIncomplete;
    int btn = static_cast<unsigned char>(b[k + 1]) - 32;
    Mouse(btn, static_cast<unsigned char>(b[k + 2]) - 33, static_cast<unsigned char>(b[k + 3]) - 33, false, out);
    return k + 4;
  }
  if (intro == '[' && k < b.size() && b[k] == '[') {  // Linux console F1-F5
    if (k + 1 >= b.size()) return flush ? b.size() : kIncomplete;
    char f = b[k + 1];
    if (f >= 'A' && f <= 'E') PushKey(out, FKey(f - 'A' + 1, altMods));
    return k + 2;
  }
  // Any other: parameters up to the final byte.
  while (k < b.size() && !(b[k] >= 0x40 && b[k] <= 0x7E)) ++k;
  if (k >= b.size()) return flush ? b.size() : kIncomplete;
  std::string params = b.substr(j + 1, k - j - 1);
  char fin = b[k];
  if (intro == '[' && !params.empty() && params[0] == '<') {  // SGR mouse
    int btn = 0, mx = 0, my = 0;
    if (std::sscanf(params.c_str() + 1, "%d;%d;%d", &btn, &mx, &my) == 3)
      Mouse(btn, mx - 1, my - 1, fin == 'm', out);
    return k + 1;
  }
  PushSequenceKey(intro, params, fin, altMods, out);
  return k + 1;
}

void TerminalDecoder::DecodeAfterPause(std::string& b, size_t kept, std::deque<InputEvent>& out) {
  // A terminal writes an Alt key or a key sequence in one piece; an Escape
  // that came alone and a key that starts no sequence after it are two keys.
  if (kept == 1 && b[0] == 27 && b.size() > 1 && b[1] != '[' && b[1] != 'O') {
    PushKey(out, MakeKey(27));
    b.erase(0, 1);
  }
  Decode(b, out, false);
}

void TerminalDecoder::Decode(std::string& b, std::deque<InputEvent>& out, bool flush) {
  size_t i = 0;
  while (i < b.size()) {
    unsigned char c = static_cast<unsigned char>(b[i]);
    size_t left_ = b.size() - i;
    if (c != 27) {
      size_t next = DecodeCharacter(b, i, flush, out);
      if (next == kIncomplete) break;
      i = next;
      continue;
    }
    // Escape: alone, a CSI/SS3 sequence, or Alt + the next key.
    if (left_ == 1) {
      if (!flush) break;
      PushKey(out, MakeKey(27));
      ++i;
      continue;
    }
    size_t j = i + 1;
    int altMods = 0;
    if (b[j] == 27 && left_ >= 3 && (b[j + 1] == '[' || b[j + 1] == 'O')) {
      altMods = 2;  // ESC ESC [ ...: Alt with a sequence key
      ++j;
    }
    char intro = b[j];
    if (intro != '[' && intro != 'O') {
      size_t next = DecodeAltKey(b, i, j, altMods, flush, out);
      if (next == kIncomplete) break;
      i = next;
      continue;
    }
    size_t next = DecodeSequence(b, j, altMods, flush, out);
    if (next == kIncomplete) break;
    i = next;
  }
  b.erase(0, i);
}

// ---------------------------------------------------------------- backend

namespace {

// Shared with the signal handlers, so these are plain globals rather than
// members of the backend: the resize flag, whether the terminal is held,
// and what the emergency restore writes and sets.
volatile std::sig_atomic_t gResized = 0;
volatile std::sig_atomic_t gHangup = 0;
volatile std::sig_atomic_t gHoldsTerminal = 0;
struct termios gSavedTermios;
bool gHaveTermios = false;
char gRestoreSeq[256];
size_t gRestoreLen = 0;

const char kMouseOn[] = "\x1b[?1000h\x1b[?1002h\x1b[?1006h";
const char kMouseOff[] = "\x1b[?1006l\x1b[?1002l\x1b[?1000l";

void WriteAll(const char* s, size_t n) {
  while (n > 0) {
    ssize_t w = ::write(STDOUT_FILENO, s, n);
    if (w <= 0) return;
    s += w;
    n -= static_cast<size_t>(w);
  }
}

void RestoreNow() {
  if (!gHoldsTerminal) return;
  gHoldsTerminal = 0;
  WriteAll(gRestoreSeq, gRestoreLen);
  if (gHaveTermios) ::tcsetattr(STDIN_FILENO, TCSANOW, &gSavedTermios);
}

void OnFatalSignal(int sig) {
  RestoreNow();
  std::signal(sig, SIG_DFL);
  std::raise(sig);
}

void OnResize(int) { gResized = 1; }

// The terminal was closed: the environment saves what it can at its next
// look at the input (nothing of that may run inside a signal handler).
void OnHangup(int) { gHangup = 1; }

// The terminal is gone: the application's hook keeps the modified texts,
// then the environment ends.
[[noreturn]] void LeaveOnHangup(int code) {
  if (IDE_Input.hangup) IDE_Input.hangup();
  RestoreNow();
  std::exit(code);
}

void InstallSignals() {
  static bool done = false;
  if (done) return;
  done = true;
  for (int s : {SIGTERM, SIGINT, SIGQUIT, SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT})
    std::signal(s, OnFatalSignal);
  struct sigaction sa = {};
  sa.sa_handler = OnHangup;  // no SA_RESTART: a waiting poll returns at once
  sigemptyset(&sa.sa_mask);
  ::sigaction(SIGHUP, &sa, nullptr);
  std::signal(SIGWINCH, OnResize);
  std::atexit(RestoreNow);
}

// PC colour number to the terminal's ANSI colour number.
int AnsiColour(int pc) {
  static const int kMap[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  return kMap[pc & 7] + (pc & 8);
}

class TerminalBackend : public IDE_Backend {
 public:
  void Start() override;
  void Stop() override;
  void Present(const IDE_ScreenType& scr) override;
  void Fill(std::deque<InputEvent>& queue, int waitMs) override;
  uint32_t TimeOfDay() override;
  void Sound(int hz, int ms) override { ::beep(); }
  void Delay(int ms) override { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }
  int TermRows() override { return initialised_ ? LINES : 25; }
  int TermCols() override { return initialised_ ? COLS : 80; }
  int RunInteractive(const std::string& program) override;
  int RunProgram(const std::string& program, std::string& session) override;
  void SetClipboard(const std::string& text) override;

 private:
  void InitColours();
  void SetupRestore();
  bool ReadInput(int waitMs);
  void CheckResize();
  void PresentTooSmall();
  short PairOf(uint8_t attr, attr_t& extra) const;

  bool initialised_ = false;
  bool fullColour_ = true;
  int cursorShape_ = -1;
  wchar_t glyph_[256] = {};
  std::string bytes_;
  TerminalDecoder decoder_;
};

void TerminalBackend::SetupRestore() {
  std::string s = kMouseOff;
  s += "\x1b[0 q";
  const char* cnorm = tigetstr(const_cast<char*>("cnorm"));
  if (cnorm && cnorm != reinterpret_cast<char*>(-1)) s += cnorm;
  const char* rmcup = tigetstr(const_cast<char*>("rmcup"));
  if (rmcup && rmcup != reinterpret_cast<char*>(-1)) s += rmcup;
  s += "\x1b[0m\r\n";
  gRestoreLen = std::min(s.size(), sizeof gRestoreSeq);
  std::memcpy(gRestoreSeq, s.data(), gRestoreLen);
}

void TerminalBackend::InitColours() {
  start_color();
  fullColour_ = COLORS >= 16 && COLOR_PAIRS > 256;
  for (int bg = 0; bg < 16; ++bg)
    for (int fg = 0; fg < 16; ++fg) {
      if (fullColour_) {
        init_pair(static_cast<short>(1 + bg * 16 + fg), static_cast<short>(AnsiColour(fg)),
                  static_cast<short>(AnsiColour(bg)));
      } else if (bg < 8 && fg < 8) {
        init_pair(static_cast<short>(1 + bg * 8 + fg), static_cast<short>(AnsiColour(fg) & 7),
                  static_cast<short>(AnsiColour(bg) & 7));
      }
    }
}

void TerminalBackend::Start() {
  if (!initialised_) {
    if (!::isatty(STDIN_FILENO) || !::isatty(STDOUT_FILENO)) {
      host::ConsoleWriteLine("ZYKIDE needs a terminal.");
      std::exit(1);
    }
    gHaveTermios = ::tcgetattr(STDIN_FILENO, &gSavedTermios) == 0;
    std::setlocale(LC_ALL, "");
    InstallSignals();
    initscr();
    initialised_ = true;
    InitColours();
    for (int i = 0; i < 256; ++i) {
      int len;
      glyph_[i] = static_cast<wchar_t>(Utf8Decode(host::Cp437Glyph(static_cast<unsigned char>(i)), len));
    }
    SetupRestore();
  } else {
    reset_prog_mode();
    clearok(curscr, TRUE);
  }
  raw();
  noecho();
  nonl();
  keypad(stdscr, FALSE);
  curs_set(0);
  refresh();
  WriteAll(kMouseOn, sizeof kMouseOn - 1);
  cursorShape_ = -1;
  gHoldsTerminal = 1;
}

void TerminalBackend::Stop() {
  if (!initialised_ || !gHoldsTerminal) return;
  WriteAll(kMouseOff, sizeof kMouseOff - 1);
  WriteAll("\x1b[0 q", 5);
  curs_set(1);
  endwin();
  gHoldsTerminal = 0;
}

short TerminalBackend::PairOf(uint8_t attr, attr_t& extra) const {
  int fg = attr & 15, bg = attr >> 4;
  extra = 0;
  if (fullColour_) return static_cast<short>(1 + bg * 16 + fg);
  if (fg & 8) extra = A_BOLD;
  return static_cast<short>(1 + (bg & 7) * 8 + (fg & 7));
}

void TerminalBackend::Present(const IDE_ScreenType& scr) {
  if (!initialised_ || !gHoldsTerminal) return;
  CheckResize();
  if (LINES < kMinRows || COLS < kMinCols) {
    PresentTooSmall();
    return;
  }
  int rows = std::min<int>(LINES, scr.ScrHeight), cols = std::min<int>(COLS, scr.ScrWidth);
  for (int y = 0; y < rows; ++y)
    for (int x = 0; x < cols; ++x) {
      const IDE_CellType& c = scr.At(x, y);
      wchar_t w[2] = {c.Uni ? static_cast<wchar_t>(c.Uni) : c.Ch ? glyph_[c.Ch] : L' ', 0};
      attr_t extra;
      short pair = PairOf(c.Attr, extra);
      cchar_t cc;
      setcchar(&cc, w, extra, pair, nullptr);
      // The bottom-right cell of a terminal can't always be written without
      // scrolling; mvadd_wch reports that and leaves the screen as it is.
      mvadd_wch(y, x, &cc);
    }
  bool shown = IDE_CursorShown(scr) && scr.CPX < COLS && scr.CPY < LINES;
  if (shown) {
    move(scr.CPY, scr.CPX);
    curs_set(1);
  } else {
    curs_set(0);
  }
  refresh();
  int shape = shown ? (scr.tIns ? 2 : 4) : -1;
  if (shown && shape != cursorShape_) {
    const char* seq = shape == 2 ? "\x1b[2 q" : "\x1b[4 q";
    WriteAll(seq, 5);
  }
  if (shown) cursorShape_ = shape;
}

void TerminalBackend::PresentTooSmall() {
  erase();
  const std::string lines[] = {"ZYKIDE needs a terminal of at least 80x25",
                               "(this one is " + std::to_string(COLS) + "x" + std::to_string(LINES) + ")"};
  for (int i = 0; i < 2; ++i) {
    const int len = static_cast<int>(lines[i].size());
    mvaddnstr(std::max(0, LINES / 2 - 1 + i), std::max(0, (COLS - len) / 2), lines[i].c_str(), COLS);
  }
  curs_set(0);
  refresh();
}

void TerminalBackend::CheckResize() {
  if (!gResized) return;
  gResized = 0;
  struct winsize ws;
  if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0) {
    resizeterm(ws.ws_row, ws.ws_col);
    clear();
  }
  IDE_Input.resized = true;
}

bool TerminalBackend::ReadInput(int waitMs) {
  struct pollfd p = {STDIN_FILENO, POLLIN, 0};
  int r = ::poll(&p, 1, waitMs);
  if (r <= 0) return false;
  char buf[512];
  ssize_t n = ::read(STDIN_FILENO, buf, sizeof buf);
  if (n <= 0) {
    // End of input: the terminal is gone; leave cleanly.
    if (n == 0 || errno == EIO) LeaveOnHangup(0);
    return false;
  }
  bytes_.append(buf, static_cast<size_t>(n));
  return true;
}

void TerminalBackend::Fill(std::deque<InputEvent>& queue, int waitMs) {
  if (gHangup) LeaveOnHangup(128 + SIGHUP);
  CheckResize();
  if (!gHoldsTerminal) {
    if (waitMs > 0) Delay(std::min(waitMs, 50));
    return;
  }
  bool got = ReadInput(queue.empty() && bytes_.empty() ? waitMs : 0);
  while (got) got = ReadInput(0);
  decoder_.Decode(bytes_, queue, false);
  // A sequence cut short: give the terminal a moment for the rest, then
  // take it as is (a lone Escape is the Escape key).
  if (!bytes_.empty()) {
    const size_t before = bytes_.size();
    if (ReadInput(kEscapeMs))
      decoder_.DecodeAfterPause(bytes_, before, queue);
    else
      decoder_.Decode(bytes_, queue, true);
  }
  if (gHangup) LeaveOnHangup(128 + SIGHUP);
  CheckResize();
}

uint32_t TerminalBackend::TimeOfDay() {
  struct timespec ts;
  ::clock_gettime(CLOCK_REALTIME, &ts);
  struct tm lt;
  ::localtime_r(&ts.tv_sec, &lt);
  return static_cast<uint32_t>(lt.tm_hour * 360000 + lt.tm_min * 6000 + lt.tm_sec * 100 +
                               ts.tv_nsec / 10000000);
}

int TerminalBackend::RunInteractive(const std::string& program) {
  return host::RunProgram(program, {});
}

// Copies what the program wrote to its terminal to ours and into the
// session; false at the end of its output.
bool RelayOutput(int master, std::string& session) {
  char buf[4096];
  ssize_t n = ::read(master, buf, sizeof buf);
  if (n < 0 && errno == EINTR) return true;
  if (n <= 0) return false;  // EIO: every end of its terminal is closed
  session.append(buf, static_cast<size_t>(n));
  WriteAll(buf, static_cast<size_t>(n));
  return true;
}

// Keys typed meanwhile go to the program's terminal, whose line discipline
// echoes them and turns Ctrl+C into SIGINT for the program.
void RelayInput(int master) {
  char buf[512];
  ssize_t n = ::read(STDIN_FILENO, buf, sizeof buf);
  for (ssize_t done = 0; done < n;) {
    ssize_t w = ::write(master, buf + done, static_cast<size_t>(n - done));
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) return;
    done += w;
  }
}

// Asks the program to end (SIGHUP), and forces it after a second.
void EndProgram(pid_t pid, int& status) {
  ::kill(pid, SIGHUP);
  for (int waited = 0; waited < 100; ++waited) {
    if (::waitpid(pid, &status, WNOHANG) == pid) return;
    ::usleep(10000);
  }
  ::kill(pid, SIGKILL);
  ::waitpid(pid, &status, 0);
}

int ExitStatus(int status) {
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : -1;
}

}  // namespace

// The program runs on a pseudo-terminal of the terminal's size, so its
// output is line-buffered and shown as it comes; our terminal is raw
// meanwhile so that every key reaches the program.
int TerminalBackend::RunProgram(const std::string& program, std::string& session) {
  struct winsize ws = {};
  if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) != 0 || ws.ws_row == 0) ws = {25, 80, 0, 0};
  struct termios mine;
  const bool haveMine = ::tcgetattr(STDIN_FILENO, &mine) == 0;
  int master = -1;
  pid_t pid = ::forkpty(&master, nullptr, gHaveTermios ? &gSavedTermios : nullptr, &ws);
  if (pid < 0) return -1;
  if (pid == 0) {
    ::execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  if (haveMine) {
    struct termios raw = mine;
    ::cfmakeraw(&raw);
    ::tcsetattr(STDIN_FILENO, TCSANOW, &raw);
  }
  int status = 0;
  bool exited = false;
  for (;;) {
    struct pollfd p[2] = {{master, POLLIN, 0}, {STDIN_FILENO, POLLIN, 0}};
    int r = ::poll(p, 2, 100);
    if (r < 0 && errno != EINTR) break;
    if (r > 0 && (p[0].revents & (POLLIN | POLLHUP | POLLERR)) && !RelayOutput(master, session)) break;
    if (r > 0 && (p[1].revents & POLLIN)) RelayInput(master);
    // Our terminal is gone (closed window, ended tmux server): a program
    // waiting for input would wait for ever, and a hung-up descriptor
    // makes every poll return at once.
    if (gHangup || (r > 0 && (p[1].revents & (POLLHUP | POLLERR | POLLNVAL)))) {
      EndProgram(pid, status);
      exited = true;
      break;
    }
    // A program that ended while something it started keeps the terminal
    // open: what is left is taken, then the run is over.
    if (!exited && ::waitpid(pid, &status, WNOHANG) == pid) exited = true;
    if (exited && ::poll(p, 1, 0) <= 0) break;
  }
  if (!exited) ::waitpid(pid, &status, 0);
  ::close(master);
  if (haveMine) ::tcsetattr(STDIN_FILENO, TCSANOW, &mine);
  return ExitStatus(status);
}

// OSC 52: terminals that support it put the text on the system clipboard
// (the others ignore the sequence).
void TerminalBackend::SetClipboard(const std::string& text) {
  static const char kB64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string seq = "\x1b]52;c;";
  for (size_t i = 0; i < text.size(); i += 3) {
    uint32_t v = static_cast<uint8_t>(text[i]) << 16;
    if (i + 1 < text.size()) v |= static_cast<uint8_t>(text[i + 1]) << 8;
    if (i + 2 < text.size()) v |= static_cast<uint8_t>(text[i + 2]);
    seq += kB64[v >> 18 & 63];
    seq += kB64[v >> 12 & 63];
    seq += i + 1 < text.size() ? kB64[v >> 6 & 63] : '=';
    seq += i + 2 < text.size() ? kB64[v & 63] : '=';
  }
  seq += '\a';
  if (gHoldsTerminal) WriteAll(seq.data(), seq.size());
}

void IDE_UseTerminal() { IDE_SetBackend(new TerminalBackend); }

void IDE_TerminalEmergencyRestore() {
  RestoreNow();
}

}  // namespace zyk
