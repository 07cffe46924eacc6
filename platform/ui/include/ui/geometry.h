// Rectangles, sizes and colours in the Win32 shape, with the few MFC-style
// helpers (CRect, CPoint, CSize) the windows use. Plain values; any thread.
#pragma once
#include "win/wintypes.h"

// Packs colours into one integer and does rectangle arithmetic on bare coordinate structs. The
// derived types add no fields and convert implicitly from their bases, so values pass freely
// between both forms. Right and bottom edges are exclusive, which size, emptiness and hit tests
// all rely on. Nothing reorders swapped edges: they give a negative width or height and count as
// empty.
struct RECT {
  LONG left, top, right, bottom;
};
struct SIZE {
  LONG cx, cy;
};
using COLORREF = DWORD;  // 0x00BBGGRR

// Each channel keeps only its low 8 bits, so 256 becomes 0; RGB(255, 128, 0) gives 0x000080FF.
constexpr COLORREF RGB(int r, int g, int b) {
  return static_cast<COLORREF>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr int GetRValue(COLORREF c) { return static_cast<int>(c & 0xFF); }
constexpr int GetGValue(COLORREF c) { return static_cast<int>((c >> 8) & 0xFF); }
constexpr int GetBValue(COLORREF c) { return static_cast<int>((c >> 16) & 0xFF); }

struct CPoint : POINT {
  CPoint() : POINT{0, 0} {}
  CPoint(LONG x_, LONG y_) : POINT{x_, y_} {}
  CPoint(const POINT& p) : POINT(p) {}
};

struct CSize : SIZE {
  CSize() : SIZE{0, 0} {}
  CSize(LONG cx_, LONG cy_) : SIZE{cx_, cy_} {}
  CSize(const SIZE& s) : SIZE(s) {}
};

struct CRect : RECT {
  CRect() : RECT{0, 0, 0, 0} {}
  CRect(LONG l, LONG t, LONG r, LONG b) : RECT{l, t, r, b} {}
  CRect(const RECT& r) : RECT(r) {}
  LONG Width() const { return right - left; }
  LONG Height() const { return bottom - top; }
  CPoint TopLeft() const { return CPoint(left, top); }
  CPoint BottomRight() const { return CPoint(right, bottom); }
  // Division truncates toward zero: edges 0 and 5 give 2, -5 and 0 give -2.
  CPoint CenterPoint() const { return CPoint((left + right) / 2, (top + bottom) / 2); }
  bool IsRectEmpty() const { return right <= left || bottom <= top; }
  bool PtInRect(POINT p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
  void OffsetRect(LONG dx, LONG dy) { left += dx, right += dx, top += dy, bottom += dy; }
  void DeflateRect(LONG dx, LONG dy) { left += dx, right -= dx, top += dy, bottom -= dy; }
  void InflateRect(LONG dx, LONG dy) { DeflateRect(-dx, -dy); }
  // The union of two rectangles; an empty one adds nothing.
  void UnionRect(const RECT& a, const RECT& b);
  bool operator==(const RECT& o) const {
    return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
  }
};

inline void CRect::UnionRect(const RECT& a, const RECT& b) {
  // Copied before *this is written, so either argument may be this rectangle itself. When both are
  // empty, b's coordinates are kept unchanged.
  const CRect ra(a), rb(b);
  if (ra.IsRectEmpty()) {
    *this = rb;
  } else if (rb.IsRectEmpty()) {
    *this = ra;
  } else {
    *this = CRect(ra.left < rb.left ? ra.left : rb.left, ra.top < rb.top ? ra.top : rb.top,
                  ra.right > rb.right ? ra.right : rb.right, ra.bottom > rb.bottom ? ra.bottom : rb.bottom);
  }
}
