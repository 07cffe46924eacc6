// Internal to zorui: the paint in progress on a thread. A render pass
// names, for each window it sends WM_NCPAINT or WM_PAINT to, the image it
// paints into, where the window (or its client area) lies in it and what
// part of it is visible; BeginPaint, GetDC and GetWindowDC draw there.
// Outside a render pass they draw into an image of their own, which is
// dropped when the DC is released. One thread's targets are its own.
#pragma once
#include <memory>

#include "ui/dc.h"

namespace zorui {

struct PaintTarget {
  HWND hwnd;
  std::shared_ptr<ZorImage> image;
  POINT origin;  // the window's (or its client area's) top-left in the image
  RECT clip;     // image coordinates
  bool wholeWindow;   // WM_NCPAINT: window coordinates; else client coordinates
  bool erasePending;  // BeginPaint sends WM_ERASEBKGND first
};

// Makes the target current on this thread for the life of the object.
class ScopedPaintTarget {
 public:
  explicit ScopedPaintTarget(const PaintTarget& target);
  ~ScopedPaintTarget();
  ScopedPaintTarget(const ScopedPaintTarget&) = delete;
  ScopedPaintTarget& operator=(const ScopedPaintTarget&) = delete;
};

}  // namespace zorui
