// The off-screen context, the price-versus-speed slider and the routing
// frame, drawn in a dialog and read back pixel by pixel.
#include <gtest/gtest.h>

#include "CRoutingFrame.h"
#include "CZORXSlider.h"
#include "zorcommon/CMemDC.h"
#include "ui/driver.h"
#include "zortest/snapshot.h"

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);

// Pixel keeps red in bits 16 to 23, while a COLORREF keeps it in the low byte. Comparing the raw
// values would swap red and blue: pixel 0xFF0000 must come out as RGB(255, 0, 0).
COLORREF At(const ZorImage& image, int x, int y) {
  const uint32_t p = image.Pixel(x, y);
  return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
}

TEST(MemDC, CopiesItsRectangleBackOnlyWhenAllowed) {
  auto image = ZorImage::Blank(40, 30);
  auto target = CDC::ForImage(image);
  target->FillSolidRect(CRect(0, 0, 40, 30), RGB(255, 255, 255));
  const CRect area(10, 5, 30, 25);
  {
    // The inner braces matter: the copy to the target happens when the memory context is
    // destroyed, so the checks after the block see its result.
    CMemDC mem(target.get(), &area);
    mem.FillSolidRect(CRect(10, 5, 20, 25), kRed);  // the memory context draws at the target's coordinates
    EXPECT_EQ(At(*image, 12, 10), RGB(255, 255, 255)) << "nothing reaches the target before the end";
  }
  EXPECT_EQ(At(*image, 12, 10), kRed);
  EXPECT_EQ(At(*image, 9, 10), RGB(255, 255, 255)) << "outside the rectangle";
  {
    CMemDC scratch(target.get(), &area, true);
    scratch.DoNotBlit();
    scratch.FillSolidRect(area, RGB(0, 0, 255));
    // Reading the blue back proves the scratch fill took effect. The red found on the target below
    // is then due to DoNotBlit and not to a fill that failed.
    EXPECT_EQ(scratch.GetPixel(11, 6), RGB(0, 0, 255));
  }
  EXPECT_EQ(At(*image, 12, 10), kRed) << "a scratch rendering is not copied back";
}

// A live dialog with a subclassed group box (370) and trackbar (368). Each test builds its own, so
// positions and disabled states do not carry over.
struct Page {
  HWND dlg = nullptr;
  CZORXSlider slider;
  CRoutingFrame frame;
  Page() {
    using K = ZorControlKind;
    ZorDialogTemplate t{164, "Order Entry", 200, 110, {}};
    // A popup without border or title has its client area at the window's corner. Thumb's client
    // coordinates and the frame test's window-relative ones therefore address the same picture
    // pixels.
    t.style = WS_POPUP;
    t.controls = {ZorControlAt(K::GroupBox, 370, "Order routing defaults", 5, 5, 190, 100),
                  ZorControlAt(K::Custom, 368, "", 20, 60, 160, 24, TBS_AUTOTICKS | WS_TABSTOP)};
    // A custom control is created by class name, so this must be set before the dialog is created.
    t.controls[1].className = TRACKBAR_CLASS;
    dlg = ZorCreateDialog(t, nullptr, nullptr, 0);
    frame.SubclassDlgItem(370, CWnd::FromHandle(dlg));
    slider.SubclassDlgItem(368, CWnd::FromHandle(dlg));
    slider.SetRange(0, 10);
    slider.SetWindowText("ZORX Price &vs. Speed");
    CRect s, f;
    slider.GetWindowRect(&s);
    frame.GetWindowRect(&f);
    // Both rectangles are in screen coordinates, so their difference is relative to the frame. The
    // labels start 20 pixels above the slider, and the caption strip tested later ends 2 pixels
    // above it.
    frame.SetLabelInset(s.top - f.top - 20);
    ShowWindow(dlg, SW_SHOW);
  }
  ~Page() {
    // Both objects let go of their windows while the windows still exist; the members themselves
    // are destroyed only after this body.
    slider.UnsubclassWindow();
    frame.UnsubclassWindow();
    DestroyWindow(dlg);
  }
  // The slider's thumb in the dialog picture's coordinates.
  CRect Thumb() const {
    CRect t;
    slider.GetThumbRect(&t);
    POINT p{t.left, t.top};
    MapWindowPoints(slider.m_hWnd, dlg, &p, 1);
    // The number's box is wider than the thumb; its edges stay outside this.
    return CRect(p.x - 2, p.y + 4, p.x + t.Width() + 2, p.y + t.Height() - 4);
  }
  // Pixels near a colour (text is drawn smoothed).
  int Ink(const ZorImage& image, const CRect& r, COLORREF c, int tolerance = 60) const {
    int n = 0;
    for (LONG y = r.top; y < r.bottom; ++y)
      for (LONG x = r.left; x < r.right; ++x) {
        const COLORREF p = At(image, x, y);
        // The three channel differences are summed before the comparison, which then adds 0 or 1.
        // Against black at the default 60, grey 19 (sum 57) counts and grey 20 (sum 60) does not.
        n += std::abs(GetRValue(p) - GetRValue(c)) + std::abs(GetGValue(p) - GetGValue(c)) +
                 std::abs(GetBValue(p) - GetBValue(c)) < tolerance;
      }
    return n;
  }
};

