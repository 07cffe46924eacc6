// Rendering windows: a top-level window paints its frame, caption and
// background, then each visible child at its place, clipped to its parent;
// BeginPaint hands the painter a context on the picture; a picture of a
// window of another thread is painted on that thread; snapshots find
// controls that draw no text.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <zortest/snapshot.h>
#include <zortest/temp_dir.h>
#include "ui/dc.h"
#include "ui/driver.h"
#include "win/thread.h"

namespace {

constexpr COLORREF kFill = RGB(200, 30, 30);
constexpr COLORREF kInk = RGB(0, 0, 0);

std::vector<std::string> g_log;  // messages of the painting, in order

// A window that fills its client area with kFill unless its text is set,
// in which case it writes its text in kInk on white.
LRESULT CALLBACK ProbeProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_ERASEBKGND) g_log.push_back("erase " + ZorGetWindowText(hwnd));
  if (message == WM_NCPAINT) g_log.push_back("ncpaint " + ZorGetWindowText(hwnd));
  if (message == WM_SYSCOLORCHANGE) g_log.push_back("colours " + ZorGetWindowText(hwnd));
  if (message == WM_PAINT) {
    PAINTSTRUCT ps;
    CDC* dc = CDC::FromHandle(BeginPaint(hwnd, &ps));
    g_log.push_back("paint " + ZorGetWindowText(hwnd));
    const std::string text = ZorGetWindowText(hwnd);
    if (dc != nullptr && GetWindowLongPtr(hwnd, GWLP_USERDATA) == 0) {
      RECT r{};
      GetClientRect(hwnd, &r);
      if (text.empty() || text[0] == '#') {
        dc->FillSolidRect(r, kFill);
      } else {
        dc->FillSolidRect(r, RGB(255, 255, 255));
        dc->SetTextColor(kInk);
        dc->DrawText(text, &r, DT_LEFT | DT_SINGLELINE | DT_VCENTER);
      }
    }
    EndPaint(hwnd, &ps);
    return 0;
  }
  return DefWindowProc(hwnd, message, wParam, lParam);
}

class RenderTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    WNDCLASS wc{};
    wc.lpfnWndProc = ProbeProc;
    wc.lpszClassName = "ZorRenderProbe";
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<intptr_t>(COLOR_WINDOW + 1));
    RegisterClass(&wc);
  }
  void SetUp() override { g_log.clear(); }
  HWND Top(DWORD style, int x, int y, int w, int h, const char* text = "Probe") {
    return CreateWindowEx(0, "ZorRenderProbe", text, style, x, y, w, h, nullptr, nullptr, nullptr, nullptr);
  }
  HWND Child(HWND parent, const char* text, int x, int y, int w, int h, DWORD style = WS_VISIBLE, DWORD ex = 0,
             int id = 0) {
    return CreateWindowEx(ex, "ZorRenderProbe", text, WS_CHILD | style, x, y, w, h, parent,
                          reinterpret_cast<HMENU>(static_cast<intptr_t>(id)), nullptr, nullptr);
  }
  static uint32_t Argb(COLORREF c) {
    return 0xFF000000u | (uint32_t(GetRValue(c)) << 16) | (uint32_t(GetGValue(c)) << 8) | uint32_t(GetBValue(c));
  }
  static POINT ClientOrigin(HWND top, HWND w) {
    RECT wr{};
    GetWindowRect(top, &wr);
    POINT p{0, 0};
    ClientToScreen(w, &p);
    return POINT{p.x - wr.left, p.y - wr.top};
  }
};

