// The chart's horizontal scroll bar: made hidden under the chart, shown and
// hidden by the toolbar's button, kept on the chart's records, and its
// moves scrolling the chart by the steps the records in view allow.
#include <gtest/gtest.h>

#include <string>

#include "chart_view_fixture.h"
#include "ui/driver.h"
#include "ui/scrollbar.h"
#include <zortest/snapshot.h>

namespace {

// Each test gets a shown chart with no records yet. The helpers ask the view for its bar on every
// call, so nothing here owns or caches the bar's window.
class ChartScrollBar : public ChartViewTest {
 protected:
  void SetUp() override {
    ChartViewTest::SetUp();
    // A failed ASSERT in the base SetUp only returns from that function, so without this check the
    // chart would be shown on a broken fixture.
    if (HasFatalFailure()) return;
    chart = ShowChart();
    ASSERT_NE(chart, nullptr);
  }
  CChartView::CScrollBarMgr& Mgr2() { return View()->GetScrollBarMgr(); }
  HWND Bar() { return Mgr2().GetScrollBar().m_hWnd; }
  SCROLLINFO Info() {
    SCROLLINFO info{};
    info.fMask = SIF_ALL;
    Mgr2().GetScrollBar().GetScrollInfo(&info, SIF_ALL);
    return info;
  }
  // The window's place in its parent's client coordinates. GetWindowRect gives screen coordinates,
  // and MapWindowPoints converts the RECT as two POINTs, hence the 2.
  static RECT Rect(HWND w) {
    RECT r{};
    GetWindowRect(w, &r);
    MapWindowPoints(nullptr, GetParent(w), reinterpret_cast<POINT*>(&r), 2);
    return r;
  }
  // Sends the view what a moved bar sends: the code in the low word, the position in the high one,
  // so only 16 bits of it. SendMessage returns after the view has handled it, so Calls() can be
  // read at once.
  void Scroll(WORD code, int pos = 0) {
    ::SendMessage(View()->m_hWnd, WM_HSCROLL, (static_cast<WPARAM>(pos) << 16) | code, reinterpret_cast<LPARAM>(Bar()));
  }

