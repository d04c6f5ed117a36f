// The screen layer: drawing primitives and clipping, colour markup and the
// hot-key text helpers, cursor presentation, key and mouse state, the
// terminal input decoder, the user screen copy and the file helpers.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "IDE_Desktop.h"
#include "IDE_Headless.h"
#include "IDE_Terminal.h"
#include "test_support.h"

namespace zyk {
namespace {

// Fixture that runs the screen code on the headless backend: a test draws or feeds input, then
// reads the result from IDE_Screen or from the fields the backend records. Tests that need no
// screen, such as those of the decoder and the file helpers, use plain TEST instead.
class Screen : public ::testing::Test {
 protected:
  void SetUp() override {
    backend = IDE_UseHeadless();
    IDE_SetDefaults();
    IDE_Reset();
    // Done after IDE_Reset, which sets the size of Cells. The dot marks a cell that nothing has
    // drawn on, and ColourMarkup looks for it to see where the output ended.
    for (auto& c : IDE_Screen.Cells) c = {'.', 0x07};
  }
  void TearDown() override { IDE_SetBackend(nullptr); }
  IDE_CellType Cell(int x, int y) { return IDE_Screen.At(x, y); }
  IDE_HeadlessBackend* backend = nullptr;
};

TEST_F(Screen, PrimitivesIgnoreCellsOffTheScreen) {
  IDE_ScreenType before = IDE_Screen;
  const int16_t w = static_cast<int16_t>(IDE_Screen.ScrWidth), h = static_cast<int16_t>(IDE_Screen.ScrHeight);
  // Each pair is out of range in one direction only. With no check on x, an index of y * width + x
  // would put (-1, 3) in the last cell of row 2 and (w, 3) in the first cell of row 4, so the
  // comparison with the copy covers all of the rows below the first.
  for (auto [x, y] : std::vector<std::pair<int16_t, int16_t>>{{-1, 3}, {w, 3}, {5, h}, {5, -1}}) {
    IDE_WriteXYC_Ch(x, y, 'X', 0x4F);
    IDE_WriteXYC_ChNB(x, y, 'X', 0x4F);
    IDE_Grey(x, y);
    IDE_SetBC(x, y, 3);
  }
  IDE_WriteXY(static_cast<int16_t>(w - 2), 0, "abcd", 0x1F);  // only two cells fit
  EXPECT_EQ(Cell(w - 2, 0), (IDE_CellType{'a', 0x1F}));
  EXPECT_EQ(Cell(w - 1, 0), (IDE_CellType{'b', 0x1F}));
  EXPECT_EQ(Cell(0, 1), before.At(0, 1));  // nothing wraps to the next row
  for (int y = 1; y < h; ++y)
    for (int x = 0; x < w; ++x) EXPECT_EQ(Cell(x, y), before.At(x, y)) << x << "," << y;
  EXPECT_EQ(IDE_Screen.Cells.size(), before.Cells.size());
}

TEST_F(Screen, CellPrimitivesKeepWhatTheyShould) {
  IDE_WriteXYC_Ch(1, 1, 'A', 0x5E);
  // The low digit of 0x72 replaces the E of 0x5E and the 5 stays, which gives 0x52.
  IDE_WriteXYC_ChNB(1, 1, 'B', 0x72);  // foreground only, background kept
  EXPECT_EQ(Cell(1, 1), (IDE_CellType{'B', 0x52}));
  // The reverse case: 0xC goes to the high digit and the foreground 2 stays.
  IDE_SetBC(1, 1, 0xC);
  EXPECT_EQ(Cell(1, 1), (IDE_CellType{'B', 0xC2}));
  // Grey replaces the whole attribute but leaves the character.
  IDE_Grey(1, 1);
  EXPECT_EQ(Cell(1, 1), (IDE_CellType{'B', 0x07}));
}

// One row of the markup table. The test indexes attrs by the positions in chars, so both need the
// same length: one attribute for each cell drawn.
struct MarkupCase {
  std::string text;
  uint8_t attr;
  std::string chars;
  std::vector<uint8_t> attrs;
};

// A tilde with a hex digit sets the foreground and an exclamation mark with one sets the
// background; neither pair takes up a cell. From 0x07, "a~Eb!2c" draws a in 0x07, b in 0x0E and c
// in 0x2E. The ~0 that TildaToC puts after a hot key sets foreground 0, which equals the starting
// colour here because that is 0x70.
TEST_F(Screen, ColourMarkup) {
  const MarkupCase cases[] = {
      {TildaToC("~F~ile"), 0x70, "File", {0x74, 0x70, 0x70, 0x70}},
      {"~Zq", 0x70, "~Zq", {0x70, 0x70, 0x70}},
      {"!1x", 0x07, "x", {0x17}},
      {"a~Eb!2c", 0x07, "abc", {0x07, 0x0E, 0x2E}},
      {"~e!", 0x07, "~e!", {0x07, 0x07, 0x07}},  // lower-case is no digit; final marks drawn
  };
  for (const MarkupCase& c : cases) {
    // Repaints the dots, since the cases all draw at the same place and characters of a longer
    // text before would spoil the check of the cell after the last one.
    SetUp();
    IDE_WriteXYC(2, 3, c.text, c.attr);
    for (size_t i = 0; i < c.chars.size(); ++i)
      EXPECT_EQ(Cell(2 + static_cast<int>(i), 3), (IDE_CellType{static_cast<uint8_t>(c.chars[i]), c.attrs[i]}))
          << c.text << " cell " << i;
    EXPECT_EQ(Cell(2 + static_cast<int>(c.chars.size()), 3).Ch, '.') << c.text << ": advances one per drawn cell";
  }
}

TEST_F(Screen, MarkupWithoutBackgroundKeepsTheCellsBackground) {
  IDE_FillXY(0, 2, 5, ' ', 0x30);
  // The 7 of 0x7F never reaches the screen: the background 3 comes from the cells. ~4 replaces the
  // F, so all four cells end up as 0x34.
  IDE_WriteXYC_NB(0, 2, "~4a!1b", 0x7F);
  EXPECT_EQ(Cell(0, 2), (IDE_CellType{'a', 0x34}));
  EXPECT_EQ(Cell(1, 2), (IDE_CellType{'!', 0x34}));  // "!" is not markup here
  EXPECT_EQ(Cell(2, 2), (IDE_CellType{'1', 0x34}));
  EXPECT_EQ(Cell(3, 2), (IDE_CellType{'b', 0x34}));
}

// TildaToC turns the tildes alternately into ~4 (hot-key colour on) and ~0 (off), so the third one
// in "~a~b~c" switches on again. LengthT counts text with plain tildes and LengthC text with
// colour marks; both give the number of cells drawn, which is less than the string's size.
TEST(TextHelpers, TildaToCAndLengths) {
  EXPECT_EQ(TildaToC("~F~ile"), "~4F~0ile");
  EXPECT_EQ(TildaToC("~a~b~c"), "~4a~0b~4c");
  EXPECT_EQ(TildaToC("ab~"), "ab~");  // a tilde in the last position stays
  EXPECT_EQ(TildaToC("E~x~it"), "E~4x~0it");
  EXPECT_EQ(LengthT("Save ~a~s..."), 10);
  EXPECT_EQ(LengthC(TildaToC("~S~ave")), 4);
  EXPECT_EQ(LengthC("!1~2ab"), 2);
}

TEST_F(Screen, CursorIsNeverShownOnTheMenuBarOrStatusLine) {
  // The screen is 80x25 here, so rows 1 to 23 and columns 0 to 79 may show the cursor. The cases
  // sit on both sides of these limits.
  struct { int16_t x, y; bool shown; } cases[] = {
      {10, 0, false}, {10, 24, false}, {10, 1, true}, {10, 23, true},
      {79, 5, true}, {80, 5, false}, {-1, 5, false}, {255, 255, false}};
  for (auto c : cases) {
    IDE_Screen.CPX = c.x;
    IDE_Screen.CPY = c.y;
    IDE_UpdateVideo();
    // The backend holds -1 in cursorX while the cursor is hidden, so this one field tells both
    // whether it is shown and in which column.
    EXPECT_EQ(backend->cursorX, c.shown ? c.x : -1) << c.x << "," << c.y;
  }
  IDE_Screen.CPX = 3;
  IDE_Screen.CPY = 3;
  IDE_ShowCursorINS();
  IDE_UpdateVideo();
  EXPECT_TRUE(backend->cursorBlock);
  IDE_ShowCursor();
  IDE_UpdateVideo();
  EXPECT_FALSE(backend->cursorBlock);
}

// Each IDE_MouseMoved takes one state from the queue, and the getters then describe that state.
// IDE_MouseXL and IDE_MouseYL keep the place of the press while the button is down and follow the
// pointer while it is up.
TEST_F(Screen, LeftPressOriginStaysWhileTheButtonIsHeld) {
  FeedMouse(5, 6, false);
  FeedMouse(5, 6, true);
  FeedMouse(12, 9, true);
  FeedMouse(14, 2, false);
  // Three calls take the move, the press and the drag. The release stays queued, so the checks
  // below see the button still held.
  ASSERT_TRUE(IDE_MouseMoved());
  ASSERT_TRUE(IDE_MouseMoved());
  ASSERT_TRUE(IDE_MouseMoved());
  EXPECT_EQ(IDE_MouseX(), 12);
  EXPECT_EQ(IDE_MouseY(), 9);
  EXPECT_EQ(IDE_MouseXL(), 5);
  EXPECT_EQ(IDE_MouseYL(), 6);
  EXPECT_TRUE(IDE_MouseL());
  ASSERT_TRUE(IDE_MouseMoved());
  EXPECT_FALSE(IDE_MouseL());
  EXPECT_EQ(IDE_MouseXL(), 14);
  EXPECT_EQ(IDE_MouseYL(), 2);
  EXPECT_FALSE(IDE_MouseMoved());  // nothing changed
  // The flag makes one call report a move with no new state in the queue, and that call uses it
  // up.
  MMouse.MMouse_FakeMove = true;
  EXPECT_TRUE(IDE_MouseMoved());
  EXPECT_FALSE(IDE_MouseMoved());
  // A terminal sends the press with its position, without a move first.
  FeedMouse(30, 12, true);
  ASSERT_TRUE(IDE_MouseMoved());
  // The origin comes from the press itself; the last position with the button up was 14,2.
  EXPECT_EQ(IDE_MouseXL(), 30);
  EXPECT_EQ(IDE_MouseYL(), 12);
}

// Keys and mouse states share one queue, and a key behind a mouse state is not reported until that
// state has been taken.
TEST_F(Screen, KeysAndMouseKeepTheirOrder) {
  FeedMouse(1, 1, true);
  FeedKey(MakeKey('q'));
  EXPECT_FALSE(IDE_KeyPressed());  // the mouse change comes first
  EXPECT_TRUE(IDE_MouseMoved());
  EXPECT_TRUE(IDE_KeyPressed());
  KeyType k;
  IDE_GetKey(k);
  EXPECT_EQ(k, MakeKey('q'));
  // With nothing left to read, the headless input throws instead of waiting, so a test that feeds
  // too little ends rather than hangs.
  EXPECT_THROW(IDE_GetKey(k), IDE_InputExhausted);
}

TEST_F(Screen, ClockBeepsAndDelay) {
  uint32_t t = GetLTime();
  IDE_Delay(40);
  // Ten units of delay make one unit of GetLTime. The exact comparison needs a clock that real
  // time does not move.
  EXPECT_EQ(GetLTime(), t + 4);
  beep();
  EXPECT_EQ(backend->lastHz, 523);
  Beep2();
  EXPECT_EQ(backend->lastHz, 1000);
  EXPECT_EQ(backend->sounds, 2);
}

// The whole terminal, at least 80x25; the compact mode (SmallFont) is
// 80x25; a smaller terminal is marked too small.
TEST_F(Screen, ScreenSizeFollowsTheTerminal) {
  // A terminal too small in one direction gets the full 80x25 fallback: 100x24 does not keep its
  // 100 columns.
  struct { bool small; int cols, rows; uint16_t width, height; bool tooSmall; } cases[] = {
      {false, 80, 25, 80, 25, false},  {false, 120, 40, 120, 40, false}, {false, 90, 60, 90, 60, false},
      {true, 120, 40, 80, 25, false},  {false, 70, 20, 80, 25, true},    {false, 100, 24, 80, 25, true},
  };
  for (auto c : cases) {
    // IDE_Reset works out the size from this setting and the backend's dimensions, so all three
    // must be set before it.
    IDE.SmallFont = c.small;
    backend->cols = c.cols;
    backend->rows = c.rows;
    IDE_Reset();
    EXPECT_EQ(IDE_Screen.ScrWidth, c.width) << c.cols << "x" << c.rows;
    EXPECT_EQ(IDE_Screen.ScrHeight, c.height) << c.cols << "x" << c.rows;
    EXPECT_EQ(IDE_Screen.TooSmall, c.tooSmall) << c.cols << "x" << c.rows;
    // Cells must change size together with the dimensions, or positions worked out from the new
    // width would miss the buffer.
    EXPECT_EQ(IDE_Screen.Cells.size(), size_t{c.width} * c.height);
  }
}

TEST_F(Screen, UserScreenTeletype) {
  IDE_UserScreenClear();
  IDE_UserScreenWrite("ab\r\ncd\tx\bY");
  auto at = [](int x, int y) { return IDE_Screen.SwapBuffer[static_cast<size_t>(y * 80 + x)].Ch; };
  EXPECT_EQ(at(0, 0), 'a');
  EXPECT_EQ(at(1, 0), 'b');
  EXPECT_EQ(at(0, 1), 'c');
  EXPECT_EQ(at(8, 1), 'Y');  // tab to column 8, x, backspace, Y over it
  // The cursor is on row 1, so 23 line feeds bring it to row 24, the last one, and the 24th
  // scrolls. The c of row 1 is then on row 0. SwapCy counts from 1, hence 25 for the bottom row.
  for (int i = 0; i < 24; ++i) IDE_UserScreenWrite("\n");
  EXPECT_EQ(at(0, 0), 'c');  // scrolled up by one line
  EXPECT_EQ(IDE_Screen.SwapCy, 25);
}

TEST(FileHelpers, ExistsRenameDelete) {
  zyktest::TempDir dir;
  zyktest::WriteFile(dir.file("a.txt"), "A");
  zyktest::WriteFile(dir.file("b.txt"), "B");
  EXPECT_TRUE(FileExists(dir.file("A.TXT")));  // case does not matter
  EXPECT_FALSE(FileExists(""));
  EXPECT_FALSE(FileExists(dir.path()));  // a directory is no file
  EXPECT_TRUE(DirExists(dir.path()));
  RenameFile(dir.file("a.txt"), dir.file("b.txt"));  // refused: b.txt exists
  EXPECT_EQ(zyktest::ReadFile(dir.file("b.txt")), "B");
  RenameFile(dir.file("a.txt"), dir.file("c.txt"));
  // Reading A here also shows that the refused rename above left a.txt where it was.
  EXPECT_EQ(zyktest::ReadFile(dir.file("c.txt")), "A");
  DeleteFile(dir.file("c.txt"));
  EXPECT_FALSE(FileExists(dir.file("c.txt")));
  DeleteFile(dir.file("missing"));  // failures are silent
}

// ---- terminal input ----

struct DecodeCase {
  // A C string, so a case cannot hold a zero byte.
  const char* bytes;
  KeyType key;
};

TEST(TerminalInput, KeysBecomePcCodes) {
  // The flags of MakeExtKey are shift, ctrl and alt, in that order. In the sequences the number
  // after the semicolon is 1 plus 1 for Shift, 2 for Alt and 4 for Ctrl, so ;2 is Shift, ;3 Alt
  // and ;5 Ctrl. The literal for Alt+F is split because f is a hex digit and would be read as part
  // of \x1b.
  const DecodeCase cases[] = {
      {"a", MakeKey('a')},
      {"A", MakeKey('A', true)},
      {"\r", MakeKey(13)},
      {"\t", MakeKey(9)},
      {"\x7f", MakeKey(8)},
      {"\x01", MakeKey(1, false, true)},
      {"\x1b[A", MakeExtKey(kx_Up)},
      {"\x1bOB", MakeExtKey(kx_Down)},
      {"\x1b[1;2C", MakeExtKey(kx_Right, true)},
      {"\x1b[1;5A", MakeExtKey(kx_CtrlUp, false, true)},
      {"\x1b[1;3D", MakeExtKey(kx_AltLeft, false, false, true)},
      {"\x1b[H", MakeExtKey(kx_Home)},
      {"\x1b[1;5H", MakeExtKey(kx_CtrlHome, false, true)},
      {"\x1b[1;5F", MakeExtKey(kx_CtrlEnd, false, true)},
      {"\x1b[4~", MakeExtKey(kx_End)},
      {"\x1b[2~", MakeExtKey(kx_Ins)},
      {"\x1b[3~", MakeExtKey(kx_Del)},
      {"\x1b[3;3~", MakeExtKey(kx_AltDel, false, false, true)},
      {"\x1b[5;5~", MakeExtKey(kx_CtrlPgUp, false, true)},
      {"\x1b[6;5~", MakeExtKey(kx_CtrlPgDn, false, true)},
      {"\x1bOP", MakeExtKey(kx_F1)},
      {"\x1b[[A", MakeExtKey(kx_F1)},
      {"\x1bOQ", MakeExtKey(kx_F2)},
      {"\x1b[13~", MakeExtKey(kx_F3)},
      {"\x1b[1;3P", MakeExtKey(kx_AltF1, false, false, true)},
      {"\x1b[15;3~", MakeExtKey(kx_AltF5, false, false, true)},
      {"\x1b[18;3~", MakeExtKey(kx_AltF7, false, false, true)},
      {"\x1b[19;3~", MakeExtKey(kx_AltF8, false, false, true)},
      {"\x1b[20~", MakeExtKey(kx_F9)},
      {"\x1b[20;3~", MakeExtKey(kx_AltF9, false, false, true)},
      {"\x1b[20;5~", MakeExtKey(kx_CtrlF9, false, true)},
      {"\x1b[21;3~", MakeExtKey(kx_AltF10, false, false, true)},
      {"\x1b[24~", MakeExtKey(kx_F12)},
      {"\x1b[Z", MakeExtKey(kx_ShiftTab, true)},
      {"\x1b" "f", MakeExtKey(33, false, false, true)},
      {"\x1bx", MakeExtKey(45, false, false, true)},
      {"\x1bX", MakeExtKey(45, true, false, true)},
      {"\x1b\x1b[A", MakeExtKey(kx_AltUp, false, false, true)},
      {"\xe2\x96\x91", MakeUniKey(176, 0x2591)},
      {"\x1b[102;3u", MakeExtKey(33, false, false, true)},     // Alt+F, CSI u
      {"\x1b[27;3;120~", MakeExtKey(45, false, false, true)},  // Alt+X, modifyOtherKeys
      {"\x1b[97;5u", MakeKey(1, false, true)},                 // Ctrl+A
      {"\xc3\xa9", MakeUniKey(130, 0xE9)},
      {"\xe4\xb8\xad", MakeUniKey(0, 0x4E2D)},  // no glyph of its own: still typed
  };
  for (const DecodeCase& c : cases) {
    // A new decoder for each case, so no state is carried over from the one before.
    TerminalDecoder d;
    std::string b = c.bytes;
    std::deque<InputEvent> out;
    // False means that more bytes may follow, so each sequence has to be recognised as complete by
    // itself. Decode removes what it has used from b, which must be empty afterwards.
    d.Decode(b, out, false);
    ASSERT_EQ(out.size(), 1u) << "bytes " << testing::PrintToString(std::string(c.bytes));
    EXPECT_EQ(out[0].kind, InputEvent::Key);
    EXPECT_EQ(out[0].key, c.key) << "bytes " << testing::PrintToString(std::string(c.bytes)) << " gave "
                                 << int(out[0].key.Ch);
    EXPECT_TRUE(b.empty());
  }
}

// What came after the pause of an Escape timeout: a key that starts no
// sequence is a key of its own, the rest of a sequence completes it.
TEST(TerminalInput, EscapeBeforeAPauseStandsAloneUnlessASequenceFollows) {
  struct {
    const char* kept;
    const char* after;
    std::vector<KeyType> keys;
  } cases[] = {
      {"\x1b", "x", {MakeKey(27), MakeKey('x')}},
      {"\x1b", "[B", {MakeExtKey(kx_Down)}},
      {"\x1b[", "A", {MakeExtKey(kx_Up)}},
      {"\x1b", "\x1b", {MakeKey(27)}},  // the second Escape waits again
  };
  for (auto& c : cases) {
    TerminalDecoder d;
    std::deque<InputEvent> out;
    std::string b = std::string(c.kept) + c.after;
    // The length of kept tells the decoder where the pause fell. Without a pause, Escape and x are
    // Alt+X, as in the table above; with one between them they are two keys.
    d.DecodeAfterPause(b, std::string(c.kept).size(), out);
    ASSERT_EQ(out.size(), c.keys.size()) << testing::PrintToString(std::string(c.kept) + c.after);
    for (size_t i = 0; i < out.size(); ++i) EXPECT_EQ(out[i].key, c.keys[i]) << i;
  }
}

TEST(TerminalInput, WheelReportsAreSteps) {
  TerminalDecoder d;
  std::deque<InputEvent> out;
  // Button 65 is a step down and gives 1, button 64 a step up and gives -1.
  std::string b = "\x1b[<65;10;5M\x1b[<64;10;5M";
  d.Decode(b, out, false);
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[0].wheel, 1);
  EXPECT_EQ(out[1].wheel, -1);
  // Without the wheel bit, 64 would be button 0, the left one, so a wheel report must not look
  // like a press.
  EXPECT_FALSE(out[0].left);
}

TEST(TerminalInput, IncompleteSequencesWait) {
  TerminalDecoder d;
  std::deque<InputEvent> out;
  std::string b = "x\x1b";
  // Decode takes the x and leaves the Escape in b. The caller appends new bytes to this rest and
  // calls again, as the next steps do.
  d.Decode(b, out, false);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(b, "\x1b");  // a lone Escape may start a sequence
  b += "[1;5";
  d.Decode(b, out, false);
  // The sequence has its parameters but no final letter yet, so nothing is added until the B
  // arrives.
  EXPECT_EQ(out.size(), 1u);
  b += "B";
  d.Decode(b, out, false);
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[1].key, MakeExtKey(kx_CtrlDown, false, true));
  b = "\x1b";
  d.Decode(b, out, true);  // no more bytes came: the Escape key
  ASSERT_EQ(out.size(), 3u);
  EXPECT_EQ(out[2].key, MakeKey(27));
  b = "\x1b\x1b";
  d.Decode(b, out, false);  // may still become Alt + a sequence key
  EXPECT_EQ(out.size(), 3u);
  d.Decode(b, out, true);
  ASSERT_EQ(out.size(), 4u);
  EXPECT_EQ(out[3].key, MakeExtKey(kx_AltEsc, false, false, true));
  // Removes the Alt+Escape so that the counts below go on from three.
  out.pop_back();
  b = "\x1b\x1bx";  // Escape, then Alt+X typed at once
  d.Decode(b, out, false);
  ASSERT_EQ(out.size(), 5u);
  EXPECT_EQ(out[3].key, MakeKey(27));
  EXPECT_EQ(out[4].key, MakeExtKey(45, false, false, true));
  out.resize(3);
  b = "\x1b[?";
  d.Decode(b, out, true);  // a broken sequence is dropped
  EXPECT_EQ(out.size(), 3u);
  EXPECT_TRUE(b.empty());
}

