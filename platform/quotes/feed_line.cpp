/*
 * Turns a feed line into a verb and an ordered list of key and value strings, and back. Parse
 * splits at blanks and "=" first and unescapes after, so an escaped blank or "=" inside a value
 * cannot split it. Numbers stay text until Integer or Number reads them.
 */
#include "feed_line.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace zorquotes {
namespace {

// Line ends and other control bytes fall under 0x21, so an encoded value cannot end its line
// early.
bool NeedsEscape(unsigned char c) { return c == '%' || c == ' ' || c == '=' || c < 0x21 || c > 0x7e; }

// The byte that two hexadecimal digits at `at` spell, or -1.
int HexByte(std::string_view text, size_t at) {
  if (at + 2 > text.size()) return -1;
  uint8_t value = 0;
  const char* first = text.data() + at;
  const auto [end, ec] = std::from_chars(first, first + 2, value, 16);
  // "4G" parses as 4 but stops after one digit, so the end test turns it down.
  return ec == std::errc() && end == first + 2 ? value : -1;
}

void AppendEscaped(std::string& out, std::string_view value) {
  static const char kHex[] = "0123456789ABCDEF";
  for (char ch : value) {
    auto c = static_cast<unsigned char>(ch);
    if (NeedsEscape(c)) {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 0xF];
    } else {
      out += ch;
    }
  }
}

// A "%" that is not followed by two hexadecimal digits stands for itself.
std::string Unescape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size()) {
      if (const int byte = HexByte(text, i + 1); byte >= 0) {
        out += static_cast<char>(byte);
        i += 2;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}

std::optional<double> ParseDouble(std::string_view text) {
  double value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars accepts "inf" and "nan", hence the finite test.
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace

FeedLine& FeedLine::Add(std::string key, std::string_view value) {
  m_values.emplace_back(std::move(key), std::string(value));
  return *this;
}

FeedLine& FeedLine::Add(std::string key, int32_t value) {
  // The longest value, -2147483648, takes 11 characters, so to_chars cannot run out of room.
  char buf[16];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
  (void)ec;
  return Add(std::move(key), std::string_view(buf, static_cast<size_t>(end - buf)));
}

// Keys may repeat, since neither Add nor Parse looks for duplicates; the first one wins.
const std::string* FeedLine::Find(std::string_view key) const {
  for (auto& [k, v] : m_values)
    if (k == key) return &v;
  return nullptr;
}

bool FeedLine::Has(std::string_view key) const { return Find(key) != nullptr; }

std::string FeedLine::Text(std::string_view key) const {
  const std::string* v = Find(key);
  return v ? *v : std::string();
}

int32_t FeedLine::Integer(std::string_view key) const {
  const std::string* v = Find(key);
  if (!v) return 0;
  int64_t whole = 0;
  auto [end, ec] = std::from_chars(v->data(), v->data() + v->size(), whole);
  double value;
  // "12" is read whole; "-3.7" stops at the point, goes through ParseDouble and is cut to -3.
  if (ec == std::errc() && end == v->data() + v->size()) {
    value = static_cast<double>(whole);
  } else {
    auto d = ParseDouble(*v);
    if (!d) return 0;
    value = std::trunc(*d);
  }
  constexpr double lo = std::numeric_limits<int32_t>::min(), hi = std::numeric_limits<int32_t>::max();
  // Clamped before the cast, which is undefined for a double outside the range: 5000000000 gives
  // 2147483647.
  return static_cast<int32_t>(value < lo ? lo : value > hi ? hi : value);
}

double FeedLine::Number(std::string_view key) const {
  const std::string* v = Find(key);
  if (!v) return 0;
  return ParseDouble(*v).value_or(0.0);
}

std::string FeedLine::Encode() const {
  std::string out;
  AppendEscaped(out, m_verb);
  for (auto& [k, v] : m_values) {
    // Only the verb and the values are escaped, so a key must hold no blank, "=" or line end.
    out += ' ';
    out += k;
    out += '=';
    AppendEscaped(out, v);
  }
  out += '\n';
  return out;
}

std::optional<FeedLine> FeedLine::Parse(std::string_view line) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  FeedLine result;
  bool first = true;
  while (!line.empty()) {
    size_t space = line.find(' ');
    std::string_view token = line.substr(0, space);
    line = space == std::string_view::npos ? std::string_view() : line.substr(space + 1);
    if (token.empty()) continue;
    if (first) {
      result.m_verb = Unescape(token);
      first = false;
      continue;
    }
    // The first "=" divides, so "a=b=c" gives key a with value b=c, and "=5", with no key, is
    // skipped.
    size_t eq = token.find('=');
    if (eq == std::string_view::npos || eq == 0) continue;
    result.m_values.emplace_back(std::string(token.substr(0, eq)), Unescape(token.substr(eq + 1)));
  }
  if (first) return std::nullopt;
  return result;
}

}  // namespace zorquotes
