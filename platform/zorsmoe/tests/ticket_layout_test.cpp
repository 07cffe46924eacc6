// The ticket's layout for one and two lines either side of its narrowest
// width, and the numbers a person types, as tables.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TicketLayout.h"
#include "TicketText.h"

namespace {
using namespace zorsmoe;

// Checks the ticket's measures, field placement and number reading as plain functions, with no
// window made. The layout cases also hold the functions to each other: the rectangles of
// LayOutTicket must fit the height and width the ticket suggests. The text cases fix which typed
// prices and quantities Place will accept.
TEST(TicketLayout, SuggestsTheHeightOfItsLines) {
  struct Case {
    LONG templateValue, labelHeight;
    LONG height;
  };
  // Only template value 1 gives two lines here; 0, 2 and -1 give one. The label height counts once
  // per line: going from 16 to 24 adds 8 to one line (46 to 54) and 16 to two (88 to 104).
  for (const Case& c : std::vector<Case>{{0, 16, 46}, {1, 16, 88}, {2, 16, 46}, {-1, 16, 46}, {0, 24, 54},
                                         {1, 24, 104}}) {
    EXPECT_EQ(TicketSuggestedHeight(c.labelHeight, TicketLines(c.templateValue)), c.height)
        << c.templateValue << " " << c.labelHeight;
  }
  // A label height of zero or less falls back to 16, while a positive one is kept.
  EXPECT_EQ(TicketLabelHeight(0), 16);
  EXPECT_EQ(TicketLabelHeight(-3), 16);
  EXPECT_EQ(TicketLabelHeight(20), 20);
  EXPECT_LT(TicketSuggestedWidth(2), TicketSuggestedWidth(1));
}

TEST(TicketLayout, FieldsSitInTabOrderWithoutOverlapping) {
  for (int lines : {1, 2}) {
    const LONG narrowest = TicketSuggestedWidth(lines);
    // One pixel too narrow, exactly enough, and with room to spare. Order and field height must
    // hold at all three, but the right margin is required only from the narrowest width up.
    for (LONG width : {narrowest - 1, narrowest, narrowest + 200}) {
      const TicketRects r = LayOutTicket(width, 16, lines);
      for (int i = 1; i < kFieldCount; ++i) {
        const RECT& a = r.fields[static_cast<size_t>(i - 1)];
        const RECT& b = r.fields[static_cast<size_t>(i)];
        // A field comes later when it is on a lower line, or on the same line starting at or past
        // the previous one's right edge. Touching edges pass, since a RECT's right edge lies
        // outside it.
        const bool later = b.top > a.top || (b.top == a.top && b.left >= a.right);
        EXPECT_TRUE(later) << lines << " lines, width " << width << ", field " << i;
        EXPECT_EQ(b.bottom - b.top, kFieldHeight);
      }
      // Ties the layout to the suggested height, so a change to the spacing in one of them alone
      // fails here.
      EXPECT_EQ(r.fields[kPlaceField].bottom + kMargin, TicketSuggestedHeight(16, lines));
      if (width >= narrowest) {
        EXPECT_LE(r.status.right, width - kMargin) << lines << " " << width;
      }
    }
  }
  // The room past the narrowest goes to the account and the symbol.
  const LONG narrowest = TicketSuggestedWidth(1);
  // Of 100 extra pixels the account takes 50, and the price field stays as wide as it was.
  const TicketRects a = LayOutTicket(narrowest, 16, 1), b = LayOutTicket(narrowest + 100, 16, 1);
  EXPECT_EQ((b.fields[kAccountField].right - b.fields[kAccountField].left) -
                (a.fields[kAccountField].right - a.fields[kAccountField].left),
            50);
  EXPECT_EQ(b.fields[kPriceField].right - b.fields[kPriceField].left,
            a.fields[kPriceField].right - a.fields[kPriceField].left);
}

TEST(TicketText, ReadsWholeNumbersAboveZeroOnly) {
  struct PriceCase {
    const char* text;
    bool ok;
    double value;
  };
  // The whole text must be a plain decimal number with a point. The C library's strtod would take
  // " 1.2", "1e3" and "nan", so a parser built on it needs checks of its own.
  for (const PriceCase& c : std::vector<PriceCase>{{"1.23476", true, 1.23476},
                                                   {"110.145", true, 110.145},
                                                   {"0.0001", true, 0.0001},
                                                   {"0", false, 0},
                                                   {"-1.2", false, 0},
                                                   {"", false, 0},
                                                   {"1,2345", false, 0},  // no locale's comma
                                                   {"1.2x", false, 0},
                                                   {" 1.2", false, 0},
                                                   {"1e3", false, 0},
                                                   {"nan", false, 0}}) {
    double v = 0;
    EXPECT_EQ(ParsePrice(c.text, &v), c.ok) << c.text;
    // The output is compared only after a success; what a refused text leaves in it is not laid
    // down.
    if (c.ok) {
      EXPECT_DOUBLE_EQ(v, c.value) << c.text;
    }
  }
  struct QuantityCase {
    const char* text;
    bool ok;
    LONG value;
  };
  // The largest signed 32-bit value passes and one more is refused instead of wrapping round. A
  // sign is refused even when the number is positive, as in "+5".
  for (const QuantityCase& c : std::vector<QuantityCase>{{"10000", true, 10000},
                                                         {"1", true, 1},
                                                         {"2147483647", true, 2147483647},
                                                         {"2147483648", false, 0},
                                                         {"0", false, 0},
                                                         {"-5", false, 0},
                                                         {"+5", false, 0},
                                                         {"12a", false, 0},
                                                         {"", false, 0}}) {
    LONG v = 0;
    EXPECT_EQ(ParseQuantity(c.text, &v), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(v, c.value) << c.text;
    }
  }
}

}  // namespace
