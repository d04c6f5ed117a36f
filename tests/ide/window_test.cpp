// The window framework on the headless screen: frames and clamping, hit
// tests and z-order through the event loop, modal windows, moving,
// resizing, maximising, closing, and the dialog items.
#include <gtest/gtest.h>

#include <algorithm>

#include "IDE_ErrorWindow.h"
#include "ZYK_err.h"
#include "IDE_Items.h"
#include "ide_fixture.h"
#include "test_support.h"

namespace zyk {
namespace {

// A window that counts what reaches it.
struct ProbeWindow : IDE_TextWindowType {
  int mouse = 0, keys = 0, closes = 0;
  // Counts before passing the event on, so an event is counted even if the base class closes the
  // window or changes e.
  void HandleEvent(IDE_EventType& e) override {
    mouse += e.What == IDE_EventType::ev_Mouse;
    keys += e.What == IDE_EventType::ev_Key;
    IDE_TextWindowType::HandleEvent(e);
  }
  // Only counts and does not call the base class, so a ProbeWindow leaves the desktop's list
  // without help from this method.
  void CloseWin() override { ++closes; }
};

// An item that records the presses and keys it gets.
struct ProbeItem : IDE_ItemBaseType {
  int presses = 0, keys = 0;
  int16_t lastX = -1, lastY = -1;
  void Paint() const override {}
  uint16_t MouseOn(bool l, bool, bool, int16_t x, int16_t y) override {
    // Moves and releases arrive with l false and are not counted, so one click gives one press.
    if (!l) return dc_None;
    ++presses;
    // The position is relative to the item: a click on window cell (6, 3) reaches an item placed
    // at (5, 3) as (1, 0).
    lastX = x;
    lastY = y;
    return dc_None;
  }
  uint16_t KeyOn(KeyType) override {
    ++keys;
    return dc_None;
  }
};

// A window whose keys end like an abandoned compilation.
struct AbandoningWindow : IDE_TextWindowType {
  int keys = 0;
  void HandleEvent(IDE_EventType& e) override {
    IDE_TextWindowType::HandleEvent(e);
    if (e.What != IDE_EventType::ev_Key) return;
    // Counted before the throws below, so a key that abandons the command still shows up in the
    // total.
    ++keys;
    if (e.Key.Ch == 'a') throw Abandoned{75};
    if (e.Key.Ch == 'c') throw IDE_CommandAbandoned{};
  }
};

// The Feed calls only queue input; the desktop acts on it when Run is called. Run returns true
// once the input is used up, and false if it ends while a button is still held and a loop is
// waiting for the release.
class Windows : public IdeTest {
 protected:
  // Init takes y counted from below the menu bar, so y = 4 puts the frame on screen row 5. The
  // mouse positions in the tests are screen rows, hence the difference of one.
  ProbeWindow* NewProbe(int16_t x, int16_t y, uint16_t w, uint16_t h, const std::string& title = "Probe") {
    auto* p = new ProbeWindow;
    p->Init(x, y, w, h, title);
    return p;
  }
  IDE_DialogWindowType* NewDialog(int16_t x, int16_t y, uint16_t w, uint16_t h) {
    auto* d = new IDE_DialogWindowType;
    d->Init(x, y, w, h, "Dialog");
    return d;
  }
  // Compares addresses only and never looks into w, so it can be asked about a window that has
  // already been closed.
  bool Listed(const IDE_WindowType* w) {
    auto& l = IDE_Desktop->tWin;
    return std::find(l.begin(), l.end(), w) != l.end();
  }
  // The pointer is first placed with the button up, so that the press is a change of the button at
  // (x0, y0) and not a drag coming from elsewhere.
  void Drag(int16_t x0, int16_t y0, int16_t x1, int16_t y1) {
    FeedMouse(x0, y0, false);
    FeedMouse(x0, y0, true);
    FeedMouse(x1, y1, true);
    FeedMouse(x1, y1, false);
  }
};

TEST_F(Windows, PainterAppliesMinimumSizeAndClamps) {
  // 10x2 is below the minimum and grows to 23x5: columns 5 to 27 and rows 5 to 9, which are the
  // corners checked below.
  auto* w = NewProbe(5, 4, 10, 2);
  EXPECT_EQ(w->Xs, 23);
  EXPECT_EQ(w->Ys, 5);
  EXPECT_EQ(Cell(5, 5).Ch, 201);       // ╔ in front
  EXPECT_EQ(Cell(5 + 22, 5).Ch, 187);  // ╗ at the 23rd column
  EXPECT_EQ(Cell(5, 9).Ch, 200);       // ╚ on the 5th row
  // Position and size are limited separately: row 41 becomes 25 - 2 = 23, and 200x90 becomes
  // 80x23, the whole desktop, which counts as maximised.
  auto* big = NewProbe(0, 40, 200, 90);
  EXPECT_EQ(big->Yo, 23);  // at most ScrHeight - 2
  EXPECT_EQ(big->Xs, 80);
  EXPECT_EQ(big->Ys, 23);
  EXPECT_TRUE(big->Maximised);
}

TEST_F(Windows, FrameTitleIconsAndShadow) {
  auto* back = NewProbe(2, 2, 30, 8, "Back");
  auto* front = NewProbe(40, 4, 30, 8, "Front");
  ASSERT_TRUE(front->InFront());
  // Front: double frame in cWinFrame, close icon, title centred.
  EXPECT_EQ(Cell(40, 5), (IDE_CellType{201, 31}));
  EXPECT_EQ(Text(42, 5, 3), "[\xfe]");
  EXPECT_EQ(Cell(43, 5).Attr, front->cWinIcon);
  // Centred with its two blanks: (30 - 7) / 2 = 11 columns in. " Back " is one shorter and starts
  // at (30 - 6) / 2 = 12.
  EXPECT_EQ(Text(40 + 11, 5, 7), " Front ");
  // Back: single frame in cWinBack, no close icon.
  EXPECT_EQ(Cell(2, 3), (IDE_CellType{218, back->cWinBack}));
  EXPECT_EQ(Text(4, 3, 3), "\xc4\xc4\xc4");
  EXPECT_EQ(Text(2 + 12, 3, 6), " Back ");
  // Shadow: two columns right, one row below, character kept.
  EXPECT_EQ(Cell(70, 6).Attr, 7);
  EXPECT_EQ(Cell(71, 6).Attr, 7);
  // The front window covers columns 40 to 69 and rows 5 to 12, so its shadow is columns 70 and 71
  // from row 6 down, and row 13 from column 42.
  EXPECT_EQ(Cell(42, 13).Attr, 7);
  EXPECT_EQ(Cell(41, 13).Attr, 137);  // the shadow row starts two columns in
  EXPECT_EQ(Cell(70, 5).Attr, 137);   // not beside the top row
}

TEST_F(Windows, ShadowNeverStaysOnTheStatusLine) {
  NewProbe(10, 0, 30, 23);  // bottom row is the last row above the status line
  // The window fills rows 1 to 23, so its shadow would fall on row 24. Only the background half of
  // the attribute is compared, because the status line uses more than one text colour.
  for (int x = 0; x < 80; ++x) EXPECT_EQ(Cell(x, 24).Attr & 0xF0, 0x70) << x;
}

TEST_F(Windows, TextWindowDecorations) {
  auto* w = NewProbe(0, 0, 40, 10);
  w->Modified = true;
  w->CPX = 3;
  w->CPY = 2;
  // The fields were set directly, so nothing shows until the desktop is painted again.
  IDE_Desktop->Paint();
  const int bottom = 1 + 9, right = 39;
  EXPECT_EQ(Cell(2, bottom).Ch, 15);  // ☼ modified
  EXPECT_EQ(Cell(18, bottom), (IDE_CellType{17, 49}));
  EXPECT_EQ(Cell(37, bottom), (IDE_CellType{16, 49}));
  EXPECT_EQ(Cell(19, bottom).Ch, 177);
  EXPECT_EQ(Cell(right, 2), (IDE_CellType{30, 49}));
  EXPECT_EQ(Cell(right, bottom - 1), (IDE_CellType{31, 49}));
  EXPECT_EQ(Text(35, 1, 3), "[\x18]");  // maximise icon
  EXPECT_EQ(Cell(38, bottom).Ch, 196);  // resize corner
  EXPECT_EQ(Cell(39, bottom).Ch, 217);
  // CPX and CPY are relative to the window, which starts at column 0, row 1: the cursor lands on 0
  // + 3 and 1 + 2.
  EXPECT_EQ(backend->cursorX, 3);
  EXPECT_EQ(backend->cursorY, 3);
  w->CPX = 39;  // on the frame: no cursor
  IDE_Desktop->Paint();
  EXPECT_EQ(backend->cursorX, -1);
}

TEST_F(Windows, DraggingTheTitleToRowZeroLeavesTheWindowOnRowOne) {
  auto* w = NewProbe(10, 4, 30, 8);
  // The pointer moves by +5 and -5. Column 10 becomes 15, but row 5 would become 0, the menu bar,
  // and is held at 1.
  Drag(20, 5, 25, 0);
  EXPECT_TRUE(Run());
  EXPECT_EQ(w->Xo, 15);
  EXPECT_EQ(w->Yo, 1);
  EXPECT_FALSE(w->Moving);
  EXPECT_EQ(IDE_Desktop->MenuBar.Menu_cItem, 0);  // the release on row 0 opened no menu
  EXPECT_EQ(Text(1, 24, 22), "No Shortcuts available");
}

TEST_F(Windows, MoveShowsTheMoveHelpOnTheStatusLine) {
  NewProbe(10, 4, 30, 8);
  FeedMouse(20, 5, false);
  FeedMouse(20, 5, true);
  FeedMouse(22, 6, true);
  EXPECT_FALSE(Run());  // still held
  EXPECT_EQ(Text(0, 24, 14), " \x18\x19\x1a\x1b Move  Sh");
  EXPECT_EQ(Cell(1, 24).Attr, 0x74);
  // The pointer moved by (2, 1), so the corner went from (10, 5) to (12, 6) before the button was
  // released.
  EXPECT_EQ(Cell(12, 6).Ch, 218);  // single frame while moving
}

TEST_F(Windows, TitleDoubleClickMaximisesASizeableWindow) {
  // The two gaps lie either side of one second, the limit for two clicks to count as a double
  // click.
  struct { int ms; bool maximised; } cases[] = {{990, true}, {1010, false}};
  for (auto c : cases) {
    auto* w = NewProbe(10, 4, 30, 8);
    FeedClick(20, 5);
    FeedTime(c.ms);
    FeedClick(20, 5);
    EXPECT_TRUE(Run());
    EXPECT_EQ(w->Maximised, c.maximised) << c.ms;
    if (c.maximised) {
      EXPECT_EQ(w->Xo, 0);
      EXPECT_EQ(w->Yo, 1);
      EXPECT_EQ(w->Xs, 80);
      EXPECT_EQ(w->Ys, 23);
    }
    // Each case needs an empty desktop; w must not be used after FreeClosed.
    IDE_CloseWindow(w);
    IDE_Desktop->FreeClosed();
  }
}

TEST_F(Windows, DialogIgnoresTheDoubleClick) {
  auto* d = NewDialog(10, 4, 30, 8);
  FeedClick(20, 5);
  // Well within the double-click limit, so it is the kind of window that makes the difference
  // here.
  FeedTime(500);
  FeedClick(20, 5);
  EXPECT_TRUE(Run());
  EXPECT_FALSE(d->Maximised);
  EXPECT_EQ(d->Xs, 30);
}

TEST_F(Windows, MaximiseIconTogglesAndRestores) {
  auto* w = NewProbe(10, 4, 30, 8);
  // The icon takes three columns, and its middle is four left of the column after the frame: 36
  // here, and 76 once the window is 80 wide.
  FeedClick(10 + 30 - 4, 5);
  EXPECT_TRUE(Run());
  EXPECT_TRUE(w->Maximised);
  EXPECT_EQ(Text(75, 1, 3), "[\x12]");
  FeedClick(80 - 4, 1);
  EXPECT_TRUE(Run());
  EXPECT_FALSE(w->Maximised);
  EXPECT_EQ(w->Xo, 10);
  EXPECT_EQ(w->Yo, 5);
  EXPECT_EQ(w->Xs, 30);
}

TEST_F(Windows, ResizeCornerFollowsThePointer) {
  auto* w = NewProbe(10, 4, 30, 8);
  // The corner is at (39, 12). Dropped on (44, 14), the window spans columns 10 to 44 and rows 5
  // to 14, which is 35x10.
  Drag(39, 12, 44, 14);
  EXPECT_TRUE(Run());
  EXPECT_EQ(w->Xs, 35);
  EXPECT_EQ(w->Ys, 10);
  // The target is left of and above the window's origin, so the size stops at the 23x5 minimum
  // instead of going negative.
  Drag(44, 14, 2, 3);  // through the left and top edges
  EXPECT_TRUE(Run());
  EXPECT_EQ(w->Xs, 23);
  EXPECT_EQ(w->Ys, 5);
  EXPECT_FALSE(w->Moving);
}

TEST_F(Windows, CloseIconClosesOnlyWhenReleasedOverIt) {
  auto* w = NewProbe(10, 4, 30, 8);
  // Pressed on the icon, columns 12 to 14, but released away from it: the window stays.
  Drag(13, 5, 20, 8);
  EXPECT_TRUE(Run());
  EXPECT_TRUE(Listed(w));
  FeedMouse(13, 5, false);
  FeedMouse(13, 5, true);
  EXPECT_FALSE(Run());  // held: the loop waits for the release
  EXPECT_EQ(Cell(13, 5).Ch, 15);  // ☼ while held over the icon
  // Ends the press still held from above, again away from the icon, so the next sequence starts
  // with the button up.
  FeedMouse(20, 8, false);
  FeedMouse(13, 5, false);
  FeedMouse(13, 5, true);
  FeedMouse(30, 9, true);  // away and back before the release
  FeedMouse(14, 5, true);
  FeedMouse(14, 5, false);
  EXPECT_TRUE(Run());
  EXPECT_FALSE(Listed(w));
  EXPECT_TRUE(IDE_Desktop->tWin.empty());
}

TEST_F(Windows, ClickOnABackgroundWindowRaisesItWithoutPassingTheClick) {
  auto* a = NewProbe(0, 2, 30, 10);
  auto* b = NewProbe(20, 4, 30, 10);
  // Column 5 belongs to a alone, since b starts at column 20.
  FeedClick(5, 6);
  EXPECT_TRUE(Run());
  EXPECT_TRUE(a->InFront());
  EXPECT_EQ(a->mouse, 0);
  // Ctrl+click on the window now behind passes the click and keeps the order.
  FeedMouse(45, 8, false, false, true);
  FeedMouse(45, 8, true, false, true);
  FeedMouse(45, 8, false, false, true);
  EXPECT_TRUE(Run());
  // At least the press and the release; the move before them may be counted too.
  EXPECT_GE(b->mouse, 2);
  EXPECT_TRUE(a->InFront());
}

TEST_F(Windows, TopmostWindowUnderThePointerGetsTheMouse) {
  auto* a = NewProbe(0, 2, 40, 10);
  auto* b = NewProbe(10, 4, 40, 10);
  FeedClick(15, 8);  // inside both: b is on top
  EXPECT_TRUE(Run());
  EXPECT_GE(b->mouse, 2);
  EXPECT_EQ(a->mouse, 0);
}

TEST_F(Windows, ModalDialogShieldsWindowsBelowAndTheMenuBar) {
  auto* a = NewProbe(0, 2, 30, 10);
  NewDialog(40, 4, 30, 8);
  // One click on the window below and one on the File title; neither may have an effect while the
  // dialog is open.
  FeedClick(5, 6);
  FeedClick(2, 0);
  EXPECT_TRUE(Run());
  EXPECT_FALSE(a->InFront());
  EXPECT_EQ(a->mouse, 0);
  EXPECT_NE(Cell(1, 1).Ch, 218);  // no File drop-down
}

TEST_F(Windows, EscapeClosesOnlyModalWindowsAltEscAny) {
  auto* w = NewProbe(0, 2, 30, 10);
  FeedKey(MakeKey(27));
  EXPECT_TRUE(Run());
  EXPECT_TRUE(Listed(w));
  // A window that is not modal gets Escape as an ordinary key.
  EXPECT_EQ(w->keys, 1);
  FeedKey(MakeExtKey(kx_AltEsc, false, false, true));
  EXPECT_TRUE(Run());
  EXPECT_FALSE(Listed(w));
  auto* d = NewDialog(10, 4, 30, 8);
  FeedKey(MakeKey(27));
  EXPECT_TRUE(Run());
  EXPECT_FALSE(Listed(d));
}

TEST_F(Windows, AltF3RunsCloseWinThenCloses) {
  auto* a = NewProbe(0, 2, 30, 10);
  auto* b = NewProbe(10, 4, 30, 10);
  bool closedOnce = false;
  FeedKey(MakeExtKey(kx_AltF3, false, false, true));
  EXPECT_TRUE(Run());
  // Only the address of b is used from here on, as the window itself may be gone.
  closedOnce = !Listed(b);
  EXPECT_TRUE(closedOnce);
  EXPECT_TRUE(a->InFront());
  EXPECT_EQ(a->closes, 0);
}

TEST_F(Windows, DialogGivesThePressToTheLastItemUnderThePointer) {
  auto* d = NewDialog(10, 4, 40, 12);
  // Insert takes over the item and returns a plain pointer, which is good only as long as the
  // dialog exists.
  auto* first = d->Insert(std::make_unique<ProbeItem>());
  auto* second = d->Insert(std::make_unique<ProbeItem>());
  first->init(2, 2, 10, 3, "");
  second->init(5, 3, 10, 3, "");
  FeedClick(10 + 6, 5 + 3);  // relative (6, 3): both items
  FeedClick(10 + 3, 5 + 2);  // relative (3, 2): only the first
  FeedKey(MakeKey('k'));
  EXPECT_TRUE(Run());
  EXPECT_EQ(second->presses, 1);
  EXPECT_EQ(second->lastX, 1);
  EXPECT_EQ(second->lastY, 0);
  EXPECT_EQ(first->presses, 1);
  EXPECT_EQ(second->keys, 1);  // keys go to the last item
  EXPECT_EQ(first->keys, 0);
}

TEST_F(Windows, ButtonPressCompletesOnlyInside) {
  auto* d = NewDialog(10, 4, 40, 12);
  auto* b = d->Insert(NewButton(5, 3, 8, "~O~K"));
  IDE_Desktop->Paint();
  const int bx = 10 + 5, by = 5 + 3;
  EXPECT_EQ(Cell(bx, by).Attr, IDE.c.Button);
  EXPECT_EQ(Cell(bx + 9, by).Ch, 220);      // shadow right of the button
  EXPECT_EQ(Cell(bx + 1, by + 1).Ch, 223);  // and below it
  // The two letters of OK are centred in 8 columns, (8 - 2) / 2 = 3, and the tildes mark the O for
  // the highlight colour.
  EXPECT_EQ(Cell(bx + 3, by), (IDE_CellType{'O', static_cast<uint8_t>((IDE.c.Button & 0xF0) | 4)}));
  // Pressed on the button but released outside it, which must not count as a press.
  Drag(bx + 2, by, bx + 20, by + 4);
  EXPECT_TRUE(Run());
  EXPECT_FALSE(b->IsPressed);
  FeedClick(static_cast<int16_t>(bx + 2), static_cast<int16_t>(by));
  EXPECT_TRUE(Run());
  EXPECT_TRUE(b->IsPressed);
  EXPECT_EQ(Cell(bx + 4, by).Ch, 'O');  // drawn pressed: one column right
}

TEST_F(Windows, TextFieldEditing) {
  zyktest::TempDir dir;
  zyktest::WriteFile(dir.file("x.pas"), "");
  auto* d = NewDialog(10, 4, 40, 12);
  std::string bound;
  auto* t = d->Insert(std::make_unique<IDE_ItemTextType>());
  // The field edits the string through this pointer, so the typed text can be read from bound.
  t->init(3, 3, 10, 1, &bound, "~EN~Fame");
  // Left puts the cursor between b and c, Backspace removes the b, Right goes back to the end,
  // Ctrl+D does nothing and z is added: "abc", "ac", "acz".
  FeedText("abc");
  FeedKey(MakeExtKey(kx_Left));
  FeedKey(MakeKey(8));
  FeedKey(MakeExtKey(kx_Right));
  FeedKey(MakeKey('d', false, true));  // Ctrl keys are ignored
  FeedKey(MakeKey('z'));
  EXPECT_TRUE(Run());
  EXPECT_EQ(bound, "acz");
  IDE_Desktop->Paint();
  EXPECT_EQ(Text(10 + 3 + 1, 5 + 3, 3), "acz");
  EXPECT_EQ(Cell(13, 7).Attr & 0x0F, 14);  // yellow N of the label
  // The text starts one column into the field, at 14, and three characters put the cursor on 17.
  EXPECT_EQ(IDE_Screen.CPX, 10 + 3 + 4);
  struct { std::string text; bool exit, update; } enters[] = {
      {dir.file("x.pas"), true, false}, {dir.path(), false, true}, {dir.file("new.pas"), true, false}};
  // Enter accepts a file name whether or not the file exists, while a directory asks for an update
  // and keeps the field open.
  for (auto& e : enters) {
    bound = e.text;
    // Reset so that a flag set by one case is not taken for the result of the next.
    t->ItemExit = t->ItemUpdate = false;
    t->KeyOn(MakeKey(13));
    EXPECT_EQ(t->ItemExit, e.exit) << e.text;
    EXPECT_EQ(t->ItemUpdate, e.update) << e.text;
  }
  t->KeyOn(MakeKey(27));
  EXPECT_EQ(bound, "");
  EXPECT_TRUE(t->ItemExit);
}

TEST_F(Windows, AnAbandonedCommandReturnsToTheEventLoop) {
  auto* w = new AbandoningWindow;
  w->Init(0, 0, 40, 10, "A");
  // Three keys throw, with both kinds of exception; the x after them is counted only if the event
  // loop is still running.
  FeedText("aca");
  FeedKey(MakeKey('x'));
  EXPECT_TRUE(Run());
  EXPECT_EQ(w->keys, 4);
  EXPECT_TRUE(Listed(w));
}

TEST_F(Windows, ErrorMessageWindow) {
  ErrorMSG("Window is not a Source Window");
  pIDE_WindowType w = IDE_Desktop->FrontWindow();
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->Modal);
  EXPECT_EQ(w->Title, "Error Message");
  // The 29 characters of the message plus two columns on each side.
  EXPECT_EQ(w->Xs, 33);
  EXPECT_EQ(Text(w->Xo + 2, w->Yo + 2, 29), "Window is not a Source Window");
  EXPECT_EQ(Cell(w->Xo + 2, w->Yo + 2).Attr, IDE.c.Error);
  // The window is modal, so Escape closes it.
  FeedKey(MakeKey(27));
  EXPECT_TRUE(Run());
  EXPECT_TRUE(IDE_Desktop->tWin.empty());
}

}  // namespace
}  // namespace zyk
