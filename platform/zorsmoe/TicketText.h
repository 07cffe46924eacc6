// The numbers a person types into the ticket, read without the locale:
// the whole text must be the number. Pure.
#pragma once
#include <string>

#include "win/wintypes.h"

namespace zorsmoe {

// A price above 0 ("1.23476"); false for anything else.
bool ParsePrice(const std::string& text, double* price);
// A quantity above 0 of digits only; false for anything else.
bool ParseQuantity(const std::string& text, LONG* quantity);

}  // namespace zorsmoe