TEST(TerminalInput, CutUtf8SequenceReadsNothingBeyondTheInput) {
  TerminalDecoder d;
  std::deque<InputEvent> out;
  // The bytes after the lead byte were there once: "\xF0\0\x83\xA9" would
  // be U+00E9, which has a key; the cut sequence has none.
  std::string b("\xF0\x01\x83\xA9", 4);
  // The shorter string gets its terminating zero at index 1, while 0x83 and 0xA9 normally stay in
  // the storage behind it. Read as a four-byte sequence, these would give 3 * 64 + 0x29 = 0xE9.
  b.resize(1);
  // True says that no more bytes will come, so the cut sequence is dropped instead of kept
  // waiting.
  d.Decode(b, out, true);
  EXPECT_TRUE(out.empty());
  EXPECT_TRUE(b.empty());
}

// A report names only one button, so the decoder has to remember the other. That is why one
// decoder reads all seven reports and why their order matters.
TEST(TerminalInput, MouseReportsBecomeStates) {
  TerminalDecoder d;
  std::deque<InputEvent> out;
  // Positions in the reports count from 1. In the button number 2 is right, 16 adds Ctrl and 32
  // marks movement, so 18 is Ctrl + right. The X10 form sends button, column and row as single
  // characters with 32 added: "!" is 33, which is column 1 and becomes 0.
  std::string b =
      "\x1b[<0;10;5M"     // left press at column 9, row 4
      "\x1b[<32;12;6M"    // drag
      "\x1b[<2;12;6M"     // right press too
      "\x1b[<0;12;6m"     // left release
      "\x1b[<18;3;1M"     // Ctrl + right press
      "\x1b[M !!"         // X10: left press at 0,0
      "\x1b[M#\"!";       // X10: release at 1,0
  d.Decode(b, out, false);
  ASSERT_EQ(out.size(), 7u);
  // The right button pressed in the fifth report is still down in the sixth, while Ctrl is taken
  // anew from each report. The X10 release does not say which button it means, so it clears both.
  struct { int16_t x, y; bool l, r, ctrl; } want[] = {
      {9, 4, true, false, false}, {11, 5, true, false, false}, {11, 5, true, true, false},
      {11, 5, false, true, false}, {2, 0, false, true, true}, {0, 0, true, true, false},
      {1, 0, false, false, false}};
  for (size_t i = 0; i < out.size(); ++i) {
    EXPECT_EQ(out[i].kind, InputEvent::Mouse) << i;
    EXPECT_EQ(out[i].x, want[i].x) << i;
    EXPECT_EQ(out[i].y, want[i].y) << i;
    EXPECT_EQ(out[i].left, want[i].l) << i;
    EXPECT_EQ(out[i].right, want[i].r) << i;
    EXPECT_EQ(out[i].ctrl, want[i].ctrl) << i;
  }
}

// Zero stands for a character that the code page lacks. KeysBecomePcCodes expects this 0 together
// with the Unicode value for U+4E2D.
TEST(TerminalInput, UnicodeMapsBackToCodePage437) {
  EXPECT_EQ(Cp437FromUnicode(0x2591), 176);  // ░
  EXPECT_EQ(Cp437FromUnicode(0x2554), 201);  // ╔
  EXPECT_EQ(Cp437FromUnicode('A'), 'A');
  EXPECT_EQ(Cp437FromUnicode(0x4E2D), 0);  // no such glyph
}

}  // namespace
}  // namespace zyk
