// CMemDC: an off-screen context over a rectangle of a target context, for
// painting without flicker: what is drawn into it goes to the target in one
// copy when it goes out of scope (unless told not to, for scratch drawing).
// Lives on the stack of one paint, on the target's thread.
#pragma once
#include "ui/dc.h"

class ZOR_PLATFORM_API CMemDC : public CDC {
 public:
  // `rect` null: the target's clip box. `fill`: the rectangle starts in the
  // target's background colour.
  explicit CMemDC(CDC* target, const CRect* rect = nullptr, bool fill = false);
  ~CMemDC() override;
  // Nothing is copied back at the end (scratch renderings).
  void DoNotBlit() { m_bNoBlit = true; }

  CMemDC* operator->() { return this; }
  operator CMemDC*() { return this; }
  const CRect& Rect() const { return m_rect; }

 private:
  CBitmap m_bitmap;
  CBitmap* m_oldBitmap = nullptr;
  CDC* m_pDC;
  CRect m_rect;
  bool m_bMemDC;   // false when the target prints: drawing goes straight there
  bool m_bNoBlit = false;
};
