// Windows as the layer keeps them: text through the default procedure,
// rectangles and frames, children in z order, visibility, enabling, focus.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/driver.h"

namespace {

// A window class whose procedure records what it heard.
std::vector<UINT> g_heard;

// Records only the six messages the tests compare, then hands each message to DefWindowProc, which
// does the real work such as keeping the text. The list has no window handle, so where two windows
// are involved a test can tell them apart only by the order of the messages.
LRESULT RecordingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_SETFOCUS || message == WM_KILLFOCUS || message == WM_ENABLE || message == WM_SHOWWINDOW ||
      message == WM_SIZE || message == WM_MOVE)
    g_heard.push_back(message);
  return DefWindowProc(hwnd, message, wParam, lParam);
}

class Windows : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    WNDCLASS wc{};
    wc.lpfnWndProc = RecordingProc;
    wc.lpszClassName = "RecordTest";
    RegisterClass(&wc);
  }
  // The windows a test makes may add to the record while they are created, so tests that compare
  // it clear it again just before the step they check.
  void SetUp() override { g_heard.clear(); }
  // The id goes in the menu argument, which Win32 reads as the control id of a child window. The
  // check is an EXPECT because ASSERT cannot be used in a function that returns a value.
  HWND Make(const char* text, DWORD style, int x, int y, int cx, int cy, HWND parent = nullptr, int id = 0,
            DWORD exStyle = 0) {
    HWND w = CreateWindowEx(exStyle, "RecordTest", text, style, x, y, cx, cy, parent,
                            reinterpret_cast<HMENU>(static_cast<intptr_t>(id)), nullptr, nullptr);
    EXPECT_NE(w, nullptr);
    made.push_back(w);
    return w;
  }
  // Parents were made before their children and take them along when destroyed, so later handles
  // in the list can already be dead; hence the IsWindow check before each one.
  void TearDown() override {
    for (HWND w : made)
      if (IsWindow(w)) DestroyWindow(w);
  }
  std::vector<HWND> made;
};

TEST_F(Windows, TextIsKeptByTheDefaultProcedure) {
  HWND w = Make("first", WS_POPUP, 0, 0, 10, 10);
  EXPECT_EQ(ZorGetWindowText(w), "first");
  EXPECT_TRUE(SetWindowText(w, "Grüße, second"));
  EXPECT_EQ(ZorGetWindowText(w), "Grüße, second");
  // The length counts UTF-8 bytes: 13 characters, of which ü and ß take two bytes each, give 15.
  EXPECT_EQ(GetWindowTextLength(w), 15);
  char small[4];
  // Four bytes hold three of text and the terminator. The cut falls inside ü (C3 BC), so only its
  // first byte is left.
  EXPECT_EQ(GetWindowText(w, small, sizeof small), 3);
  EXPECT_STREQ(small, "Gr\xC3");
  EXPECT_EQ(ZorGetClassName(w), "RecordTest");
  // Once the handle is dead, reading gives an empty text and setting fails.
  DestroyWindow(w);
  EXPECT_EQ(ZorGetWindowText(w), "");
  EXPECT_FALSE(SetWindowText(w, "gone"));
}

struct FrameCase {
  DWORD style, exStyle;
  RECT client;  // of a 200 x 100 top-level window at 10, 20
};

