// The editor window: painting the text into the shadow screen, cursor
// placement and scrolling, the position indicator and scroll bars, key and
// mouse handling, and the factory the desktop opens editors with.
#include "IDE_Editor.h"

#include <algorithm>
#include <cmath>

#include "IDE_AskDialog.h"
#include "IDE_Desktop.h"
#include "IDE_ErrorWindow.h"
#include "IDE_Utf8.h"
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

void QuickPaint() { IDE_RepaintFront(); }

bool PaintSuppressed() { return IDE_Desktop && IDE_Desktop->DontDrawNext_B; }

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
  pTextSel = PaintWinOnMove = false;
  FileTitle = IDE_Upper(nTitle).substr(0, 255);
  IDE_TextWindowType::Init(nXo, nYo, nXs, nYs, nTitle);
  ID = wid_Source;
  // The text lives in the growable buffer of Edit, not in pText.
  pTextUSE = false;
}

EditorSettings IDE_SourceWindowType::Settings() const {
  EditorSettings s;
  s.TabSize = IDE.TabSize;
  s.SmartTab = IDE.SmartTab;
  s.SyntaxHighlight = IDE.SyntaxHighlight && Highlighted();
  s.QuickHighlight = IDE.QuickHighlight;
  s.NestComment = IDE.NestComment;
  return s;
}

HiLiteParams IDE_SourceWindowType::HiParams() const {
  HiLiteParams p;
  p.Syntax = IDE.SyntaxHighlight && Highlighted();
  p.Block = IDE.BlockHighlight;
  p.NestComment = IDE.NestComment;
  const IDE_SyntaxColours& c = IDE.c.Syntax;
  p.c = {c.none, c.Comment, c.Reserved, c.Reserved2, c.Identifiers, c.Symbols, c.Strings,
         c.Numbers, c.AsmSrc, IDE.c.BlockHi};
  p.WinBack = cWinBack;
  return p;
}

bool IDE_SourceWindowType::Highlighted() const {
  return IDE_Upper(Title).find(".PAS") != std::string::npos;
}

// The text model follows the window's size.
void IDE_SourceWindowType::ClampGeometry() {
  IDE_TextWindowType::ClampGeometry();
  Edit.Xs = Xs;
  Edit.Ys = Ys;
}

void IDE_SourceWindowType::CalcTextHI() { Edit.PrepareFirstLine(Settings()); }

// Window cursor from the text cursor; 255 (none) when it is outside the
// interior, as after scrolling with the mouse.
void IDE_SourceWindowType::WindowCursor(int16_t& cx, int16_t& cy) const {
  int64_t x = int64_t{Edit.pTextCX} - Edit.pTextSX + 1;
  int64_t y = int64_t{Edit.pTextCY} - Edit.pTextSY + 1;
  bool inside = x >= 1 && x <= Xs - 2 && y >= 1 && y <= Ys - 2;
  cx = inside ? static_cast<int16_t>(x) : kNoCursor;
  cy = inside ? static_cast<int16_t>(y) : kNoCursor;
}

void IDE_SourceWindowType::PlaceScreenCursor() const {
  int16_t wx, wy;
  WindowCursor(wx, wy);
  int sx = Xo + wx, sy = Yo + wy;
  bool shown = wx != kNoCursor && sx >= 0 && sx < IDE_Screen.ScrWidth && sy >= 0 &&
               sy < IDE_Screen.ScrHeight;
  IDE_Screen.CPX = shown ? static_cast<int16_t>(sx) : kNoCursor;
  IDE_Screen.CPY = shown ? static_cast<int16_t>(sy) : kNoCursor;
  IDE_Screen.tIns = !Edit.tIns;
}

void IDE_SourceWindowType::UpdateCPMove() {
  bool scrolled = Edit.ScrollToCursor(Settings());
  if (scrolled) {
    QuickPaint();
    return;
  }
  PlaceScreenCursor();
  ShowCursorST();
  std::string word = IDE_Upper(StringAT(Edit.pTextCX, Edit.pTextCY));
  bool blockWord = std::find_if(std::begin(kBlockWords), std::end(kBlockWords),
                                [&](const char* w) { return word == w; }) != std::end(kBlockWords);
  if (blockWord || PaintWinOnMove)
    QuickPaint();
  else
    IDE_UpdateVideo();
}

