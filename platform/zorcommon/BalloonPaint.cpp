// The balloon's picture: info colours, a framed body, an exclamation sign
// and the text, in the dialog font.
#include "BalloonPaint.h"

#include "ui/dc.h"

namespace zorcommon {
namespace {

constexpr int kPad = 6, kSign = 16;

CRect TextRect(CDC* dc, const std::string& text) {
  CRect r(0, 0, 0, 0);
  dc->DrawText(text, &r, DT_CALCRECT | DT_NOPREFIX);
  return r;
}

}  // namespace

SIZE BalloonSize(const std::string& text) {
  auto dc = CDC::ForImage(ZorImage::Blank(1, 1));
  if (!dc) return SIZE{200, 40};
  const CRect r = TextRect(dc.get(), text);
  return SIZE{r.Width() + 3 * kPad + kSign, std::max<LONG>(r.Height(), kSign) + 2 * kPad};
}

void PaintBalloon(HWND hwnd) {
  PAINTSTRUCT ps{};
  CDC* dc = CDC::FromHandle(BeginPaint(hwnd, &ps));
  if (dc) {
    CRect client;
    GetClientRect(hwnd, &client);
    dc->FillSolidRect(client, GetSysColor(COLOR_INFOBK));
    dc->FrameRect(client, GetSysColor(COLOR_WINDOWFRAME));
    CRect sign(kPad, kPad, kPad + kSign, kPad + kSign);
    dc->FillSolidRect(sign, RGB(255, 192, 0));
    dc->FrameRect(sign, RGB(128, 96, 0));
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(RGB(0, 0, 0));
    dc->DrawText("!", &sign, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    CRect text(2 * kPad + kSign, kPad, client.right - kPad, client.bottom - kPad);
    dc->SetTextColor(GetSysColor(COLOR_INFOTEXT));
    dc->DrawText(ZorGetWindowText(hwnd), &text, DT_LEFT | DT_NOPREFIX);
  }
  EndPaint(hwnd, &ps);
}

}  // namespace zorcommon
