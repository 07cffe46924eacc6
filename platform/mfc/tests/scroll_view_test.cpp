// Scroll views as a user scrolls them through the driver: the bars show
// only where the total exceeds the window, their arrows, track, thumb and
// the wheel move the view inside the total, what it draws moves with it
// (the viewport origin) and so do its child windows; a form larger than its
// window scrolls, one with no scroll size never does.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "mfc/afxview.h"
#include "ui/driver.h"
#include "ui/oledata.h"
#include "ui/scrollbar.h"
#include "zortest/control_host.h"
#include "zortest/snapshot.h"

// Points compared and shown as the tests read them.
static bool operator==(const CPoint& a, const CPoint& b) { return a.x == b.x && a.y == b.y; }
static std::ostream& operator<<(std::ostream& out, const CPoint& p) { return out << p.x << ", " << p.y; }

namespace {

constexpr UINT kViewId = 7;

// A view that remembers where its drawing's origin lay.
class Canvas : public CScrollView {
 public:
  CPoint drawnAt{-1, -1};
  void OnDraw(CDC* dc) override {
    drawnAt = dc->GetViewportOrg();
    dc->FillSolidRect(0, 0, 40, 40, RGB(200, 30, 30));  // at the total's top-left
  }
};

struct Hosted {
  zortest::ControlHost host;
  CWnd parent;
  Hosted() { parent.Attach(host.hwnd); }
  ~Hosted() { parent.Detach(); }
  template <class V>
  V* Make(V* view, int width, int height) {
    EXPECT_TRUE(view->Create(&parent, RECT{0, 0, width, height}, kViewId));
    ShowWindow(host.hwnd, SW_SHOW);
    return view;
  }
};

SIZE Client(HWND hwnd) {
  RECT r{};
  GetClientRect(hwnd, &r);
  return SIZE{r.right, r.bottom};
}

bool HasBar(HWND hwnd, DWORD bar) { return (GetWindowLongPtr(hwnd, GWL_STYLE) & bar) != 0; }

CPoint Pos(CScrollView* view) { return view->GetScrollPosition(); }

TEST(ScrollView, ABarShowsOnlyWhereTheTotalExceedsTheWindow) {
  Hosted h;
  Canvas* view = h.Make(new Canvas, 200, 150);
  struct Case {
    LONG cx, cy;
    bool horz, vert;
  };
  // A bar takes 16 pixels, which the other side may then miss.
  for (const Case c : {Case{200, 150, false, false}, Case{201, 150, true, true}, Case{150, 300, false, true},
                       Case{184, 300, false, true}, Case{185, 300, true, true}, Case{300, 134, true, false},
                       Case{300, 135, true, true}, Case{0, 0, false, false}}) {
    view->SetScrollSizes(MM_TEXT, SIZE{c.cx, c.cy});
    EXPECT_EQ(HasBar(*view, WS_HSCROLL), c.horz) << c.cx << " x " << c.cy;
    EXPECT_EQ(HasBar(*view, WS_VSCROLL), c.vert) << c.cx << " x " << c.cy;
    const SIZE client = Client(*view);
    EXPECT_EQ(client.cx, 200 - (c.vert ? ZOR_SCROLLBAR_SIZE : 0));
    EXPECT_EQ(client.cy, 150 - (c.horz ? ZOR_SCROLLBAR_SIZE : 0));
  }
  EXPECT_EQ(view->GetTotalSize().cx, 0);
}

TEST(ScrollView, ItScrollsInsideTheTotalAndDrawsAtTheNegatedPosition) {
  Hosted h;
  Canvas* view = h.Make(new Canvas, 200, 150);
  view->SetScrollSizes(MM_TEXT, SIZE{400, 300});  // page: a tenth (40 x 30), line: a tenth of that (4 x 3)
  ASSERT_EQ(Client(*view).cx, 184);
  ASSERT_EQ(Client(*view).cy, 134);
  struct Case {
    POINT to, at;
  };
  for (const Case c : {Case{{1000, 1000}, {216, 166}}, Case{{216, 166}, {216, 166}}, Case{{215, 165}, {215, 165}},
                       Case{{-5, -5}, {0, 0}}, Case{{10, 20}, {10, 20}}}) {
    view->ScrollToPosition(c.to);
    EXPECT_EQ(Pos(view), CPoint(c.at.x, c.at.y)) << c.to.x << ", " << c.to.y;
    EXPECT_EQ(GetScrollPos(*view, SB_HORZ), c.at.x);
  }
  ZorRenderWindow(h.host.hwnd);
  EXPECT_EQ(view->drawnAt, CPoint(-10, -20));

  // The bars' moves, as their owner hears them.
  struct Move {
    UINT message;
    WORD code;
    CPoint at;
  };
  view->ScrollToPosition(POINT{0, 0});
  for (const Move m : {Move{WM_VSCROLL, SB_LINEDOWN, {0, 3}}, Move{WM_VSCROLL, SB_PAGEDOWN, {0, 33}},
                       Move{WM_HSCROLL, SB_LINERIGHT, {4, 33}}, Move{WM_HSCROLL, SB_PAGERIGHT, {44, 33}},
                       Move{WM_VSCROLL, SB_BOTTOM, {44, 166}}, Move{WM_VSCROLL, SB_LINEDOWN, {44, 166}},
                       Move{WM_HSCROLL, SB_PAGELEFT, {4, 166}}, Move{WM_HSCROLL, SB_PAGELEFT, {0, 166}},
                       Move{WM_VSCROLL, SB_TOP, {0, 0}}, Move{WM_VSCROLL, SB_ENDSCROLL, {0, 0}}}) {
    SendMessage(*view, m.message, m.code, 0);
    EXPECT_EQ(Pos(view), m.at) << "code " << m.code;
  }
  // A control in the view tells its own moves: they do not scroll the view.
  HWND slider = CreateWindowEx(0, WC_SCROLLBAR, "", WS_CHILD, 0, 0, 50, 16, *view, nullptr, nullptr, nullptr);
  SendMessage(*view, WM_VSCROLL, SB_PAGEDOWN, reinterpret_cast<LPARAM>(slider));
  EXPECT_EQ(Pos(view), CPoint(0, 0));
}

TEST(ScrollView, AUserScrollsWithTheBarsAndTheWheel) {
  Hosted h;
  Canvas* view = h.Make(new Canvas, 200, 150);
  view->SetScrollSizes(MM_TEXT, SIZE{400, 300}, SIZE{100, 60}, SIZE{10, 7});
  const SIZE client = Client(*view);
  const LONG vx = client.cx + ZOR_SCROLLBAR_SIZE / 2;
  ASSERT_TRUE(zorui::ClickAt(*view, POINT{vx, client.cy - 4}));  // the down arrow
  EXPECT_EQ(Pos(view), CPoint(0, 7));
  ASSERT_TRUE(zorui::ClickAt(*view, POINT{vx, client.cy - ZOR_SCROLLBAR_SIZE - 2}));  // the track below the thumb
  EXPECT_EQ(Pos(view), CPoint(0, 67));
  // The thumb dragged to the bottom of its track and past it: the last line shows.
  SCROLLINFO info{};
  info.fMask = SIF_ALL;
  GetScrollInfo(*view, SB_VERT, &info);
  EXPECT_EQ(info.nPage, static_cast<UINT>(client.cy));
  EXPECT_EQ(info.nMax, 299);
  const LONG thumbTop = ZOR_SCROLLBAR_SIZE + (client.cy - 2 * ZOR_SCROLLBAR_SIZE) * 67 / 300 + 2;
  ASSERT_TRUE(zorui::Drag(*view, POINT{vx, thumbTop}, POINT{vx, 1000}));
  EXPECT_EQ(Pos(view), CPoint(0, 300 - client.cy));
  ASSERT_TRUE(zorui::Drag(*view, POINT{vx, client.cy - ZOR_SCROLLBAR_SIZE - 3}, POINT{vx, -1000}));
  EXPECT_EQ(Pos(view), CPoint(0, 0));

  // The wheel: three lines a notch, at most a page; nothing with Shift or Control held.
  ASSERT_TRUE(zorui::Wheel(*view, -1));
  EXPECT_EQ(Pos(view), CPoint(0, 21));
  ASSERT_TRUE(zorui::Wheel(*view, 1));
  ASSERT_TRUE(zorui::Wheel(*view, 1));
  EXPECT_EQ(Pos(view), CPoint(0, 0));
  view->SetScrollSizes(MM_TEXT, SIZE{400, 300}, SIZE{100, 15}, SIZE{10, 7});
  ASSERT_TRUE(zorui::Wheel(*view, -1));
  EXPECT_EQ(Pos(view), CPoint(0, 15)) << "a page at most";
  for (const WPARAM keys : {static_cast<WPARAM>(MK_SHIFT), static_cast<WPARAM>(MK_CONTROL)}) {
    SendMessage(*view, WM_MOUSEWHEEL, static_cast<WPARAM>(static_cast<uint16_t>(-WHEEL_DELTA)) << 16 | keys, 0);
    EXPECT_EQ(Pos(view), CPoint(0, 15));
  }

  // A window that grows past the total loses its bars and shows the total from its top-left.
  MoveWindow(*view, 0, 0, 450, 350, TRUE);
  EXPECT_FALSE(HasBar(*view, WS_VSCROLL));
  EXPECT_FALSE(HasBar(*view, WS_HSCROLL));
  EXPECT_EQ(Pos(view), CPoint(0, 0));
}

// A form: an edit near its bottom right, beyond a small window.
ZorDialogTemplate Form() {
  using K = ZorControlKind;
  ZorDialogTemplate t{501, "", 200, 150, {}};
  t.controls.push_back(ZorControlAt(K::Static, 11, "Account", 7, 7, 60, 10));
  t.controls.push_back(ZorControlAt(K::Edit, 12, "far corner", 130, 130, 60, 12));
  return t;
}

class FormView : public CFormView {
 public:
  FormView() : CFormView(Form()) {}
};

TEST(FormView, AFormLargerThanItsWindowScrollsAndItsControlsMoveWithIt) {
  Hosted h;
  FormView* form = h.Make(new FormView, 200, 120);
  const SIZE total = form->GetTotalSize();
  EXPECT_GT(total.cx, 200) << "the form's own size is its scroll size";
  EXPECT_GT(total.cy, 120);
  EXPECT_TRUE(HasBar(*form, WS_HSCROLL));
  EXPECT_TRUE(HasBar(*form, WS_VSCROLL));
  HWND edit = GetDlgItem(*form, 12);
  RECT before{}, after{};
  GetWindowRect(edit, &before);
  form->ScrollToPosition(POINT{10000, 10000});
  const CPoint at = Pos(form);
  EXPECT_EQ(at.x, total.cx - Client(*form).cx);
  EXPECT_EQ(at.y, total.cy - Client(*form).cy);
  GetWindowRect(edit, &after);
  EXPECT_EQ(after.left, before.left - at.x);
  EXPECT_EQ(after.top, before.top - at.y);
  // The edit now shows inside the window.
  RECT view{};
  GetWindowRect(*form, &view);
  EXPECT_LT(after.bottom, view.bottom - ZOR_SCROLLBAR_SIZE + 1);
  EXPECT_TRUE(zortest::Snapshot(h.host.hwnd, "form_view_scrolled", {11})) << "the label is scrolled out of sight";
  form->ScrollToPosition(POINT{0, 0});
  GetWindowRect(edit, &after);
  EXPECT_EQ(after.left, before.left);
  EXPECT_EQ(after.top, before.top);

  // As large as the form, the window needs no bars.
  MoveWindow(*form, 0, 0, total.cx, total.cy, TRUE);
  EXPECT_FALSE(HasBar(*form, WS_HSCROLL));
  EXPECT_FALSE(HasBar(*form, WS_VSCROLL));
}

TEST(FormView, AFormWithNoScrollSizeNeverScrolls) {
  Hosted h;
  FormView* form = h.Make(new FormView, 100, 60);
  form->SetScrollSizes(MM_TEXT, SIZE{0, 0});
  EXPECT_FALSE(HasBar(*form, WS_HSCROLL));
  EXPECT_FALSE(HasBar(*form, WS_VSCROLL));
  EXPECT_EQ(Client(*form).cx, 100);
  ASSERT_TRUE(zorui::Wheel(*form, -1));
  SendMessage(*form, WM_VSCROLL, SB_PAGEDOWN, 0);
  EXPECT_EQ(Pos(form), CPoint(0, 0));
}

}  // namespace
