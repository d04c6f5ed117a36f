// Screen, keyboard and mouse layer of ZYKIDE: the shadow screen with its
// drawing primitives and colour markup, key and mouse input, clock, beeps and
// small file helpers. Everything above this layer draws into `IDE_Screen` and
// reads input through the functions here; only `IDE_UpdateVideo` shows it.
//
// How to use it:
//   - Draw with IDE_WriteXY / IDE_WriteXYC (markup "~h" foreground, "!h"
//     background) / IDE_WriteXYC_Ch ...; cells off the screen are ignored.
//   - Set IDE_Screen.CPX/CPY (255 = no cursor) and tIns, then IDE_UpdateVideo().
//   - Read keys with IDE_KeyPressed() / IDE_GetKey(k); mouse with
//     IDE_MouseMoved() then IDE_MouseX/Y/L/R(), IDE_MouseXL/YL().
//   - Blocking waits inside long loops call IDE_WaitEvent(): it returns when
//     input may be waiting (the headless backend of the tests throws
//     IDE_InputExhausted when its queue is empty).
//   - The backend is chosen once: IDE_UseTerminal() (ncursesw) for the
//     program, IDE_UseHeadless() (IDE_Headless.h) for tests.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace zyk {

// One screen cell: a code page 437 character and a PC colour attribute
// (low nibble foreground, high nibble background, no blinking).
// A cell of the editor's text may hold any Unicode character instead.
struct IDE_CellType {
  uint8_t Ch = ' ';
  uint8_t Attr = 7;
  uint32_t Uni = 0;  // shown instead of Ch's glyph when not 0
  bool operator==(const IDE_CellType&) const = default;
};

constexpr int kScrCols = 80;   // columns of the user screen copy
constexpr int kMinCols = 80, kMinRows = 25;      // the least the environment is drawn on
constexpr int kMaxCols = 1000, kMaxRows = 500;   // bounds of the shadow screen
constexpr int16_t kNoCursor = 255;

struct IDE_ScreenType {
  // The shadow screen: ScrHeight rows of ScrWidth cells.
  std::vector<IDE_CellType> Cells = std::vector<IDE_CellType>(static_cast<size_t>(kMinCols) * kMinRows);
  IDE_CellType& At(int x, int y) { return Cells[static_cast<size_t>(y) * ScrWidth + static_cast<size_t>(x)]; }
  const IDE_CellType& At(int x, int y) const {
    return Cells[static_cast<size_t>(y) * ScrWidth + static_cast<size_t>(x)];
  }
  int16_t CPX = kNoCursor;  // where the text cursor is to be shown
  int16_t CPY = kNoCursor;
  bool tIns = false;        // true: block cursor, false: underline
  // The user screen (what programs run from the environment printed),
  // 80 cells per row, and its cursor (1-based, as a console reports it).
  std::vector<IDE_CellType> SwapBuffer;
  uint32_t SwapBufferSize = 0;  // bytes (2 per cell) of the saved page
  uint8_t SwapCx = 1, SwapCy = 1;
  uint8_t SwapVM = 3;
  uint16_t ScrWidth = 80;
  uint16_t ScrHeight = 25;
  // The terminal has fewer than 80x25 cells: it is told so instead of
  // showing a cut desktop, and input waits for a larger terminal.
  bool TooSmall = false;
};
extern IDE_ScreenType IDE_Screen;

extern const char HexStr[17];  // "0123456789ABCDEF"

// ---- drawing primitives (X column, Y row, 0-based; clipped) ----
void IDE_WriteXYC_Ch(int16_t X, int16_t Y, uint8_t Ch, uint8_t Attr);
void IDE_WriteXYC_ChNB(int16_t X, int16_t Y, uint8_t Ch, uint8_t Attr);
void IDE_WriteCell(int16_t X, int16_t Y, const IDE_CellType& c);
void IDE_Grey(int16_t X, int16_t Y);
void IDE_SetBC(int16_t X, int16_t Y, uint8_t Colour);
void IDE_WriteXY(int16_t X, int16_t Y, const std::string& St, uint8_t Attr);
void IDE_WriteXYC(int16_t X, int16_t Y, const std::string& St, uint8_t Attr);
void IDE_WriteXYC_NB(int16_t X, int16_t Y, const std::string& St, uint8_t Attr);
// Fills Count cells of row Y from column X with one character.
void IDE_FillXY(int16_t X, int16_t Y, int Count, uint8_t Ch, uint8_t Attr);
// The cell at (X, Y); a blank in attribute 0 when off the screen.
IDE_CellType IDE_GetCell(int16_t X, int16_t Y);

// ---- text helpers ----
std::string TildaToC(const std::string& s);
int LengthT(const std::string& s);
int LengthC(const std::string& s);