TEST_F(RenderTest, FrameCaptionBackgroundAndChildrenLandWhereTheyBelong) {
  HWND top = Top(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE, 40, 30, 220, 140);
  ASSERT_NE(top, nullptr);
  SetWindowLongPtr(top, GWLP_USERDATA, 1);  // the top window paints nothing of its own: its class background shows
  HWND a = Child(top, "#a", 10, 10, 50, 20);
  HWND hidden = Child(top, "#hidden", 100, 10, 50, 20, 0);
  HWND edge = Child(top, "#edge", 10, 60, 50, 30, WS_VISIBLE, WS_EX_CLIENTEDGE);
  HWND over = Child(top, "#over", 180, 80, 100, 100);  // runs out of the parent's client area
  ASSERT_TRUE(a && hidden && edge && over);

  auto image = ZorRenderWindow(top);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->Size().cx, 220);
  EXPECT_EQ(image->Size().cy, 140);

  // Frame, then the caption bar with the window text, then the client area.
  RECT client{};
  GetClientRect(top, &client);
  const POINT co = ClientOrigin(top, top);
  EXPECT_GT(co.y, co.x);  // the caption lies above the client area
  EXPECT_EQ(image->Pixel(0, 0), Argb(GetSysColor(COLOR_3DLIGHT)));
  EXPECT_EQ(image->Pixel(219, 139), Argb(GetSysColor(COLOR_3DDKSHADOW)));
  int captionText = 0;
  for (int y = co.x; y < co.y; ++y)
    for (int x = co.x; x < 120; ++x)
      if ((image->Pixel(x, y) & 0xFFFFFF) == (Argb(GetSysColor(COLOR_CAPTIONTEXT)) & 0xFFFFFF)) ++captionText;
  EXPECT_GT(captionText, 5);
  EXPECT_EQ(image->Pixel(co.x + 100, co.y + 50), Argb(GetSysColor(COLOR_WINDOW)));  // the class background

  const POINT pa = ClientOrigin(top, a);
  EXPECT_EQ(pa.x, co.x + 10);
  EXPECT_EQ(image->Pixel(pa.x, pa.y), Argb(kFill));
  EXPECT_EQ(image->Pixel(pa.x + 49, pa.y + 19), Argb(kFill));
  EXPECT_NE(image->Pixel(pa.x + 50, pa.y + 19), Argb(kFill));
  EXPECT_NE(image->Pixel(co.x + 110, co.y + 15), Argb(kFill));  // hidden: not painted

  // A client edge: sunken, the child's client area inside it.
  const POINT pe = ClientOrigin(top, edge);
  EXPECT_EQ(pe.x, co.x + 12);
  EXPECT_EQ(image->Pixel(co.x + 10, co.y + 60), Argb(GetSysColor(COLOR_BTNSHADOW)));
  EXPECT_EQ(image->Pixel(co.x + 59, co.y + 89), Argb(GetSysColor(COLOR_BTNHIGHLIGHT)));
  EXPECT_EQ(image->Pixel(pe.x, pe.y), Argb(kFill));

  // A child is clipped to its parent's client area: the frame stays.
  EXPECT_EQ(image->Pixel(co.x + client.right - 1, co.y + client.bottom - 1), Argb(kFill));
  EXPECT_NE(image->Pixel(219, 139), Argb(kFill));
  EXPECT_NE(image->Pixel(co.x + client.right, co.y + 100), Argb(kFill));

  // Each window: frame, background (from BeginPaint), paint; children after their parent.
  const std::vector<std::string> first(g_log.begin(), g_log.begin() + 3);
  EXPECT_EQ(first, (std::vector<std::string>{"ncpaint Probe", "erase Probe", "paint Probe"}));
  EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "paint #hidden"), 0);
  EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "paint #a"), 1);
  DestroyWindow(top);
}

TEST_F(RenderTest, LaterChildrenInTheZOrderArePaintedUnderEarlierOnes) {
  HWND top = Top(WS_POPUP | WS_VISIBLE, 0, 0, 100, 60);
  SetWindowLongPtr(top, GWLP_USERDATA, 1);
  HWND front = Child(top, "front", 0, 0, 60, 30);  // the first child is the top of the z order
  HWND back = Child(top, "#back", 20, 10, 60, 30);
  auto image = ZorRenderWindow(top);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->Pixel(50, 15), Argb(RGB(255, 255, 255)));  // front's white over back's fill
  EXPECT_EQ(image->Pixel(70, 35), Argb(kFill));
  (void)front, (void)back;
  DestroyWindow(top);
}