TEST_F(Windows, ClientAreasAreTheWindowLessItsFrame) {
  // Each client size is 200 x 100 less the frame on both sides. WS_BORDER takes 1 a side, giving
  // 198 x 98. WS_CAPTION takes 3 a side and 18 more at the top, so 200 - 6 = 194 and 100 - 24 =
  // 76. A thick frame with a client edge takes 6 a side: 188 x 88.
  const FrameCase cases[] = {
      {WS_POPUP, 0, {0, 0, 200, 100}},
      {WS_POPUP | WS_BORDER, 0, {0, 0, 198, 98}},
      {WS_POPUP | WS_CAPTION, 0, {0, 0, 194, 76}},
      {WS_POPUP | WS_CAPTION, WS_EX_DLGMODALFRAME, {0, 0, 194, 76}},
      {WS_POPUP | WS_THICKFRAME, WS_EX_CLIENTEDGE, {0, 0, 188, 88}},
      {WS_POPUP, WS_EX_STATICEDGE, {0, 0, 198, 98}},
  };
  for (const FrameCase& c : cases) {
    HWND w = Make("", c.style, 10, 20, 200, 100, nullptr, 0, c.exStyle);
    RECT client, window;
    ASSERT_TRUE(GetClientRect(w, &client));
    EXPECT_TRUE(CRect(client) == c.client) << c.style << " " << client.right << "x" << client.bottom;
    GetWindowRect(w, &window);
    EXPECT_TRUE(CRect(window) == CRect(10, 20, 210, 120));
    // AdjustWindowRectEx gives the window back from the client.
    RECT back = client;
    // With a caption, the client (0, 0, 194, 76) grows to (-3, -21, 197, 79), again 200 x 100. The
    // negative left and top are the frame's offsets, so the client origin on screen is 10 + 3 and
    // 20 + 21.
    AdjustWindowRectEx(&back, c.style, FALSE, c.exStyle);
    EXPECT_EQ(back.right - back.left, 200);
    EXPECT_EQ(back.bottom - back.top, 100);
    POINT origin{0, 0};
    ClientToScreen(w, &origin);
    EXPECT_EQ(origin.x, 10 - back.left);
    EXPECT_EQ(origin.y, 20 - back.top);
  }
}

