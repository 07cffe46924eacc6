/*
 * Converts between a line of text and a verb with key=value pairs. Values are held unescaped:
 * encode escapes them while writing and parse undoes it. The pairs stay in a list in the order
 * they were added, so a repeated key is kept and lookups return its first value.
 */
#include "testservers/feed_line.h"

#include <charconv>

#include "parse_whole.h"

namespace testservers {

namespace {

// A raw space or newline would break the line apart, and a raw "%" could be read back as an
// escape.
bool needsEscape(unsigned char c) { return c == '%' || c == '=' || c <= 0x20 || c > 0x7e; }

std::string escape(std::string_view v) {
  static const char digits[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : v) {
    if (needsEscape(c)) {
      // A space, 0x20, becomes "%20": high half first, then low.
      out += '%';
      out += digits[c >> 4];
      out += digits[c & 15];
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

// The byte that the two hexadecimal digits after a "%" at `at` spell.
bool escapedByte(std::string_view v, size_t at, uint8_t& byte) {
  // Both digits must lie inside the text, so the "%4" that ends "a%4" is no escape.
  if (v[at] != '%' || at + 2 >= v.size()) return false;
  const char* first = v.data() + at + 1;
  const auto [end, ec] = std::from_chars(first, first + 2, byte, 16);
  // from_chars also accepts a single digit, as in "%4g"; the end check demands two.
  return ec == std::errc() && end == first + 2;
}

std::string unescape(std::string_view v) {
  std::string out;
  for (size_t i = 0; i < v.size(); ++i) {
    uint8_t byte = 0;
    if (escapedByte(v, i, byte)) {
      out += static_cast<char>(byte);
      i += 2;
    } else {
      // A malformed escape is kept as it stands.
      out += v[i];
    }
  }
  return out;
}

}  // namespace

std::string formatFeedNumber(double value) {
  // Fixed notation without a precision gives the shortest digits that read back to the same
  // double. The longest such text is under 400 characters.
  char buf[400];
  auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
  return std::string(buf, res.ptr);
}

FeedLine& FeedLine::add(std::string key, std::string_view value) {
  values_.emplace_back(std::move(key), std::string(value));
  return *this;
}

FeedLine& FeedLine::add(std::string key, int32_t value) { return add(std::move(key), std::to_string(value)); }

FeedLine& FeedLine::add(std::string key, double value) { return add(std::move(key), formatFeedNumber(value)); }

bool FeedLine::has(std::string_view key) const {
  for (auto& [k, v] : values_)
    if (k == key) return true;
  return false;
}

std::string FeedLine::text(std::string_view key) const {
  for (auto& [k, v] : values_)
    if (k == key) return v;
  // A missing key looks like an empty value here; has() tells them apart.
  return {};
}

std::optional<int32_t> FeedLine::integer(std::string_view key) const { return parseWhole<int32_t>(text(key)); }

std::optional<double> FeedLine::number(std::string_view key) const { return parseWhole<double>(text(key)); }

std::string FeedLine::encode() const {
  std::string out = verb_;
  for (auto& [k, v] : values_) out += " " + k + "=" + escape(v);
  out += '\n';
  return out;
}

std::optional<FeedLine> FeedLine::parse(std::string_view line) {
  if (!line.empty() && line.back() == '\n') line.remove_suffix(1);
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  size_t space = line.find(' ');
  FeedLine parsed{std::string(line.substr(0, space))};
  if (parsed.verb_.empty()) return std::nullopt;
  while (space != std::string_view::npos) {
    size_t start = space + 1;
    space = line.find(' ', start);
    std::string_view token = line.substr(start, space == std::string_view::npos ? space : space - start);
    // Doubled or trailing spaces give empty tokens.
    if (token.empty()) continue;
    size_t eq = token.find('=');
    // One bad token rejects the whole line. Only the first "=" divides, so "a=b=c" gives key "a"
    // and value "b=c".
    if (eq == std::string_view::npos || eq == 0) return std::nullopt;
    parsed.values_.emplace_back(std::string(token.substr(0, eq)), unescape(token.substr(eq + 1)));
  }
  return parsed;
}

}  // namespace testservers
