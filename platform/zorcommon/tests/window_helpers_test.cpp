// The suite's window helpers: window rectangles, the unthemed client edge,
// the system colour table, the list header and exclamation balloons.
#include <gtest/gtest.h>

#include <thread>

#include "ui/driver.h"
#include "win/timer_clock.h"
#include "zorcommon/WindowHelpers.h"
#include "zortest/control_host.h"
#include "zortest/snapshot.h"

namespace {

DWORD ExStyle(HWND hwnd) { return static_cast<DWORD>(GetWindowLongPtr(hwnd, GWL_EXSTYLE)); }
DWORD Style(HWND hwnd) { return static_cast<DWORD>(GetWindowLongPtr(hwnd, GWL_STYLE)); }

TEST(WindowHelpers, UnthemedDialogsGiveEditsAndListsAClientEdgeAndKeepChosenStaticEdges) {
  zortest::ControlHost host;
  HWND edit = host.Make(WC_EDIT, WS_BORDER, 1);
  HWND list = host.Make(WC_LISTBOX, WS_BORDER, 2);
  HWND view = CreateWindowEx(WS_EX_STATICEDGE, WC_LISTVIEW, "", WS_CHILD | WS_VISIBLE | LVS_REPORT, 0, 40, 100, 50,
                             host.hwnd, reinterpret_cast<HMENU>(3), nullptr, nullptr);
  HWND label = host.Make(WC_STATIC, 0, 4, "Account:");
  HWND combo = host.Make(WC_COMBOBOX, CBS_DROPDOWNLIST, 5);
  AddOrRemoveClientEdge(CWnd::FromHandle(host.hwnd));
  for (HWND framed : {edit, list}) {
    EXPECT_TRUE(ExStyle(framed) & WS_EX_CLIENTEDGE);
    EXPECT_FALSE(Style(framed) & WS_BORDER);
  }
  EXPECT_EQ(ExStyle(view) & (WS_EX_CLIENTEDGE | WS_EX_STATICEDGE), WS_EX_STATICEDGE);
  EXPECT_FALSE(ExStyle(label) & WS_EX_CLIENTEDGE);
  EXPECT_FALSE(ExStyle(combo) & WS_EX_CLIENTEDGE);
  RECT r;
  GetWindowRect(edit, &r);
  EXPECT_EQ(CWindowRect(edit), CRect(r));
}

TEST(WindowHelpers, SystemColoursAreReadAgainOnRefresh) {
  const COLORREF before = GetSysColor(COLOR_3DSHADOW);
  EXPECT_EQ(CSysColors::Get(COLOR_3DSHADOW), before);
  ZorSetSysColor(COLOR_3DSHADOW, RGB(1, 2, 3));
  EXPECT_EQ(CSysColors::Get(COLOR_3DSHADOW), before) << "the table holds what it read";
  CSysColors::Refresh();
  EXPECT_EQ(CSysColors::Get(COLOR_3DSHADOW), RGB(1, 2, 3));
}

TEST(WindowHelpers, ListHeaderIsFlatOrButtons) {
  zortest::ControlHost host;
  HWND view = host.Make(WC_LISTVIEW, LVS_REPORT, 1);
  CListHeaderCtrl header;
  ASSERT_TRUE(header.SubclassWindow(reinterpret_cast<HWND>(SendMessage(view, LVM_GETHEADER, 0, 0))));
  EXPECT_FALSE(header.IsFlat());
  header.SetFlat(TRUE);
  EXPECT_TRUE(header.IsFlat());
  CListCtrl list;
  ASSERT_TRUE(list.SubclassWindow(view));
  EXPECT_EQ(list.GetHeaderCtrl(), &header) << "the header's own object";
  list.UnsubclassWindow();
  EXPECT_FALSE(Style(header) & HDS_BUTTONS);
  header.UnsubclassWindow();
}

class Balloon : public testing::Test {
 protected:
  void SetUp() override { SetTimerClock(m_clock); }
  void TearDown() override { SetTimerClock(nullptr); }
  static HWND Showing() {
    for (HWND w : zorui::TopLevelWindows())
      if (ZorGetClassName(w) == "ZorBalloon") return w;
    return nullptr;
  }
  std::shared_ptr<ManualTimerClock> m_clock = std::make_shared<ManualTimerClock>();
  zortest::ControlHost m_host;
};

TEST_F(Balloon, ShowsOneTextAtATimeAboveThePointAndClosesWhenClicked) {
  CBalloonHelp::LaunchExclamationError("Invalid show quantity.", POINT{200, 300}, CWnd::FromHandle(m_host.hwnd));
  EXPECT_EQ(CBalloonHelp::ShowingText(), "Invalid show quantity.");
  HWND first = Showing();
  ASSERT_TRUE(first);
  EXPECT_TRUE(zortest::Snapshot(first, "balloon"));
  RECT r;
  GetWindowRect(first, &r);
  EXPECT_EQ(r.left, 200);
  EXPECT_EQ(r.bottom, 300);
  CBalloonHelp::LaunchExclamationError("Invalid Stop price", POINT{10, 5}, CWnd::FromHandle(m_host.hwnd));
  EXPECT_FALSE(IsWindow(first)) << "the next balloon replaces it";
  EXPECT_EQ(CBalloonHelp::ShowingText(), "Invalid Stop price");
  std::string elsewhere = "?";
  std::thread([&] { elsewhere = CBalloonHelp::ShowingText(); }).join();
  EXPECT_EQ(elsewhere, "") << "a balloon belongs to its thread";
  ASSERT_TRUE(zorui::Click(Showing()));
  EXPECT_EQ(CBalloonHelp::ShowingText(), "");
}

TEST_F(Balloon, ClosesWhenItsTimeIsUpOrItsOwnerGoes) {
  CBalloonHelp::LaunchExclamationError("Invalid quantity.", POINT{50, 50}, CWnd::FromHandle(m_host.hwnd));
  m_clock->Advance(9999);
  ASSERT_TRUE(m_clock->Settle(5000));
  zorui::Pump();
  EXPECT_EQ(CBalloonHelp::ShowingText(), "Invalid quantity.");
  m_clock->Advance(1);
  ASSERT_TRUE(m_clock->Settle(5000));
  EXPECT_TRUE(zorui::PumpUntil([] { return CBalloonHelp::ShowingText().empty(); }, std::chrono::seconds(10)));

  CBalloonHelp::LaunchExclamationError("Invalid Limit price", POINT{50, 50}, CWnd::FromHandle(m_host.hwnd));
  DestroyWindow(m_host.hwnd);
  EXPECT_EQ(CBalloonHelp::ShowingText(), "");
  EXPECT_FALSE(Showing());
}

}  // namespace
