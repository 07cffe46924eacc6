// Internal to zorui: the state behind a CDC, shared by the drawing files.
// A device context belongs to the thread that got it.
#pragma once
#include <cairo.h>

#include <memory>
#include <vector>

#include "ui/dc.h"

struct CDC::Impl {
  struct State {
    COLORREF text = RGB(0, 0, 0);
    COLORREF bk = RGB(255, 255, 255);
    int bkMode = OPAQUE;
    CFont font;
    POINT pos{0, 0};
    POINT origin{0, 0};
    POINT viewport{0, 0};  // SetViewportOrg's, on top of the origin
    // Where the context's 0, 0 lies in its image.
    POINT Shift() const { return POINT{origin.x + viewport.x, origin.y + viewport.y}; }
  };
  std::shared_ptr<ZorImage> image;
  cairo_t* cr = nullptr;
  State state;
  std::vector<State> saved;
  // Every font ever selected: SelectObject answers the previous font's
  // object, which must outlive its deselection.
  std::vector<CFont> selected;
  // A memory context (CreateCompatibleDC): the bitmap it draws into (null:
  // its own pixel).
  bool memory = false;
  CBitmap* bitmap = nullptr;
};

namespace zorui {
// The layer's drawing files reach a context's state through this friend.
struct DcAccess {
  static CDC::Impl& Of(CDC* dc) { return *dc->m_impl; }
  // Points the context at another image (null: a pixel of its own),
  // keeping its GDI state; its transform becomes the state's origin.
  static void Retarget(CDC* dc, std::shared_ptr<ZorImage> image);
};
}  // namespace zorui
