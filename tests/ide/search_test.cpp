// The Search menu on the headless screen: Find and Search again, Replace
// with its question at each place and with Change all, Go to line number,
// and Find Error after a compilation.
#include <gtest/gtest.h>

#include "IDE_Compile.h"
#include "IDE_Editor.h"
#include "IDE_ErrorWindow.h"
#include "IDE_FindDialog.h"
#include "ide_fixture.h"
#include "test_support.h"

namespace zyk {
namespace {

class Search : public IdeTest {
 protected:
  IDE_SourceWindowType* Editor(const std::string& text) {
    auto* e = dynamic_cast<IDE_SourceWindowType*>(OpenEditorWindow("S.PAS", false));
    e->Edit.SetText(text);
    IDE_Editor.FindText.clear();
    IDE_Editor.ReplaceText.clear();
    return e;
  }
  void Type(const std::string& text) {
    FeedText(text);
    FeedKey(MakeKey(13));
  }
};

TEST_F(Search, FindMarksThePlaceAndSearchAgainGoesOn) {
  IDE_SourceWindowType* e = Editor("Alpha beta\nalpha");
  cmSend(cm_Find);
  ASSERT_NE(dynamic_cast<FindDialogType*>(IDE_Desktop->FrontWindow()), nullptr);
  Type("alpha");  // either case
  ASSERT_TRUE(Run());
  EXPECT_EQ(IDE_Desktop->FrontWindow(), e);
  EXPECT_EQ(e->Edit.BlockBegin, 0);
  EXPECT_EQ(e->Edit.BlockEnd, 5);
  EXPECT_EQ(e->Edit.pTextCX, 5);
  FeedKey(MakeKey(12, false, true));  // Ctrl+L
  ASSERT_TRUE(Run());
  EXPECT_EQ(e->Edit.BlockBegin, 11);
  EXPECT_EQ(e->Edit.pTextCY, 1);
  ErrMsg_St.clear();
  FeedKey(MakeKey(12, false, true));
  ASSERT_TRUE(Run());
  EXPECT_EQ(ErrMsg_St, "Search string not found: alpha");
}

TEST_F(Search, ReplaceAsksAtEachPlaceAndChangeAllDoesNot) {
  IDE_SourceWindowType* e = Editor("a-a-a-a");
  FeedKey(MakeKey(17, false, true));  // Ctrl+Q A
  FeedKey(MakeKey('a'));
  FeedText("a");
  FeedKey(MakeKey(9));  // Tab to the new text
  Type("XY");
  FeedText("ynyc");  // replace, skip, replace, then stop
  ASSERT_TRUE(Run());
  EXPECT_EQ(e->Edit.Text, "XY-a-XY-a");
  EXPECT_TRUE(e->Modified);
  // Change all, from the start: one undo takes all of it back.
  e->Edit.pTextCX = 0;
  cmSend(cm_Replace);
  FeedKey(MakeKey(9));
  FeedKey(MakeKey(8));
  FeedKey(MakeKey(8));
  FeedText("b");
  ASSERT_TRUE(Run());
  auto* d = IDE_Desktop->FrontWindow();
  FeedClick(static_cast<int16_t>(d->Xo + 17), static_cast<int16_t>(d->Yo + 8));  // Change all
  ASSERT_TRUE(Run());
  EXPECT_EQ(e->Edit.Text, "XY-b-XY-b");
  FeedKey(MakeExtKey(kx_AltBksp, false, false, true));
  ASSERT_TRUE(Run());
  EXPECT_EQ(e->Edit.Text, "XY-a-XY-a");
}

TEST_F(Search, GoToLineNumber) {
  IDE_SourceWindowType* e = Editor("1\n2\n3\n4\n5\n");
  cmSend(cm_GotoLine);
  Type("4");
  ASSERT_TRUE(Run());
  EXPECT_EQ(e->Edit.pTextCY, 3);
  cmSend(cm_GotoLine);
  Type("99");  // past the end: the last line
  ASSERT_TRUE(Run());
  EXPECT_EQ(e->Edit.pTextCY, 5);
  cmSend(cm_GotoLine);
  Type("x1");
  ASSERT_TRUE(Run());
  EXPECT_EQ(ErrMsg_St, "Invalid line number: x1");
}

TEST_F(Search, FindErrorShowsTheLastCompilationsError) {
  IDE_SourceWindowType* e = Editor("program p;\nbegin\n  q := 1;\nend.\n");
  ErrMsg_St.clear();
  cmSend(cm_FindError);
  EXPECT_EQ(ErrMsg_St, "No errors in the last compilation");
  IDE_CloseWindow(IDE_Desktop->FrontWindow());
  IDE_Desktop->FreeClosed();
  IDE_Compile.LastError = {"", "Unknown identifier", 3};
  cmSend(cm_FindError);
  EXPECT_EQ(IDE_Desktop->FrontWindow(), e);
  EXPECT_EQ(e->Edit.pTextCY, 2);
  EXPECT_EQ(Text(e->Xo + 2, e->Yo + 1, 18), "Unknown identifier");
}

TEST_F(Search, MessageWindowListsTheErrorAndEnterGoesToIt) {
  IDE_SourceWindowType* e = Editor("program p;\nbegin\n  q := 1;\nend.\n");
  IDE_Compile.Messages = {{false, "S.PAS", 0, "Compiling S.PAS"}, {true, "S.PAS", 3, "Unknown identifier"}};
  cmSend(cm_Messages);
  pIDE_WindowType m = IDE_Desktop->FrontWindow();
  ASSERT_NE(m, e);
  EXPECT_EQ(Text(m->Xo + 2, m->Yo + 1, 16), "Compiling S.PAS ");
  EXPECT_EQ(Text(m->Xo + 2, m->Yo + 2, 36), "S.PAS(3): Error: Unknown identifier ");
  EXPECT_EQ(Cell(m->Xo + 2, m->Yo + 2).Attr, 0x1F) << "the error is chosen";
  FeedKey(MakeKey(13));
  ASSERT_TRUE(Run());
  EXPECT_EQ(IDE_Desktop->FrontWindow(), e);
  EXPECT_EQ(e->Edit.pTextCY, 2);
  EXPECT_EQ(Text(e->Xo + 2, e->Yo + 1, 18), "Unknown identifier");

  // Up chooses the note; Go to puts its editor in front, the cursor stays.
  IDE_Compile.Messages.push_back({true, "", 0, "SYSTEM.ZYK not found"});
  cmSend(cm_Messages);
  m = IDE_Desktop->FrontWindow();
  EXPECT_EQ(Text(m->Xo + 2, m->Yo + 3, 28), "Error: SYSTEM.ZYK not found ");
  EXPECT_EQ(Cell(m->Xo + 2, m->Yo + 3).Attr, 0x1F) << "the last error is chosen";
  for (int i = 0; i < 3; ++i) FeedKey(MakeExtKey(kx_Up));  // stops at the first
  FeedKey(MakeKey(13));
  ASSERT_TRUE(Run());
  EXPECT_EQ(IDE_Desktop->FrontWindow(), e);
  EXPECT_EQ(e->Edit.pTextCY, 2);
  cmSend(cm_Messages);
  FeedKey(MakeExtKey(kx_Down));
  FeedKey(MakeExtKey(kx_Down));  // stops at the last
  FeedKey(MakeKey(13));
  ASSERT_TRUE(Run());
  EXPECT_EQ(ErrMsg_St, "SYSTEM.ZYK not found") << "an error without a file: the error window";
  IDE_Compile.Messages.clear();
}

}  // namespace
}  // namespace zyk