TEST(ZorxSlider, ShowsItsPositionOverTheThumbWithoutVisualStyles) {
  Page page;
  page.slider.SetPos(7);
  auto at7 = ZorRenderWindow(page.dlg);
  // Taken before the next SetPos, because the thumb rectangle follows the current position and
  // must match the picture just rendered.
  const CRect thumb7 = page.Thumb();
  EXPECT_GT(page.Ink(*at7, thumb7, GetSysColor(COLOR_BTNTEXT), 250), 4) << "the number is drawn on the thumb";
  EXPECT_TRUE(zortest::Snapshot(page.dlg, "zorx-slider"));
  page.slider.SetPos(2);
  auto at2 = ZorRenderWindow(page.dlg);
  const CRect thumb2 = page.Thumb();
  EXPECT_LT(thumb2.left, thumb7.left);
  EXPECT_GT(page.Ink(*at2, thumb2, GetSysColor(COLOR_BTNTEXT), 250), 4);

  // Keys and the mouse move it, and the parent hears of each move.
  page.slider.SetFocus();
  ASSERT_TRUE(zorui::Key(VK_RIGHT));
  EXPECT_EQ(page.slider.GetPos(), 3);
  ASSERT_TRUE(zorui::Key(VK_END));
  EXPECT_EQ(page.slider.GetPos(), 10);
  CRect t;
  page.slider.GetThumbRect(&t);
  CRect ch;
  page.slider.GetChannelRect(&ch);
  // Dragging the thumb's centre to the channel's left end, at the same height, must reach the
  // range's minimum.
  ASSERT_TRUE(zorui::Drag(page.slider.m_hWnd, t.CenterPoint(), CPoint(ch.left, t.CenterPoint().y)));
  EXPECT_EQ(page.slider.GetPos(), 0);
}

TEST(RoutingFrame, DrawsItsCaptionAndTurnedLabels) {
  Page page;
  auto image = ZorRenderWindow(page.dlg);
  CRect f;
  page.frame.GetWindowRect(&f);
  CRect d;
  GetWindowRect(page.dlg, &d);
  f.OffsetRect(-d.left, -d.top);
  const int inset = page.frame.GetLabelInset();
  // The strip stays 20 pixels clear of both sides, so the turned labels, sought within 18 pixels
  // of the edges, cannot count as caption ink.
  const CRect caption(f.left + 20, f.top + inset + 3, f.right - 20, f.top + inset + 18);
  EXPECT_GT(page.Ink(*image, caption, GetSysColor(COLOR_BTNTEXT)), 10);
  EXPECT_EQ(page.frame.GetCaption(), "ZORX Price vs. Speed");

  // "Price" up the left edge and "Speed" down the right: each label is
  // taller than it is wide.
  auto bounds = [&](LONG x0, LONG x1) {
    // The box starts inside out. If no pixel differs from the background, right stays below left
    // and the assertions stop the test before the heights are compared.
    CRect b(10000, 10000, -1, -1);
    for (LONG y = f.top + inset + 4; y < f.bottom - 6; ++y)
      for (LONG x = x0; x < x1; ++x)
        if (At(*image, x, y) != GetSysColor(COLOR_BTNFACE)) {
          b.left = std::min(b.left, x), b.top = std::min(b.top, y);
          b.right = std::max(b.right, x + 1), b.bottom = std::max(b.bottom, y + 1);
        }
    return b;
  };
  const CRect price = bounds(f.left + 3, f.left + 18), speed = bounds(f.right - 18, f.right - 3);
  ASSERT_GT(price.right, price.left);
  ASSERT_GT(speed.right, speed.left);
  EXPECT_GT(price.Height(), price.Width() * 2);
  EXPECT_GT(speed.Height(), speed.Width() * 2);
  EXPECT_GT(speed.Height(), price.Height()) << "\"Speed\" is the longer word";

  // Without the house route the caption is greyed: no plain text colour.
  page.frame.SetDisabled(TRUE);
  page.slider.EnableWindow(FALSE);
  auto greyed = ZorRenderWindow(page.dlg);
  EXPECT_EQ(page.Ink(*greyed, caption, GetSysColor(COLOR_BTNTEXT)), 0);
  // Finding shadow-coloured ink as well keeps a caption that was not drawn at all from passing as
  // greyed.
  EXPECT_GT(page.Ink(*greyed, caption, GetSysColor(COLOR_3DSHADOW)), 10);
  EXPECT_TRUE(zortest::Snapshot(page.dlg, "routing-frame-disabled", {370}));
  CRect t;
  page.slider.GetThumbRect(&t);
  EXPECT_FALSE(zorui::Drag(page.slider.m_hWnd, t.CenterPoint(), CPoint(t.right + 40, t.CenterPoint().y)))
      << "a disabled slider cannot be moved";
  EXPECT_EQ(page.slider.GetPos(), 0);
}

}  // namespace
