// Scroll bars as a user works them through the driver: the scroll-bar
// control tells its parent each line, page and thumb move with its handle,
// and a window's own bars tell the window, take room from its client area
// and show only while there is something to scroll. Neither moves itself:
// the owner sets the position.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "ui/driver.h"
#include "ui/scrollbar.h"
#include "zortest/snapshot.h"

namespace {

// One WM_HSCROLL / WM_VSCROLL as its owner heard it.
struct Move {
  UINT message;
  WORD code;
  int pos;  // the high word
  LPARAM from;
  int track;  // the bar's track position as the owner read it then
  bool operator==(const Move& o) const {
    return std::tie(message, code, pos, from) == std::tie(o.message, o.code, o.pos, o.from);
  }
};

std::ostream& operator<<(std::ostream& out, const Move& m) {
  return out << (m.message == WM_HSCROLL ? "H" : "V") << " code " << m.code << " pos " << m.pos << " from " << m.from;
}

// A top-level window that records the scroll moves it is told and the
// mouse messages that reach it.
struct Owner {
  std::vector<Move> moves;
  std::vector<UINT> mouse;
  std::vector<SIZE> sizes;
  HWND hwnd = nullptr;

  static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<Owner*>(GetWindowLongPtr(hwnd, GWLP_USERDATA));
    if (self && (message == WM_HSCROLL || message == WM_VSCROLL)) {
      SCROLLINFO info{};
      info.fMask = SIF_TRACKPOS;
      HWND bar = reinterpret_cast<HWND>(lParam);
      GetScrollInfo(bar ? bar : hwnd, bar ? SB_CTL : (message == WM_HSCROLL ? SB_HORZ : SB_VERT), &info);
      self->moves.push_back(Move{message, static_cast<WORD>(wParam & 0xFFFF), static_cast<int>((wParam >> 16) & 0xFFFF),
                                 lParam, info.nTrackPos});
      return 0;
    }
    if (self && (message == WM_LBUTTONDOWN || message == WM_LBUTTONUP || message == WM_MOUSEMOVE))
      self->mouse.push_back(message);
    if (self && message == WM_SIZE)
      self->sizes.push_back(SIZE{static_cast<LONG>(lParam & 0xFFFF), static_cast<LONG>((lParam >> 16) & 0xFFFF)});
    return DefWindowProc(hwnd, message, wParam, lParam);
  }

  explicit Owner(DWORD style, int width = 300, int height = 200) {
    static const bool registered = [] {
      WNDCLASS wc{};
      wc.lpfnWndProc = &Owner::Proc;
      wc.lpszClassName = "ZorTestScrollOwner";
      wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<intptr_t>(COLOR_WINDOW + 1));
      return RegisterClass(&wc) != 0;
    }();
    (void)registered;
    hwnd = CreateWindowEx(0, "ZorTestScrollOwner", "owner", WS_POPUP | style, 0, 0, width, height, nullptr, nullptr,
                          nullptr, nullptr);
    SetWindowLongPtr(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    ShowWindow(hwnd, SW_SHOW);
  }
  ~Owner() {
    if (IsWindow(hwnd)) DestroyWindow(hwnd);
  }
};

SCROLLINFO Info(int minimum, int maximum, UINT page, int pos, UINT mask = SIF_RANGE | SIF_PAGE | SIF_POS) {
  SCROLLINFO info{};
  info.fMask = mask;
  info.nMin = minimum, info.nMax = maximum, info.nPage = page, info.nPos = pos;
  return info;
}

SCROLLINFO Read(HWND hwnd, int bar) {
  SCROLLINFO info{};
  info.fMask = SIF_ALL;
  EXPECT_TRUE(GetScrollInfo(hwnd, bar, &info));
  return info;
}

