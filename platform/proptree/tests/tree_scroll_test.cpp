// A property tree whose rows are taller than its window scrolls: its
// vertical bar shows while they do not fit, and the bar, the wheel and the
// keys move the rows in view; the selected row stays in view, and a click
// hits the row it is on.
#include <gtest/gtest.h>

#include <zortest/snapshot.h>

#include <string>
#include <vector>

#include "tree_dialog.h"
#include "ui/driver.h"

namespace {

using proptree_test::TreeDialog;

constexpr int kRow = 18;
constexpr int kPage = 5;  // rows in the window

// Two categories of twelve check boxes each: 26 rows.
void Fill(COptionTree& tree) {
  for (int c = 0; c < 2; ++c) {
    COptionTreeItem* category = tree.InsertItem(new COptionTreeItem());
    category->SetLabelText("Group " + std::to_string(c + 1));
    category->Expand(TRUE);
    for (int i = 0; i < 12; ++i) {
      auto* check = tree.InsertItem(new COptionTreeItemCheckBox(), category);
      check->SetLabelText("Option " + std::to_string(c + 1) + "." + std::to_string(i + 1));
      check->CreateCheckBoxItem(i % 3 == 0, OT_CHECKBOX_SHOWCHECK);
    }
  }
  tree.UpdatedItems();
}

class TreeScroll : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dlg.Create());
    dlg.ShowWindow(SW_SHOW);
    tree = dlg.tree.GetSafeHwnd();
    GetClientRect(tree, &client);
  }
  int Top() const { return GetScrollPos(tree, SB_VERT); }
  std::string Selected() { return dlg.tree.GetSelected() ? dlg.tree.GetSelected()->GetLabelText() : ""; }
  // A point on the bar, `y` from the top of the window's client area.
  POINT Bar(LONG y) const { return POINT{client.right + ZOR_SCROLLBAR_SIZE / 2, y}; }
  // The client area's height is five rows; a client edge takes two pixels each side.
  TreeDialog dlg{RECT{0, 0, 260, kPage * kRow + 4}, Fill};
  HWND tree = nullptr;
  RECT client{};
};

TEST_F(TreeScroll, TheBarShowsWhileTheRowsDoNotFitAndMovesThemByARowAPageOrItsThumb) {
  SCROLLINFO info;
  info.fMask = SIF_ALL;
  ASSERT_TRUE(GetScrollInfo(tree, SB_VERT, &info));
  EXPECT_EQ(info.nMin, 0);
  EXPECT_EQ(info.nMax, 25);
  EXPECT_EQ(info.nPage, static_cast<UINT>(kPage));
  EXPECT_EQ(client.right, 260 - 4 - ZOR_SCROLLBAR_SIZE) << "the bar takes its room beside the rows";
  EXPECT_EQ(client.bottom, kPage * kRow);

  ASSERT_TRUE(zorui::ClickAt(tree, Bar(client.bottom - 3)));  // the down arrow
  EXPECT_EQ(Top(), 1);
  ASSERT_TRUE(zorui::ClickAt(tree, Bar(client.bottom - ZOR_SCROLLBAR_SIZE - 2)));  // the track below the thumb
  EXPECT_EQ(Top(), 1 + kPage);
  ASSERT_TRUE(zorui::ClickAt(tree, Bar(ZOR_SCROLLBAR_SIZE + 2)));  // the track above it
  EXPECT_EQ(Top(), 1);
  ASSERT_TRUE(zorui::ClickAt(tree, Bar(3)));  // the up arrow
  EXPECT_EQ(Top(), 0);
  // The thumb, at the top of the track, dragged past the bottom: the last page.
  ASSERT_TRUE(zorui::Drag(tree, Bar(ZOR_SCROLLBAR_SIZE + 3), Bar(client.bottom + 200)));
  EXPECT_EQ(Top(), 26 - kPage);

  // A click hits the row in view there: the last row's value.
  ASSERT_TRUE(zorui::ClickAt(tree, POINT{dlg.tree.GetColumn() + 8, (kPage - 1) * kRow + 9}));
  EXPECT_EQ(Selected(), "Option 2.12");
  EXPECT_EQ(dlg.told, std::vector<COptionTreeItem*>{dlg.tree.GetSelected()});
  EXPECT_EQ(static_cast<COptionTreeItemCheckBox*>(dlg.tree.GetSelected())->GetCheck(), 1);
  EXPECT_TRUE(zortest::Snapshot(dlg.GetSafeHwnd(), "property_tree_scrolled"));

  // Collapsed to fit, the bar goes and the rows are back at the top.
  dlg.tree.CollapseAllItems();
  GetClientRect(tree, &client);
  EXPECT_EQ(client.right, 260 - 4);
  EXPECT_EQ(Top(), 0);
  dlg.tree.ExpandAllItems();
  GetClientRect(tree, &client);
  EXPECT_EQ(client.right, 260 - 4 - ZOR_SCROLLBAR_SIZE);
}

TEST_F(TreeScroll, TheWheelScrollsThreeRowsANotchWithinTheRows) {
  struct Case {
    int notches, top;
  };
  for (const Case& c : {Case{-1, 3}, Case{-2, 9}, Case{1, 6}, Case{-10, 26 - kPage}, Case{20, 0}}) {
    ASSERT_TRUE(zorui::Wheel(tree, c.notches));
    EXPECT_EQ(Top(), c.top) << c.notches;
  }
  // Half a notch at a time, as a fine wheel turns.
  SendMessage(tree, WM_MOUSEWHEEL, static_cast<WPARAM>(static_cast<WORD>(-WHEEL_DELTA / 2)) << 16, 0);
  EXPECT_EQ(Top(), 0);
  SendMessage(tree, WM_MOUSEWHEEL, static_cast<WPARAM>(static_cast<WORD>(-WHEEL_DELTA / 2)) << 16, 0);
  EXPECT_EQ(Top(), 3);
}

TEST_F(TreeScroll, TheKeysMoveTheSelectionAndKeepItInView) {
  dlg.tree.SetFocus();
  struct Step {
    UINT key;
    const char* selected;
    int top;
  };
  const Step steps[] = {
      {VK_DOWN, "Option 1.1", 0},   {VK_DOWN, "Option 1.2", 0},  {VK_DOWN, "Option 1.3", 0},
      {VK_DOWN, "Option 1.4", 0},   {VK_DOWN, "Option 1.5", 1},  // the next row below the window
      {VK_NEXT, "Option 1.9", 5},   {VK_END, "Option 2.12", 21}, {VK_UP, "Option 2.11", 21},
      {VK_PRIOR, "Option 2.7", 20}, {VK_HOME, "Group 1", 0},     {VK_UP, "Group 1", 0},
  };
  for (const Step& s : steps) {
    ASSERT_TRUE(zorui::Key(s.key));
    EXPECT_EQ(Selected(), s.selected) << s.key;
    EXPECT_EQ(Top(), s.top) << s.key;
  }
  // A row selected out of view is brought into it.
  dlg.tree.SetSelected(dlg.tree.VisibleItems()[15]);
  EXPECT_EQ(Top(), 15 - kPage + 1);
  EXPECT_EQ(dlg.oks, 0) << "the dialog took none of the keys";
}

}  // namespace
