/*
 * Reads numbers with from_chars, which skips no spaces, and writes the output only on success.
 */
#include "TicketText.h"

#include <charconv>
#include <cmath>

namespace zorsmoe {

bool ParsePrice(const std::string& text, double* price) {
  double value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value, std::chars_format::fixed);
  // ptr stops at the comma of 1,2; from_chars also accepts inf, hence the finite check.
  if (ec != std::errc() || ptr != end || !std::isfinite(value) || !(value > 0)) return false;
  *price = value;
  return true;
}

bool ParseQuantity(const std::string& text, LONG* quantity) {
  LONG value = 0;
  const char* end = text.data() + text.size();
  if (text.empty() || text.front() == '-' || text.front() == '+') return false;
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // A number too big for LONG shows up in ec.
  if (ec != std::errc() || ptr != end || value <= 0) return false;
  *quantity = value;
  return true;
}

}  // namespace zorsmoe