// The thumb as a person sees it, along the bar (all -1: none).
RECT ThumbOf(HWND bar) {
  // The thumb is the run of button face between the arrows along the bar's middle.
  const auto picture = ZorRenderWindow(GetAncestorTopLevel(bar));
  RECT wr{}, top{};
  GetWindowRect(bar, &wr);
  GetWindowRect(GetAncestorTopLevel(bar), &top);
  const bool vertical = (GetWindowLongPtr(bar, GWL_STYLE) & SBS_VERT) != 0;
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  const uint32_t want = (GetRValue(face) << 16) | (GetGValue(face) << 8) | GetBValue(face);
  const LONG length = vertical ? wr.bottom - wr.top : wr.right - wr.left;
  LONG first = -1, last = -1;
  for (LONG i = ZOR_SCROLLBAR_SIZE; i < length - ZOR_SCROLLBAR_SIZE; ++i) {
    const LONG x = vertical ? (wr.left + wr.right) / 2 : wr.left + i;
    const LONG y = vertical ? wr.top + i : (wr.top + wr.bottom) / 2;
    if ((picture->Pixel(x - top.left, y - top.top) & 0xFFFFFF) == want) {
      if (first < 0) first = i;
      last = i;
    }
  }
  if (first < 0) return RECT{-1, -1, -1, -1};
  // The face runs inside the thumb's raised edge: one pixel of it before, two after.
  first -= 1, last += 3;
  return vertical ? RECT{0, first, ZOR_SCROLLBAR_SIZE, last} : RECT{first, 0, last, ZOR_SCROLLBAR_SIZE};
}

constexpr int kBarId = 41;

class Control : public testing::TestWithParam<bool> {
 protected:
  bool Vertical() const { return GetParam(); }
  UINT Message() const { return Vertical() ? WM_VSCROLL : WM_HSCROLL; }
  void SetUp() override {
    const RECT r = Vertical() ? RECT{20, 20, 20 + ZOR_SCROLLBAR_SIZE, 220} : RECT{20, 20, 220, 20 + ZOR_SCROLLBAR_SIZE};
    ASSERT_TRUE(bar.Create(WS_VISIBLE | WS_TABSTOP | (Vertical() ? SBS_VERT : SBS_HORZ), r, &parent, kBarId));
    SCROLLINFO info = Info(0, 99, 10, 50);
    bar.SetScrollInfo(&info);
  }
  // A point along the bar, `at` pixels from its start, across its middle.
  POINT Along(int at) const {
    return Vertical() ? POINT{ZOR_SCROLLBAR_SIZE / 2, at} : POINT{at, ZOR_SCROLLBAR_SIZE / 2};
  }
  std::vector<Move> Take() { return std::exchange(owner.moves, {}); }
  Move M(WORD code, int pos = 0) const { return Move{Message(), code, pos, reinterpret_cast<LPARAM>(bar.m_hWnd), 0}; }

  Owner owner{0, 300, 260};
  CWnd parent;
  CScrollBar bar;
  void TearDown() override { parent.Detach(); }

 public:
  Control() { parent.Attach(owner.hwnd); }
};

TEST_P(Control, ArrowsAndTrackTellLinesAndPagesAndLeaveThePositionToTheOwner) {
  const RECT thumb = ThumbOf(bar);
  const int before = Vertical() ? thumb.top : thumb.left, after = Vertical() ? thumb.bottom : thumb.right;
  ASSERT_GT(before, ZOR_SCROLLBAR_SIZE);
  struct Case {
    int at;
    WORD code;
  };
  for (const Case c : {Case{4, SB_LINEUP}, Case{196, SB_LINEDOWN}, Case{before - 2, SB_PAGEUP}, Case{after + 2, SB_PAGEDOWN},
                       Case{ZOR_SCROLLBAR_SIZE, SB_PAGEUP}, Case{200 - ZOR_SCROLLBAR_SIZE - 1, SB_PAGEDOWN}}) {
    ASSERT_TRUE(zorui::ClickAt(bar, Along(c.at)));
    EXPECT_EQ(Take(), (std::vector<Move>{M(c.code), M(SB_ENDSCROLL)})) << "at " << c.at;
    EXPECT_EQ(bar.GetScrollPos(), 50) << "the owner moves the bar";
  }
  EXPECT_EQ(GetFocus(), bar.m_hWnd) << "a tab stop takes the focus when clicked";
}

