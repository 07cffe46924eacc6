// The balloon's picture: info colours, a framed body, the icon's sign, the
// title in bold above the text, in the dialog font.
#include "BalloonPaint.h"

#include <algorithm>

#include "ui/dc.h"
#include "win/resource.h"

namespace zorcommon {
namespace {

// The space around and between the parts, and the side of the square sign.
constexpr int kPad = 6, kSign = 16;

// Empty text keeps a rectangle of 0 by 0, so a missing title adds nothing to the balloon.
// DT_CALCRECT measures without drawing.
CRect TextRect(CDC* dc, const std::string& text) {
  CRect r(0, 0, 0, 0);
  if (!text.empty()) dc->DrawText(text, &r, DT_CALCRECT | DT_NOPREFIX);
  return r;
}

// The dialog font made bold, for the title.
CFont BoldFont() {
  LOGFONT lf{};
  CFont bold;
  if (CFont* plain = ZorDialogFont(); plain && plain->GetLogFont(&lf)) {
    lf.lfWeight = FW_BOLD;
    bold.CreateFontIndirect(&lf);
  }
  return bold;
}

struct Sign {
  COLORREF fill, frame;
  const char* glyph;
};

// Compares the pointers, not characters: an IDI_ value is a number in pointer form and must not be
// read as a string.
bool Is(const char* icon, const char* standard) { return icon == standard; }

Sign SignOf(const char* icon) {
  if (Is(icon, IDI_INFORMATION)) return {RGB(0, 96, 192), RGB(0, 48, 128), "i"};
  if (Is(icon, IDI_ERROR)) return {RGB(208, 32, 32), RGB(128, 0, 0), "x"};
  if (Is(icon, IDI_QUESTION)) return {RGB(0, 96, 192), RGB(0, 48, 128), "?"};
  // Whatever is none of the three above gets the warning sign.
  return {RGB(255, 192, 0), RGB(128, 96, 0), "!"};
}

// The title's and the text's rectangles, at the origin.
void Measure(CDC* dc, const BalloonLook& look, const std::string& text, CRect& title, CRect& body) {
  // The title is measured in bold because it is painted in bold. The font is local, so the
  // previous one is selected back before this one goes out of scope.
  CFont bold = BoldFont();
  CFont* before = look.title.empty() ? nullptr : dc->SelectObject(&bold);
  title = TextRect(dc, look.title);
  if (before) dc->SelectObject(before);
  body = TextRect(dc, text);
}

// The left edge of the text: 2 * 6 + 16 = 28 with an icon, 6 without.
int Indent(const BalloonLook& look) { return look.icon ? 2 * kPad + kSign : kPad; }

}  // namespace

SIZE BalloonSize(const BalloonLook& look, const std::string& text) {
  // A blank image of one pixel is enough to measure with, so no window is needed.
  auto dc = CDC::ForImage(ZorImage::Blank(1, 1));
  if (!dc) return SIZE{200, 40};
  CRect title, body;
  Measure(dc.get(), look, text, title, body);
  const LONG gap = look.title.empty() ? 0 : title.Height() + kPad / 2;
  const LONG width = std::max(title.Width(), body.Width());
  // With an icon, a title of 80 by 14 and a text of 120 by 28, gap is 14 + 3 = 17, the width 28 +
  // 120 + 6 = 154 and the height 17 + 28 + 12 = 57. The sign's 16 only counts when the text is
  // lower than that.
  return SIZE{Indent(look) + width + kPad, std::max<LONG>(gap + body.Height(), look.icon ? kSign : 0) + 2 * kPad};
}

void PaintBalloon(HWND hwnd, const BalloonLook& look) {
  PAINTSTRUCT ps{};
  CDC* dc = CDC::FromHandle(BeginPaint(hwnd, &ps));
  if (dc) {
    CRect client;
    GetClientRect(hwnd, &client);
    dc->FillSolidRect(client, GetSysColor(COLOR_INFOBK));
    dc->FrameRect(client, GetSysColor(COLOR_WINDOWFRAME));
    dc->SetBkMode(TRANSPARENT);
    if (look.icon) {
      const Sign s = SignOf(look.icon);
      CRect sign(kPad, kPad, kPad + kSign, kPad + kSign);
      dc->FillSolidRect(sign, s.fill);
      dc->FrameRect(sign, s.frame);
      // Black on the yellow warning sign, white on the darker ones.
      dc->SetTextColor(s.fill == RGB(255, 192, 0) ? RGB(0, 0, 0) : RGB(255, 255, 255));
      dc->DrawText(s.glyph, &sign, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
    dc->SetTextColor(GetSysColor(COLOR_INFOTEXT));
    CRect title, body;
    Measure(dc, look, ZorGetWindowText(hwnd), title, body);
    const int left = Indent(look);
    int top = kPad;
    if (!look.title.empty()) {
      CFont bold = BoldFont();
      CFont* before = dc->SelectObject(&bold);
      CRect r(left, top, client.right - kPad, top + title.Height());
      dc->DrawText(look.title, &r, DT_LEFT | DT_NOPREFIX);
      if (before) dc->SelectObject(before);
      top += title.Height() + kPad / 2;
    }
    CRect text(left, top, client.right - kPad, client.bottom - kPad);
    dc->DrawText(ZorGetWindowText(hwnd), &text, DT_LEFT | DT_NOPREFIX);
  }
  // Runs even without a dc, since each BeginPaint needs its EndPaint.
  EndPaint(hwnd, &ps);
}

}  // namespace zorcommon