TEST_F(RenderTest, AChangedSystemColourIsToldToTheThreadsTopLevelWindowsAndPainted) {
  HWND shown = Top(WS_POPUP | WS_VISIBLE, 0, 0, 40, 40, "shown");
  SetWindowLongPtr(shown, GWLP_USERDATA, 1);
  HWND hidden = Top(WS_POPUP, 0, 0, 40, 40, "hidden");
  HWND child = Child(shown, "#child", 0, 0, 10, 10);
  std::thread other([] { ZorSetSysColor(COLOR_INFOBK, GetSysColor(COLOR_INFOBK)); });  // its own windows only: none
  other.join();
  EXPECT_TRUE(g_log.empty());
  const COLORREF old = GetSysColor(COLOR_WINDOW);
  ZorSetSysColor(COLOR_WINDOW, RGB(10, 20, 30));
  std::sort(g_log.begin(), g_log.end());
  EXPECT_EQ(g_log, (std::vector<std::string>{"colours hidden", "colours shown"}));
  auto image = ZorRenderWindow(shown);
  EXPECT_EQ(image->Pixel(20, 20), Argb(RGB(10, 20, 30)));  // the class background follows
  ZorSetSysColor(COLOR_WINDOW, old);
  (void)child, (void)hidden;
  DestroyWindow(shown);
  DestroyWindow(hidden);
}

TEST_F(RenderTest, ContextsOutsideARenderDrawIntoAPictureOfTheirOwn) {
  HWND top = Top(WS_POPUP, 0, 0, 80, 40);
  HDC dc = GetDC(top);
  ASSERT_NE(dc, nullptr);
  CDC* cdc = CDC::FromHandle(dc);
  ASSERT_NE(cdc, nullptr);
  EXPECT_GT(cdc->GetTextExtent("Account").cx, 10);
  cdc->FillSolidRect(0, 0, 10, 10, kFill);
  EXPECT_EQ(ReleaseDC(top, dc), 1);
  EXPECT_EQ(ReleaseDC(top, dc), 0);
  EXPECT_EQ(CDC::FromHandle(dc), nullptr);
  HDC screen = GetDC(nullptr);  // measuring only
  ASSERT_NE(CDC::FromHandle(screen), nullptr);
  EXPECT_EQ(ReleaseDC(nullptr, screen), 1);
  DestroyWindow(top);
  EXPECT_EQ(GetDC(top), nullptr);
  EXPECT_EQ(ZorRenderWindow(top), nullptr);
  PAINTSTRUCT ps;
  EXPECT_EQ(BeginPaint(top, &ps), nullptr);
  EXPECT_FALSE(InvalidateRect(top, nullptr, TRUE));
}

TEST_F(RenderTest, AWindowOfAnotherThreadIsPaintedOnItsThread) {
  std::atomic<HWND> made{nullptr};
  std::atomic<bool> done{false};
  std::thread owner([&] {
    HWND w = Top(WS_POPUP | WS_VISIBLE, 0, 0, 60, 30, "Owner");
    made = w;
    MSG msg;
    while (!done) {
      if (MsgWaitForMultipleObjects(0, nullptr, FALSE, 5000, QS_ALLINPUT) == WAIT_OBJECT_0)
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
    }
    DestroyWindow(w);
  });
  while (made == nullptr) std::this_thread::yield();
  zortest::TempDir dir;
  const std::string path = dir / "owner.png";
  EXPECT_TRUE(ZorRenderWindowToPng(made, path));
  done = true;
  PostThreadMessage(GetWindowThreadProcessId(made, nullptr), WM_NULL, 0, 0);
  owner.join();
  EXPECT_TRUE(std::filesystem::exists(path));
  auto back = ZorImage::FromPngFile(path);
  ASSERT_NE(back, nullptr);
  EXPECT_GT(back->Size().cx, 0);
}

TEST_F(RenderTest, SnapshotsNameTheControlsThatDrawNoText) {
  HWND top = Top(WS_POPUP | WS_CAPTION | WS_VISIBLE, 0, 0, 200, 100, "Snapshot probe");
  SetWindowLongPtr(top, GWLP_USERDATA, 1);
  Child(top, "Drawn text", 10, 10, 120, 20, WS_VISIBLE, 0, 7);
  EXPECT_TRUE(zortest::Snapshot(top, "drawing probe"));
  EXPECT_TRUE(std::filesystem::exists(zortest::SnapshotFolder() + "/drawing_probe.png"));

  HWND mute = Child(top, "Not drawn", 10, 40, 120, 20, WS_VISIBLE, 0, 8);
  SetWindowLongPtr(mute, GWLP_USERDATA, 1);
  const auto result = zortest::Snapshot(top, "drawing probe bare");
  EXPECT_FALSE(result);
  EXPECT_NE(std::string(result.message()).find("Not drawn"), std::string::npos);
  EXPECT_TRUE(zortest::Snapshot(top, "drawing probe bare", {GetDlgCtrlID(mute)}));
  DestroyWindow(top);
}

}  // namespace