TEST_P(Control, TheThumbDraggedTracksToTheRangeEndsAndTellsWhereItWasLetGo) {
  const RECT thumb = ThumbOf(bar);
  const int middle = Vertical() ? (thumb.top + thumb.bottom) / 2 : (thumb.left + thumb.right) / 2;
  // Past the last position a user can reach (99 - 10 + 1), and past the first.
  for (const auto& [to, end] : {std::pair{400, 90}, std::pair{-300, 0}}) {
    ASSERT_TRUE(zorui::Drag(bar, Along(middle), Along(to)));
    const std::vector<Move> moves = Take();
    ASSERT_GE(moves.size(), 3u);
    EXPECT_EQ(moves[moves.size() - 3], M(SB_THUMBTRACK, end));
    EXPECT_EQ(moves[moves.size() - 3].track, end) << "GetScrollInfo answers the track position while it is dragged";
    EXPECT_EQ(moves[moves.size() - 2], M(SB_THUMBPOSITION, end));
    EXPECT_EQ(moves.back(), M(SB_ENDSCROLL));
    for (size_t i = 0; i + 2 < moves.size(); ++i) EXPECT_EQ(moves[i].code, SB_THUMBTRACK);
    EXPECT_EQ(bar.GetScrollPos(), 50);
    EXPECT_EQ(GetCapture(), nullptr);
  }
}

TEST_P(Control, AFocusedBarTakesTheKeys) {
  bar.SetFocus();
  struct Case {
    UINT key;
    WORD code;
  };
  for (const Case c : {Case{Vertical() ? VK_UP : VK_LEFT, SB_LINEUP}, Case{Vertical() ? VK_DOWN : VK_RIGHT, SB_LINEDOWN},
                       Case{VK_PRIOR, SB_PAGEUP}, Case{VK_NEXT, SB_PAGEDOWN}, Case{VK_HOME, SB_TOP},
                       Case{VK_END, SB_BOTTOM}}) {
    ASSERT_TRUE(zorui::Key(c.key));
    EXPECT_EQ(Take(), (std::vector<Move>{M(c.code), M(SB_ENDSCROLL)})) << "key " << c.key;
  }
}

TEST_P(Control, ThePositionStaysInTheRangeAndTheThumbFollowsIt) {
  struct Case {
    int minimum, maximum;
    UINT page;
    int pos;
    UINT wantPage;
    int wantPos;
  };
  for (const Case c : {Case{0, 99, 10, 90, 10, 90}, Case{0, 99, 10, 91, 10, 90}, Case{0, 99, 10, -1, 10, 0},
                       Case{0, 99, 100, 5, 100, 0}, Case{0, 99, 101, 5, 100, 0}, Case{0, 99, 0, 99, 0, 99},
                       Case{10, 20, 0, 5, 0, 10}, Case{0, -1, 0, 3, 0, 0}}) {
    SCROLLINFO info = Info(c.minimum, c.maximum, c.page, c.pos);
    EXPECT_EQ(bar.SetScrollInfo(&info), TRUE);
    const SCROLLINFO now = Read(bar, SB_CTL);
    EXPECT_EQ(now.nMin, c.minimum);
    EXPECT_EQ(now.nMax, c.maximum);
    EXPECT_EQ(now.nPage, c.wantPage) << c.maximum << "/" << c.page;
    EXPECT_EQ(now.nPos, c.wantPos) << c.maximum << "/" << c.page << "/" << c.pos;
    EXPECT_EQ(now.nTrackPos, c.wantPos);
  }
  // A range that does not scroll shows no thumb; a scrolling one moves its thumb with the position.
  SCROLLINFO none = Info(0, 9, 10, 0);
  bar.SetScrollInfo(&none);
  EXPECT_EQ(ThumbOf(bar).left, -1);
  SCROLLINFO some = Info(0, 99, 10, 0);
  bar.SetScrollInfo(&some);
  const RECT first = ThumbOf(bar);
  EXPECT_EQ(bar.SetScrollPos(90), 0);
  const RECT last = ThumbOf(bar);
  EXPECT_EQ(Vertical() ? first.top : first.left, ZOR_SCROLLBAR_SIZE);
  EXPECT_EQ(Vertical() ? last.bottom : last.right, 200 - ZOR_SCROLLBAR_SIZE);
  EXPECT_EQ(bar.GetScrollLimit(), 90);
  bar.SetScrollRange(0, 9);
  int lower = -1, upper = -1;
  bar.GetScrollRange(&lower, &upper);
  EXPECT_EQ(lower, 0);
  EXPECT_EQ(upper, 9);
  const ZorWindowState state = zorui::State(bar);
  EXPECT_EQ(state.className, WC_SCROLLBAR);
  EXPECT_EQ(std::tie(state.lower, state.upper, state.page, state.pos), std::make_tuple(0, 9, 10, 0));
}

