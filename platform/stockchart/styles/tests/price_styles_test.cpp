// The shapes of the price styles that leave time behind, from short runs of
// closes worked through by hand.
#include <gtest/gtest.h>

#include <vector>

#include "price_styles.h"

namespace stockchart {
namespace {

struct Shape {
  bool up;
  double low, high;
};
std::vector<Shape> Shapes(const std::vector<Box>& boxes) {
  std::vector<Shape> out;
  for (const Box& b : boxes) out.push_back({b.up, b.low, b.high});
  return out;
}
bool operator==(const Shape& a, const Shape& b) { return a.up == b.up && a.low == b.low && a.high == b.high; }
void PrintTo(const Shape& s, std::ostream* os) { *os << (s.up ? "up " : "down ") << s.low << "-" << s.high; }

TEST(PriceStyles, PointAndFigureTurnsAfterTheReversalBoxes) {
  // Box 1, reversal 3: up to 14, a fall to 12 is not enough, to 10 turns.
  const std::vector<double> closes = {10, 11.2, 14.6, 12, 10.9, 9.5, 13.1};
  EXPECT_EQ(Shapes(PointAndFigure(closes, 1, 3)), (std::vector<Shape>{{true, 10, 14}, {false, 10, 13}, {true, 11, 13}}));
  EXPECT_TRUE(PointAndFigure(closes, 0, 3).empty());
  EXPECT_TRUE(PointAndFigure({10, 10.5, 9.7}, 1, 3).empty());  // no whole box yet
}

TEST(PriceStyles, RenkoLaysOneBrickPerWholeStep) {
  // Brick 1: two up, then a fall of two bricks' worth from the top turns.
  const std::vector<double> closes = {10, 12.2, 11.5, 10.9, 9.8};
  EXPECT_EQ(Shapes(Renko(closes, 1)), (std::vector<Shape>{{true, 10, 11}, {true, 11, 12}, {false, 10, 11}}));
  EXPECT_TRUE(Renko(closes, -1).empty());
}

TEST(PriceStyles, ThreeLineBreakTurnsPastTheLastThreeLines) {
  // Up lines to 13; 12.5 is inside them; a fall below the three lines' low (10) turns.
  const std::vector<double> closes = {10, 11, 12, 13, 12.5, 10.5, 9.5};
  EXPECT_EQ(Shapes(LineBreak(closes, 3)),
            (std::vector<Shape>{{true, 10, 11}, {true, 11, 12}, {true, 12, 13}, {false, 9.5, 12}}));
  // With one line a fall below the last line's low is a turn.
  EXPECT_EQ(Shapes(LineBreak({10, 11, 12, 10.5}, 1)),
            (std::vector<Shape>{{true, 10, 11}, {true, 11, 12}, {false, 10.5, 11}}));
}

TEST(PriceStyles, KagiTurnsAtTheReversalAndThinsBelowTheLastWaist) {
  // Reversal 1: turns at 13, 9 and 14; the last fall goes below the waist at 9.
  const std::vector<double> closes = {10, 12, 11.5, 13, 10.8, 11, 9, 12.5, 14, 12.6, 8};
  const std::vector<KagiSegment> k = Kagi(closes, 1);
  ASSERT_EQ(k.size(), 4u);
  const double expected[][2] = {{10, 13}, {13, 9}, {9, 14}, {14, 8}};
  const bool thick[] = {true, true, true, false};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(k[i].from, expected[i][0]) << i;
    EXPECT_EQ(k[i].to, expected[i][1]) << i;
    EXPECT_EQ(k[i].thick, thick[i]) << i;
  }
  EXPECT_TRUE(Kagi(closes, 0).empty());
  EXPECT_TRUE(Kagi({10, 10.5}, 1).empty());  // no move of the reversal yet
}

TEST(PriceStyles, HaveTheirNames) {
  EXPECT_STREQ(PriceStyleName(0), "Standard");
  EXPECT_STREQ(PriceStyleName(7), "Candle Volume");
  EXPECT_STREQ(PriceStyleName(8), "");
}

}  // namespace
}  // namespace stockchart