void IDE_SourceWindowType::ShowCursorST() const {
  if (!InFront()) return;
  uint8_t colour = Moving ? cWinSize : cWinFrame;
  int16_t bottom = static_cast<int16_t>(Yo + Ys - 1);
  std::string col = " " + std::to_string(int64_t{Edit.pTextCX} + 1) + ":";
  std::string line = std::to_string(int64_t{Edit.pTextCY} + 1) + " ";
  IDE_WriteXY(static_cast<int16_t>(Xo + 11 - static_cast<int>(col.size())), bottom, col, colour);
  IDE_WriteXY(static_cast<int16_t>(Xo + 11), bottom, line, colour);
}

void IDE_SourceWindowType::PaintSliders() const {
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
      IDE_WriteCell(static_cast<int16_t>(Xo + 1 + c), static_cast<int16_t>(Yo + 1 + r),
                    {rows[r][c].Ch, rows[r][c].Attr, rows[r][c].Uni});
}

// The painter keeps two things for the next moves: the line states of the
// highlighter at the view's edges (Edit) and whether a block was marked.
void IDE_SourceWindowType::Paint() {
  PaintTextFrame();
  if (InFront()) {
    PaintSliders();
    ShowCursorST();
    IDE_Screen.tIns = !Edit.tIns;
  }
  PaintLines();
}

void IDE_SourceWindowType::HandleEvent(IDE_EventType& e) {
  IDE_TextWindowType::HandleEvent(e);
  if (Closed) return;
  if (e.What == IDE_EventType::ev_Key) {
    KeyPressed(e.Key);
    e.Clear();
  } else if (e.What == IDE_EventType::ev_Mouse && e.mLeft) {
    MousePressed(e.mX, e.mY);
    e.Clear();
  } else if (e.What == IDE_EventType::ev_Wheel) {
    // Three lines a step; the cursor stays where it is.
    ScrollStep(0, std::clamp(3 * e.Wheel, -Edit.pTextSY, std::max(Edit.pTextCYMax - 1 - Edit.pTextSY, 0)));
    e.Clear();
  }
}

// Ctrl+Q F finds, Ctrl+Q A replaces, Ctrl+L searches again: commands of
// the desktop's Search menu.
bool IDE_SourceWindowType::SearchKey(const KeyType& Key) {
  const bool ctrl = !Key.Ext && Key.Ctrl;
  if (IDE_Editor.qPrefix) {
    IDE_Editor.qPrefix = false;
    const uint8_t letter = ctrl && Key.Ch >= 1 && Key.Ch <= 26 ? static_cast<uint8_t>('A' + Key.Ch - 1)
                                                                : static_cast<uint8_t>(Key.Ch & ~0x20);
    const uint16_t cm = letter == 'F' ? cm_Find : letter == 'A' ? cm_Replace : cm_None;
    if (IDE_Desktop) IDE_Desktop->IssueCommand(cm);
    return true;
  }
  if (ctrl && Key.Ch == 17) {  // Ctrl+Q
    IDE_Editor.qPrefix = true;
    return true;
  }
  if (ctrl && Key.Ch == 12) {  // Ctrl+L
    if (IDE_Desktop) IDE_Desktop->IssueCommand(cm_SearchAgain);
    return true;
  }
  return false;
}

bool IDE_SourceWindowType::FindNext(const std::string& what) {
  const int64_t at = Edit.Find(what, CalcTextPos(Edit.pTextCX, Edit.pTextCY), false);
  if (at < 0) return false;
  Edit.BlockBegin = at;
  Edit.BlockEnd = at + static_cast<int64_t>(what.size());
  Edit.BlockHidden = false;
  Edit.CursorTo(Edit.BlockEnd);
  UpdateCPMove();
  QuickPaint();
  return true;
}

void IDE_SourceWindowType::ReplaceBlock(const std::string& text) {
  const uint64_t before = Edit.Version();
  Edit.DeleteBlock();
  if (!Edit.InsertAtCursor(text)) EditorMessage(kTextFullMessage);
  Modified = Modified || Edit.Version() != before;
  UpdateCPMove();
  QuickPaint();
}

void IDE_SourceWindowType::GotoLine(int32_t line) {
  Edit.pTextCY = std::clamp(line - 1, 0, std::max(Edit.LineCount() - 1, 0));
  Edit.pTextCX = 0;
  UpdateCPMove();
  QuickPaint();
}