TEST_P(Control, APictureShowsTheArrowsTrackAndThumb) {
  SCROLLINFO info = Info(0, 99, 25, 30);
  bar.SetScrollInfo(&info);
  const RECT thumb = ThumbOf(bar);
  // The page is a quarter of the range: so is the thumb of the track.
  const LONG length = Vertical() ? thumb.bottom - thumb.top : thumb.right - thumb.left;
  EXPECT_NEAR(length, (200 - 2 * ZOR_SCROLLBAR_SIZE) / 4, 1);
  EXPECT_TRUE(zortest::Snapshot(owner.hwnd, Vertical() ? "scrollbar_vertical" : "scrollbar_horizontal"));
}

INSTANTIATE_TEST_SUITE_P(ScrollBar, Control, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& p) { return p.param ? "vertical" : "horizontal"; });

// A window's own bars.

TEST(WindowBars, ABarTakesItsRoomFromTheClientAreaAndShowsWhileThereIsSomethingToScroll) {
  Owner owner(WS_VSCROLL, 300, 200);
  RECT client{};
  GetClientRect(owner.hwnd, &client);
  EXPECT_EQ(client.right, 300 - ZOR_SCROLLBAR_SIZE) << "a window made with WS_VSCROLL has the bar";
  EXPECT_EQ(client.bottom, 200);

  struct Case {
    int maximum;
    UINT page, mask;
    bool vert;
  };
  // Range 0..199 in a page of 200 fits; of 199 it scrolls by one.
  for (const Case c : {Case{199, 200, 0, false}, Case{199, 199, 0, true}, Case{199, 300, SIF_DISABLENOSCROLL, true},
                       Case{199, 300, 0, false}, Case{199, 300, SIF_DISABLENOSCROLL, false}, Case{0, 0, 0, false},
                       Case{1, 0, 0, true}}) {
    owner.sizes.clear();
    const bool was = (GetWindowLongPtr(owner.hwnd, GWL_STYLE) & WS_VSCROLL) != 0;
    SCROLLINFO info = Info(0, c.maximum, c.page, 0, SIF_RANGE | SIF_PAGE | SIF_POS | c.mask);
    SetScrollInfo(owner.hwnd, SB_VERT, &info, TRUE);
    const bool now = (GetWindowLongPtr(owner.hwnd, GWL_STYLE) & WS_VSCROLL) != 0;
    EXPECT_EQ(now, c.vert) << c.maximum << "/" << c.page << "/" << c.mask;
    GetClientRect(owner.hwnd, &client);
    EXPECT_EQ(client.right, 300 - (now ? ZOR_SCROLLBAR_SIZE : 0));
    // The window hears of a client area that changed, once.
    EXPECT_EQ(owner.sizes.size(), was != now ? 1u : 0u);
    if (!owner.sizes.empty()) {
      EXPECT_EQ(owner.sizes[0].cx, client.right);
    }
  }
  ShowScrollBar(owner.hwnd, SB_BOTH, TRUE);
  GetClientRect(owner.hwnd, &client);
  EXPECT_EQ(client.right, 300 - ZOR_SCROLLBAR_SIZE);
  EXPECT_EQ(client.bottom, 200 - ZOR_SCROLLBAR_SIZE);
  ShowScrollBar(owner.hwnd, SB_HORZ, FALSE);
  GetClientRect(owner.hwnd, &client);
  EXPECT_EQ(client.bottom, 200);
}