  HWND chart = nullptr;
};

TEST_F(ChartScrollBar, MadeHiddenUnderTheChartAndShownByTheToolbarsButton) {
  ASSERT_NE(Bar(), nullptr);
  EXPECT_EQ(ZorGetClassName(Bar()), WC_SCROLLBAR);
  EXPECT_EQ(GetDlgCtrlID(Bar()), GetDlgCtrlID(View()->m_hWnd) + 2);
  EXPECT_FALSE(IsWindowVisible(Bar()));
  EXPECT_FALSE(Mgr2().IsScrollBarVisible());
  RECT client{};
  View()->GetClientRect(&client);
  RECT barClient{};
  GetClientRect(Bar(), &barClient);
  EXPECT_EQ(barClient.bottom, 12) << "an eighth of the 96 dots of the screen's inch";
  // While hidden the bar takes no room: the chart reaches the view's bottom.
  EXPECT_EQ(Rect(chart).bottom, client.bottom);

  ClickButton(4139);
  EXPECT_TRUE(Mgr2().IsScrollBarVisible());
  EXPECT_TRUE(IsWindowVisible(Bar()));
  EXPECT_EQ(Rect(chart).bottom, client.bottom - 12);
  const RECT bar = Rect(Bar());
  EXPECT_EQ(bar.left, 0);
  EXPECT_EQ(bar.top, client.bottom - 12);
  EXPECT_EQ(bar.right, client.right);
  EXPECT_EQ(bar.bottom, client.bottom);

  // The view resized: the bar stays across its bottom.
  Resize(560);
  // The resize changed the client area, so it is read again before the bar is measured against it.
  View()->GetClientRect(&client);
  EXPECT_EQ(Rect(Bar()).right, client.right);
  EXPECT_EQ(Rect(Bar()).top, client.bottom - 12);
  EXPECT_EQ(Rect(chart).bottom, client.bottom - 12);

  ClickButton(4139);
  EXPECT_FALSE(IsWindowVisible(Bar()));
  EXPECT_EQ(Rect(chart).bottom, client.bottom);
}

TEST_F(ChartScrollBar, ItsRangeIsTheRecordsItsPageThoseInViewAndItFollowsTheChart) {
  Mgr2().UpdateScrollBar(TRUE);  // no records
  SCROLLINFO info = Info();
  EXPECT_EQ(info.nMin, 0);
  // The maximum is the record count less one, so an empty chart gives -1.
  EXPECT_EQ(info.nMax, -1);
  EXPECT_EQ(info.nPos, 0);
  EXPECT_EQ(info.nPage, 0u);

  Fill(300, 101, 200);
  Mgr2().UpdateScrollBar(TRUE);
  info = Info();
  // 300 records end at 299; the page is last less first in view, 200 - 101 = 99, not the 100 an
  // inclusive count would give.
  EXPECT_EQ(info.nMax, 299);
  EXPECT_EQ(info.nPos, 101);
  EXPECT_EQ(info.nPage, 99u);
  EXPECT_EQ(Mgr2().GetHScrollPosPrev(), 101);
  // The chart scrolled by itself (its keys, the wheel): the document keeps the bar on it.
  View()->GetChart()->ScrollLeft(5);
  // 101 - 5 = 96, with no UpdateScrollBar call in between. The previous position moves too, as the
  // next thumb move is measured from it.
  EXPECT_EQ(Info().nPos, 96);
  EXPECT_EQ(Mgr2().GetHScrollPos(), 96);
  EXPECT_EQ(Mgr2().GetHScrollPosPrev(), 96);
}

TEST_F(ChartScrollBar, ItsMovesScrollTheChartByTheStepsTheRecordsInViewAllow) {
  // A page is last less first, cut to what is left on that side: at 3 to 100 a page of 97 becomes
  // 3 - 2 = 1, and at 201 to 290 a page of 89 becomes 300 - 290 = 10. A thumb move is the
  // difference from the previous position, 2 - 101 giving ScrollLeft(99), while positions 0 and 1
  // are ignored. Only the line and page moves to the left end the home state.
  const struct {
    const char* what;
    int days;
    LONG first, last;
    WORD code;
    int pos;
    const char* call;  // null: the chart does not scroll
    bool leavesHome;
  } cases[] = {
      {"line left at no records", 0, 0, 0, SB_LINELEFT, 0, nullptr, false},
      {"line left at the first record", 300, 1, 100, SB_LINELEFT, 0, "ScrollLeft(1)", true},
      {"line right", 300, 101, 200, SB_LINERIGHT, 0, "ScrollRight(1)", false},
      {"page left at 1", 300, 1, 100, SB_PAGELEFT, 0, nullptr, false},
      {"page left at 2", 300, 2, 100, SB_PAGELEFT, 0, nullptr, false},
      {"page left at 3, wider than that", 300, 3, 100, SB_PAGELEFT, 0, "ScrollLeft(1)", true},
      {"page left a whole page", 300, 150, 200, SB_PAGELEFT, 0, "ScrollLeft(50)", true},
      {"page right a whole page", 300, 101, 200, SB_PAGERIGHT, 0, "ScrollRight(99)", false},
      {"page right to the newest", 300, 201, 290, SB_PAGERIGHT, 0, "ScrollRight(10)", false},
      {"thumb to 0", 300, 101, 200, SB_THUMBTRACK, 0, nullptr, false},
      {"thumb to 1", 300, 101, 200, SB_THUMBTRACK, 1, nullptr, false},
      {"thumb to 2", 300, 101, 200, SB_THUMBTRACK, 2, "ScrollLeft(99)", false},
      {"thumb where it was", 300, 101, 200, SB_THUMBTRACK, 101, "ScrollRight(0)", false},
      {"thumb back", 300, 101, 200, SB_THUMBTRACK, 96, "ScrollLeft(5)", false},
      {"thumb on", 300, 101, 200, SB_THUMBTRACK, 106, "ScrollRight(5)", false},
      {"thumb let go", 300, 101, 200, SB_THUMBPOSITION, 96, "ScrollLeft(5)", false},
      {"left end", 300, 101, 200, SB_LEFT, 0, nullptr, false},
      {"right end", 300, 101, 200, SB_RIGHT, 0, nullptr, false},
      {"end of scroll", 300, 101, 200, SB_ENDSCROLL, 0, nullptr, false},
  };
  CChartUIMgr* ui = Doc()->GetUIMgr();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    View()->GetChart()->RemoveAllSeries();
    Fill(c.days, c.first, c.last);
    // Sets the previous position to this case's first record; otherwise thumb moves would count
    // from the case before.
    Mgr2().UpdateScrollBar(TRUE);
    // Set anew each time, since an earlier case may have left it.
    ui->SetState(CChartUIMgr::kHomePos);
    // Empties the log of what filling the chart wrote, so that only the scroll's calls are
    // compared.
    Calls();
    Scroll(c.code, c.pos);
    const std::string calls = Calls();
    if (c.call) {
      EXPECT_TRUE(Has(calls, c.call)) << calls;
    } else {
      // A ScrollRight(0) would fail here too: no call at all is expected.
      EXPECT_FALSE(Has(calls, "ScrollLeft") || Has(calls, "ScrollRight")) << calls;
    }
    EXPECT_EQ(!ui->IsStateHomePos(), c.leavesHome);
  }
}

TEST_F(ChartScrollBar, AClickOnAnArrowScrollsTheChartARecordAndTheBarFollows) {
  Fill(300, 101, 200);
  ClickButton(4139);
  RECT r{};
  GetClientRect(Bar(), &r);
  // Half the bar's height in from the end, 6 of 12 pixels, falls within the arrow.
  ASSERT_TRUE(zorui::ClickAt(Bar(), POINT{r.right - r.bottom / 2, r.bottom / 2}));  // the right arrow
  EXPECT_EQ(View()->GetChart()->GetFirstVisibleRecord(), 102);
  EXPECT_EQ(Info().nPos, 102);
  ASSERT_TRUE(zorui::ClickAt(Bar(), POINT{r.bottom / 2, r.bottom / 2}));  // the left arrow
  EXPECT_EQ(View()->GetChart()->GetFirstVisibleRecord(), 101);
  EXPECT_EQ(Info().nPos, 101);
  EXPECT_FALSE(CChartDragMgr::IsLMouseBtnDown()) << "the clicks let go of the button";
}

TEST_F(ChartScrollBar, Picture) {
  Fill(300, 101, 200);
  ClickButton(4139);
  EXPECT_TRUE(zortest::Snapshot(window.hwnd, "chart_view_scroll_bar"));
}

}  // namespace
