// The Window menu and keys on the headless screen: numbers and Alt+n, F6
// and Shift+F6, F5, Ctrl+F5, Tile, Cascade, Close all and the list.
#include <gtest/gtest.h>

#include "IDE_Editor.h"
#include "ide_fixture.h"

namespace zyk {
namespace {

class WindowMenu : public IdeTest {
 protected:
  pIDE_WindowType Editor(const std::string& name) { return OpenEditorWindow(name, false, 60, 15); }
  pIDE_WindowType Front() { return IDE_Desktop->FrontWindow(); }
  void Key(const KeyType& k) {
    FeedKey(k);
    ASSERT_TRUE(Run());
  }
};

TEST_F(WindowMenu, NumbersF6AndAltN) {
  pIDE_WindowType a = Editor("A.PAS"), b = Editor("B.PAS"), c = Editor("C.PAS");
  EXPECT_EQ(a->Number, 1);
  EXPECT_EQ(b->Number, 2);
  EXPECT_EQ(c->Number, 3);
  Key(MakeExtKey(kx_F6));
  EXPECT_EQ(Front(), a);  // the one at the back comes forward
  Key(MakeExtKey(kx_F6));
  EXPECT_EQ(Front(), b);
  Key(MakeExtKey(kx_ShiftF6, true));
  EXPECT_EQ(Front(), a);  // the front one goes to the back
  Key(MakeExtKey(kx_Alt1 + 2, false, false, true));  // Alt+3
  EXPECT_EQ(Front(), c);
  IDE_CloseWindow(b);
  IDE_Desktop->FreeClosed();
  EXPECT_EQ(Editor("D.PAS")->Number, 2);  // the free number
}

TEST_F(WindowMenu, ZoomAndKeyboardMove) {
  pIDE_WindowType w = Editor("A.PAS");
  Key(MakeExtKey(kx_F5));
  EXPECT_TRUE(w->Maximised);
  Key(MakeExtKey(kx_F5));
  EXPECT_FALSE(w->Maximised);
  EXPECT_EQ(w->Xs, 60);
  FeedKey(MakeExtKey(kx_CtrlF5, false, true));
  FeedKey(MakeExtKey(kx_Right));
  FeedKey(MakeExtKey(kx_Down));
  FeedKey(MakeExtKey(kx_Right, true));  // Shift: one column wider
  FeedKey(MakeKey(13));
  ASSERT_TRUE(Run());
  EXPECT_EQ(w->Xo, 1);
  EXPECT_EQ(w->Yo, 2);
  EXPECT_EQ(w->Xs, 61);
  FeedKey(MakeExtKey(kx_CtrlF5, false, true));
  FeedKey(MakeExtKey(kx_Left));
  FeedKey(MakeKey(27));  // Escape: back where it was
  ASSERT_TRUE(Run());
  EXPECT_EQ(w->Xo, 1);
  EXPECT_FALSE(w->Moving);
}

TEST_F(WindowMenu, TileCascadeAndCloseAll) {
  pIDE_WindowType a = Editor("A.PAS"), b = Editor("B.PAS");
  cmSend(cm_Tile);
  EXPECT_EQ(a->Xo, 0);
  EXPECT_EQ(a->Xs, 40);
  EXPECT_EQ(b->Xo, 40);
  EXPECT_EQ(b->Xs, 40);
  EXPECT_EQ(a->Yo, 1);
  EXPECT_EQ(a->Ys, 23);
  EXPECT_EQ(Cell(40, 1).Ch, 201);  // ╔ of the front window at its place
  cmSend(cm_Cascade);
  EXPECT_EQ(a->Xo, 0);  // the back one first, the front one furthest in
  EXPECT_EQ(b->Xo, 1);
  EXPECT_EQ(b->Yo, 2);
  EXPECT_EQ(b->Xs, 79);
  b->PutKey(MakeKey('x'));  // modified: Close all asks
  FeedKey(MakeKey('c'));
  cmSend(cm_CloseAll);
  ASSERT_TRUE(Run());
  EXPECT_EQ(IDE_Desktop->tWin.size(), 2u);
  FeedKey(MakeKey('n'));
  cmSend(cm_CloseAll);
  IDE_Desktop->FreeClosed();
  EXPECT_TRUE(IDE_Desktop->tWin.empty());
}

TEST_F(WindowMenu, TheListBringsTheSelectedWindowForward) {
  pIDE_WindowType a = Editor("A.PAS");
  Editor("B.PAS");
  FeedKey(MakeExtKey(kx_Alt0, false, false, true));
  FeedKey(MakeExtKey(kx_Down));
  FeedKey(MakeKey(13));
  ASSERT_TRUE(Run());
  EXPECT_EQ(Front(), a);
  EXPECT_EQ(IDE_Desktop->tWin.size(), 2u);
}

}  // namespace
}  // namespace zyk
