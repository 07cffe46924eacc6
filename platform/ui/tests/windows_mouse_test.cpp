// The mouse as the driver moves it: the cursor's screen point, the buttons
// held (the physical ones, so swapped buttons answer the other), and the
// one leave message a window asked for; and the keys held as a window
// handles a key the driver presses.
#include <gtest/gtest.h>

#include <vector>

#include "ui/driver.h"
#include "ui/mouse.h"
#include "win/screen.h"

namespace {

struct Heard {
  UINT message;
  WPARAM wParam;
  bool controlHeld = false, homeHeld = false;
};
std::vector<Heard> g_heard;

LRESULT MouseProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_KEYDOWN || message == WM_KEYUP)
    g_heard.push_back({message, wParam, GetKeyState(VK_CONTROL) < 0, GetKeyState(VK_HOME) < 0});
  if (message == WM_MOUSEMOVE || message == WM_LBUTTONDOWN || message == WM_LBUTTONUP || message == WM_MOUSELEAVE)
    g_heard.push_back({message, wParam});
  return DefWindowProc(hwnd, message, wParam, lParam);
}

class Mouse : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    WNDCLASS wc{};
    wc.lpfnWndProc = MouseProc;
    wc.lpszClassName = "MouseTest";
    RegisterClass(&wc);
  }
  void SetUp() override {
    g_heard.clear();
    // A window at (100, 50), 200 x 100, with a child at (10, 20) of it.
    top = CreateWindowEx(0, "MouseTest", "", WS_POPUP | WS_VISIBLE, 100, 50, 200, 100, nullptr, nullptr, nullptr,
                         nullptr);
    child = CreateWindowEx(0, "MouseTest", "", WS_CHILD | WS_VISIBLE, 10, 20, 50, 30, top, nullptr, nullptr, nullptr);
    ASSERT_NE(child, nullptr);
  }
  void TearDown() override {
    SwapMouseButton(FALSE);
    if (IsWindow(top)) DestroyWindow(top);
  }
  static int Leaves() {
    int n = 0;
    for (const Heard& h : g_heard) n += h.message == WM_MOUSELEAVE;
    return n;
  }
  static bool Track(HWND w, DWORD flags = TME_LEAVE) {
    TRACKMOUSEEVENT t{sizeof(TRACKMOUSEEVENT), flags, w, 0};
    return _TrackMouseEvent(&t) != FALSE;
  }
  HWND top = nullptr, child = nullptr;
};

TEST_F(Mouse, TheCursorIsWhereTheMouseWentInScreenPoints) {
  POINT p{};
  ASSERT_TRUE(zorui::MouseMove(child, POINT{5, 6}));
  ASSERT_TRUE(GetCursorPos(&p));
  EXPECT_EQ(p.x, 115);
  EXPECT_EQ(p.y, 76);
  ASSERT_TRUE(zorui::MouseMove(nullptr, POINT{900, 800}));
  GetCursorPos(&p);
  EXPECT_EQ(p.x, 900);
  EXPECT_EQ(p.y, 800);
  EXPECT_TRUE(g_heard.size() == 1 && g_heard[0].wParam == 0) << "a move over no window of ours reaches none";
  EXPECT_FALSE(GetCursorPos(nullptr));
}

TEST_F(Mouse, TheLeftButtonIsHeldFromDownToUpAndSwappedButtonsAnswerTheRightOne) {
  for (BOOL swapped : {FALSE, TRUE}) {
    SCOPED_TRACE(swapped);
    SwapMouseButton(swapped);
    EXPECT_EQ(GetSystemMetrics(SM_SWAPBUTTON), swapped ? 1 : 0);
    const int physical = swapped ? VK_RBUTTON : VK_LBUTTON, other = swapped ? VK_LBUTTON : VK_RBUTTON;
    g_heard.clear();
    ASSERT_TRUE(zorui::ButtonDown(child, POINT{1, 1}));
    EXPECT_NE(GetAsyncKeyState(physical) & 0x8000, 0);
    EXPECT_EQ(GetAsyncKeyState(other), 0);
    ASSERT_TRUE(zorui::MouseMove(child, POINT{3, 3}));
    ASSERT_TRUE(zorui::ButtonUp(nullptr, POINT{900, 800}));  // let go over no window of ours
    EXPECT_EQ(GetAsyncKeyState(physical), 0);
    ASSERT_EQ(g_heard.size(), 2u);
    EXPECT_EQ(g_heard[1].message, WM_MOUSEMOVE);
    EXPECT_EQ(g_heard[1].wParam, MK_LBUTTON) << "a move with the button held says so";
  }
  EXPECT_EQ(SwapMouseButton(FALSE), TRUE) << "answers what was before";
}

// A window asks for a combination such as Ctrl+Home by the key state.
TEST_F(Mouse, AKeyIsHeldFromItsKeyDownToItsKeyUpWithTheModifiersPressedWithIt) {
  SetFocus(child);
  ASSERT_TRUE(zorui::Key(VK_HOME, ZOR_KEY_CONTROL));
  ASSERT_EQ(g_heard.size(), 2u);
  EXPECT_EQ(g_heard[0].message, static_cast<UINT>(WM_KEYDOWN));
  EXPECT_TRUE(g_heard[0].controlHeld && g_heard[0].homeHeld) << "at its key down";
  EXPECT_EQ(g_heard[1].message, static_cast<UINT>(WM_KEYUP));
  EXPECT_TRUE(g_heard[1].controlHeld) << "Control still held";
  EXPECT_FALSE(g_heard[1].homeHeld) << "Home let go";
  EXPECT_EQ(GetKeyState(VK_HOME), 0);
  EXPECT_EQ(GetKeyState(VK_CONTROL), 0);
}

TEST_F(Mouse, AWindowHearsOnceThatTheCursorLeftItWhenItAskedTo) {
  ASSERT_TRUE(zorui::MouseMove(child, POINT{5, 5}));
  EXPECT_FALSE(Track(nullptr));
  TRACKMOUSEEVENT bad{sizeof(TRACKMOUSEEVENT) + 1, TME_LEAVE, child, 0};
  EXPECT_FALSE(_TrackMouseEvent(&bad));
  ASSERT_TRUE(Track(child));
  zorui::MouseMove(child, POINT{49, 29});  // its last pixel
  zorui::Pump();
  EXPECT_EQ(Leaves(), 0);
  zorui::MouseMove(top, POINT{100, 90});  // into its parent
  EXPECT_EQ(Leaves(), 0) << "posted";
  zorui::Pump();
  EXPECT_EQ(Leaves(), 1);
  zorui::MouseMove(child, POINT{5, 5});
  zorui::MouseMove(nullptr, POINT{0, 0});
  zorui::Pump();
  EXPECT_EQ(Leaves(), 1) << "a request is spent by its message";

  // Asked while the cursor is outside already: at once; a cancelled request: never.
  ASSERT_TRUE(Track(child));
  zorui::Pump();
  EXPECT_EQ(Leaves(), 2);
  zorui::MouseMove(child, POINT{5, 5});
  ASSERT_TRUE(Track(child));
  ASSERT_TRUE(Track(child, TME_LEAVE | TME_CANCEL));
  zorui::MouseMove(nullptr, POINT{0, 0});
  zorui::Pump();
  EXPECT_EQ(Leaves(), 2);
}

}  // namespace
