// The editor's text model: virtual space, every editing key, smart tab and
// auto-indent, scrolling, the full-text rule and the first-line state.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "IDE_EditorText.h"

namespace zyk {
namespace {

EditKey K(char c) {
  EditKey k;
  k.Ch = static_cast<uint8_t>(c);
  return k;
}
EditKey X(uint8_t code, bool ctrl = false) {
  EditKey k;
  k.Ch = code;
  k.Ext = true;
  k.Ctrl = ctrl;
  return k;
}
EditKey CtrlChar(char c) {
  EditKey k = K(c);
  k.Ctrl = true;
  return k;
}
const EditKey kEnter = K(13), kBack = K(8), kTab = K(9), kEsc = K(27);

struct KeyCase {
  const char* name;
  std::string text;
  int32_t cx, cy;
  std::vector<EditKey> keys;
  std::string expText;
  int32_t ecx, ecy;
  bool ins = true;
  int tabSize = 0;
  bool smartTab = true;
};

class EditorKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(EditorKeys, TextAndCursor) {
  const KeyCase& c = GetParam();
  IDE_EditTextType t;
  t.SetText(c.text);
  t.pTextCX = c.cx;
  t.pTextCY = c.cy;
  t.tIns = c.ins;
  EditorSettings s;
  s.TabSize = c.tabSize;
  s.SmartTab = c.smartTab;
  for (const EditKey& k : c.keys) EXPECT_FALSE(t.KeyEvent(k, s).TextFull);
  EXPECT_EQ(t.Text, c.expText);
  EXPECT_EQ(t.pTextCX, c.ecx);
  EXPECT_EQ(t.pTextCY, c.ecy);
}

const std::string kTabRef = "  begin foo\n";  // reference line for the smart tab

INSTANTIATE_TEST_SUITE_P(
    Cases, EditorKeys,
    ::testing::Values(
        KeyCase{"TypeInVirtualColumnPads", "", 10, 0, {K('x')}, "          x", 11, 0},
        KeyCase{"TypeBelowTheTextAddsLines", "a\nb", 0, 5, {K('z')}, "a\nb\n\n\n\nz", 1, 5},
        KeyCase{"TypeInsert", "ac", 1, 0, {K('b')}, "abc", 2, 0},
        KeyCase{"TypeOverwrite", "abc", 1, 0, {K('X')}, "aXc", 2, 0, false},
        KeyCase{"OverwriteAtLineEndInserts", "ab\ncd", 2, 0, {K('X')}, "abX\ncd", 3, 0, false},
        KeyCase{"EnterSplitsLine", "abcd", 2, 0, {kEnter}, "ab\ncd", 0, 1},
        KeyCase{"EnterInOverwriteReplaces", "abc", 1, 0, {kEnter}, "a\nc", 0, 1, false},
        KeyCase{"EnterAutoIndentsInVirtualSpace", "    foo", 7, 0, {kEnter}, "    foo\n", 4, 1},
        KeyCase{"AutoIndentMaterialisesOnTyping", "    foo", 7, 0, {kEnter, K('x')},
                "    foo\n    x", 5, 1},
        KeyCase{"EnterWithoutSmartTab", "    foo", 7, 0, {kEnter}, "    foo\n", 0, 1, true, 0, false},
        KeyCase{"BackspaceJoinsLines", "a\nb\ncc\ndd", 0, 3, {kBack}, "a\nb\nccdd", 2, 2},
        KeyCase{"BackspaceDeletesLeft", "abc", 2, 0, {kBack}, "ac", 1, 0},
        KeyCase{"BackspaceAtStartDoesNothing", "abc", 0, 0, {kBack}, "abc", 0, 0},
        KeyCase{"BackspaceInVirtualSpace", "ab", 5, 0, {kBack}, "ab  ", 4, 0},
        KeyCase{"DelDeletesAtCursor", "abc", 1, 0, {X(kExtDel)}, "ac", 1, 0},
        KeyCase{"DelAtLineEndJoins", "ab\ncd", 2, 0, {X(kExtDel)}, "abcd", 2, 0},
        KeyCase{"DelAtTextEndDoesNothing", "ab", 2, 0, {X(kExtDel)}, "ab", 2, 0},
        KeyCase{"TabInsertsTabSizeBlanks", "ab", 2, 0, {kTab}, "ab    ", 6, 0, true, 4},
        KeyCase{"SmartTabOverBlanks", kTabRef, 0, 1, {kTab}, kTabRef, 2, 1},
        KeyCase{"SmartTabToNextWord", kTabRef, 2, 1, {kTab}, kTabRef, 8, 1},
        KeyCase{"SmartTabLastWord", kTabRef, 8, 1, {kTab}, kTabRef, 12, 1},
        KeyCase{"SmartTabShortTail", kTabRef, 10, 1, {kTab}, kTabRef, 19, 1},
        KeyCase{"SmartTabPastReferenceEnd", kTabRef, 20, 1, {kTab}, kTabRef, 28, 1},
        KeyCase{"SmartTabSkipsEmptyLines", "  x\n\n\n", 0, 3, {kTab}, "  x\n\n\n", 2, 3},
        KeyCase{"SmartTabLooksBack51Lines", "  x" + std::string(60, '\n'), 0, 60, {kTab},
                "  x" + std::string(60, '\n'), 8, 60},
        KeyCase{"EscapeDoesNothing", "ab", 1, 0, {kEsc}, "ab", 1, 0},
        KeyCase{"CtrlLetterDoesNothing", "ab", 1, 0, {CtrlChar('y')}, "ab", 1, 0},
        KeyCase{"CtrlKLettersAreNotTyped", "ab", 1, 0,
                {CtrlChar(11), K('b'), CtrlChar(11), K('K'), CtrlChar(11), CtrlChar(2), K('x')}, "axb", 2, 0},
        KeyCase{"HomeEnd", "abc\nxy", 1, 0, {X(kExtEnd)}, "abc\nxy", 3, 0},
        KeyCase{"HomeGoesToColumn0", "abc", 2, 0, {X(kExtHome)}, "abc", 0, 0},
        KeyCase{"LeftStopsAt0RightHasNoLimit", "ab", 0, 0,
                {X(kExtLeft), X(kExtRight), X(kExtRight), X(kExtRight)}, "ab", 3, 0},
        KeyCase{"UpStopsAt0", "a\nb", 0, 1, {X(kExtUp), X(kExtUp)}, "a\nb", 0, 0},
        KeyCase{"MovesChangeNoText", "ab\ncd", 0, 0, {X(kExtDown), X(kExtRight), K('x')}, "ab\ncxd",
                2, 1}),
    [](const auto& i) { return std::string(i.param.name); });

IDE_EditTextType LinesText(int n, int ys) {
  IDE_EditTextType t;
  std::string text;
  for (int i = 0; i < n; ++i) text += "line" + std::to_string(i) + "\n";
  t.SetText(text);
  t.Ys = ys;
  return t;
}

TEST(EditorKeys, CtrlKBAndKMarkTheBlock) {
  IDE_EditTextType t;
  t.SetText("abc\ndef");
  EditorSettings s;
  t.pTextCX = 1;
  t.KeyEvent(CtrlChar(11), s);
  t.KeyEvent(K('b'), s);
  t.pTextCY = 1;
  t.KeyEvent(CtrlChar(11), s);
  t.KeyEvent(CtrlChar(11), s);  // Ctrl+K Ctrl+K
  EXPECT_EQ(t.BlockBegin, 1);
  EXPECT_EQ(t.BlockEnd, 5);
  EXPECT_EQ(t.Text, "abc\ndef");
}

EditKey ShiftX(uint8_t code) {
  EditKey k = X(code);
  k.Shift = true;
  return k;
}
EditKey AltBksp(bool shift = false) {
  EditKey k = X(kExtAltBksp);
  k.Alt = true;
  k.Shift = shift;
  return k;
}

// Undo takes back a run of typing at once, other changes one key at a
// time; Redo (Shift+Alt+Backspace) brings them again; the cursor returns.
TEST(EditorUndo, TypingRunsAndSingleKeys) {
  EditorSettings s;
  IDE_EditTextType t;
  t.SetText("x");
  for (char c : std::string("abc")) t.KeyEvent(K(c), s);
  t.KeyEvent(X(kExtLeft), s);
  t.KeyEvent(K('d'), s);
  t.KeyEvent(kBack, s);
  t.KeyEvent(kBack, s);
  EXPECT_EQ(t.Text, "acx");
  t.KeyEvent(AltBksp(), s);  // the second Backspace
  EXPECT_EQ(t.Text, "abcx");
  t.KeyEvent(CtrlChar(26), s);  // Ctrl+Z: the first
  EXPECT_EQ(t.Text, "abdcx");
  t.KeyEvent(AltBksp(), s);  // the run "d"
  EXPECT_EQ(t.Text, "abcx");
  EXPECT_EQ(t.pTextCX, 2);
  t.KeyEvent(AltBksp(), s);  // the run "abc"
  EXPECT_EQ(t.Text, "x");
  EXPECT_EQ(t.pTextCX, 0);
  EXPECT_FALSE(t.Undo());
  t.KeyEvent(AltBksp(true), s);  // redo "abc"
  EXPECT_EQ(t.Text, "abcx");
  EXPECT_EQ(t.pTextCX, 3);
  t.KeyEvent(K('z'), s);  // a new change: nothing left to redo
  EXPECT_FALSE(t.Redo());
  EXPECT_EQ(t.Text, "abczx");
}

TEST(EditorBlock, ShiftMarksAndTheBlockCommands) {
  EditorSettings s;
  IDE_EditTextType t;
  t.SetText("one\ntwo\nthree");
  t.KeyEvent(ShiftX(kExtRight), s);
  t.KeyEvent(ShiftX(kExtRight), s);
  t.KeyEvent(ShiftX(kExtRight), s);
  EXPECT_EQ(t.BlockText(), "one");
  t.KeyEvent(ShiftX(kExtLeft), s);  // stretches back from the same end
  EXPECT_EQ(t.BlockText(), "on");
  t.pTextCY = 2;
  t.pTextCX = 5;
  t.KeyEvent(CtrlChar(11), s);
  t.KeyEvent(K('c'), s);  // copy to the end
  EXPECT_EQ(t.Text, "one\ntwo\nthreeon");
  t.pTextCY = 1;
  t.pTextCX = 0;
  t.KeyEvent(CtrlChar(11), s);
  t.KeyEvent(K('v'), s);  // move the copy before "two"
  EXPECT_EQ(t.Text, "one\nontwo\nthree");
  EXPECT_EQ(t.BlockText(), "on");
  t.KeyEvent(CtrlChar(11), s);
  t.KeyEvent(K('y'), s);  // delete it
  EXPECT_EQ(t.Text, "one\ntwo\nthree");
  t.KeyEvent(AltBksp(), s);  // a block delete is undone at once
  EXPECT_EQ(t.Text, "one\nontwo\nthree");
  t.KeyEvent(CtrlChar(11), s);
  t.KeyEvent(K('h'), s);  // hidden: no block to act on
  EXPECT_FALSE(t.HasBlock());
  t.pTextCY = 0;
  t.KeyEvent(CtrlChar(25), s);  // Ctrl+Y deletes the line
  EXPECT_EQ(t.Text, "ontwo\nthree");
  t.KeyEvent(AltBksp(), s);
  EXPECT_EQ(t.Text, "one\nontwo\nthree");
}

TEST(EditorKeys, PagesAndCtrlJumps) {
  EditorSettings s;
  IDE_EditTextType t = LinesText(30, 10);  // page of 8 lines, 31 lines
  ASSERT_EQ(t.pTextCYMax, 31);
  t.pTextCY = 20;
  t.pTextSY = 15;
  EditOutcome o = t.KeyEvent(X(kExtPgUp), s);
  EXPECT_EQ(o.Follow, EditFollow::Page);
  EXPECT_EQ(t.pTextCY, 12);
  EXPECT_EQ(t.pTextSY, 7);
  t.KeyEvent(X(kExtPgUp), s);
  EXPECT_EQ(t.pTextCY, 4);
  EXPECT_EQ(t.pTextSY, 0);
  EXPECT_EQ(t.KeyEvent(X(kExtPgDn), s).Follow, EditFollow::Page);
  EXPECT_EQ(t.pTextCY, 12);
  EXPECT_EQ(t.pTextSY, 8);
  t.pTextCY = 40;  // at or past the limit plus a page: to the limit
  t.KeyEvent(X(kExtPgDn), s);
  EXPECT_EQ(t.pTextCY, 31);

  t.pTextCX = 3;
  o = t.KeyEvent(X(kExtCtrlPgDn, true), s);
  EXPECT_TRUE(o.FullPaint);
  EXPECT_EQ(t.pTextCX, 0);
  EXPECT_EQ(t.pTextCY, 31);
  EXPECT_EQ(t.pTextSY, 21);
  t.KeyEvent(X(kExtCtrlHome, true), s);
  EXPECT_EQ(t.pTextCY, 21);
  t.KeyEvent(X(kExtCtrlEnd, true), s);
  EXPECT_EQ(t.pTextCY, 28);
  t.pTextSX = 5;
  t.KeyEvent(X(kExtCtrlPgUp, true), s);
  EXPECT_EQ(t.pTextCX + t.pTextCY + t.pTextSX + t.pTextSY, 0);
}

TEST(EditorKeys, DownStopsBelowTheLimitPlusAWindow) {
  EditorSettings s;
  IDE_EditTextType t = LinesText(2, 10);  // limit 3
  for (int i = 0; i < 30; ++i) t.KeyEvent(X(kExtDown), s);
  EXPECT_EQ(t.pTextCY, 14);  // moves while the line is at most 3 + 10
}

TEST(EditorKeys, FollowUpOfEachKind) {
  EditorSettings s;
  IDE_EditTextType t;
  t.SetText("ab");
  EXPECT_EQ(t.KeyEvent(X(kExtLeft), s).Follow, EditFollow::Move);
  EXPECT_EQ(t.KeyEvent(X(kExtDel), s).Follow, EditFollow::Change);
  EXPECT_EQ(t.KeyEvent(kEsc, s).Follow, EditFollow::Change);
  EXPECT_EQ(t.KeyEvent(X(kExtPgDn), s).Follow, EditFollow::Page);
  EXPECT_FALSE(t.KeyEvent(X(kExtLeft), s).FullPaint);
  bool ins = t.tIns;
  t.KeyEvent(X(kExtIns), s);
  EXPECT_NE(t.tIns, ins);
}

TEST(EditorKeys, ScrollToCursorKeepsItInsideTheWindow) {
  EditorSettings s;
  IDE_EditTextType t;
  t.Xs = 30;
  t.Ys = 10;
  t.pTextCX = 40;
  t.pTextCY = 20;
  EXPECT_TRUE(t.ScrollToCursor(s));
  EXPECT_EQ(t.pTextSX, 14);  // cursor in window column 27 = Xs-3
  EXPECT_EQ(t.pTextSY, 14);  // cursor in window row 7 = Ys-3
  EXPECT_EQ(t.pTextCXMax, 14);
  EXPECT_EQ(t.pTextCYMax, 14);
  EXPECT_FALSE(t.ScrollToCursor(s));
  t.pTextCX = 3;
  t.pTextCY = 2;
  EXPECT_TRUE(t.ScrollToCursor(s));
  EXPECT_EQ(t.pTextSX, 3);
  EXPECT_EQ(t.pTextSY, 2);
  EXPECT_EQ(t.pTextCYMax, 14);  // limits never shrink
}

// A full text refuses what does not fit, and says so; nothing is half done.
TEST(EditorKeys, FullTextRefusesAndReports) {
  EditorSettings s;
  IDE_EditTextType t;
  t.TextLimit = 5;
  t.SetText("abcd");
  t.pTextCX = 4;
  EXPECT_FALSE(t.KeyEvent(K('e'), s).TextFull);
  EXPECT_EQ(t.Text, "abcde");
  EXPECT_TRUE(t.KeyEvent(K('f'), s).TextFull);
  EXPECT_TRUE(t.KeyEvent(kEnter, s).TextFull);
  EXPECT_EQ(t.Text, "abcde");
  EXPECT_EQ(t.pTextCX, 5);
  t.tIns = false;  // overwriting needs no room
  t.pTextCX = 0;
  EXPECT_FALSE(t.KeyEvent(K('Z'), s).TextFull);
  EXPECT_EQ(t.Text, "Zbcde");
  t.TextLimit = 8;
  t.pTextCX = 10;  // padding of 5 plus the byte does not fit: nothing is inserted
  EXPECT_TRUE(t.KeyEvent(K('q'), s).TextFull);
  EXPECT_EQ(t.Text, "Zbcde");
  t.pTextCX = 0;
  t.pTextCY = 9;  // missing lines do not fit either
  EXPECT_TRUE(t.KeyEvent(K('q'), s).TextFull);
  EXPECT_EQ(t.Text, "Zbcde");
}

TEST(EditorText, PositionsLinesAndWords) {
  IDE_EditTextType t;
  t.SetText("ab cd\n\nbegin;x");
  EXPECT_EQ(t.LineCount(), 3);
  EXPECT_EQ(t.pTextCXMax, 8);
  EXPECT_EQ(t.pTextCYMax, 3);
  EXPECT_EQ(t.CalcTextPos(1, 0), 1);
  EXPECT_EQ(t.CalcTextPos(9, 0), 5);   // past the line end: its line feed
  EXPECT_EQ(t.CalcTextPos(0, 2), 7);
  EXPECT_EQ(t.CalcTextPos(-3, -1), 0);
  EXPECT_EQ(t.CalcTextPos(0, 7), 14);  // below the text: its end
  EXPECT_EQ(t.LineLength(2), 7);
  EXPECT_EQ(t.LineLength(1), 0);
  EXPECT_EQ(t.ByteAt(99), 10);
  EXPECT_EQ(t.StringAT(4, 0), "cd");
  EXPECT_EQ(t.StringAT(2, 0), "");
  EXPECT_EQ(t.StringAT(3, 2), "begin");
  EXPECT_EQ(t.StringAT(6, 2), "x");
  EXPECT_EQ(t.StringAT(9, 2), "");
  // Walking back and forth between lines after edits stays right.
  EXPECT_EQ(t.LineStart(2), 7);
  EXPECT_EQ(t.LineStart(0), 0);
  EXPECT_EQ(t.LineStart(3), -1);
}

TEST(EditorText, ConstantTextLayout) {
  std::string data(17, '\0');
  for (int i = 0; i < 17; ++i) data[i] = static_cast<char>(i * 15);
  std::string keys = IDE_EditTextType::ConstantText("DATA_BIN", data);
  EXPECT_EQ(keys,
            "\rConst DATA_BIN_data: Array[0..16] of byte =(\r  "
            "$00,$0F,$1E,$2D,$3C,$4B,$5A,$69,$78,$87,$96,$A5,$B4,$C3,$D2,$E1,\r$F0);\r");
}

// Scrolling down one line at a time through a long comment keeps the
// comment colouring of the first visible line; the quick mode never
// rescans but still follows one-line scrolls.
TEST(EditorText, FirstLineStateFollowsScrolling) {
  for (bool quick : {false, true}) {
    EditorSettings s;
    s.QuickHighlight = quick;
    IDE_EditTextType t;
    std::string text = "begin\n{\n";
    for (int i = 0; i < 20; ++i) text += "c" + std::to_string(i) + "\n";
    text += "}\nx";
    t.SetText(text);
    t.Xs = 30;
    t.Ys = 6;  // four lines shown
    HiLiteParams p;
    p.c.Comment = 2;
    p.c.Reserved = 3;
    std::vector<std::vector<HiLiteCell>> rows;
    t.DrawLines(s, p, rows);
    for (int i = 0; i < 18; ++i) {
      t.KeyEvent(X(kExtDown), s);
      t.ScrollToCursor(s);
      t.DrawLines(s, p, rows);
    }
    ASSERT_EQ(t.pTextSY, 16);
    EXPECT_EQ(rows[0][0].Attr & 15, 2) << "quick " << quick;
    EXPECT_EQ(t.pTextHiStart.bt, hl_Comment1);
    // A jump back to the top: rescanned, unless in the quick mode.
    t.KeyEvent(X(kExtCtrlPgUp, true), s);
    t.DrawLines(s, p, rows);
    EXPECT_EQ(rows[0][0].Attr & 15, quick ? 2 : 3) << "quick " << quick;
  }
}

TEST(EditorText, PageDownTakesTheStateAfterTheLastLine) {
  EditorSettings s;
  IDE_EditTextType t;
  t.SetText("a\n(* b\nc\nd\ne\nf *)\ng");
  t.Ys = 5;  // three lines shown: a, (* b, c
  HiLiteParams p;
  p.c.Comment = 2;
  std::vector<std::vector<HiLiteCell>> rows;
  t.DrawLines(s, p, rows);
  t.KeyEvent(X(kExtPgDn), s);
  EXPECT_EQ(t.pTextSY, 3);
  EXPECT_EQ(t.pTextHiStart.bt, hl_Comment2);
  t.DrawLines(s, p, rows);
  EXPECT_EQ(rows[0][0].Attr & 15, 2);
}


// After paging away from a marked BEGIN, its END on the new page is not
// marked: the cursor is no longer on the opener.
TEST(EditorText, BlockMarkingDoesNotOutliveTheView) {
  EditorSettings s;
  IDE_EditTextType t;
  t.SetText("begin\n" + std::string(10, '\n') + "end;");
  t.Ys = 10;  // eight lines shown
  HiLiteParams p;
  std::vector<std::vector<HiLiteCell>> rows;
  EXPECT_TRUE(t.DrawLines(s, p, rows));
  EXPECT_EQ(rows[0][0].Attr >> 4, p.c.BlockHi);
  t.KeyEvent(X(kExtPgDn), s);
  EXPECT_FALSE(t.DrawLines(s, p, rows));
  ASSERT_EQ(t.pTextSY, 8);
  EXPECT_EQ(rows[3][0].Ch, 'e');
  EXPECT_EQ(rows[3][0].Attr >> 4, p.WinBack >> 4);
}

}  // namespace
}  // namespace zyk
