/*
 * Puts a caption bar above the view of a control. The bar's height follows the control's
 * visibility setting and serves both the view's rectangle and the painting, so CaptionChanged must
 * run after a change of text or visibility to bring the two together.
 */
#include "zorcommon/CAxDocFrame.h"

#include "zorcommon/CActiveXDocControl.h"
#include "ui/cursor.h"

namespace {
constexpr const char* kFrameClass = "ZorAxDocFrame";

const char* FrameClass() {
  // A static local, so the class is registered once, at the first use.
  static const bool registered = [] {
    WNDCLASS wc{};
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = kFrameClass;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    return RegisterClass(&wc) != 0;
  }();
  (void)registered;
  return kFrameClass;
}
}  // namespace

int CAxDocFrame::GetCaptionBarHeight() const {
  return m_pCtrl && m_pCtrl->IsCaptionBarVisible() ? kCaptionBarHeight : 0;
}

BOOL CAxDocFrame::Create(CWnd* parent, const RECT& rect) {
  return CreateEx(0, FrameClass(), "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, rect, parent, 0);
}

int CAxDocFrame::OnCreate(CREATESTRUCT* create) { return CFrameWnd::OnCreate(create); }

void CAxDocFrame::CaptionChanged() {
  if (!m_hWnd) return;
  // OnPaint takes the caption from the window text.
  SetWindowText(m_pCtrl ? m_pCtrl->GetCaption() : std::string());
  RecalcLayout();
  Invalidate();
}

RECT CAxDocFrame::ViewRect() {
  RECT r = CFrameWnd::ViewRect();
  // In a frame lower than the bar the view gets no height instead of a negative one.
  r.top = std::min(r.bottom, r.top + GetCaptionBarHeight());
  return r;
}

void CAxDocFrame::OnPaint() {
  CPaintDC dc(this);
  const int height = GetCaptionBarHeight();
  if (height == 0) return;
  RECT client{};
  GetClientRect(&client);
  RECT bar{client.left, client.top, client.right, client.top + height};
  dc->DrawCaption(bar, GetWindowText(), DC_ACTIVE | DC_SMALLCAP | DC_TEXT | DC_GRADIENT);
}

// The frame frees itself with its window, so its owner must only drop the pointer.
void CAxDocFrame::PostNcDestroy() { delete this; }
