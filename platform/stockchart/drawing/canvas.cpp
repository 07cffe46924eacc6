/*
 * Snaps coordinates to the pixel grid where sharp edges matter, then draws shapes through cairo
 * and text through the device context. Both reach the same picture, so clipping is set once on the
 * context and covers both. The constructor saves cairo's state and selects the font, and the
 * destructor undoes this after closing the clips still open. Colour and line width are set again
 * for each shape, so the drawing calls can come in any order between the two.
 */
#include "canvas.h"

#include <cairo.h>

#include <cmath>

#include "ui/dc_cairo.h"

namespace stockchart {

namespace {
void Source(cairo_t* cr, COLORREF c) {
  cairo_set_source_rgb(cr, GetRValue(c) / 255.0, GetGValue(c) / 255.0, GetBValue(c) / 255.0);
}
// Whole pixels for a thin line's edges: its centre half way through a pixel.
double Sharp(double v, double width) {
  // Width 1 at 10.3 gives centre 10.5, which covers pixel 10 exactly; width 2 gives 10, which
  // covers 9 to 11.
  return std::fmod(width, 2.0) == 1.0 ? std::floor(v) + 0.5 : std::round(v);
}
}  // namespace

Canvas::Canvas(CDC* dc) : m_dc(dc), m_cr(ZorDcCairo(dc)) {
  cairo_save(m_cr);
  m_font.CreateFont(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Arial");
  // The previous font is kept because m_font is destroyed with the canvas and must not still be
  // selected then.
  m_oldFont = m_dc->SelectObject(&m_font);
  m_dc->SetBkMode(TRANSPARENT);
}

Canvas::~Canvas() {
  while (m_clips > 0) Unclip();
  // This comes after the clips are unwound, since each RestoreDC brings back the font that was
  // selected at its SaveDC, which is m_font.
  m_dc->SelectObject(m_oldFont);
  cairo_restore(m_cr);
}

// The device context's clip is cairo's too, so text and shapes both keep to it.
void Canvas::Clip(const RECT& r) {
  m_dc->SaveDC();
  m_dc->ClipTo(r);
  ++m_clips;
}

void Canvas::Unclip() {
  // A call with no open clip does nothing, so RestoreDC cannot pop a state that the caller saved.
  if (m_clips == 0) return;
  m_dc->RestoreDC(-1);
  --m_clips;
}

void Canvas::Fill(double left, double top, double right, double bottom, COLORREF colour) {
  // Edges are rounded rather than the size, so rectangles that share an edge meet without a gap or
  // overlap: 10.4 to 12.6 fills from 10 to 13. One that rounds to nothing is not drawn.
  const double l = std::round(left), t = std::round(top), r = std::round(right), b = std::round(bottom);
  if (r <= l || b <= t) return;
  Source(m_cr, colour);
  cairo_rectangle(m_cr, l, t, r - l, b - t);
  cairo_fill(m_cr);
}

void Canvas::VerticalGradient(const RECT& r, COLORREF top, COLORREF bottom) {
  cairo_pattern_t* p = cairo_pattern_create_linear(0, r.top, 0, r.bottom);
  cairo_pattern_add_color_stop_rgb(p, 0, GetRValue(top) / 255.0, GetGValue(top) / 255.0, GetBValue(top) / 255.0);
  cairo_pattern_add_color_stop_rgb(p, 1, GetRValue(bottom) / 255.0, GetGValue(bottom) / 255.0,
                                   GetBValue(bottom) / 255.0);
  cairo_set_source(m_cr, p);
  cairo_rectangle(m_cr, r.left, r.top, r.right - r.left, r.bottom - r.top);
  cairo_fill(m_cr);
  // The context holds its own reference to the pattern, so this drops only the one made here.
  cairo_pattern_destroy(p);
}

void Canvas::Frame(double left, double top, double right, double bottom, COLORREF colour) {
  // Half a pixel inwards puts the one-pixel stroke on the outermost pixels inside the rectangle:
  // 10 to 20 strokes at 10.5 and 19.5, that is pixels 10 and 19.
  const double l = std::round(left) + 0.5, t = std::round(top) + 0.5, r = std::round(right) - 0.5,
               b = std::round(bottom) - 0.5;
  if (r < l || b < t) return;
  Source(m_cr, colour);
  cairo_set_line_width(m_cr, 1);
  cairo_rectangle(m_cr, l, t, r - l, b - t);
  cairo_stroke(m_cr);
}

void Canvas::Line(double x1, double y1, double x2, double y2, COLORREF colour, double width, bool dotted) {
  if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2)) return;
  // Only upright and level lines are snapped; moving the ends of a slanted one would change its
  // slope.
  if (x1 == x2) x1 = x2 = Sharp(x1, width);
  if (y1 == y2) y1 = y2 = Sharp(y1, width);
  Source(m_cr, colour);
  cairo_set_line_width(m_cr, width);
  if (dotted) {
    const double dash[] = {2, 2};
    cairo_set_dash(m_cr, dash, 2, 0);
  }
  cairo_move_to(m_cr, x1, y1);
  cairo_line_to(m_cr, x2, y2);
  cairo_stroke(m_cr);
  // The dash pattern stays on the cairo context, so without this reset later frames and curves
  // would come out dotted too.
  if (dotted) cairo_set_dash(m_cr, nullptr, 0, 0);
}

void Canvas::Polyline(const std::vector<PointF>& points, COLORREF colour, double width) {
  if (points.size() < 2) return;
  Source(m_cr, colour);
  cairo_set_line_width(m_cr, width);
  cairo_set_line_join(m_cr, CAIRO_LINE_JOIN_ROUND);
  cairo_move_to(m_cr, points[0].x, points[0].y);
  for (size_t i = 1; i < points.size(); ++i) cairo_line_to(m_cr, points[i].x, points[i].y);
  cairo_stroke(m_cr);
}

void Canvas::Text(double x, double y, const std::string& text, COLORREF colour, Align align) {
  if (text.empty()) return;
  const SIZE size = TextSize(text);
  const LONG left = static_cast<LONG>(std::lround(align == kLeft ? x : align == kRight ? x - size.cx : x - size.cx / 2.0));
  // One pixel more than the measured size each way keeps the text's last column and row inside the
  // box.
  RECT r{left, static_cast<LONG>(std::lround(y)), left + size.cx + 1, static_cast<LONG>(std::lround(y)) + size.cy + 1};
  m_dc->SetTextColor(colour);
  // DT_NOPREFIX shows an ampersand in a name as it is instead of underlining the next letter.
  m_dc->DrawText(text, &r, DT_LEFT | DT_SINGLELINE | DT_NOPREFIX);
}

SIZE Canvas::TextSize(const std::string& text) { return m_dc->GetTextExtent(text); }

}  // namespace stockchart
