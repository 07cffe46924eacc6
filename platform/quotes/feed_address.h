// The quote server's remote address: "HOST" or "HOST:PORT", port 5035 when
// none is given. Plain value; any thread.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zorquotes {

constexpr uint16_t kDefaultFeedPort = 5035;

struct FeedAddress {
  std::string host;
  uint16_t port = kDefaultFeedPort;

  // White space around the text and around either part is ignored; nullopt
  // for an empty host or a port that is not a number from 1 to 65535.
  static std::optional<FeedAddress> Parse(std::string_view text);
};

}  // namespace zorquotes