TEST(WindowBars, AUserWorksTheBarAndTheWindowHearsTheMovesNotTheMouse) {
  Owner owner(0, 300, 200);
  SCROLLINFO info = Info(0, 999, 100, 0);
  SetScrollInfo(owner.hwnd, SB_VERT, &info, TRUE);
  SetScrollInfo(owner.hwnd, SB_HORZ, &info, TRUE);
  RECT client{};
  GetClientRect(owner.hwnd, &client);
  ASSERT_EQ(client.right, 300 - ZOR_SCROLLBAR_SIZE);
  ASSERT_EQ(client.bottom, 200 - ZOR_SCROLLBAR_SIZE);
  const LONG vx = client.right + ZOR_SCROLLBAR_SIZE / 2, hy = client.bottom + ZOR_SCROLLBAR_SIZE / 2;
  const auto V = [](WORD code, int pos = 0) { return Move{WM_VSCROLL, code, pos, 0, 0}; };
  const auto H = [](WORD code, int pos = 0) { return Move{WM_HSCROLL, code, pos, 0, 0}; };

  // Clicks on the arrows and the track beyond the thumb (client points past the client area).
  zorui::ClickAt(owner.hwnd, POINT{vx, client.bottom - 3});
  zorui::ClickAt(owner.hwnd, POINT{vx, 3});
  zorui::ClickAt(owner.hwnd, POINT{vx, client.bottom - ZOR_SCROLLBAR_SIZE - 2});
  zorui::ClickAt(owner.hwnd, POINT{client.right - 3, hy});
  zorui::ClickAt(owner.hwnd, POINT{client.right - ZOR_SCROLLBAR_SIZE - 2, hy});
  EXPECT_EQ(owner.moves, (std::vector<Move>{V(SB_LINEDOWN), V(SB_ENDSCROLL), V(SB_LINEUP), V(SB_ENDSCROLL),
                                            V(SB_PAGEDOWN), V(SB_ENDSCROLL), H(SB_LINERIGHT), H(SB_ENDSCROLL),
                                            H(SB_PAGERIGHT), H(SB_ENDSCROLL)}));
  EXPECT_TRUE(owner.mouse.empty()) << "the bar's clicks are not the client area's";
  owner.moves.clear();

  // The thumb (at the top of the track) dragged to the bottom and past it.
  zorui::Drag(owner.hwnd, POINT{vx, ZOR_SCROLLBAR_SIZE + 3}, POINT{vx, 600});
  ASSERT_GE(owner.moves.size(), 3u);
  EXPECT_EQ(owner.moves[owner.moves.size() - 3], V(SB_THUMBTRACK, 900));
  EXPECT_EQ(owner.moves[owner.moves.size() - 3].track, 900);
  EXPECT_EQ(owner.moves[owner.moves.size() - 2], V(SB_THUMBPOSITION, 900));
  EXPECT_EQ(owner.moves.back(), V(SB_ENDSCROLL));
  EXPECT_TRUE(owner.mouse.empty()) << "the drag is the bar's";
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_EQ(GetScrollPos(owner.hwnd, SB_VERT), 0) << "the window moves the bar";

  // After the gesture the client area hears the mouse again.
  zorui::ClickAt(owner.hwnd, POINT{10, 10});
  EXPECT_EQ(owner.mouse, (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP}));
}

TEST(WindowBars, ScrollingAWindowMovesItsChildren) {
  Owner owner(0, 300, 200);
  HWND child = CreateWindowEx(0, WC_STATIC, "x", WS_CHILD | WS_VISIBLE, 40, 50, 20, 10, owner.hwnd, nullptr, nullptr,
                              nullptr);
  ASSERT_TRUE(ScrollWindow(owner.hwnd, -15, -30, nullptr, nullptr));
  RECT r{};
  GetWindowRect(child, &r);
  EXPECT_EQ(r.left, 25);
  EXPECT_EQ(r.top, 20);
  // Only a part of the client area moves nothing but pixels.
  const RECT part{0, 0, 100, 100};
  ASSERT_TRUE(ScrollWindow(owner.hwnd, 5, 5, &part, nullptr));
  GetWindowRect(child, &r);
  EXPECT_EQ(r.left, 25);
  RECT update{};
  EXPECT_NE(ScrollWindowEx(owner.hwnd, 0, 7, nullptr, nullptr, nullptr, &update, SW_SCROLLCHILDREN | SW_INVALIDATE), 0);
  GetWindowRect(child, &r);
  EXPECT_EQ(r.top, 27);
  EXPECT_EQ(update.right, 300);
}

}  // namespace
