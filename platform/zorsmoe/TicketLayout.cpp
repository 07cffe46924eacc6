/*
 * Computes the ticket's rectangles and suggested size from plain numbers; both the suggested width
 * and the layout build on kMinWidth, so what exceeds that width is the spare room the layout
 * shares out.
 */
#include "TicketLayout.h"

#include <algorithm>

namespace zorsmoe {
namespace {
// The narrowest each field is, in tab order; the rest of the width goes to
// the account and the symbol.
constexpr std::array<LONG, kFieldCount> kMinWidth = {110, 80, 56, 70, 80, 64};
constexpr int kFirstOfSecondLine = kQuantityField;  // two lines: quantity, price and Place below
constexpr LONG kStatusWidth = 140;                  // one line: the status after Place
}  // namespace

int TicketLines(LONG templateValue) { return templateValue == 1 ? 2 : 1; }

LONG TicketLabelHeight(LONG given) { return given > 0 ? given : kDefaultLabelHeight; }

LONG TicketSuggestedHeight(LONG labelHeight, int lines) {
  // One margin on top, then one under each line: with captions of 16, 46 for one line and 88 for
  // two.
  return kMargin + lines * (labelHeight + kFieldHeight + kMargin);
}

LONG TicketSuggestedWidth(int lines) {
  LONG first = kMargin, second = kMargin;
  for (int i = 0; i < kFieldCount; ++i) {
    LONG& line = lines == 2 && i >= kFirstOfSecondLine ? second : first;
    line += kMinWidth[static_cast<size_t>(i)] + kMargin;
  }
  // 262 for two lines (the first is the wider), 632 for one, status included.
  return std::max(first, second) + (lines == 2 ? 0 : kStatusWidth + kMargin);
}

TicketRects LayOutTicket(LONG width, LONG labelHeight, int lines) {
  TicketRects out{};
  // Below the suggested width nothing shrinks: the fields keep their minimum and run past the
  // edge.
  const LONG spare = std::max<LONG>(0, width - TicketSuggestedWidth(lines));
  auto lay = [&](int from, int to, LONG top, LONG extra) {
    LONG x = kMargin;
    for (int i = from; i < to; ++i) {
      LONG w = kMinWidth[static_cast<size_t>(i)];
      if (i == kAccountField) w += extra / 2;
      // Takes the odd pixel: 69 to spare splits into 34 and 35.
      if (i == kSymbolField) w += extra - extra / 2;
      out.captions[static_cast<size_t>(i)] = RECT{x, top, x + w, top + labelHeight};
      out.fields[static_cast<size_t>(i)] = RECT{x, top + labelHeight, x + w, top + labelHeight + kFieldHeight};
      x += w + kMargin;
    }
    return x;
  };
  out.captions[kPlaceField] = RECT{};
  if (lines == 2) {
    lay(kAccountField, kFirstOfSecondLine, kMargin, spare);
    const LONG top = kMargin + labelHeight + kFieldHeight + kMargin;
    const LONG x = lay(kFirstOfSecondLine, kFieldCount, top, 0);
    // The maximum keeps the right edge from falling left of x in a narrow window.
    out.status = RECT{x, top + labelHeight, std::max(x, width - kMargin), top + labelHeight + kFieldHeight};
  } else {
    const LONG x = lay(kAccountField, kFieldCount, kMargin, spare);
    out.status = RECT{x, kMargin + labelHeight, std::max(x, width - kMargin), kMargin + labelHeight + kFieldHeight};
  }
  // lay fills this one too, so it is emptied after the calls.
  out.captions[kPlaceField] = RECT{};
  return out;
}

}  // namespace zorsmoe
