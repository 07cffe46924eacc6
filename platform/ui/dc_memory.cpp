// Bitmaps and memory contexts: off-screen drawing copied to a window's
// context (BitBlt), and single pixels read and set.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "dc_impl.h"
#include "draw_internal.h"
#include "image_surface.h"

// Gives bitmaps their pixel storage and lets a memory context draw into them. A CBitmap and the
// context it is selected into share one image; Retarget swaps the cairo context under a CDC while
// its colours, font and offsets stay. CreateCompatibleDC has to come before a bitmap is selected,
// and BitBlt then copies from the image behind the source context. DrawState draws plain or
// disabled text through a handle.
CBitmap::CBitmap() = default;
CBitmap::~CBitmap() = default;

BOOL CBitmap::CreateCompatibleBitmap(CDC*, int width, int height) {
  // Sizes below 1 are raised to 1. A context that has this bitmap selected goes on drawing into
  // the former image until the bitmap is selected again.
  m_image = ZorImage::Blank(std::max(1, width), std::max(1, height));
  return m_image != nullptr;
}

BOOL CBitmap::DeleteObject() {
  const bool had = m_image != nullptr;
  m_image.reset();
  return had;
}

void zorui::DcAccess::Retarget(CDC* dc, std::shared_ptr<ZorImage> image) {
  CDC::Impl& impl = Of(dc);
  cairo_surface_t* surface = image ? zorui::SurfaceOf(*image) : nullptr;
  // Also covers an image that has no surface, so the context is left with something to draw on.
  if (surface == nullptr) {
    image = ZorImage::Blank(1, 1);
    surface = zorui::SurfaceOf(*image);
  }
  cairo_destroy(impl.cr);
  impl.cr = cairo_create(surface);
  impl.image = std::move(image);
  // The saved cairo states went with the old context; keeping these entries would unbalance
  // RestoreDC. Levels count from 1 again, and any clip is gone too.
  impl.saved.clear();
  cairo_translate(impl.cr, impl.state.Shift().x, impl.state.Shift().y);
}

namespace {

COLORREF FromArgb(uint32_t p) { return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF); }

}  // namespace


BOOL CDC::CreateCompatibleDC(CDC*) {
  m_impl->memory = true;
  m_impl->bitmap = nullptr;
  zorui::DcAccess::Retarget(this, nullptr);
  return TRUE;
}

// The bitmap pointer is only remembered, not owned, and is handed back by the next selection. Null
// puts the context back on a single pixel.
CBitmap* CDC::SelectObject(CBitmap* bitmap) {
  if (!m_impl->memory) return nullptr;  // window contexts keep their window
  CBitmap* previous = m_impl->bitmap;
  m_impl->bitmap = bitmap;
  zorui::DcAccess::Retarget(this, bitmap ? bitmap->GetImage() : nullptr);
  return previous;
}

BOOL CDC::BitBlt(int x, int y, int w, int h, CDC* source, int sx, int sy, DWORD rop) {
  if (source == nullptr || rop != SRCCOPY || w <= 0 || h <= 0) return FALSE;
  const Impl& from = *source->m_impl;
  cairo_surface_t* surface = from.image ? zorui::SurfaceOf(*from.image) : nullptr;
  if (surface == nullptr) return FALSE;
  cairo_surface_flush(surface);
  cairo_t* cr = m_impl->cr;
  cairo_save(cr);
  // The source's point sx, sy lies at its origin's offset in its image.
  const POINT shift = from.state.Shift();
  // Places the whole source surface so that the wanted point lands on x, y. With x 10, sx 4 and
  // shift 2 the surface starts at 4, and its pixel 6 falls on 10.
  cairo_set_source_surface(cr, surface, x - (sx + shift.x), y - (sy + shift.y));
  // Copies pixels with their alpha instead of blending them over what is there.
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_rectangle(cr, x, y, w, h);
  cairo_fill(cr);
  cairo_restore(cr);
  return TRUE;
}

COLORREF CDC::GetPixel(int x, int y) const {
  if (!m_impl->image) return CLR_INVALID;
  double dx = x, dy = y;
  // Applies origin and viewport, so x, y mean the same point as in the drawing calls. Points
  // outside the image give CLR_INVALID.
  cairo_user_to_device(m_impl->cr, &dx, &dy);
  const SIZE size = m_impl->image->Size();
  const int px = static_cast<int>(std::floor(dx)), py = static_cast<int>(std::floor(dy));
  if (px < 0 || py < 0 || px >= size.cx || py >= size.cy) return CLR_INVALID;
  return FromArgb(m_impl->image->Pixel(px, py));
}

COLORREF CDC::SetPixel(int x, int y, COLORREF colour) {
  FillSolidRect(x, y, 1, 1, colour);
  return colour;
}

COLORREF CDC::GetBkColor() const { return m_impl->state.bk; }

int CDC::GetClipBox(RECT* rect) const {
  if (rect == nullptr) return 0;
  double x1, y1, x2, y2;
  cairo_clip_extents(m_impl->cr, &x1, &y1, &x2, &y2);
  *rect = RECT{static_cast<LONG>(std::floor(x1)), static_cast<LONG>(std::floor(y1)), static_cast<LONG>(std::ceil(x2)),
               static_cast<LONG>(std::ceil(y2))};
  return (x2 > x1 && y2 > y1) ? 2 /* SIMPLEREGION */ : 1 /* NULLREGION */;
}

CPoint CDC::SetWindowOrg(int x, int y) {
  // The window origin is the negated drawing origin: SetWindowOrg(10, 0) shifts drawing by -10,
  // which brings logical x 10 to the image's left edge.
  const CPoint previous(-m_impl->state.origin.x, -m_impl->state.origin.y);
  SetOrigin(-x, -y);
  return previous;
}

BOOL DrawState(HDC hdc, void*, void*, LPARAM data, WPARAM length, int x, int y, int, int, UINT flags) {
  CDC* dc = CDC::FromHandle(hdc);
  const char* text = reinterpret_cast<const char*>(data);
  if (dc == nullptr || text == nullptr || (flags & 0x000F) != DST_TEXT) return FALSE;
  // A length of 0 means the text ends at its NUL.
  const std::string s = length ? std::string(text, length) : std::string(text);
  const int saved = dc->SaveDC();
  dc->SetBkMode(TRANSPARENT);
  if (flags & DSS_DISABLED) {
    // The light copy, one pixel down and right, goes first so that the shadow-coloured text lies
    // over it and looks engraved.
    dc->SetTextColor(GetSysColor(COLOR_3DHIGHLIGHT));
    dc->TextOut(x + 1, y + 1, s);
    dc->SetTextColor(GetSysColor(COLOR_3DSHADOW));
  }
  dc->TextOut(x, y, s);
  dc->RestoreDC(saved);
  return TRUE;
}
