// A scroll view on an X screen of the test's own: a person clicks the
// vertical bar's down arrow and turns the wheel over the view, and the view
// scrolls by a line, then by three.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include <zortest/screen_user.h>
#include <zortest/xvfb.h>
#include "mfc/afxview.h"
#include "ui/driver.h"
#include "ui/scrollbar.h"
#include "ui/screen.h"

namespace {

class Canvas : public CScrollView {
 public:
  void OnDraw(CDC* dc) override {
    for (int y = 0; y < 600; y += 40) dc->FillSolidRect(0, y, 280, 20, RGB(40, 90, 200));
  }
};

TEST(ScrollBarsOnScreen, AClickOnAnArrowAndAWheelTurnScrollTheView) {
  zortest::Xvfb xvfb;
  ASSERT_TRUE(xvfb.Started());
  xvfb.Use();
  ASSERT_TRUE(ZorScreenActive());
  WNDCLASS frame{};
  frame.lpfnWndProc = DefWindowProc;
  frame.lpszClassName = "ZorScrollProbe";
  frame.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<intptr_t>(COLOR_BTNFACE + 1));
  ASSERT_NE(RegisterClass(&frame), 0);
  HWND top = CreateWindowEx(0, "ZorScrollProbe", "Scroll probe", WS_POPUP | WS_CAPTION | WS_SYSMENU, 100, 80, 320, 240,
                            nullptr, nullptr, nullptr, nullptr);
  ASSERT_TRUE(top);
  CWnd parent;
  parent.Attach(top);
  auto* view = new Canvas;  // deletes itself with its window
  ASSERT_TRUE(view->Create(&parent, RECT{0, 0, 300, 200}, 1));
  // Line: a tenth of the page, a tenth of the total (6 pixels); only the vertical bar shows.
  view->SetScrollSizes(MM_TEXT, SIZE{280, 600});
  HWND hwnd = *view;
  ASSERT_TRUE(GetWindowLongPtr(hwnd, GWL_STYLE) & WS_VSCROLL);
  ASSERT_FALSE(GetWindowLongPtr(hwnd, GWL_STYLE) & WS_HSCROLL);
  ShowWindow(top, SW_SHOW);

  zortest::ScreenUser user(xvfb.Display());
  ASSERT_TRUE(user.Open());
  std::thread person([&] {
    if (!user.WaitForWindow("Scroll probe", std::chrono::seconds(20))) return;
    RECT r{};
    GetWindowRect(hwnd, &r);
    user.Click(r.right - ZOR_SCROLLBAR_SIZE / 2, r.bottom - 4);  // the down arrow
    user.Wheel((r.left + r.right) / 2 - ZOR_SCROLLBAR_SIZE, (r.top + r.bottom) / 2, -1);
  });
  const bool scrolled = zorui::PumpUntil([&] { return view->GetScrollPosition().y == 6 + 18; }, std::chrono::seconds(30));
  person.join();
  EXPECT_TRUE(scrolled) << "at " << view->GetScrollPosition().y;
  EXPECT_EQ(GetCapture(), nullptr) << "the bar let the mouse go";
  parent.Detach();
  DestroyWindow(top);
}

}  // namespace
