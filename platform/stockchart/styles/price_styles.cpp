/*
 * Turns a run of closes into shapes that drop the time axis, and holds the table of style names.
 * Each builder takes the first close as its base, walks the rest once in order, and stamps a shape
 * with the index of the close that opened it. Sizes are tested as !(x > 0), which turns away NaN
 * as well as zero and negatives with an empty result. Nothing is kept between calls.
 */
#include "price_styles.h"

#include <algorithm>
#include <cmath>

namespace stockchart {

const char* PriceStyleName(LONG style) {
  static const char* const names[kPriceStyleCount] = {"Standard",         "Point & Figure", "Renko",
                                                      "Kagi",             "Three Line Break", "Equivolume",
                                                      "Equivolume Shadow", "Candle Volume"};
  return style >= 0 && style < kPriceStyleCount ? names[style] : "";
}

double AutomaticBoxSize(const std::vector<double>& closes) {
  if (closes.empty()) return 1;
  const auto [lo, hi] = std::minmax_element(closes.begin(), closes.end());
  // Closes from 10 to 40 give 1. The flat case also gives 1 because PointAndFigure and Renko
  // return nothing for a zero size.
  return *hi > *lo ? (*hi - *lo) / 30 : 1;
}

std::vector<Box> PointAndFigure(const std::vector<double>& closes, double box, int reversal) {
  std::vector<Box> columns;
  if (closes.empty() || !(box > 0)) return columns;
  reversal = std::max(1, reversal);
  // Edges on multiples of the box (a hair of slack for the rounding of the division).
  auto down = [box](double v) { return std::floor(v / box + 1e-9) * box; };
  auto up = [box](double v) { return std::ceil(v / box - 1e-9) * box; };
  const double base = closes[0];
  for (size_t i = 1; i < closes.size(); ++i) {
    const double c = closes[i];
    if (columns.empty()) {
      // The base is rounded away from the move, so a whole box must be crossed. With box 1 and
      // base 10.5, a close of 11 opens a rising column 10-11 and a close of 10 a falling one.
      if (c >= down(base) + box) columns.push_back({true, down(base), down(c), i});
      else if (c <= up(base) - box) columns.push_back({false, up(c), up(base), i});
      continue;
    }
    Box& col = columns.back();
    if (col.up) {
      if (c >= col.high + box) {
        col.high = down(c);
      } else if (c <= col.high - reversal * box) {
        // A new column starts one box inside the old one. With box 1 and reversal 3, a top of 14
        // turns at 10.9 into a falling column 11-13.
        const double top = col.high - box;
        columns.push_back({false, up(c), top, i});
      }
    } else {
      if (c <= col.low - box) {
        col.low = up(c);
      } else if (c >= col.low + reversal * box) {
        const double bottom = col.low + box;
        columns.push_back({true, bottom, down(c), i});
      }
    }
  }
  return columns;
}

std::vector<Box> Renko(const std::vector<double>& closes, double brick) {
  std::vector<Box> bricks;
  if (closes.empty() || !(brick > 0)) return bricks;
  // Edges of the last brick. They coincide until one exists, so the first brick needs one step
  // either way, while a later turn needs two from the leading edge.
  double lo = closes[0], hi = closes[0];
  for (size_t i = 1; i < closes.size(); ++i) {
    const double c = closes[i];
    // One close can lay several bricks, all with the same record: with brick 1, 12.2 after 10 lays
    // 10-11 and 11-12.
    for (;;) {
      if (c >= hi + brick) {
        bricks.push_back({true, hi, hi + brick, i});
        lo = hi, hi += brick;
      } else if (c <= lo - brick) {
        bricks.push_back({false, lo - brick, lo, i});
        hi = lo, lo -= brick;
      } else {
        break;
      }
    }
  }
  return bricks;
}

std::vector<Box> LineBreak(const std::vector<double>& closes, int lines) {
  std::vector<Box> out;
  if (closes.empty()) return out;
  const size_t n = static_cast<size_t>(std::max(1, lines));
  for (size_t i = 1; i < closes.size(); ++i) {
    const double c = closes[i];
    if (out.empty()) {
      if (c != closes[0]) out.push_back({c > closes[0], std::min(c, closes[0]), std::max(c, closes[0]), i});
      continue;
    }
    const Box last = out.back();
    double lo = last.low, hi = last.high;
    // The inner min keeps the unsigned start from wrapping while there are fewer than n lines.
    for (size_t k = out.size() - std::min(n, out.size()); k < out.size(); ++k)
      lo = std::min(lo, out[k].low), hi = std::max(hi, out[k].high);
    if (last.up ? c > last.high : c < last.low) {
      out.push_back({last.up, last.up ? last.high : c, last.up ? c : last.low, i});  // on in the same direction
    } else if (last.up ? c < lo : c > hi) {
      out.push_back({!last.up, last.up ? c : last.high, last.up ? last.low : c, i});  // a turn past them all
    }
  }
  return out;
}

std::vector<KagiSegment> Kagi(const std::vector<double>& closes, double reversal) {
  std::vector<KagiSegment> out;
  if (closes.size() < 2 || !(reversal > 0)) return out;
  double start = closes[0], extreme = closes[0];
  size_t record = 0;
  int dir = 0;
  bool thick = true;
  double shoulder = HUGE_VAL, waist = -HUGE_VAL;  // the last up segment's top, the last down segment's bottom
  // Thickness is judged against the earlier shoulder or waist, so the test must come before that
  // value is overwritten. Between the two levels the previous thickness carries on.
  auto close = [&](double to) {
    if (dir > 0 && to > shoulder) thick = true;
    if (dir < 0 && to < waist) thick = false;
    out.push_back({start, to, thick, record});
    (dir > 0 ? shoulder : waist) = to;
  };
  for (size_t i = 1; i < closes.size(); ++i) {
    const double c = closes[i];
    if (dir == 0) {
      if (std::fabs(c - start) >= reversal) {
        dir = c > start ? 1 : -1, extreme = c, record = i;
        thick = dir > 0;
      }
      continue;
    }
    if (dir > 0 ? c > extreme : c < extreme) {
      // The record stays at the close that confirmed the turn, even as the extreme moves on.
      extreme = c;
    } else if (std::fabs(extreme - c) >= reversal) {
      close(extreme);
      start = extreme, extreme = c, record = i, dir = -dir;
    }
  }
  // The segment still running has no turn to close it, so it is added here.
  if (dir != 0) close(extreme);
  return out;
}

}  // namespace stockchart
