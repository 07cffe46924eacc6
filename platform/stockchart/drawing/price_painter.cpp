// The prices of a panel: each symbol's open, high, low and close series
// together, as candles, bars or a close line by their series type, and the
// chart's price style for the main panel's prices.
#include <algorithm>
#include <cmath>

#include "paint_parts.h"
#include "price_styles.h"

namespace stockchart {

namespace {

// One symbol's series as a painter needs them. PaintPrices sets close before it passes a group on,
// and BarAt dereferences it unchecked; the other pointers may stay null. They are borrowed from
// the model, so a group must not outlive the pass that built it.
struct Group {
  const Series* open = nullptr;
  const Series* high = nullptr;
  const Series* low = nullptr;
  const Series* close = nullptr;
  const Series* volume = nullptr;
  LONG type = kCandleSeries;
};

struct Bar {
  double open, high, low, close, volume;
};

// Reads record r into bar and returns false, leaving bar untouched, when the record has no close.
// A missing open, high or low takes the close, so a symbol with closes alone yields flat bars. A
// missing volume stays NAN, which Volumetric tests for.
bool BarAt(const Group& g, size_t r, Bar* bar) {
  const double c = ValueOf(*g.close, r);
  if (std::isnan(c)) return false;
  auto or_close = [&](const Series* s) {
    const double v = s ? ValueOf(*s, r) : NAN;
    return std::isnan(v) ? c : v;
  };
  *bar = {or_close(g.open), or_close(g.high), or_close(g.low), c, g.volume ? ValueOf(*g.volume, r) : NAN};
  // Widens the range to hold the open and close, so the wick cannot end inside the body: open 10,
  // high 9, close 11 gives a high of 11.
  bar->high = std::max({bar->high, bar->open, c});
  bar->low = std::min({bar->low, bar->open, c});
  return true;
}

// Moves each channel halfway to white: 100 becomes 177.
COLORREF Lighter(COLORREF c) {
  return RGB((GetRValue(c) + 255) / 2, (GetGValue(c) + 255) / 2, (GetBValue(c) + 255) / 2);
}
COLORREF Darker(COLORREF c) { return RGB(GetRValue(c) / 2, GetGValue(c) / 2, GetBValue(c) / 2); }

// Paints in layers: the wick first, then the body over it, then the shaded edges, then the
// outline. Changing the order would let the wick show through the body. An open equal to the close
// counts as up.
void Candle(PaintContext& c, const PanelArea& a, double x, double width, const Bar& b) {
  const Look& look = c.model.GetLook();
  const bool up = b.close >= b.open;
  const COLORREF body = up ? look.upColor : look.downColor;
  const COLORREF outline = up ? look.candleUpOutlineColor : look.candleDownOutlineColor;
  c.canvas.Line(std::round(x), a.YOf(b.high), std::round(x), a.YOf(b.low), body);
  // Pixel rows grow downwards, so the higher price has the smaller y; min and max sort the two
  // ends whichever way the candle went.
  const double top = std::min(a.YOf(b.open), a.YOf(b.close)), bottom = std::max(a.YOf(b.open), a.YOf(b.close));
  const double left = x - width / 2, right = x + width / 2;
  // At least one pixel each way, so a candle whose open equals its close still shows as a dash.
  c.canvas.Fill(left, top, std::max(right, left + 1), std::max(bottom, top + 1), body);
  if (look.threeDStyle && width >= 4) {
    c.canvas.Line(std::round(left), top, std::round(left), bottom, Lighter(body));
    c.canvas.Line(std::round(right) - 1, top, std::round(right) - 1, bottom, Darker(body));
  }
  // Below three pixels the outline would cover the whole body and hide its colour.
  if (width >= 3) c.canvas.Frame(left, top, right, std::max(bottom, top + 1), outline);
}

// A vertical line from high to low, with the open as a tick to the left and the close as a tick to
// the right. Each tick reaches at least one pixel, so it survives narrow slots.
void StockBar(PaintContext& c, const PanelArea& a, double x, double width, const Bar& b, bool withOpen) {
  const Look& look = c.model.GetLook();
  const COLORREF colour = b.close >= b.open ? look.upColor : look.downColor;
  const double half = std::max(1.0, width / 2);
  c.canvas.Line(std::round(x), a.YOf(b.high), std::round(x), a.YOf(b.low), colour);
  if (withOpen) c.canvas.Line(x - half, std::round(a.YOf(b.open)), std::round(x), std::round(a.YOf(b.open)), colour);
  c.canvas.Line(std::round(x), std::round(a.YOf(b.close)), x + half, std::round(a.YOf(b.close)), colour);
}

// Joins the visible closes and bridges records without a value, where the series painter's
// Polyline would break the line. With up and down colours each segment is drawn as soon as its end
// point is known; otherwise the points are collected for one polyline.
void CloseLine(PaintContext& c, const PanelArea& a, const Group& g) {
  const Look& look = c.model.GetLook();
  const double width = static_cast<double>(g.close->weight);
  std::vector<PointF> points;
  double last = NAN;
  for (size_t r = c.layout.first; r <= c.layout.last; ++r) {
    const double v = ValueOf(*g.close, r);
    if (std::isnan(v)) continue;
    const PointF p{c.layout.XOf(static_cast<double>(r)), a.YOf(v)};
    // The first point has no predecessor and so no segment; an unchanged close takes the up
    // colour.
    if (look.useLineSeriesUpDownColors && !std::isnan(last) && !points.empty())
      c.canvas.Line(points.back().x, points.back().y, p.x, p.y, v >= last ? look.upColor : look.downColor, width);
    points.push_back(p);
    last = v;
  }
  if (!look.useLineSeriesUpDownColors) c.canvas.Polyline(points, look.lineColor, width);
}

// The shapes of the styles that leave time behind, side by side and at
// most 16 pixels apart, the newest at the right like the newest record.
double ColumnX(const Layout& l, size_t i, size_t n, double* width) {
  // The right edge of the last visible record's slot; columns are counted back from here.
  const double right = l.XOf(static_cast<double>(l.last)) + l.slot / 2;
  *width = std::min(16.0, (right - l.plot.left) / static_cast<double>(std::max<size_t>(n, 1)));
  // The middle of column i. With 4 columns 16 pixels wide, column 3 lies 8 pixels left of the edge
  // and column 0 lies 56.
  return right - (static_cast<double>(n - i) - 0.5) * *width;
}

// Each box takes 80% of its column, 0.4 to either side of the middle, which leaves a gap between
// neighbours. A filled box gets its frame in the chart's foreground colour, so boxes that touch
// stay distinct.
void Boxes(PaintContext& c, const PanelArea& a, const std::vector<Box>& boxes, bool filled) {
  const Look& look = c.model.GetLook();
  for (size_t i = 0; i < boxes.size(); ++i) {
    double w;
    const double x = ColumnX(c.layout, i, boxes.size(), &w);
    const COLORREF colour = boxes[i].up ? look.upColor : look.downColor;
    const double top = a.YOf(boxes[i].high), bottom = a.YOf(boxes[i].low);
    if (filled) c.canvas.Fill(x - w * 0.4, top, x + w * 0.4, std::max(bottom, top + 1), colour);
    c.canvas.Frame(x - w * 0.4, top, x + w * 0.4, std::max(bottom, top + 1), filled ? look.chartForeColor : colour);
  }
}

// Draws each column as a stack of crosses when it rises and diamonds when it falls, one per box of
// price.
void PointFigure(PaintContext& c, const PanelArea& a, const std::vector<double>& closes) {
  const Look& look = c.model.GetLook();
  auto param = [&](LONG i, double fallback) {
    auto it = look.priceStyleParams.find(i);
    return it == look.priceStyleParams.end() ? fallback : it->second;
  };
  const double percent = param(1, 0);
  // Parameter 1 is the box size as a percentage of the first visible close: 2 with a close of 50
  // gives boxes of 1. Zero, the default, leaves the size to AutomaticBoxSize.
  const double box = percent > 0 && !closes.empty() ? closes.front() * percent / 100 : AutomaticBoxSize(closes);
  const std::vector<Box> columns = PointAndFigure(closes, box, static_cast<int>(std::lround(param(2, 3))));
  for (size_t i = 0; i < columns.size(); ++i) {
    double w;
    const double x = ColumnX(c.layout, i, columns.size(), &w);
    const double half = std::min(w * 0.4, 8.0);
    // Rounded rather than cut off, because the division may land just under a whole number. A
    // column from 50 to 56 with boxes of 2 holds 3; at least one is drawn.
    const int boxes = std::max(1, static_cast<int>(std::lround((columns[i].high - columns[i].low) / box)));
    for (int k = 0; k < boxes; ++k) {
      const double v = columns[i].low + static_cast<double>(k) * box;
      const double y1 = a.YOf(v + box), y2 = a.YOf(v);
      if (columns[i].up) {
        c.canvas.Line(x - half, y1, x + half, y2, look.upColor);
        c.canvas.Line(x - half, y2, x + half, y1, look.upColor);
      } else {
        c.canvas.Polyline({{x, y1}, {x + half, (y1 + y2) / 2}, {x, y2}, {x - half, (y1 + y2) / 2}, {x, y1}},
                          look.downColor);
      }
    }
  }
}

// One vertical stroke per segment, thick ones three pixels wide in the up colour and the others
// one pixel wide in the down colour.
void KagiLines(PaintContext& c, const PanelArea& a, const std::vector<KagiSegment>& segments) {
  const Look& look = c.model.GetLook();
  for (size_t i = 0; i < segments.size(); ++i) {
    double w;
    const double x = ColumnX(c.layout, i, segments.size(), &w);
    const KagiSegment& s = segments[i];
    const COLORREF colour = s.thick ? look.upColor : look.downColor;
    const double width = s.thick ? 3 : 1;
    c.canvas.Line(x, a.YOf(s.from), x, a.YOf(s.to), colour, width);
    // The shoulder at the segment's end price leads to the next column, so the last segment has
    // none.
    if (i + 1 < segments.size()) c.canvas.Line(x, a.YOf(s.to), x + w, a.YOf(s.to), colour, width);
  }
}

// Takes two passes over the visible records: the first finds the total and the largest volume, the
// second draws. Candle volume keeps records at their places in time; the other styles lay them end
// to end from the plot's left edge.
void Volumetric(PaintContext& c, const PanelArea& a, const Group& g, LONG style) {
  const Layout& l = c.layout;
  double total = 0, most = 0;
  Bar b;
  for (size_t r = l.first; r <= l.last; ++r)
    if (BarAt(g, r, &b) && std::isfinite(b.volume)) total += b.volume, most = std::max(most, b.volume);
  const Look& look = c.model.GetLook();
  const double span = l.slot * static_cast<double>(l.last - l.first + 1);
  double x = l.plot.left;
  for (size_t r = l.first; r <= l.last; ++r) {
    if (!BarAt(g, r, &b)) continue;
    const double volume = std::isfinite(b.volume) ? b.volume : 0;
    if (style == kStyleCandleVolume) {
      // Candles in their places, as wide as their share of the largest volume.
      const double width = l.slot * 0.8 * (most > 0 ? std::max(0.15, volume / most) : 1);
      Candle(c, a, l.XOf(static_cast<double>(r)), width, b);
      continue;
    }
    // The widths share out the span of the visible slots: volumes of 100, 200 and 300 over 600
    // pixels get 100, 200 and 300. Without any volume each record takes one slot.
    const double width = total > 0 ? span * volume / total : l.slot;
    const COLORREF colour = b.close >= b.open ? look.upColor : look.downColor;
    const double top = a.YOf(b.high), bottom = a.YOf(b.low);
    if (style == kStyleEquivolumeShadow) {
      c.canvas.Frame(x, top, x + width, bottom, colour);
      c.canvas.Fill(x, std::min(a.YOf(b.open), a.YOf(b.close)), x + width,
                    std::max(a.YOf(b.open), a.YOf(b.close)) + 1, colour);
    } else {
      c.canvas.Fill(x, top, x + std::max(1.0, width - 1), std::max(bottom, top + 1), colour);
    }
    x += width;
  }
}

}  // namespace

// Works from the close series: its open, high, low and volume are looked up by name when it comes
// up. The price style replaces candles and bars in panel 0 only; line series and other panels keep
// their series type.
void PaintPrices(PaintContext& c, const PanelArea& a) {
  const Layout& l = c.layout;
  // The loops below run up to and including l.last, so they need at least one record.
  if (!l.any) return;
  for (const auto& s : c.model.AllSeries()) {
    if (s->panel != a.index || s->type == kIndicatorSeries || s->type == kVolumeSeries || DrawnByClose(c.model, *s))
      continue;
    const std::string prefix = PrefixOf(s->name);
    Group g;
    g.close = s.get();
    g.type = s->type;
    // A series with another name, or with no prefix, stands alone and acts as its own close.
    if (prefix != s->name && s->name == prefix + ".close") {
      g.open = c.model.FindSeries(prefix + ".open");
      g.high = c.model.FindSeries(prefix + ".high");
      g.low = c.model.FindSeries(prefix + ".low");
      g.volume = c.model.FindSeries(prefix + ".volume");
    }
    const LONG style = c.model.GetLook().priceStyle;
    if (a.index == 0 && style != kStyleStandard && g.type != kLineSeries) {
      // Only visible closes go in, so the shapes and the percentage sizes below change as the
      // chart is scrolled or zoomed.
      std::vector<double> closes;
      for (size_t r = l.first; r <= l.last; ++r)
        if (double v = ValueOf(*g.close, r); !std::isnan(v)) closes.push_back(v);
      auto param = [&](LONG i, double fallback) {
        const auto& p = c.model.GetLook().priceStyleParams;
        auto it = p.find(i);
        return it == p.end() ? fallback : it->second;
      };
      const double first = closes.empty() ? 1 : closes.front();
      // Each continue in this switch moves on to the next series, so nothing is drawn a second
      // time as candles further down.
      switch (style) {
        case kStylePointAndFigure: PointFigure(c, a, closes); continue;
        case kStyleRenko: {
          const double percent = param(1, 1);
          Boxes(c, a, Renko(closes, percent > 0 ? first * percent / 100 : AutomaticBoxSize(closes)), true);
          continue;
        }
        case kStyleKagi: {
          const double amount = param(1, 1);
          // Parameter 2 picks the unit of the amount: at 1 it is a percentage of the first visible
          // close, so 1 with a close of 50 means 0.5; otherwise it is used as a price difference
          // as it stands.
          KagiLines(c, a, Kagi(closes, param(2, 1) == 1 ? first * amount / 100 : amount));
          continue;
        }
        case kStyleThreeLineBreak:
          Boxes(c, a, LineBreak(closes, static_cast<int>(std::lround(param(1, 3)))), true);
          continue;
        default: Volumetric(c, a, g, style); continue;
      }
    }
    if (g.type == kLineSeries) {
      CloseLine(c, a, g);
      continue;
    }
    // Whole pixels, at least one, with 30% of the slot left as a gap: a slot of 10 gives 7.
    const double width = std::max(1.0, std::floor(l.slot * 0.7));
    Bar b;
    for (size_t r = l.first; r <= l.last; ++r) {
      if (!BarAt(g, r, &b)) continue;
      const double x = l.XOf(static_cast<double>(r));
      if (g.type == kCandleSeries)
        Candle(c, a, x, width, b);
      else
        StockBar(c, a, x, width, b, g.type != kStockBarSeries || g.open);
    }
  }
}

}  // namespace stockchart
