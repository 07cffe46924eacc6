#include "feed_address.h"

#include <charconv>

namespace zorquotes {
namespace {

std::string_view Trim(std::string_view s) {
  const char* ws = " \t\r\n";
  size_t b = s.find_first_not_of(ws);
  if (b == std::string_view::npos) return {};
  return s.substr(b, s.find_last_not_of(ws) - b + 1);
}

}  // namespace

std::optional<FeedAddress> FeedAddress::Parse(std::string_view text) {
  text = Trim(text);
  FeedAddress a;
  size_t colon = text.find(':');
  a.host = std::string(Trim(text.substr(0, colon)));
  if (a.host.empty()) return std::nullopt;
  if (colon != std::string_view::npos) {
    std::string_view port = Trim(text.substr(colon + 1));
    uint32_t value = 0;
    auto [end, ec] = std::from_chars(port.data(), port.data() + port.size(), value);
    if (port.empty() || ec != std::errc() || end != port.data() + port.size() || value == 0 || value > 65535)
      return std::nullopt;
    a.port = static_cast<uint16_t>(value);
  }
  return a;
}

}  // namespace zorquotes
