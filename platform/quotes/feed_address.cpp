/*
 * Splits a feed address at its first colon into host and port and checks both parts.
 */
#include "feed_address.h"

#include <charconv>

#include "text_trim.h"

namespace zorquotes {

std::optional<FeedAddress> FeedAddress::Parse(std::string_view text) {
  text = TrimBlanks(text);
  FeedAddress a;
  size_t colon = text.find(':');
  a.host = std::string(TrimBlanks(text.substr(0, colon)));
  if (a.host.empty()) return std::nullopt;
  if (colon != std::string_view::npos) {
    std::string_view port = TrimBlanks(text.substr(colon + 1));
    uint32_t value = 0;
    auto [end, ec] = std::from_chars(port.data(), port.data() + port.size(), value);
    // The end check refuses "5035x", where the number stops early; "host:" fails too instead of
    // taking the default port.
    if (port.empty() || ec != std::errc() || end != port.data() + port.size() || value == 0 || value > 65535)
      return std::nullopt;
    a.port = static_cast<uint16_t>(value);
  }
  return a;
}

}  // namespace zorquotes