// ---- presenting and modes ----
void IDE_UpdateVideo();
// Whether IDE_UpdateVideo shows the cursor: CPX inside the width and CPY
// on a row between the menu bar and the status line.
bool IDE_CursorShown(const IDE_ScreenType& scr);
void IDE_HideCursor();
void IDE_ShowCursor();     // underline
void IDE_ShowCursorINS();  // block
void IDE_HighBack();
void IDE_SwapVideoIn();    // take the terminal (environment screen)
void IDE_SwapVideoOut();   // give the terminal back (user screen)
// Recomputes ScrWidth/ScrHeight from the terminal's size: the whole
// terminal (at least 80x25), or 80x25 in the compact mode (SmallFont).
void IDE_Reset();
// Drops the input waiting (while the terminal is too small to show it).
void IDE_DiscardInput();
// Screen part of IDE_Init/IDE_Done (the desktop part is in IDE_Desktop.h).
void IDE_ScreenInit();
void IDE_ScreenDone();
// True once after the terminal changed its size.
bool IDE_TakeResize();
// Writes program output into the user screen copy (simple teletype:
// CR, LF, BS, TAB, scrolling); used by the commands that run programs.
void IDE_UserScreenWrite(const std::string& cp437);
void IDE_UserScreenClear();

// ---- keyboard ----
struct KeyType {
  uint8_t Ch = 0;  // character (code page 437), or the extended code when Ext
  uint32_t Uni = 0;  // the Unicode character typed, when it is no ASCII one
  bool Shift = false;
  bool Ctrl = false;
  bool Alt = false;
  bool Ext = false;
  bool operator==(const KeyType&) const = default;
};
extern const KeyType NoKey;
extern const KeyType Space;

// PC extended key codes used by the environment.
enum ExtKey : uint8_t {
  kx_AltEsc = 1, kx_AltBksp = 14, kx_ShiftTab = 15, kx_AltEnter = 28,
  kx_F1 = 59, kx_F2 = 60, kx_F3 = 61, kx_F4 = 62, kx_F5 = 63, kx_F6 = 64,
  kx_F7 = 65, kx_F8 = 66, kx_F9 = 67, kx_F10 = 68,
  kx_Home = 71, kx_Up = 72, kx_PgUp = 73, kx_Left = 75, kx_Right = 77,
  kx_End = 79, kx_Down = 80, kx_PgDn = 81, kx_Ins = 82, kx_Del = 83,
  kx_ShiftF1 = 84, kx_ShiftF6 = 89, kx_CtrlF1 = 94, kx_CtrlF5 = 98, kx_CtrlF9 = 102, kx_AltF1 = 104,
  kx_AltF3 = 106, kx_AltF5 = 108, kx_AltF7 = 110, kx_AltF8 = 111,
  kx_AltF9 = 112, kx_AltF10 = 113,
  kx_CtrlLeft = 115, kx_CtrlRight = 116, kx_CtrlEnd = 117, kx_CtrlPgDn = 118,
  kx_CtrlHome = 119, kx_Alt1 = 120, kx_Alt0 = 129, kx_CtrlPgUp = 132,
  kx_F11 = 133, kx_F12 = 134,
  kx_CtrlUp = 141, kx_CtrlDown = 145, kx_CtrlIns = 146, kx_CtrlDel = 147,
  kx_AltHome = 151, kx_AltUp = 152, kx_AltPgUp = 153, kx_AltLeft = 155,
  kx_AltRight = 157, kx_AltEnd = 159, kx_AltDown = 160, kx_AltPgDn = 161,
  kx_AltIns = 162, kx_AltDel = 163,
};
// Scan code of a letter or digit (Alt+letter carries it as Ch); 0 if none.
uint8_t ScanCodeOf(char c);
// Plain key / extended key constructors.
KeyType MakeKey(uint8_t ch, bool shift = false, bool ctrl = false, bool alt = false);
KeyType MakeExtKey(uint8_t code, bool shift = false, bool ctrl = false, bool alt = false);
KeyType MakeAltKey(char letter);  // Alt+letter: extended, Ch = scan code
// A typed character beyond ASCII: its code page 437 byte (0 when it has
// none) and the character itself.
KeyType MakeUniKey(uint8_t cp437, uint32_t cp);

bool IDE_KeyPressed();      // non-blocking: a key is waiting
void IDE_GetKey(KeyType& k);  // waits for a key
void IDE_FlushKeys();       // discards waiting keys
// Blocks until some input may be waiting (or a short time passed).
void IDE_WaitEvent();

// Modifier flags of the last input event (a terminal reports them with
// each key and mouse event, in place of a key-state tracker).
struct KeyStateType {
  bool Key_lShift = false, Key_rShift = false, Key_Alt = false, Key_Ctrl = false;
};

// ---- mouse ----
struct MouseStateType {
  int16_t MMouse_MovedXPos = 0, MMouse_MovedYPos = 0;
  bool MMouse_lButton = false, MMouse_rButton = false;
  int16_t MMouse_GetXL = 0, MMouse_GetYL = 0;
  int16_t MMouse_GetXR = 0, MMouse_GetYR = 0;
  bool MMouse_FakeMove = false;
};

