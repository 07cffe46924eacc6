/*
 * Keeps the caption state of a two-caption button and paints the divider's arrow over the hover
 * button's face.
 */
#include "CMatButtons.h"

#include "win/screen.h"

void CMatTwoStateButton::SetButtonTexts(const std::string& first, const std::string& second) {
  m_texts = {first, second};
}

void CMatTwoStateButton::SetState(int state) {
  // The state is kept even with no window or no caption for it; only the text change is skipped.
  m_state = state;
  if (m_hWnd && state >= 0 && state < static_cast<int>(m_texts.size())) SetWindowText(m_texts[static_cast<size_t>(state)]);
}

std::string CMatTwoStateButton::GetBtnText(int state) const {
  return state >= 0 && state < static_cast<int>(m_texts.size()) ? m_texts[static_cast<size_t>(state)] : std::string();
}

void CMatBtnDivider::DrawItem(DRAWITEMSTRUCT* draw) {
  CQrxHoverButton::DrawItem(draw);
  CDC* dc = CDC::FromHandle(draw->hDC);
  if (!dc) return;
  const int width = GetSystemMetrics(SM_CXVSCROLL) - 4;
  const int height = draw->rcItem.bottom - draw->rcItem.top;
  // Saved so that RestoreDC undoes the clip and the background mode.
  const int saved = dc->SaveDC();
  dc->SetBkMode(TRANSPARENT);
  CRect clip(0, 0, width, height);
  // Trims 2 pixels off each side: a 13 by 100 box is drawn only from 2,2 to 11,98.
  clip.DeflateRect(2, 2);
  dc->ClipTo(clip);
  RECT arrow{0, 0, width, height};
  dc->DrawFrameControl(&arrow, DFC_SCROLL,
                       (m_bExpanded ? DFCS_SCROLLLEFT : DFCS_SCROLLRIGHT) |
                           ((draw->itemState & ODS_SELECTED) ? DFCS_PUSHED : 0));
  dc->RestoreDC(saved);
}
