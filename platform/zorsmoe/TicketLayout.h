// The order ticket's layout: where its captions, fields and Place button
// sit for a width, a caption-line height and a template (one line of fields,
// or two), and the size it suggests to its container. Pure.
#pragma once
#include <array>

#include "ui/geometry.h"

namespace zorsmoe {

// The ticket's fields in tab order, Place last.
enum TicketField { kAccountField, kSymbolField, kSideField, kQuantityField, kPriceField, kPlaceField, kFieldCount };

struct TicketRects {
  std::array<RECT, kFieldCount> captions;  // above each field (Place's is empty)
  std::array<RECT, kFieldCount> fields;
  RECT status;  // the line that says what the last Place did
};

constexpr LONG kDefaultLabelHeight = 16;
constexpr LONG kFieldHeight = 22;
constexpr LONG kMargin = 4;

// Template 1 lays the fields out on two lines; any other value on one.
int TicketLines(LONG templateValue);
// A caption height the ticket uses (kDefaultLabelHeight for 0 or less).
LONG TicketLabelHeight(LONG given);
TicketRects LayOutTicket(LONG width, LONG labelHeight, int lines);
// The height that shows every line, and the narrowest width that does.
LONG TicketSuggestedHeight(LONG labelHeight, int lines);
LONG TicketSuggestedWidth(int lines);

}  // namespace zorsmoe
