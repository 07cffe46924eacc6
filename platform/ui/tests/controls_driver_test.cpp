// The window driver acting on the standard controls as a user, and reading
// their state back in a snapshot.
#include <gtest/gtest.h>

#include <algorithm>

#include "ui/afxcmn.h"
#include "ui/driver.h"
#include "zortest/control_host.h"

namespace {

using Notes = std::vector<zortest::ControlHost::Note>;

// Builds one window of each kind under a host parent, acts on them through the zorui driver, then
// checks both the notifications the parent got and the state a snapshot reports. The controls are
// known by the ids 1 to 7 given when they are made, which the expected notes and this lookup use
// again. An id looked up here must be in the snapshot, as the result is dereferenced directly.
const ZorWindowState& Of(const std::vector<ZorWindowState>& all, int id) {
  return *std::find_if(all.begin(), all.end(), [id](const ZorWindowState& s) { return s.id == id; });
}

TEST(ControlsDriver, UserActionsReachTheControlsAndTheSnapshotShowsTheirState) {
  zortest::ControlHost host;
  HWND symbol = host.Make(WC_EDIT, ES_UPPERCASE, 1);
  HWND password = host.Make(WC_EDIT, ES_PASSWORD, 2);
  HWND check = host.Make(WC_BUTTON, BS_AUTOCHECKBOX, 3, "On demand");
  HWND side = host.Make(WC_COMBOBOX, CBS_DROPDOWNLIST | CBS_SORT, 4);
  HWND accounts = host.Make(WC_LISTBOX, LBS_NOTIFY, 5, "", RECT{10, 40, 150, 120});
  HWND bar = host.Make(PROGRESS_CLASS, 0, 6);
  CListCtrl modules;
  ASSERT_TRUE(modules.SubclassWindow(host.Make(WC_LISTVIEW, LVS_REPORT, 7, "", RECT{160, 40, 390, 120})));
  modules.InsertColumn(0, "Module");
  modules.InsertColumn(1, "Version");
  modules.InsertItem(0, "libZorCom.so");
  modules.SetItemText(0, 1, "2.1");
  modules.InsertItem(1, "libZorOrders.so");
  ASSERT_TRUE(modules.GetHeaderCtrl());
  EXPECT_EQ(modules.GetHeaderCtrl()->GetItemCount(), 2);
  // Added in reverse on purpose for the check: CBS_SORT puts Buy at 0 and Sell at 1, so selecting
  // 1 below has to give Sell.
  for (const char* s : {"Sell", "Buy"}) SendMessage(side, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
  for (const char* s : {"A;1", "B;2"}) SendMessage(accounts, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
  SendMessage(bar, PBM_SETPOS, 40, 0);
  ShowWindow(host.hwnd, SW_SHOW);  // a user reaches only what shows
  // Taken and dropped, so that notes from the setup do not count as results of the user's actions.
  host.Take();

  ASSERT_TRUE(zorui::Type(symbol, "ibm"));
  ASSERT_TRUE(zorui::Type(password, "pw"));
  ASSERT_TRUE(zorui::Click(check));
  ASSERT_TRUE(zorui::Select(side, 1));
  ASSERT_TRUE(zorui::DoubleClickItem(accounts, 1));
  ASSERT_TRUE(zorui::Select(modules, 1));
  // Two items have the indexes 0 and 1; the refused choice must also leave selection 1 in place
  // for the snapshot.
  EXPECT_FALSE(zorui::Select(side, 2)) << "no such item";
  const Notes notes = host.Take();
  // Each expected note has to occur somewhere; their order and any further notes do not matter.
  for (const zortest::ControlHost::Note& expected :
       {zortest::ControlHost::Note{1, EN_CHANGE}, {3, BN_CLICKED}, {4, CBN_SELCHANGE}, {5, LBN_DBLCLK}, {7, NM_CLICK}})
    EXPECT_NE(std::find(notes.begin(), notes.end(), expected), notes.end()) << expected.first;

  const std::vector<ZorWindowState> all = zorui::Snapshot(host.hwnd);
  EXPECT_EQ(Of(all, 1).text, "IBM");
  EXPECT_EQ(Of(all, 2).text, "pw") << "the snapshot reads a password's real text";
  EXPECT_EQ(Of(all, 3).checked, 1);
  EXPECT_EQ(Of(all, 4).items, (std::vector<std::string>{"Buy", "Sell"}));
  EXPECT_EQ(Of(all, 4).selection, 1);
  EXPECT_EQ(Of(all, 4).text, "Sell");
  EXPECT_EQ(Of(all, 5).selection, 1);
  EXPECT_EQ(Of(all, 6).pos, 40);
  EXPECT_EQ(Of(all, 6).upper, 100);
  // A row's columns are joined by tabs, so the second row, whose version was never set, ends in
  // one.
  EXPECT_EQ(Of(all, 7).items, (std::vector<std::string>{"libZorCom.so\t2.1", "libZorOrders.so\t"}));
  EXPECT_EQ(Of(all, 7).selection, 1);
  modules.UnsubclassWindow();
}

}  // namespace
