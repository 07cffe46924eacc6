// The static splitter: panes made from a creation context with their ids,
// rows and columns laid out from their ideal and minimum sizes (the last
// the rest) for client sizes either side of what they ask, and a bar a
// person drags with the mouse. Pictured.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mfc/afxext.h"
#include "ui/driver.h"
#include <zortest/control_host.h>
#include <zortest/snapshot.h>

namespace {

constexpr int kGap = CSplitterWnd::kSplitterGap;

class Pane : public CView {
 public:
  void OnInitialUpdate() override { ++updates; }
  void OnDraw(CDC* dc) override {
    RECT r{};
    GetClientRect(&r);
    dc->FillSolidRect(r, RGB(255, 255, 255));
  }
  int updates = 0;
};

class Splitter : public ::testing::Test {
 protected:
  void SetUp() override {
    MoveWindow(host.hwnd, 0, 0, 300, 200, TRUE);
    ShowWindow(host.hwnd, SW_SHOW);
    frame.CreateEx(0, "Static", "", WS_CHILD | WS_VISIBLE, RECT{0, 0, 300, 200}, CWnd::FromHandle(host.hwnd), 1);
    context.m_pCurrentDoc = &doc;
  }
  int Height(int row, int col) {
    RECT r{};
    splitter.GetPane(row, col)->GetWindowRect(&r);
    return r.bottom - r.top;
  }
  int Width(int row, int col) {
    RECT r{};
    splitter.GetPane(row, col)->GetWindowRect(&r);
    return r.right - r.left;
  }

  zortest::ControlHost host;
  CWnd frame;
  CDocument doc;
  CCreateContext context;
  CSplitterWnd splitter;
};

TEST_F(Splitter, MakesItsPanesFromTheContextAndLaysThemOut) {
  ASSERT_TRUE(splitter.CreateStatic(&frame, 2, 2));
  EXPECT_EQ(GetDlgCtrlID(splitter.m_hWnd), static_cast<int>(AFX_IDW_PANE_FIRST));
  auto make = [] { return static_cast<CView*>(new Pane); };
  for (int row = 0; row < 2; ++row)
    for (int col = 0; col < 2; ++col) ASSERT_TRUE(splitter.CreateView(row, col, make, SIZE{0, 0}, &context));
  EXPECT_FALSE(splitter.CreateView(0, 0, make, SIZE{0, 0}, &context));  // taken
  EXPECT_FALSE(splitter.CreateView(2, 0, make, SIZE{0, 0}, &context));  // no such row
  EXPECT_EQ(GetDlgCtrlID(splitter.GetPane(1, 1)->m_hWnd), 0xE911);
  EXPECT_EQ(static_cast<CView*>(splitter.GetPane(1, 0))->GetDocument(), &doc);
  struct Case {
    int height, ideal0, min0;
    int row0, row1;
  };
  for (const Case& c : std::vector<Case>{{200, 120, 10, 120, 200 - 120 - kGap},
                                         {200, 5, 10, 10, 200 - 10 - kGap},  // below its minimum: the minimum
                                         {100, 120, 10, 100 - kGap, 0},      // too short: the last gets nothing
                                         {200, 0, 0, 0, 200 - kGap}}) {
    splitter.SetRowInfo(0, c.ideal0, c.min0);
    splitter.SetColumnInfo(0, 100, 20);
    splitter.MoveWindow(0, 0, 300, c.height);
    splitter.RecalcLayout();
    EXPECT_EQ(Height(0, 0), c.row0) << c.height << " " << c.ideal0;
    EXPECT_EQ(Height(1, 1), c.row1) << c.height << " " << c.ideal0;
    EXPECT_EQ(Width(0, 0), 100);
    EXPECT_EQ(Width(1, 1), 300 - 100 - kGap);
    int current = 0, min = 0;
    splitter.GetRowInfo(0, current, min);
    EXPECT_EQ(current, c.row0);
    EXPECT_EQ(min, c.min0);
  }
}

TEST_F(Splitter, APersonDragsABar) {
  ASSERT_TRUE(splitter.CreateStatic(&frame, 2, 1));
  auto make = [] { return static_cast<CView*>(new Pane); };
  ASSERT_TRUE(splitter.CreateView(0, 0, make, SIZE{0, 80}, &context));  // a first size is the ideal
  ASSERT_TRUE(splitter.CreateView(1, 0, make, SIZE{0, 0}, &context));
  splitter.RecalcLayout();
  EXPECT_EQ(Height(0, 0), 80);
  ASSERT_TRUE(zorui::Drag(splitter.m_hWnd, CPoint(150, 80 + 2), CPoint(150, 120 + 2)));
  EXPECT_EQ(Height(0, 0), 120);
  EXPECT_EQ(Height(1, 0), 200 - 120 - kGap);
  ASSERT_TRUE(zorui::Drag(splitter.m_hWnd, CPoint(150, 30), CPoint(150, 10)));  // not on the bar
  EXPECT_EQ(Height(0, 0), 120);
  EXPECT_TRUE(zortest::Snapshot(host.hwnd, "mfc_splitter"));
}

}  // namespace
