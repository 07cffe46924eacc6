// Device contexts on images: shapes land on the pixels they name, text is
// drawn in the selected font and colour inside its rectangle, states save
// and restore, the origin and clip move and bound the drawing, and images
// go to PNG and come back.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include <zortest/temp_dir.h>
#include "ui/dc.h"

namespace {

// COLORREF keeps red in its lowest byte, while image pixels keep it above green and blue, under a
// full alpha byte. RGB(200, 0, 0) is 0x000000C8 and becomes 0xFFC80000.
constexpr uint32_t Argb(COLORREF c) {
  return 0xFF000000u | (uint32_t(GetRValue(c)) << 16) | (uint32_t(GetGValue(c)) << 8) | uint32_t(GetBValue(c));
}

struct Canvas {
  // Must stay declared before dc: members are initialised in this order, and dc is made from
  // image.
  std::shared_ptr<ZorImage> image;
  std::unique_ptr<CDC> dc;
  Canvas(int w, int h, COLORREF background = RGB(255, 255, 255))
      : image(ZorImage::Blank(w, h)), dc(CDC::ForImage(image)) {
    // Gives every pixel a known opaque colour, so the tests can tell what was drawn from what was
    // left alone.
    dc->FillSolidRect(0, 0, w, h, background);
  }
  uint32_t At(int x, int y) const { return image->Pixel(x, y); }
  // Pixels of `rect` within `tolerance` of `colour` on every channel.
  int Count(const RECT& rect, COLORREF colour, int tolerance = 0) const {
    // The right and bottom edges are left out, as usual for a RECT, so a rectangle from 20 to 21
    // is one pixel wide. A tolerance above 0 also counts the blended pixels at the edges of
    // letters.
    int n = 0;
    for (int y = rect.top; y < rect.bottom; ++y)
      for (int x = rect.left; x < rect.right; ++x) {
        const uint32_t p = At(x, y);
        const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
        if (std::abs(r - GetRValue(colour)) <= tolerance && std::abs(g - GetGValue(colour)) <= tolerance &&
            std::abs(b - GetBValue(colour)) <= tolerance)
          ++n;
      }
    return n;
  }
};

TEST(DrawingTest, ShapesCoverExactlyTheirPixels) {
  Canvas c(40, 30);
  const COLORREF red = RGB(200, 0, 0), dark = RGB(0, 0, 90), light = RGB(250, 250, 0);
  c.dc->FillSolidRect(CRect(2, 3, 12, 8), red);
  // (12 - 2) * (8 - 3) = 50 pixels; 11,7 is the last one inside.
  EXPECT_EQ(c.Count(CRect(0, 0, 40, 30), red), 50);
  EXPECT_EQ(c.At(2, 3), Argb(red));
  EXPECT_EQ(c.At(11, 7), Argb(red));
  EXPECT_EQ(c.At(12, 7), Argb(RGB(255, 255, 255)));

  // The first colour goes to the top and left edges, the second to the right and bottom. The
  // corner at 29,10 belongs to both and takes the second.
  c.dc->Draw3dRect(CRect(20, 10, 30, 20), light, dark);
  EXPECT_EQ(c.At(20, 10), Argb(light));
  EXPECT_EQ(c.At(20, 18), Argb(light));
  EXPECT_EQ(c.At(29, 10), Argb(dark));
  EXPECT_EQ(c.At(25, 19), Argb(dark));
  EXPECT_EQ(c.At(25, 15), Argb(RGB(255, 255, 255)));  // a frame only

  c.dc->MoveTo(0, 25);
  c.dc->LineTo(10, 25, dark);  // the end point is not drawn
  // Columns 0 to 9 make 10 pixels; 10,25 keeps the background.
  EXPECT_EQ(c.Count(CRect(0, 25, 40, 26), dark), 10);
  EXPECT_EQ(c.At(10, 25), Argb(RGB(255, 255, 255)));

  c.dc->GradientFillH(CRect(0, 28, 40, 30), RGB(0, 0, 0), RGB(255, 255, 255));
  // The colours are grey, so the blue byte alone tells the brightness. Over 40 columns from 0 to
  // 255, column 1 is near 6 and column 38 near 248.
  EXPECT_LT(c.At(1, 29) & 0xFF, 0x20u);
  EXPECT_GT(c.At(38, 29) & 0xFF, 0xE0u);
}

TEST(DrawingTest, TextIsDrawnInItsColourInsideItsRectangle) {
  Canvas c(200, 60);
  const COLORREF ink = RGB(0, 0, 160);
  c.dc->SetTextColor(ink);
  c.dc->SetBkMode(TRANSPARENT);
  CRect r(10, 10, 190, 50);
  // DrawText returns the height of the text.
  const int h = c.dc->DrawText("Logging in", &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  EXPECT_GT(h, 8);
  EXPECT_GT(c.Count(r, ink, 40), 10);
  // The wider tolerance makes this check for absence stricter, as paler traces of ink would count
  // too.
  EXPECT_EQ(c.Count(CRect(0, 0, 200, 10), ink, 100), 0);
  EXPECT_EQ(c.Count(CRect(0, 50, 200, 60), ink, 100), 0);
  // Centred: ink on both sides of the middle, none near the edges.
  EXPECT_GT(c.Count(CRect(60, 10, 100, 50), ink, 40), 0);
  // The middle of 10 to 190 is x 100, where the two strips meet.
  EXPECT_GT(c.Count(CRect(100, 10, 140, 50), ink, 40), 0);
  EXPECT_EQ(c.Count(CRect(10, 10, 30, 50), ink, 100), 0);

  // OPAQUE fills behind the text with the background colour.
  Canvas o(100, 30);
  o.dc->SetBkColor(RGB(0, 200, 0));
  // The background mode is not set here, so this also relies on OPAQUE being the default of a new
  // context.
  o.dc->TextOut(2, 2, "Ab");
  EXPECT_GT(o.Count(CRect(0, 0, 100, 30), RGB(0, 200, 0)), 20);

  // A text clipped to a rectangle draws nothing outside it.
  Canvas k(100, 30);
  k.dc->SetBkMode(TRANSPARENT);
  CRect narrow(0, 0, 12, 30);
  k.dc->DrawText("Wide wide wide text", &narrow, DT_SINGLELINE);
  EXPECT_EQ(k.Count(CRect(12, 0, 100, 30), RGB(0, 0, 0), 100), 0);
}

TEST(DrawingTest, MeasuringFollowsTheFontAndTheFormat) {
  Canvas c(10, 10);
  // Measured in the font a new context starts with, the dialog font; the later comparisons refer
  // back to this size.
  const CSize one = c.dc->GetTextExtent("Password");
  EXPECT_GT(one.cx, 20);
  EXPECT_GT(one.cy, 8);
  EXPECT_LT(one.cy, 30);

  CFont bold, big;
  LOGFONT lf{};
  ASSERT_GT(ZorDialogFont()->GetLogFont(&lf), 0);
  // 8 * 96 / 72 is 10.67, rounded to 11. The minus sign marks a character height rather than a
  // cell height.
  EXPECT_EQ(lf.lfHeight, -11);  // 8 points at 96 dots per inch
  lf.lfWeight = FW_BOLD;
  ASSERT_TRUE(bold.CreateFontIndirect(&lf));
  // CreatePointFont counts in tenths of a point, so 160 is 16 points, twice the dialog font's
  // size.
  ASSERT_TRUE(big.CreatePointFont(160, "Tahoma"));
  CFont* before = c.dc->SelectObject(&bold);
  // SelectObject returns the font it replaces, which is needed below to put it back.
  EXPECT_EQ(before, CFont::FromHandle(ZorDialogFont()->GetSafeHandle()));
  EXPECT_GT(c.dc->GetTextExtent("Password").cx, one.cx);
  c.dc->SelectObject(&big);
  // Twice the point size should give about twice the height; asking for more than 3/2 leaves room
  // for rounding.
  EXPECT_GT(c.dc->GetTextExtent("Password").cy, one.cy * 3 / 2);
  EXPECT_EQ(c.dc->GetCurrentFont()->GetSafeHandle(), big.GetSafeHandle());
  // The measurements below compare with one, so the dialog font must be selected again. It also
  // takes big out of the context before big is destroyed.
  c.dc->SelectObject(before);

  // "&" marks an underline and takes no room; DT_NOPREFIX keeps it.
  CRect a(0, 0, 0, 0), b(0, 0, 0, 0), p(0, 0, 0, 0);
  // DT_CALCRECT sizes the rectangle to the text and draws nothing, so empty rectangles will do.
  c.dc->DrawText("&Save", &a, DT_CALCRECT | DT_SINGLELINE);
  c.dc->DrawText("Save", &b, DT_CALCRECT | DT_SINGLELINE);
  c.dc->DrawText("&Save", &p, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
  EXPECT_EQ(a.Width(), b.Width());
  EXPECT_GT(p.Width(), b.Width());

  // Word breaks wrap a long text into lines within the width.
  CRect w(0, 0, 60, 0);
  // The result is the height of all the lines together, not their number.
  const int lines = c.dc->DrawText("one two three four five six", &w, DT_CALCRECT | DT_WORDBREAK);
  EXPECT_LE(w.Width(), 60);
  // At least three lines are expected, with 2 pixels allowed for rounding.
  EXPECT_GE(lines, 3 * one.cy - 2);
}

TEST(DrawingTest, FontHandlesNameLiveFontsOnly) {
  HFONT handle;
  {
    CFont f;
    ASSERT_TRUE(f.CreatePointFont(90, "Arial"));
    handle = f.GetSafeHandle();
    CFont* alias = CFont::FromHandle(handle);
    ASSERT_NE(alias, nullptr);
    LOGFONT lf{};
    alias->GetLogFont(&lf);
    EXPECT_STREQ(lf.lfFaceName, "Arial");
    // 90 tenths are 9 points, and 9 * 96 / 72 = 12.
    EXPECT_EQ(lf.lfHeight, -12);
    CFont copy(*alias);  // a copy owns the font too
    // Deletes the font through f alone; the copy must still hold a usable font afterwards.
    f.DeleteObject();
    // What is expected depends on the copy's handle: if it differs from f's, the deleted handle
    // must find nothing.
    EXPECT_EQ(CFont::FromHandle(handle), copy.GetSafeHandle() == handle ? CFont::FromHandle(handle) : nullptr);
    EXPECT_FALSE(copy.IsNull());
  }
  // By now f and its copy are both gone, so the number in handle names no live font.
  EXPECT_EQ(CFont::FromHandle(handle), nullptr);
  EXPECT_EQ(CFont::FromHandle(nullptr), nullptr);
}

TEST(DrawingTest, StatesOriginAndClipNest) {
  Canvas c(50, 50);
  const COLORREF blue = RGB(0, 0, 255);
  const int saved = c.dc->SaveDC();
  c.dc->SetOrigin(20, 20);
  // The clip is given relative to the origin just set, so it covers 20,20 up to but not including
  // 30,30 in the image. Setting it before the origin would place it elsewhere.
  c.dc->ClipTo(CRect(0, 0, 10, 10));
  c.dc->SetTextColor(blue);
  // Shifted by the origin, the fill spans 15 to 50 both ways, and the clip cuts it to 10 * 10 =
  // 100 pixels.
  c.dc->FillSolidRect(CRect(-5, -5, 30, 30), blue);  // only the clip's 10 x 10 at 20,20
  EXPECT_EQ(c.Count(CRect(0, 0, 50, 50), blue), 100);
  EXPECT_EQ(c.At(20, 20), Argb(blue));
  EXPECT_EQ(c.At(19, 20), Argb(RGB(255, 255, 255)));
  EXPECT_TRUE(c.dc->RestoreDC(saved));
  EXPECT_EQ(c.dc->GetTextColor(), RGB(0, 0, 0));
  c.dc->FillSolidRect(CRect(0, 0, 2, 2), blue);  // origin and clip are gone
  EXPECT_EQ(c.At(0, 0), Argb(blue));
  // The first restore used up the saved state, so the same number fails the second time.
  EXPECT_FALSE(c.dc->RestoreDC(saved));
  EXPECT_EQ(CDC::FromHandle(c.dc->GetSafeHdc()), c.dc.get());
  // The address of a Canvas is not that of a live context, so the lookup must answer null for it.
  EXPECT_EQ(CDC::FromHandle(reinterpret_cast<HDC>(&c)), nullptr);
}

TEST(DrawingTest, ImagesRoundTripThroughPng) {
  zortest::TempDir dir;
  Canvas c(16, 8);
  c.dc->FillSolidRect(CRect(0, 0, 8, 8), RGB(255, 0, 0));
  const std::string path = dir / "half.png";
  ASSERT_TRUE(c.image->WritePng(path));
  auto back = ZorImage::FromPngFile(path);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->Size().cx, 16);
  EXPECT_EQ(back->Pixel(3, 3), Argb(RGB(255, 0, 0)));
  EXPECT_EQ(back->Pixel(12, 3), Argb(RGB(255, 255, 255)));
  // Column 16 is just past the width of 16. Reading outside gives 0, which no opaque pixel can
  // equal because its alpha is 0xFF.
  EXPECT_EQ(back->Pixel(16, 3), 0u);

  std::ifstream in(path, std::ios::binary);
  // Reads the file's raw bytes, so decoding from memory is tested on the same picture as decoding
  // from the file.
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto fromBytes = ZorImage::FromPng(bytes.data(), bytes.size());
  ASSERT_NE(fromBytes, nullptr);
  // Drawn scaled: the red half covers the left half of a larger target.
  Canvas big(32, 16);
  big.dc->DrawImage(*fromBytes, CRect(0, 0, 32, 16));
  // The picture is drawn at twice its size, so red reaches from column 0 to 15. Both points tested
  // lie well away from the seam at 16, where scaling may blend the colours.
  EXPECT_EQ(big.At(4, 8), Argb(RGB(255, 0, 0)));
  EXPECT_EQ(big.At(28, 8), Argb(RGB(255, 255, 255)));

  // Half a file gives no image at all, not a partly filled one.
  EXPECT_EQ(ZorImage::FromPng(bytes.data(), bytes.size() / 2), nullptr);
  EXPECT_EQ(ZorImage::FromPng("not a png", 9), nullptr);
  EXPECT_EQ(ZorImage::FromPngFile(dir / "missing.png"), nullptr);
  // WritePng does not create missing folders; it reports failure.
  EXPECT_FALSE(c.image->WritePng(dir / "no/such/folder.png"));
  EXPECT_EQ(ZorImage::Blank(0, 5), nullptr);
}

TEST(DrawingTest, FrameGlyphsAndCaptionsUseTheSystemColours) {
  Canvas c(120, 40);
  CRect glyph(2, 2, 14, 14);
  EXPECT_TRUE(c.dc->DrawFrameControl(&glyph, DFC_CAPTION, DFCS_CAPTIONCLOSE));
  EXPECT_GT(c.Count(glyph, GetSysColor(COLOR_BTNTEXT), 60), 4);
  EXPECT_GT(c.Count(glyph, GetSysColor(COLOR_BTNFACE)), 20);

  const CRect bar(20, 0, 120, 18);
  EXPECT_TRUE(c.dc->DrawCaption(bar, "Login", DC_ACTIVE | DC_TEXT | DC_GRADIENT));
  // A rectangle of one pixel lets Count compare a single pixel with a tolerance of 3. The gradient
  // runs from the active caption colour at the bar's left end, x 20, to the second colour at its
  // last column, 119.
  EXPECT_EQ(c.Count(CRect(20, 17, 21, 18), GetSysColor(COLOR_ACTIVECAPTION), 3), 1);
  EXPECT_EQ(c.Count(CRect(119, 17, 120, 18), GetSysColor(COLOR_GRADIENTACTIVECAPTION), 3), 1);
  EXPECT_GT(c.Count(bar, GetSysColor(COLOR_CAPTIONTEXT), 30), 5);

  const COLORREF old = GetSysColor(COLOR_BTNFACE);
  ZorSetSysColor(COLOR_BTNFACE, RGB(1, 2, 3));
  EXPECT_EQ(GetSysColor(COLOR_BTNFACE), RGB(1, 2, 3));
  // System colours outlive this test, so the old value has to go back for whatever runs next.
  ZorSetSysColor(COLOR_BTNFACE, old);
  // An index outside the table gives 0 on either side.
  EXPECT_EQ(GetSysColor(-1), 0u);
  EXPECT_EQ(GetSysColor(1000), 0u);
}

}  // namespace
