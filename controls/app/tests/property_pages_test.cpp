// The controls' property pages as a container opens them: the Properties
// verb runs the property frame with the pages the control names, made by
// class id from the registered module; the balances page's check box sets
// the caption bar at Apply or OK, and Cancel leaves it as it was.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "property_pages_fixture.h"
#include "ui/tabctrl.h"
#include <zortest/dialog_script.h>
#include <zortest/snapshot.h>

namespace {
using zortest::ClickItem;
using zortest::DialogScript;

// IsDlgButtonChecked looks only at direct children, and the box belongs to the page inside the
// frame, so the call goes to the box's own parent.
bool Checked(HWND frame) { return IsDlgButtonChecked(GetParent(zorui::Find(frame, 401)), 401) == BST_CHECKED; }
bool Enabled(HWND frame, int id) { return IsWindowEnabled(zorui::Find(frame, id)) != FALSE; }
// Reads the tab labels in order by asking the tab control for each item. The buffer and item are
// made afresh on each pass, so no text carries over; a label longer than 63 characters would come
// back cut.
std::vector<std::string> Tabs(HWND frame) {
  HWND tabs = zorui::Find(frame, ID_PROPFRAME_TABS);
  std::vector<std::string> out;
  const int count = static_cast<int>(SendMessage(tabs, TCM_GETITEMCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    char text[64] = {};
    TCITEM item{};
    item.mask = TCIF_TEXT;
    item.pszText = text;
    item.cchTextMax = sizeof text;
    SendMessage(tabs, TCM_GETITEM, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
    out.emplace_back(text);
  }
  return out;
}

// The caption bar goes from shown to hidden by Apply in the first run, stays hidden through two
// cancelled edits, and is shown again by OK in the third. Each run starts from what the one before
// left, so their order matters.
TEST_F(PropertyPages, TheBalancesCheckBoxSetsTheCaptionBarAtApplyAndCancelKeepsIt) {
  ASSERT_EQ(Make("Ravelin.ZorBalancesCtrl.1"), S_OK);
  ASSERT_TRUE(CaptionBar());
  int runs = 0;
  // The script works the frame while Properties() is still inside the verb, so each branch has to
  // end by closing the frame with Cancel or OK.
  DialogScript script([&](HWND frame) {
    ++runs;
    EXPECT_EQ(Tabs(frame), std::vector<std::string>{"General"});
    EXPECT_EQ(zorui::State(zorui::Find(frame, 401)).text, "Show &captionbar");
    EXPECT_FALSE(Enabled(frame, ID_APPLY_NOW)) << "nothing to apply yet";
    if (runs == 1) {
      EXPECT_TRUE(Checked(frame));
      EXPECT_TRUE(zortest::Snapshot(frame, "balances_property_page"));
      ASSERT_TRUE(ClickItem(frame, 401));
      EXPECT_TRUE(Enabled(frame, ID_APPLY_NOW));
      // The page holds the edit to itself: the box is already unchecked while the control still
      // shows its bar.
      EXPECT_TRUE(CaptionBar()) << "not before Apply";
      ASSERT_TRUE(ClickItem(frame, ID_APPLY_NOW));
      EXPECT_FALSE(CaptionBar());
      EXPECT_FALSE(Enabled(frame, ID_APPLY_NOW));
      EXPECT_TRUE(zortest::Snapshot(frame, "balances_property_page_applied"));
      // A second edit after Apply gives Cancel something to drop. The box is checked again here,
      // yet the bar must stay hidden as Apply left it.
      ASSERT_TRUE(ClickItem(frame, 401));
      ASSERT_TRUE(ClickItem(frame, IDCANCEL));
    } else if (runs == 2) {
      EXPECT_FALSE(Checked(frame)) << "the page reads the control again";
      ASSERT_TRUE(ClickItem(frame, 401));
      ASSERT_TRUE(ClickItem(frame, IDCANCEL));
    } else {
      // The box opens unchecked, since the cancelled edit of the second run never reached the
      // control; one click therefore checks it.
      ASSERT_TRUE(ClickItem(frame, 401));
      ASSERT_TRUE(ClickItem(frame, IDOK));
    }
  });
  ASSERT_EQ(Properties(), S_OK);
  EXPECT_FALSE(CaptionBar()) << "Cancel left what Apply set";
  ASSERT_EQ(Properties(), S_OK);
  EXPECT_FALSE(CaptionBar()) << "Cancel changed nothing";
  ASSERT_EQ(Properties(), S_OK);
  EXPECT_TRUE(CaptionBar()) << "OK applies";
  // The second run leaves the bar as it found it, which would look the same had no frame opened;
  // the count rules that out.
  EXPECT_EQ(runs, 3);
}

TEST_F(PropertyPages, TheQuickQuoteOpensItsPage) {
  ASSERT_EQ(Make("Ravelin.ZorQQCtrl.1"), S_OK);
  bool shown = false;
  DialogScript script([&](HWND frame) {
    shown = true;
    EXPECT_EQ(Tabs(frame), std::vector<std::string>{"General"});
    EXPECT_TRUE(Checked(frame));
    EXPECT_TRUE(zortest::Snapshot(frame, "qq_property_page"));
    ASSERT_TRUE(ClickItem(frame, 401));
    ASSERT_TRUE(ClickItem(frame, IDOK));
  });
  ASSERT_EQ(Properties(), S_OK);
  EXPECT_TRUE(shown);
  CComQIPtr<_DZorQQ> qq(host.GetControlUnknown());
  // Starts as the opposite of the expected value, so a getter that wrote nothing would not pass.
  VARIANT_BOOL visible = VARIANT_TRUE;
  ASSERT_EQ(qq->get_CaptionBarVisible(&visible), S_OK);
  EXPECT_EQ(visible, VARIANT_FALSE);
}

// The page list is passed to the frame directly instead of being asked of the control, which
// allows two pages on one object.
TEST_F(PropertyPages, TheFrameMakesEachPageByClassIdWithATabEach) {
  ASSERT_EQ(Make("Ravelin.ZorBalancesCtrl.1"), S_OK);
  IUnknown* object = host.GetControlUnknown();
  // The second page is the quick quote's, yet it is given the balances control: it must work on an
  // object of another class that has the caption bar property.
  const CLSID pages[] = {CLSID_ZorBalancesPropPage, CLSID_ZorQQPropPage};
  DialogScript script([&](HWND frame) {
    EXPECT_EQ(ZorGetWindowText(frame), "Balances Properties");
    EXPECT_EQ(Tabs(frame), (std::vector<std::string>{"General", "General"}));
    // Both pages use id 401 for their box, so a search by id from the frame could not tell them
    // apart. Walking the frame's children and asking each for its own 401 gives one box per page.
    std::vector<HWND> boxes;
    for (HWND w = GetWindow(frame, GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT))
      if (HWND box = GetDlgItem(w, 401)) boxes.push_back(box);
    // Stops here unless there are exactly two, because the lines below index both.
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_TRUE(IsWindowVisible(boxes[0]));
    EXPECT_FALSE(IsWindowVisible(boxes[1]));
    // Tab indexes start at 0, so 1 is the second page.
    ASSERT_TRUE(zorui::Select(zorui::Find(frame, ID_PROPFRAME_TABS), 1));
    EXPECT_FALSE(IsWindowVisible(boxes[0]));
    EXPECT_TRUE(IsWindowVisible(boxes[1]));
    // Only the second page is edited. The first still has its box checked, and if OK wrote that
    // back last, the caption bar would end up shown.
    ASSERT_TRUE(zorui::Click(boxes[1]));
    ASSERT_TRUE(ClickItem(frame, IDOK));
  });
  ASSERT_EQ(OleCreatePropertyFrame(window.hwnd, 0, 0, "Balances", 1, &object, 2, pages, 0, 0, nullptr), S_OK);
  EXPECT_FALSE(CaptionBar()) << "the second page's edit applied at OK";
}

// Three calls that must fail: a list with one class that is no page, a class id nobody registered,
// and a call without an object. The script only records whether a frame ever appeared.
TEST_F(PropertyPages, AClassThatIsNoPageStopsTheFrameBeforeItShows) {
  ASSERT_EQ(Make("Ravelin.ZorBalancesCtrl.1"), S_OK);
  IUnknown* object = host.GetControlUnknown();
  bool shown = false;
  DialogScript script([&](HWND) { shown = true; });
  // The first class is a real page and the second is the control itself, so one wrong entry must
  // fail the whole call, even after a good one.
  const CLSID notAPage[] = {CLSID_ZorBalancesPropPage, CLSID_ZorBalances};
  EXPECT_EQ(OleCreatePropertyFrame(window.hwnd, 0, 0, "x", 1, &object, 2, notAPage, 0, 0, nullptr), E_NOINTERFACE);
  const CLSID unknown[] = {GUID{0x12345678, 0x1234, 0x1234, {1, 2, 3, 4, 5, 6, 7, 8}}};
  // Checks only that it fails, without tying the test to one error code.
  EXPECT_TRUE(FAILED(OleCreatePropertyFrame(window.hwnd, 0, 0, "x", 1, &object, 1, unknown, 0, 0, nullptr)));
  // A page count of 1 takes just the valid first entry of the list, so the refusal comes from the
  // missing object and not from the pages.
  EXPECT_EQ(OleCreatePropertyFrame(window.hwnd, 0, 0, "x", 0, nullptr, 1, notAPage, 0, 0, nullptr), E_INVALIDARG);
  EXPECT_FALSE(shown);
  EXPECT_TRUE(CaptionBar());
}

}  // namespace

// The balloons the process shows (a chart's errors).
int Balloons() {
  int count = 0;
  // Counts by window class over the whole process, whichever control a balloon belongs to, so one
  // left by another chart would count too.
  for (HWND w : zorui::TopLevelWindows())
    if (ZorGetClassName(w) == "ZorBalloon") ++count;
  return count;
}

std::string Symbol(IUnknown* control) {
  CComQIPtr<_DZorChart> chart(control);
  CComBSTR symbol;
  // EXPECT and not ASSERT, because a gtest ASSERT can only be used in a function returning void.
  EXPECT_TRUE(chart && chart->get_Symbol(&symbol) == S_OK);
  return ZorUtf8FromBstr(symbol);
}

// OK writes back only what the user changed: the symbol's edit left alone
// leaves the chart without a symbol, so it has nothing to complain about.
TEST_F(PropertyPages, TheChartsPageWritesOnlyWhatTheUserChangedAtOK) {
  ASSERT_EQ(Make("Ravelin.ZorChartCtrl.1"), S_OK);
  bool shown = false;
  DialogScript script([&](HWND frame) {
    shown = true;
    EXPECT_EQ(Tabs(frame), std::vector<std::string>{"General"});
    EXPECT_EQ(zorui::State(zorui::Find(frame, 400)).text, "") << "the chart has no symbol yet";
    EXPECT_EQ(zorui::State(zorui::Find(frame, 401)).text, "Show &captionbar");
    EXPECT_TRUE(Checked(frame));
    EXPECT_TRUE(zortest::Snapshot(frame, "chart_property_page"));
    // Only the box is clicked; the symbol's edit stays untouched, so OK has one changed property
    // to write.
    ASSERT_TRUE(ClickItem(frame, 401));
    EXPECT_TRUE(Enabled(frame, ID_APPLY_NOW));
    ASSERT_TRUE(ClickItem(frame, IDOK));
  });
  ASSERT_EQ(Properties(), S_OK);
  EXPECT_TRUE(shown);
  EXPECT_FALSE(CaptionBar<_DZorChart>()) << "OK applies the box the user clicked";
  EXPECT_EQ(Symbol(host.GetControlUnknown()), "");
  // The symbol reads empty whether or not an empty one was written, so the balloon count is what
  // tells the two apart.
  EXPECT_EQ(Balloons(), 0) << "no empty symbol was written back";
}

// Apply writes a typed symbol, then an emptied one; the balloon the chart
// shows for a chart without a symbol goes with the chart.
TEST_F(PropertyPages, TheChartsPageAppliesATypedSymbolAndItsBalloonsCloseWithTheChart) {
  ASSERT_EQ(Make("Ravelin.ZorChartCtrl.1"), S_OK);
  int runs = 0;
  DialogScript script([&](HWND frame) {
    ++runs;
    HWND edit = zorui::Find(frame, 400);
    // The script edits the symbol twice in one opening, with an Apply after each: first to MSFT,
    // then back to empty.
    ASSERT_TRUE(zorui::Type(edit, "MSFT"));
    EXPECT_TRUE(Enabled(frame, ID_APPLY_NOW));
    ASSERT_TRUE(ClickItem(frame, ID_APPLY_NOW));
    EXPECT_EQ(Symbol(host.GetControlUnknown()), "MSFT");
    EXPECT_TRUE(CaptionBar<_DZorChart>()) << "the box was not touched";
    EXPECT_FALSE(Enabled(frame, ID_APPLY_NOW));
    ASSERT_TRUE(zorui::Type(edit, ""));
    ASSERT_TRUE(ClickItem(frame, ID_APPLY_NOW));
    EXPECT_EQ(Symbol(host.GetControlUnknown()), "");
    ASSERT_TRUE(ClickItem(frame, IDCANCEL));
  });
  ASSERT_EQ(Properties(), S_OK);
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(Symbol(host.GetControlUnknown()), "") << "Cancel keeps what Apply wrote";
  // The chart has to go before the count, since its balloon may rightly show while it lives.
  host.Destroy();
  EXPECT_EQ(Balloons(), 0) << "a balloon of the chart outlives it";
}

TEST_F(PropertyPages, TheBoardOpensItsPageThatOnlyNamesItself) {
  ASSERT_EQ(Make("Ravelin.ZorFXCtrl.1"), S_OK);
  bool shown = false;
  DialogScript script([&](HWND frame) {
    shown = true;
    EXPECT_EQ(Tabs(frame), std::vector<std::string>{"ZorFXBoard Property Page"});
    // There is no caption bar box on this page, so the file's Checked helper cannot be used on it.
    EXPECT_EQ(zorui::Find(frame, 401), nullptr);
    EXPECT_TRUE(zortest::Snapshot(frame, "fx_property_page"));
    ASSERT_TRUE(ClickItem(frame, IDOK));
  });
  ASSERT_EQ(Properties(), S_OK);
  EXPECT_TRUE(shown);
  EXPECT_TRUE(CaptionBar<_DZorFX>()) << "the page edits nothing";
}
