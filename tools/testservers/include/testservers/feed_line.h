// One line of the quote feed protocol: a verb and key=value tokens, values
// percent-encoded, numbers in locale-free decimal text. Plain value; any thread.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace testservers {

class FeedLine {
 public:
  FeedLine() = default;
  explicit FeedLine(std::string verb) : verb_(std::move(verb)) {}

  const std::string& verb() const { return verb_; }
  const std::vector<std::pair<std::string, std::string>>& values() const { return values_; }

  FeedLine& add(std::string key, std::string_view value);
  FeedLine& add(std::string key, const char* value) { return add(std::move(key), std::string_view(value)); }
  FeedLine& add(std::string key, int32_t value);
  FeedLine& add(std::string key, double value);

  bool has(std::string_view key) const;
  std::string text(std::string_view key) const;  // empty when absent
  // nullopt when absent or not a number of that kind.
  std::optional<int32_t> integer(std::string_view key) const;
  std::optional<double> number(std::string_view key) const;

  std::string encode() const;  // with the "\n"
  // nullopt for an empty line or a token without "=".
  static std::optional<FeedLine> parse(std::string_view line);

 private:
  std::string verb_;
  std::vector<std::pair<std::string, std::string>> values_;
};

// The shortest plain decimal text that reads back to the same double.
std::string formatFeedNumber(double value);

}  // namespace testservers
