// A colour item of the property tree: a click on its value, or Space or
// Enter on it, opens the colour dialog from its colour; OK there sets the
// item's colour and tells the tree's parent, Cancel changes nothing; the
// arrows walk the rows.
#include <gtest/gtest.h>

#include <zortest/dialog_script.h>

#include <string>
#include <vector>

#include "tree_dialog.h"
#include "ui/commdlg.h"
#include "ui/driver.h"

namespace {

using proptree_test::TreeDialog;

// A category with a colour and a check box.
struct ColourTree {
  COptionTreeItemColor* colour = nullptr;
  COptionTreeItemCheckBox* check = nullptr;
  void Fill(COptionTree& tree) {
    COptionTreeItem* category = tree.InsertItem(new COptionTreeItem());
    category->SetLabelText("Color");
    category->Expand(TRUE);
    colour = tree.InsertItem(new COptionTreeItemColor(), category);
    colour->SetLabelText("Background");
    colour->CreateColorItem(0, RGB(10, 20, 30), 0);
    check = tree.InsertItem(new COptionTreeItemCheckBox(), category);
    check->SetLabelText("3D");
    check->CreateCheckBoxItem(FALSE, OT_CHECKBOX_SHOWCHECK);
    tree.UpdatedItems();
  }
};

// The colour dialog answered as a person would: its starting colour noted,
// red, green and blue typed, then OK or Cancel.
struct Picker {
  COLORREF type = RGB(12, 34, 56);
  int button = IDOK;
  int opened = 0;
  std::string start;
  zortest::DialogScript script{[this](HWND dialog) {
    ++opened;
    EXPECT_EQ(ZorGetWindowText(dialog), "Color");
    start.clear();
    for (int id : {IDC_COLOR_RED, IDC_COLOR_GREEN, IDC_COLOR_BLUE})
      start += (start.empty() ? "" : ",") + ZorGetWindowText(zorui::Find(dialog, id));
    zorui::Type(zorui::Find(dialog, IDC_COLOR_RED), std::to_string(GetRValue(type)));
    zorui::Type(zorui::Find(dialog, IDC_COLOR_GREEN), std::to_string(GetGValue(type)));
    zorui::Type(zorui::Find(dialog, IDC_COLOR_BLUE), std::to_string(GetBValue(type)));
    zorui::Click(zorui::Find(dialog, button));
  }};
};

class ColourItem : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dlg.Create());
    dlg.ShowWindow(SW_SHOW);
  }
  // The middle of row `row`, in the value column or the label column.
  POINT Value(int row) const { return POINT{dlg.tree.GetColumn() + 40, row * 18 + 9}; }
  POINT Label(int row) const { return POINT{40, row * 18 + 9}; }
  ColourTree items;
  TreeDialog dlg{RECT{0, 0, 300, 180}, [this](COptionTree& tree) { items.Fill(tree); }};
};

TEST_F(ColourItem, AClickOnItsValueOpensThePickerFromItsColourAndOkSetsItAndTellsTheParent) {
  Picker picker;
  ASSERT_TRUE(zorui::ClickAt(dlg.tree.GetSafeHwnd(), Label(1)));
  EXPECT_EQ(picker.opened, 0) << "the label only selects";
  EXPECT_EQ(dlg.tree.GetSelected(), items.colour);
  ASSERT_TRUE(zorui::ClickAt(dlg.tree.GetSafeHwnd(), Value(1)));
  EXPECT_EQ(picker.opened, 1);
  EXPECT_EQ(picker.start, "10,20,30");
  EXPECT_EQ(items.colour->GetColor(), RGB(12, 34, 56));
  EXPECT_EQ(items.colour->ValueText(), "#0C2238");
  EXPECT_EQ(dlg.told, std::vector<COptionTreeItem*>{items.colour});

  // Cancel, and OK on the colour it had, change nothing and tell nothing.
  picker.type = RGB(200, 0, 0);
  picker.button = IDCANCEL;
  ASSERT_TRUE(zorui::ClickAt(dlg.tree.GetSafeHwnd(), Value(1)));
  picker.type = RGB(12, 34, 56);
  picker.button = IDOK;
  ASSERT_TRUE(zorui::ClickAt(dlg.tree.GetSafeHwnd(), Value(1)));
  EXPECT_EQ(picker.opened, 3);
  EXPECT_EQ(items.colour->GetColor(), RGB(12, 34, 56));
  EXPECT_EQ(dlg.told.size(), 1u);

  // A check box's click on its value is told the same way.
  ASSERT_TRUE(zorui::ClickAt(dlg.tree.GetSafeHwnd(), Value(2)));
  EXPECT_EQ(items.check->GetCheck(), 1);
  EXPECT_EQ(dlg.told, (std::vector<COptionTreeItem*>{items.colour, items.check}));
  EXPECT_EQ(picker.opened, 3);
}

TEST_F(ColourItem, TheKeysWalkTheRowsAndSpaceOrEnterOnAColourOpensThePicker) {
  Picker picker;
  dlg.tree.SetFocus();
  dlg.tree.SetSelected(dlg.tree.VisibleItems().front());
  ASSERT_TRUE(zorui::Key(VK_DOWN));
  EXPECT_EQ(dlg.tree.GetSelected(), items.colour);
  ASSERT_TRUE(zorui::Key(VK_SPACE));
  EXPECT_EQ(picker.opened, 1);
  EXPECT_EQ(items.colour->GetColor(), RGB(12, 34, 56));
  picker.type = RGB(1, 2, 3);
  ASSERT_TRUE(zorui::Key(VK_RETURN));
  EXPECT_EQ(picker.opened, 2) << "Enter on a colour is the tree's";
  EXPECT_EQ(items.colour->GetColor(), RGB(1, 2, 3));
  EXPECT_EQ(dlg.oks, 0);
  EXPECT_EQ(::GetFocus(), dlg.tree.GetSafeHwnd()) << "the focus came back from the picker";

  ASSERT_TRUE(zorui::Key(VK_DOWN));
  EXPECT_EQ(dlg.tree.GetSelected(), items.check);
  ASSERT_TRUE(zorui::Key(VK_DOWN));
  EXPECT_EQ(dlg.tree.GetSelected(), items.check) << "the last row stays";
  ASSERT_TRUE(zorui::Key(VK_RETURN));
  EXPECT_EQ(dlg.oks, 1) << "Enter elsewhere is the dialog's";
  EXPECT_EQ(picker.opened, 2);
  ASSERT_TRUE(zorui::Key(VK_UP));
  ASSERT_TRUE(zorui::Key(VK_UP));
  ASSERT_TRUE(zorui::Key(VK_LEFT));
  EXPECT_EQ(dlg.tree.VisibleItems().size(), 1u) << "Left collapsed the category";
  ASSERT_TRUE(zorui::Key(VK_RIGHT));
  EXPECT_EQ(dlg.tree.VisibleItems().size(), 3u);
}

}  // namespace