void IDE_SourceWindowType::KeyPressed(KeyType Key) {
  if (ClipboardKey(Key) || SearchKey(Key)) return;
  EditKey k;
  k.Ch = Key.Ch;
  k.Uni = Key.Uni;
  // A code page 437 character (the ASCII table types them) goes into the
  // text as its Unicode character.
  if (!Key.Ext && !k.Uni && Key.Ch >= 0x80) {
    int len = 0;
    k.Uni = DecodeUtf8(host::Cp437Glyph(Key.Ch), 0, len);
  }
  k.Shift = Key.Shift, k.Ctrl = Key.Ctrl, k.Alt = Key.Alt, k.Ext = Key.Ext;
  const uint64_t before = Edit.Version();
  EditOutcome o = Edit.KeyEvent(k, Settings());
  if (o.FullPaint && IDE_Desktop) IDE_Desktop->Paint();
  if (o.TextFull) EditorMessage(kTextFullMessage);
  // The file dialog asks for the name and comes back to ReadBlock or WriteBlock.
  if (o.BlockFile && IDE_Desktop) IDE_Desktop->IssueCommand(o.BlockFile == 'R' ? cm_ReadBlock : cm_WriteBlock);
  if (PaintSuppressed()) return;
  switch (o.Follow) {
    case EditFollow::Move: UpdateCPMove(); break;
    case EditFollow::Change:
      Modified = Modified || Edit.Version() != before;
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
  // A drag marks the block from the press to the pointer.
  IDE_TrackMouse([&](bool) {
    const int rx = std::clamp(IDE_MouseX() - Xo, 1, Xs - 2), ry = std::clamp(IDE_MouseY() - Yo, 1, Ys - 2);
    Edit.pTextCX = std::max(Edit.pTextSX + rx - 1, 0);
    Edit.pTextCY = std::max(Edit.pTextSY + ry - 1, 0);
    pTextSelEnd = CalcTextPos(Edit.pTextCX, Edit.pTextCY);
    if (pTextSelEnd == pTextSelStart && !pTextSel) return true;
    pTextSel = true;
    Edit.MarkTo(pTextSelStart);
    UpdateCPMove();
    QuickPaint();
    return true;
  });
  CalcTextHI();
}

// Shift+Del cuts the block to the clipboard, Ctrl+Ins copies it, Shift+Ins
// pastes, Ctrl+Del deletes it; false for other keys.
bool IDE_SourceWindowType::ClipboardKey(const KeyType& Key) {
  if (!Key.Ext) return false;
  const bool cut = Key.Ch == kx_Del && Key.Shift, copy = Key.Ch == kx_CtrlIns;
  const bool paste = Key.Ch == kx_Ins && Key.Shift, clear = Key.Ch == kx_CtrlDel;
  if (!cut && !copy && !paste && !clear) return false;
  if ((cut || copy) && Edit.HasBlock()) {
    IDE_Editor.Clipboard = Edit.BlockText();
    if (IDE_Backend* b = IDE_GetBackend()) b->SetClipboard(IDE_Editor.Clipboard);
  }
  const uint64_t before = Edit.Version();
  Edit.NewUndoGroup();
  if (cut || clear) Edit.DeleteBlock();
  if (paste && !Edit.InsertAtCursor(IDE_Editor.Clipboard)) EditorMessage(kTextFullMessage);
  Modified = Modified || Edit.Version() != before;
  UpdateCPMove();
  QuickPaint();
  return true;
}

// The slider follows the pointer along the bar while the button is held.
void IDE_SourceWindowType::MouseHorizontalBar() {
  int span = std::max(Xs - 23, 1);
  IDE_TrackMouse([&](bool held) {
    if (!held) return false;
    int col = std::clamp(IDE_MouseX() - Xo - 19, 0, span);
    int32_t sx = static_cast<int32_t>(int64_t{col} * Edit.pTextCXMax / span);
    ScrollStep(sx - Edit.pTextSX, 0);
    return true;
  });
}

void IDE_SourceWindowType::MouseVerticalBar() {
  int span = std::max(Ys - 5, 1);
  IDE_TrackMouse([&](bool held) {
    if (!held) return false;
    int row = std::clamp(IDE_MouseY() - Yo - 2, 0, span);
    int32_t sy = static_cast<int32_t>(int64_t{row} * Edit.pTextCYMax / span);
    ScrollStep(0, sy - Edit.pTextSY);
    return true;
  });
}

void IDE_SourceWindowType::MousePressed(int16_t mX, int16_t mY) {
  const int16_t bottom = static_cast<int16_t>(Ys - 1), right = static_cast<int16_t>(Xs - 1);
  // An arrow scrolls once, then repeats while the button is held on it.
  auto repeat = [&](int16_t ax, int16_t ay, int dx, int dy, int first, int again) {
    IDE_RepeatWhileHeld(first, again, [&] {
      if (IDE_MouseX() - Xo != ax || IDE_MouseY() - Yo != ay) return;
      bool can = dx < 0   ? Edit.pTextSX > 0
                 : dx > 0 ? Edit.pTextSX + 1 < Edit.pTextCXMax
                 : dy < 0 ? Edit.pTextSY > 0
                          : Edit.pTextSY + 1 < Edit.pTextCYMax;
      if (can) ScrollStep(dx, dy);
    });
  };
  if (mX >= 1 && mX <= Xs - 2 && mY >= 1 && mY <= Ys - 2) {
    MouseText(mX, mY);
  } else if (mY == bottom && mX == 18) {
    repeat(mX, mY, -1, 0, 30, 3);
  } else if (mY == bottom && mX == Xs - 3) {
    repeat(mX, mY, 1, 0, 30, 3);
  } else if (mY == bottom && mX > 18 && mX < Xs - 3) {
    MouseHorizontalBar();
  } else if (mX == right && mY == 1) {
    repeat(mX, mY, 0, -1, 40, 5);
  } else if (mX == right && mY == Ys - 2) {
    repeat(mX, mY, 0, 1, 40, 5);
  } else if (mX == right && mY > 1 && mY < Ys - 2) {
    MouseVerticalBar();
  }
}

// ---- files ----

bool IDE_SourceWindowType::CloseQuery() {
  if (!Modified) return true;
  switch (IDE_Ask("Save changes to " + FileTitle + "?")) {
    case AskAnswer::Yes: return SaveFile(FileTitle);
    case AskAnswer::No: return true;
    case AskAnswer::Cancel: break;
  }
  return false;
}

bool IDE_SourceWindowType::LoadFile(const std::string& St) {
  std::string real;
  EditFileStatus st = LoadEditText(Edit, St, &real);
  if (!st.Ok) {
    EditorMessage(st.Message);
    return false;
  }
  DiskName = real;
  DiskNameFor = IDE_Upper(St);
  Modified = false;
  QuickPaint();
  return true;
}

bool IDE_SourceWindowType::SaveFile(const std::string& St) {
  // Saving under the name the file was loaded or saved with goes to the
  // file on disk it came from.
  std::string real = IDE_Upper(St) == DiskNameFor ? DiskName : "";
  EditFileStatus st = SaveEditText(Edit, St, real);
  if (!st.Ok) {
    EditorMessage(st.Message);
    return false;
  }
  DiskName = host::ResolveExisting(real.empty() ? St : real);
  DiskNameFor = IDE_Upper(St);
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

bool IDE_SourceWindowType::ReadBlock(const std::string& St) {
  const uint64_t before = Edit.Version();
  EditFileStatus st = ReadBlockFile(Edit, St);
  Modified = Modified || Edit.Version() != before;
  UpdateCPMove();
  QuickPaint();
  if (!st.Ok) EditorMessage(st.Message);
  return st.Ok;
}

bool IDE_SourceWindowType::WriteBlock(const std::string& St) {
  // A file that is there is replaced only when the user says so.
  if (FileExists(St) && IDE_Ask("Overwrite " + St + "?") != AskAnswer::Yes) return false;
  EditFileStatus st = WriteBlockFile(Edit, St);
  if (!st.Ok) EditorMessage(st.Message);
  return st.Ok;
}

IDE_SourceWindowType* EditorBelow(const IDE_WindowType* w) {
  return dynamic_cast<IDE_SourceWindowType*>(IDE_Desktop ? IDE_Desktop->WindowBelow(w) : nullptr);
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
  w->FileTitle = IDE_Upper(name).substr(0, 255);
  w->DiskName = real;
  w->DiskNameFor = w->FileTitle;
  w->Edit.SetText(std::move(text.Text));
  w->Edit.CrLf = text.CrLf;
  w->Modified = false;
  if (IDE_Desktop) IDE_Desktop->Paint();
  return w;
}

}  // namespace zyk
