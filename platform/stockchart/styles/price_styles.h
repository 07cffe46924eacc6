// The price styles: their numbers and names, and the shapes the styles that
// leave time behind make of a run of closes: point-and-figure columns,
// renko bricks, three-line-break lines and kagi segments. Each shape names
// the record (a position in the run) that made it. Pure functions.
#pragma once
#include <string>
#include <vector>

#include "win/wintypes.h"

namespace stockchart {

constexpr LONG kStyleStandard = 0;
constexpr LONG kStylePointAndFigure = 1;
constexpr LONG kStyleRenko = 2;
constexpr LONG kStyleKagi = 3;
constexpr LONG kStyleThreeLineBreak = 4;
constexpr LONG kStyleEquivolume = 5;
constexpr LONG kStyleEquivolumeShadow = 6;
constexpr LONG kStyleCandleVolume = 7;
constexpr LONG kPriceStyleCount = 8;

// "Standard", "Point & Figure", ...; empty for a number outside the styles.
const char* PriceStyleName(LONG style);

// A column, brick or line: rising or falling, from low to high.
struct Box {
  bool up;
  double low, high;
  size_t record;
};

struct KagiSegment {
  double from, to;
  bool thick;  // yang: above the last shoulder; thin (yin) below the last waist
  size_t record;
};

// A thirtieth of the closes' range (1 when they do not move).
double AutomaticBoxSize(const std::vector<double>& closes);

// Columns of X (up) and O (down) boxes of `box` size; a column turns after
// `reversal` boxes against it. Column edges lie on multiples of the box.
std::vector<Box> PointAndFigure(const std::vector<double>& closes, double box, int reversal);
// Bricks of `brick` size, one for each whole brick the close moves past the
// last brick's edge.
std::vector<Box> Renko(const std::vector<double>& closes, double brick);
// A new line when the close passes the highest or lowest of the last
// `lines` lines; a turn needs it to pass them all.
std::vector<Box> LineBreak(const std::vector<double>& closes, int lines);
// A segment turns when the close comes back `reversal` from its extreme.
std::vector<KagiSegment> Kagi(const std::vector<double>& closes, double reversal);

}  // namespace stockchart
