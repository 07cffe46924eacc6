/*
 * Draws into an off-screen bitmap and copies it to the target in the destructor, so the object's
 * lifetime spans one paint. For a printing target no bitmap is made and nothing is copied.
 */
#include "zorcommon/CMemDC.h"

CMemDC::CMemDC(CDC* target, const CRect* rect, bool fill) : m_pDC(target), m_bMemDC(!target->IsPrinting()) {
  if (rect) {
    m_rect = *rect;
  } else {
    target->GetClipBox(&m_rect);
  }
  if (m_bMemDC) {
    CreateCompatibleDC(target);
    m_bitmap.CreateCompatibleBitmap(target, m_rect.Width(), m_rect.Height());
    m_oldBitmap = SelectObject(&m_bitmap);
    SetMapMode(target->GetMapMode());
    // Lets callers keep the target's coordinates: with m_rect.left 40, x = 40 falls on bitmap
    // column 0.
    SetWindowOrg(m_rect.left, m_rect.top);
  }
  if (fill) (m_bMemDC ? static_cast<CDC*>(this) : target)->FillSolidRect(m_rect, target->GetBkColor());
}

CMemDC::~CMemDC() {
  if (!m_bMemDC) return;
  if (!m_bNoBlit) m_pDC->BitBlt(m_rect.left, m_rect.top, m_rect.Width(), m_rect.Height(), this, m_rect.left, m_rect.top, SRCCOPY);
  SelectObject(m_oldBitmap);
}