TEST_F(Windows, ChildrenSitInTheirParentsClientArea) {
  HWND top = Make("top", WS_POPUP | WS_CAPTION, 100, 50, 300, 200);
  HWND child = Make("child", WS_CHILD | WS_VISIBLE | WS_BORDER, 10, 5, 40, 20, top, 7);
  HWND inner = Make("inner", WS_CHILD | WS_VISIBLE, 2, 3, 10, 10, child, 8);
  RECT r;
  GetWindowRect(child, &r);
  EXPECT_TRUE(CRect(r) == CRect(113, 76, 153, 96));  // 100 + 3 frame + 10, 50 + 21 + 5
  // The child's own border of 1 counts too: 113 + 1 + 2 = 116 and 76 + 1 + 3 = 80.
  GetWindowRect(inner, &r);
  EXPECT_TRUE(CRect(r) == CRect(116, 80, 126, 90));
  POINT p{116, 80};
  ScreenToClient(child, &p);
  EXPECT_EQ(p.x, 2);
  EXPECT_EQ(p.y, 3);
  POINT pts[1] = {{0, 0}};
  // The inner window's origin is at (116, 80) on screen and top's client area starts at (103, 71),
  // which leaves (13, 9).
  MapWindowPoints(inner, top, pts, 1);
  EXPECT_EQ(pts[0].x, 13);
  EXPECT_EQ(pts[0].y, 9);
  // Three outcomes: a point on a child gives the child, a point on bare client area gives the
  // parent itself, and a point outside gives null.
  EXPECT_EQ(ChildWindowFromPoint(top, POINT{12, 6}), child);
  EXPECT_EQ(ChildWindowFromPoint(top, POINT{100, 100}), top);
  EXPECT_EQ(ChildWindowFromPoint(top, POINT{1000, 100}), nullptr);

  g_heard.clear();
  // Both position and size change, so both messages come, the move first. The client is then 50 x
  // 25 less the border of 1 a side: 48 x 23.
  EXPECT_TRUE(MoveWindow(child, 20, 30, 50, 25, TRUE));
  EXPECT_EQ(g_heard, (std::vector<UINT>{WM_MOVE, WM_SIZE}));
  GetClientRect(child, &r);
  EXPECT_TRUE(CRect(r) == CRect(0, 0, 48, 23));
  g_heard.clear();
  // The flags make the zero position and size ignored, so nothing changes and nothing is told.
  SetWindowPos(child, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
  EXPECT_TRUE(g_heard.empty());
}

TEST_F(Windows, ChildrenKeepWindowOrderAndIds) {
  HWND top = Make("top", WS_POPUP, 0, 0, 100, 100);
  HWND a = Make("a", WS_CHILD, 0, 0, 1, 1, top, 1);
  HWND b = Make("b", WS_CHILD, 0, 0, 1, 1, top, 2);
  HWND c = Make("c", WS_CHILD, 0, 0, 1, 1, top, 3);
  // GW_CHILD gives the first in z order, and new children join at the end: a, b, c.
  EXPECT_EQ(GetWindow(top, GW_CHILD), a);
  EXPECT_EQ(GetWindow(a, GW_HWNDNEXT), b);
  EXPECT_EQ(GetWindow(c, GW_HWNDNEXT), nullptr);
  EXPECT_EQ(GetWindow(b, GW_HWNDPREV), a);
  EXPECT_EQ(GetWindow(b, GW_HWNDLAST), c);
  EXPECT_EQ(GetDlgItem(top, 2), b);
  EXPECT_EQ(GetDlgItem(top, 9), nullptr);
  EXPECT_EQ(GetDlgCtrlID(c), 3);
  EXPECT_TRUE(IsChild(top, b));
  EXPECT_FALSE(IsChild(a, b));
  EXPECT_EQ(GetAncestorTopLevel(b), top);
  // HWND_TOP makes the order c, a, b; placing c after b then restores a, b, c. Destroying b closes
  // the gap between a and c.
  SetWindowPos(c, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  EXPECT_EQ(GetWindow(top, GW_CHILD), c);
  SetWindowPos(c, b, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  EXPECT_EQ(GetWindow(b, GW_HWNDNEXT), c);
  DestroyWindow(b);
  EXPECT_EQ(GetWindow(a, GW_HWNDNEXT), c);
  // The class was registered as "RecordTest", so this also shows that class names match regardless
  // of case.
  EXPECT_EQ(FindWindow("recordtest", "top"), top);
  EXPECT_EQ(FindWindow(nullptr, "a"), nullptr) << "children are not top-level windows";
  DestroyWindow(top);
  EXPECT_FALSE(IsWindow(a));
}

TEST_F(Windows, VisibilityAndEnablingFollowTheParents) {
  HWND top = Make("top", WS_POPUP, 0, 0, 100, 100);
  HWND child = Make("child", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, top, 1);
  EXPECT_FALSE(IsWindowVisible(child)) << "its parent is hidden";
  g_heard.clear();
  // ShowWindow answers whether the window was visible before, not whether the call worked: false
  // the first time, true the second.
  EXPECT_FALSE(ShowWindow(top, SW_SHOW));
  EXPECT_TRUE(IsWindowVisible(child));
  EXPECT_TRUE(ShowWindow(top, SW_SHOW));
  EXPECT_EQ(g_heard, std::vector<UINT>{WM_SHOWWINDOW}) << "only a change is told";
  EXPECT_EQ(GetActiveWindow(), top);
  EXPECT_EQ(zorui::TopLevelWindows(), std::vector<HWND>{top});
  ShowWindow(child, SW_HIDE);
  EXPECT_FALSE(IsWindowVisible(child));

  g_heard.clear();
  // EnableWindow answers whether the window was disabled before. Of these three calls the second
  // changes nothing, so only two WM_ENABLE messages are heard.
  EXPECT_FALSE(EnableWindow(child, FALSE));
  EXPECT_FALSE(IsWindowEnabled(child));
  EXPECT_TRUE(EnableWindow(child, FALSE));
  EXPECT_TRUE(EnableWindow(child, TRUE));
  EXPECT_EQ(g_heard, (std::vector<UINT>{WM_ENABLE, WM_ENABLE}));
}

TEST_F(Windows, FocusMovesWithMessagesAndLeavesWhatCannotHaveIt) {
  HWND top = Make("top", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100);
  HWND a = Make("a", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, top, 1);
  HWND b = Make("b", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, top, 2);
  g_heard.clear();
  SetFocus(a);
  EXPECT_EQ(GetFocus(), a);
  EXPECT_EQ(SetFocus(b), a);
  // The first message is for a alone; then a loses the focus before b gets it.
  EXPECT_EQ(g_heard, (std::vector<UINT>{WM_SETFOCUS, WM_KILLFOCUS, WM_SETFOCUS}));
  EnableWindow(b, FALSE);
  EXPECT_EQ(GetFocus(), nullptr) << "a disabled window loses the focus";
  SetFocus(a);
  DestroyWindow(a);
  EXPECT_EQ(GetFocus(), nullptr);
  SetCapture(top);
  EXPECT_EQ(GetCapture(), top);
  ReleaseCapture();
  EXPECT_EQ(GetCapture(), nullptr);
}

}  // namespace
