// A list view's check boxes: a click on a row's box or Space toggles it,
// told to the parent before (refusable) and after as the row's state image.
#include <gtest/gtest.h>

#include <vector>

#include "ui/afxcmn.h"
#include "ui/driver.h"
#include "zortest/snapshot.h"

namespace {

// A popup dialog with one check-box list of three rows. It notes the state-image changes its list
// reports and, when refuse is set, vetoes them beforehand.
class ListDlg : public CDialog {
 public:
  ListDlg()
      : CDialog(ZorDialogTemplate{1, "Events", 160, 80,
                                  {ZorControlAt(ZorControlKind::ListView, 268, "", 5, 5, 150, 70, LVS_SINGLESEL)}}) {
    m_resource.style = WS_POPUP;
    Create();
    ShowWindow(SW_SHOW);
    // The list exists once Create has built the template's controls, so the wrapper is attached
    // after it and before the styles, column and rows are set.
    list.SubclassDlgItem(268, this);
    list.SetExtendedStyle(LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
    list.InsertColumn(0, "Event", 0, 100);
    for (const char* e : {"Buy Placed", "Sell Placed", "Order Filled"}) list.InsertItem(list.GetItemCount(), e);
  }
  // Lets go of the list while both the wrapper and the dialog's window still exist; the member and
  // then the base class are destroyed after this body.
  ~ListDlg() override { list.UnsubclassWindow(); }
  CListCtrl list;
  std::vector<std::pair<UINT, UINT>> changes;  // code, new state image
  bool refuse = false;

 protected:
  BOOL OnNotify(WPARAM, LPARAM lParam, LRESULT* result) override {
    const auto* nm = reinterpret_cast<const NMLISTVIEW*>(lParam);
    if (nm->hdr.code == LVN_ITEMCHANGING || nm->hdr.code == LVN_ITEMCHANGED) {
      // The exclusive or keeps just the bits that differ, so selection and focus changes aren't
      // recorded. The image index sits in bits 12 to 15: 0x2000 >> 12 is 2, checked, and 1 is
      // unchecked.
      if ((nm->uNewState ^ nm->uOldState) & LVIS_STATEIMAGEMASK)
        changes.emplace_back(nm->hdr.code, (nm->uNewState & LVIS_STATEIMAGEMASK) >> 12);
      *result = refuse && nm->hdr.code == LVN_ITEMCHANGING;
      return TRUE;
    }
    return FALSE;
  }
};

TEST(ListViewChecks, ABoxClickOrSpaceTogglesItAndTellsTheParent) {
  ListDlg dlg;
  EXPECT_FALSE(dlg.list.GetCheck(1));
  dlg.list.SetCheck(2, TRUE);
  EXPECT_TRUE(dlg.list.GetCheck(2));
  dlg.changes.clear();
  RECT row;
  dlg.list.SendMessage(LVM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&row));
  // x = 6 falls on the check box at the row's left edge; y is the middle of the row.
  ASSERT_TRUE(zorui::ClickAt(dlg.list.m_hWnd, POINT{6, (row.top + row.bottom) / 2}));
  EXPECT_TRUE(dlg.list.GetCheck(1));
  EXPECT_EQ(dlg.changes, (std::vector<std::pair<UINT, UINT>>{{LVN_ITEMCHANGING, 2}, {LVN_ITEMCHANGED, 2}}));
  EXPECT_EQ(dlg.list.GetNextItem(-1, LVNI_SELECTED), -1) << "the box does not select the row";
  EXPECT_TRUE(zortest::Snapshot(dlg.m_hWnd, "list-check-boxes"));

  // Space acts on the current row, so one is picked first, and the notes are cleared after it.
  ASSERT_TRUE(zorui::Select(dlg.list.m_hWnd, 0));
  dlg.changes.clear();
  ASSERT_TRUE(zorui::Key(VK_SPACE));
  EXPECT_TRUE(dlg.list.GetCheck(0));
  dlg.refuse = true;
  ASSERT_TRUE(zorui::Key(VK_SPACE));
  EXPECT_TRUE(dlg.list.GetCheck(0)) << "the parent kept it checked";
  // The accepted Space told two notes, before and after; the refused one told just the first.
  EXPECT_EQ(dlg.changes.size(), 3u);
}

}  // namespace
