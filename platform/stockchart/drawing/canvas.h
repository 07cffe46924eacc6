// The painter's pen: shapes with cairo on a device context, text through
// the device context in the chart's font. It keeps the context's state as
// it found it. One paint, the control's thread.
#pragma once
#include <string>
#include <vector>

#include "ui/dc.h"

typedef struct _cairo cairo_t;

namespace stockchart {

struct PointF {
  double x, y;
};

class Canvas {
 public:
  explicit Canvas(CDC* dc);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  // Shapes drawn until the matching Unclip stay inside the rectangle.
  void Clip(const RECT& r);
  void Unclip();

  // Rectangles are filled on whole pixels.
  void Fill(double left, double top, double right, double bottom, COLORREF colour);
  void Fill(const RECT& r, COLORREF colour) { Fill(r.left, r.top, r.right, r.bottom, colour); }
  void VerticalGradient(const RECT& r, COLORREF top, COLORREF bottom);
  void Frame(double left, double top, double right, double bottom, COLORREF colour);
  // A line of that width; thin lines on whole pixels stay sharp.
  void Line(double x1, double y1, double x2, double y2, COLORREF colour, double width = 1, bool dotted = false);
  void Polyline(const std::vector<PointF>& points, COLORREF colour, double width = 1);

  enum Align { kLeft, kRight, kCentre };
  // One line of text with its top at y, aligned to x.
  void Text(double x, double y, const std::string& text, COLORREF colour, Align align = kLeft);
  SIZE TextSize(const std::string& text);

 private:
  CDC* m_dc;
  cairo_t* m_cr;
  CFont m_font;
  CFont* m_oldFont;
  int m_clips = 0;
};

}  // namespace stockchart
