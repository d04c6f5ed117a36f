// The editor window: painting the text into the shadow screen, cursor
// placement and scrolling, the position indicator and scroll bars, key and
// mouse handling, and the factory the desktop opens editors with.
#include "IDE_Editor.h"

#include <algorithm>
#include <cmath>

#include "IDE_Desktop.h"
#include "IDE_Dialogs.h"
#include "ZYK_host.h"

namespace zyk {

IDE_EditorState IDE_Editor;

void EditorMessage(const std::string& St) {
  IDE_Editor.LastMessage = St;
  ErrorMSG(St);
}

namespace {

constexpr const char* kBlockWords[] = {"BEGIN", "END", "CASE", "RECORD", "ASM"};
constexpr const char* kTextFullMessage = "Text is full: the key was not inserted";

std::string Upper(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  return s;
}

void QuickPaint() {
  if (IDE_Desktop) IDE_Desktop->QuickPaint();
}

bool PaintSuppressed() { return IDE_Desktop && IDE_Desktop->DontDrawNext_B; }

void WaitMouseChange() {
  while (!IDE_MouseMoved()) IDE_WaitEvent();
}

void WaitLeftRelease() {
  while (IDE_MouseL()) WaitMouseChange();
}

// Slider cell on a bar from `first` to `first`+`len`: the editor's
// proportion, kept inside the bar when the text is narrower than the bar.
int SliderAt(int first, int len, int32_t pos, int32_t max) {
  int32_t div = max - len;
  if (max <= 0 || pos > max || div == 0 || len <= 0) return -1;
  double at = first + std::round(static_cast<double>(len) * pos / div);
  return static_cast<int>(std::clamp<double>(at, first, first + len));
}

}  // namespace

void IDE_SourceWindowType::Init(int16_t nXo, int16_t nYo, uint16_t nXs, uint16_t nYs,
                                const std::string& nTitle) {
  Edit = IDE_EditTextType{};
  pTextSelStart = pTextSelEnd = 0;
  pTextSel = InPaint = PaintWinOnMove = false;
  FileTitle = Upper(nTitle).substr(0, 255);
  IDE_TextWindowType::Init(nXo, nYo, nXs, nYs, nTitle);
  ID = wid_Source;
  // The text lives in the growable buffer of Edit, not in pText.
  pTextUSE = false;
}

EditorSettings IDE_SourceWindowType::Settings() const {
  EditorSettings s;
  s.TabSize = IDE.TabSize;
  s.SmartTab = IDE.SmartTab;
  s.SyntaxHighlight = IDE.SyntaxHighlight && pSyntaxHighlight;
  s.QuickHighlight = IDE.QuickHighlight;
  s.NestComment = IDE.NestComment;
  return s;
}

HiLiteParams IDE_SourceWindowType::HiParams() const {
  HiLiteParams p;
  p.Syntax = IDE.SyntaxHighlight && pSyntaxHighlight;
  p.Block = IDE.BlockHighlight;
  p.NestComment = IDE.NestComment;
  const IDE_SyntaxColours& c = IDE.c.Syntax;
  p.c = {c.none, c.Comment, c.Reserved, c.Reserved2, c.Identifiers, c.Symbols, c.Strings,
         c.Numbers, c.AsmSrc, IDE.c.BlockHi};
  p.WinBack = cWinBack;
  return p;
}

// The text model follows the window's size as the painter clamps it.
void IDE_SourceWindowType::SyncView() {
  ClampGeometry();
  Edit.Xs = Xs;
  Edit.Ys = Ys;
  pSyntaxHighlight = Upper(Title).find(".PAS") != std::string::npos;
}

void IDE_SourceWindowType::CalcTextHI() { Edit.PrepareFirstLine(Settings()); }

// Window cursor from the text cursor; 255 (none) when it is outside the
// interior, as after scrolling with the mouse.
void IDE_SourceWindowType::UpdateCP() {
  int64_t x = int64_t{Edit.pTextCX} - Edit.pTextSX + 1;
  int64_t y = int64_t{Edit.pTextCY} - Edit.pTextSY + 1;
  bool inside = x >= 1 && x <= Xs - 2 && y >= 1 && y <= Ys - 2;
  CPX = inside ? static_cast<int16_t>(x) : kNoCursor;
  CPY = inside ? static_cast<int16_t>(y) : kNoCursor;
  if (InPaint) return;
  PlaceScreenCursor();
  ShowCursorST();
  IDE_UpdateVideo();
}

void IDE_SourceWindowType::PlaceScreenCursor() {
  int sx = Xo + CPX, sy = Yo + CPY;
  bool shown = CPX != kNoCursor && sx >= 0 && sx < IDE_Screen.ScrWidth && sy >= 0 &&
               sy < IDE_Screen.ScrHeight;
  IDE_Screen.CPX = shown ? static_cast<int16_t>(sx) : kNoCursor;
  IDE_Screen.CPY = shown ? static_cast<int16_t>(sy) : kNoCursor;
  IDE_Screen.tIns = !Edit.tIns;
}

void IDE_SourceWindowType::UpdateCPMove() {
  SyncView();
  bool scrolled = Edit.ScrollToCursor(Settings());
  bool saved = InPaint;
  InPaint = true;
  UpdateCP();
  InPaint = saved;
  if (scrolled) {
    QuickPaint();
    return;
  }
  PlaceScreenCursor();
  ShowCursorST();
  std::string word = Upper(StringAT(Edit.pTextCX, Edit.pTextCY));
  bool blockWord = std::find_if(std::begin(kBlockWords), std::end(kBlockWords),
                                [&](const char* w) { return word == w; }) != std::end(kBlockWords);
  if (blockWord || PaintWinOnMove)
    QuickPaint();
  else
    IDE_UpdateVideo();
}

void IDE_SourceWindowType::ShowCursorST() {
  if (!InFront()) return;
  uint8_t colour = Moving ? cWinSize : cWinFrame;
  int16_t bottom = static_cast<int16_t>(Yo + Ys - 1);
  std::string col = " " + std::to_string(int64_t{Edit.pTextCX} + 1) + ":";
  std::string line = std::to_string(int64_t{Edit.pTextCY} + 1) + " ";
  IDE_WriteXY(static_cast<int16_t>(Xo + 11 - static_cast<int>(col.size())), bottom, col, colour);
  IDE_WriteXY(static_cast<int16_t>(Xo + 11), bottom, line, colour);
}

void IDE_SourceWindowType::PaintSliders() {
  int hx = SliderAt(19, Xs - 23, Edit.pTextSX, Edit.pTextCXMax);
  if (hx >= 0) IDE_WriteXYC_Ch(static_cast<int16_t>(Xo + hx), static_cast<int16_t>(Yo + Ys - 1), 254, 49);
  int vy = SliderAt(2, Ys - 5, Edit.pTextSY, Edit.pTextCYMax);
  if (vy >= 0) IDE_WriteXYC_Ch(static_cast<int16_t>(Xo + Xs - 1), static_cast<int16_t>(Yo + vy), 254, 49);
}

void IDE_SourceWindowType::PaintLines() {
  std::vector<std::vector<HiLiteCell>> rows;
  PaintWinOnMove = Edit.DrawLines(Settings(), HiParams(), rows);
  for (size_t r = 0; r < rows.size(); ++r)
    for (size_t c = 0; c < rows[r].size(); ++c)
      IDE_WriteXYC_Ch(static_cast<int16_t>(Xo + 1 + c), static_cast<int16_t>(Yo + 1 + r), rows[r][c].Ch,
                      rows[r][c].Attr);
}

void IDE_SourceWindowType::Paint() {
  PaintWinOnMove = false;
  SyncView();
  InPaint = true;
  UpdateCP();
  InPaint = false;
  PaintTextFrame();
  if (InFront()) {
    PaintSliders();
    ShowCursorST();
    IDE_Screen.tIns = !Edit.tIns;
  }
  PaintLines();
}

void IDE_SourceWindowType::KeyEvent(KeyType Key) {
  IDE_TextWindowType::KeyEvent(Key);
  if (Closed) return;
  SyncView();
  EditKey k;
  k.Ch = Key.Ch;
  k.Shift = Key.Shift, k.Ctrl = Key.Ctrl, k.Alt = Key.Alt, k.Ext = Key.Ext;
  EditOutcome o = Edit.KeyEvent(k, Settings());
  if (o.FullPaint && IDE_Desktop) IDE_Desktop->Paint();
  if (o.TextFull) EditorMessage(kTextFullMessage);
  if (PaintSuppressed()) return;
  switch (o.Follow) {
    case EditFollow::Move: UpdateCPMove(); break;
    case EditFollow::Change:
      Modified = true;
      UpdateCPMove();
      QuickPaint();
      break;
    case EditFollow::Page: QuickPaint(); break;
  }
}

// ---- mouse ----

void IDE_SourceWindowType::ScrollStep(int dx, int dy) {
  Edit.pTextSX = std::clamp(Edit.pTextSX + dx, 0, kEditMaxPos);
  Edit.SetFirstLine(Edit.pTextSY + dy, Settings());
  IDE_HideCursor();
  QuickPaint();
}

void IDE_SourceWindowType::MouseText(int16_t mX, int16_t mY) {
  Edit.pTextCX = std::max(Edit.pTextSX + mX - 1, 0);
  Edit.pTextCY = std::max(Edit.pTextSY + mY - 1, 0);
  pTextSelStart = pTextSelEnd = CalcTextPos(Edit.pTextCX, Edit.pTextCY);
  pTextSel = false;
  UpdateCPMove();
  WaitLeftRelease();
  CalcTextHI();
}

void IDE_SourceWindowType::MouseHorizontalBar(int16_t mX) {
  int span = std::max(Xs - 23, 1);
  for (;;) {
    int col = std::clamp(mX - 19, 0, span);
    int32_t sx = static_cast<int32_t>(int64_t{col} * Edit.pTextCXMax / span);
    ScrollStep(sx - Edit.pTextSX, 0);
    if (!IDE_MouseL()) return;
    WaitMouseChange();
    if (!IDE_MouseL()) return;
    mX = static_cast<int16_t>(IDE_MouseX() - Xo);
  }
}

void IDE_SourceWindowType::MouseVerticalBar(int16_t mY) {
  int span = std::max(Ys - 5, 1);
  for (;;) {
    int row = std::clamp(mY - 2, 0, span);
    int32_t sy = static_cast<int32_t>(int64_t{row} * Edit.pTextCYMax / span);
    ScrollStep(0, sy - Edit.pTextSY);
    if (!IDE_MouseL()) return;
    WaitMouseChange();
    if (!IDE_MouseL()) return;
    mY = static_cast<int16_t>(IDE_MouseY() - Yo);
  }
}

void IDE_SourceWindowType::MouseEvent(bool mLeft, bool mMiddle, bool mRight, int16_t mX, int16_t mY) {
  IDE_TextWindowType::MouseEvent(mLeft, mMiddle, mRight, mX, mY);
  if (Closed || MouseEvent_Done || !mLeft) return;
  SyncView();
  const int16_t bottom = static_cast<int16_t>(Ys - 1), right = static_cast<int16_t>(Xs - 1);
  // An arrow scrolls once, then repeats while the button is held on it.
  auto repeat = [&](int16_t ax, int16_t ay, int dx, int dy, int first, int again) {
    auto step = [&] {
      bool can = dx < 0   ? Edit.pTextSX > 0
                 : dx > 0 ? Edit.pTextSX + 1 < Edit.pTextCXMax
                 : dy < 0 ? Edit.pTextSY > 0
                          : Edit.pTextSY + 1 < Edit.pTextCYMax;
      if (can) ScrollStep(dx, dy);
    };
    step();
    IDE_Delay(first);
    for (;;) {
      IDE_MouseMoved();
      if (!IDE_MouseL()) return;
      if (IDE_MouseX() - Xo == ax && IDE_MouseY() - Yo == ay) step();
      IDE_Delay(again);
    }
  };
  if (mX >= 1 && mX <= Xs - 2 && mY >= 1 && mY <= Ys - 2) {
    MouseText(mX, mY);
  } else if (mY == bottom && mX == 18) {
    repeat(mX, mY, -1, 0, 30, 3);
  } else if (mY == bottom && mX == Xs - 3) {
    repeat(mX, mY, 1, 0, 30, 3);
  } else if (mY == bottom && mX > 18 && mX < Xs - 3) {
    MouseHorizontalBar(mX);
  } else if (mX == right && mY == 1) {
    repeat(mX, mY, 0, -1, 40, 5);
  } else if (mX == right && mY == Ys - 2) {
    repeat(mX, mY, 0, 1, 40, 5);
  } else if (mX == right && mY > 1 && mY < Ys - 2) {
    MouseVerticalBar(mY);
  }
}

// ---- files ----

bool IDE_SourceWindowType::LoadFile(const std::string& St) {
  std::string real;
  EditFileStatus st = LoadEditText(Edit, St, &real);
  if (!st.Ok) {
    EditorMessage(st.Message);
    return false;
  }
  DiskName = real;
  DiskNameFor = Upper(St);
  Modified = false;
  QuickPaint();
  return true;
}

bool IDE_SourceWindowType::SaveFile(const std::string& St) {
  // Saving under the name the file was loaded or saved with goes to the
  // file on disk it came from.
  std::string real = Upper(St) == DiskNameFor ? DiskName : "";
  EditFileStatus st = SaveEditText(Edit, St, real);
  if (!st.Ok) {
    EditorMessage(st.Message);
    return false;
  }
  DiskName = host::ResolveExisting(real.empty() ? St : real);
  DiskNameFor = Upper(St);
  Modified = false;
  QuickPaint();
  return true;
}

bool IDE_SourceWindowType::InsertFile(const std::string& St) {
  if (IDE_Desktop) IDE_Desktop->DontDrawNext_B = true;
  EditFileStatus st = InsertBinaryFile(Edit, St, Settings());
  if (IDE_Desktop) IDE_Desktop->DontDrawNext_B = false;
  if (st.Existed) Modified = true;
  UpdateCPMove();
  QuickPaint();
  if (!st.Ok) EditorMessage(st.Message);
  return st.Ok;
}

// ---- the factory of the desktop ----

pIDE_WindowType OpenEditorWindow(const std::string& name, bool load, uint16_t nXs, uint16_t nYs) {
  // A file is read before its window opens, so that one which cannot be
  // held is refused with a message instead of showing as an empty text.
  IDE_EditTextType text;
  std::string real;
  if (load) {
    EditFileStatus st = LoadEditText(text, name, &real);
    if (!st.Ok) {
      EditorMessage(st.Message);
      return nullptr;
    }
  }
  auto* w = new IDE_SourceWindowType;
  if (IDE_Desktop) IDE_Desktop->DontDrawNext_B = true;  // one paint, with the text in
  w->Init(0, 0, nXs, nYs, real.empty() ? name : real);
  if (IDE_Desktop) IDE_Desktop->DontDrawNext_B = false;
  w->FileTitle = Upper(name).substr(0, 255);
  w->DiskName = real;
  w->DiskNameFor = w->FileTitle;
  w->Edit.SetText(std::move(text.Text));
  w->Modified = false;
  if (IDE_Desktop) IDE_Desktop->Paint();
  return w;
}

void SaveEditorWindow(IDE_WindowType& w, const std::string& name) {
  if (auto* e = dynamic_cast<IDE_SourceWindowType*>(&w)) e->SaveFile(name);
}

void InsertFileIntoEditor(IDE_WindowType& w, const std::string& name) {
  if (auto* e = dynamic_cast<IDE_SourceWindowType*>(&w)) e->InsertFile(name);
}

}  // namespace zyk