bool IDE_MouseMoved();  // polls; true when anything changed since the last poll
int16_t IDE_MouseX();
int16_t IDE_MouseY();
int16_t IDE_MouseXL();
int16_t IDE_MouseYL();
bool IDE_MouseL();
bool IDE_MouseR();
// The wheel steps since the last call (down positive), taken.
int IDE_TakeWheel();

// ---- mouse tracking (every drag, press and auto-repeat goes through these) ----
// Follows the mouse while the left button is held: calls `follow(held)` now
// and after every change the mouse reports, the last time with `held` false
// (the release). Ends early when `follow` returns false; true when it ended
// by the release.
bool IDE_TrackMouse(const std::function<bool(bool held)>& follow);
// Waits until the left button is up.
void IDE_AwaitRelease();
// Waits until a key is waiting or the left button goes down.
void IDE_AwaitKeyOrPress();
// Auto-repeat of a held press: `step` now, again after `firstMs` and then
// every `againMs`, until the button is released or a key is waiting.
void IDE_RepeatWhileHeld(int firstMs, int againMs, const std::function<void()>& step);

// ---- other services ----
uint32_t GetLTime();  // time of day in hundredths of a second
void beep();          // 523 Hz, 5 ms
void Beep2();         // 1000 Hz, 5 ms
void IDE_Delay(int ms);
bool FileExists(const std::string& name);
void DeleteFile(const std::string& name);
void RenameFile(const std::string& oldName, const std::string& newName);
bool DirExists(const std::string& name);

// ---- input events and backends ----
// One raw input event: a key, or a new mouse state (position, buttons and
// the modifier keys held).
struct InputEvent {
  enum Kind : uint8_t { Key, Mouse, Time } kind = Key;
  KeyType key;
  int ms = 0;  // Time (headless only): the clock advances when it is reached
  int16_t x = 0, y = 0;
  bool left = false, right = false;
  bool shift = false, ctrl = false, alt = false;
  int8_t wheel = 0;  // Mouse: the wheel turned up (-1) or down (+1)

  // A mouse state: the pointer at cell (x, y), the buttons held.
  static InputEvent MouseAt(int16_t x, int16_t y, bool left, bool right) {
    InputEvent e;
    e.kind = Mouse;
    e.x = x;
    e.y = y;
    e.left = left;
    e.right = right;
    return e;
  }
};

// The platform side of the layer.
class IDE_Backend {
 public:
  virtual ~IDE_Backend() = default;
  virtual void Start() = 0;  // take the display
  virtual void Stop() = 0;   // give it back, restoring the terminal
  virtual void Present(const IDE_ScreenType& scr) = 0;
  // Moves new input into `queue`; waits up to `waitMs` for some (0: poll).
  virtual void Fill(std::deque<InputEvent>& queue, int waitMs) = 0;
  virtual uint32_t TimeOfDay() = 0;
  virtual void Sound(int hz, int ms) = 0;
  virtual void Delay(int ms) = 0;
  virtual int TermRows() = 0;
  virtual int TermCols() = 0;
  // Runs a program without arguments on the user's terminal (the caller
  // gives the display back first); its exit status, or -1.
  virtual int RunInteractive(const std::string& program) = 0;
  // Runs a program built in the environment on the user's terminal, its
  // output shown as it comes; `session` receives all it printed, with the
  // echo of what the user typed. Its exit status (128 + signal), or -1.
  virtual int RunProgram(const std::string& program, std::string& session);
  // Hands copied text to the system's clipboard where the display has one.
  virtual void SetClipboard(const std::string& text) {}
};

// Installs a backend; the layer owns it (the previous one is deleted).
void IDE_SetBackend(IDE_Backend* b);
IDE_Backend* IDE_GetBackend();
void IDE_UseTerminal();

// Module state of the input side.
struct IDE_InputState {
  IDE_Backend* backend = nullptr;  // owned
  std::deque<InputEvent> queue;    // events read from the backend, not yet taken
  bool resized = false;            // the terminal changed size
  bool started = false;            // the backend holds the display
  MouseStateType mouse;            // as the environment last polled it
  int wheel = 0;                   // wheel steps not yet taken (down positive)
  struct { int16_t x = 0, y = 0; bool l = false, r = false; } hw;  // as last reported
  KeyStateType keys;
  // Called when the terminal is gone (closed, hung up), before the
  // environment ends: the application keeps the modified texts.
  void (*hangup)() = nullptr;
};
extern IDE_InputState IDE_Input;
// The names the environment uses for the polled mouse and the modifiers.
inline MouseStateType& MMouse = IDE_Input.mouse;
inline KeyStateType& KeyState = IDE_Input.keys;

// Thrown by the headless backend when code waits for input that the test
// did not provide.
struct IDE_InputExhausted {};

}  // namespace zyk
