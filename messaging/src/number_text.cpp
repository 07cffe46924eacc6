#include "number_text.h"

#include <charconv>
#include <limits>

namespace zormsg {
namespace {

bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Skips white space and one sign; tells whether the sign was '-'.
std::string_view SkipSpaceAndSign(std::string_view text, bool& negative) {
  size_t i = 0;
  while (i < text.size() && IsSpace(text[i])) ++i;
  negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  return text.substr(i);
}

}  // namespace

size_t FormatDouble(char* out, double value) {
  auto result = std::to_chars(out, out + kDoubleTextMax, value, std::chars_format::fixed, 8);
  if (result.ec != std::errc()) {  // cannot happen for the buffer size; stay defined
    out[0] = '0';
    return 1;
  }
  size_t length = static_cast<size_t>(result.ptr - out);
  bool hasPoint = std::string_view(out, length).find('.') != std::string_view::npos;
  if (hasPoint) {
    while (length > 0 && out[length - 1] == '0') --length;
    if (length > 0 && out[length - 1] == '.') --length;
  }
  if (length > 1 && out[0] == '0') {
    for (size_t i = 1; i < length; ++i) out[i - 1] = out[i];
    --length;
  }
  if (length == 0) out[length++] = '0';
  return length;
}

void AppendDouble(std::string& out, double value) {
  char buffer[kDoubleTextMax];
  out.append(buffer, FormatDouble(buffer, value));
}

int32_t LeadingInt(std::string_view text) {
  bool negative;
  std::string_view digits = SkipSpaceAndSign(text, negative);
  int64_t value = 0;
  constexpr int64_t kLimit = int64_t{std::numeric_limits<int32_t>::max()} + 1;
  for (char c : digits) {
    if (!IsDigit(c)) break;
    value = value * 10 + (c - '0');
    if (value > kLimit) value = kLimit;
  }
  if (negative) value = -value;
  if (value > std::numeric_limits<int32_t>::max()) value = std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(value);
}

bool HasLeadingInt(std::string_view text) {
  bool negative;
  std::string_view digits = SkipSpaceAndSign(text, negative);
  return !digits.empty() && IsDigit(digits[0]);
}

double LeadingDouble(std::string_view text) {
  bool negative;
  std::string_view rest = SkipSpaceAndSign(text, negative);
  if (rest.empty() || rest[0] == '+' || rest[0] == '-') return 0;
  double value = 0;
  auto result = std::from_chars(rest.data(), rest.data() + rest.size(), value, std::chars_format::general);
  if (result.ec == std::errc::invalid_argument) return 0;
  // Out of range: from_chars leaves value alone; read it as the C library does.
  if (result.ec == std::errc::result_out_of_range) {
    bool tiny = false;
    for (const char* p = rest.data(); p < result.ptr; ++p) {
      if (*p == 'e' || *p == 'E') {
        tiny = p + 1 < result.ptr && p[1] == '-';
        break;
      }
    }
    value = tiny ? 0.0 : std::numeric_limits<double>::infinity();
  }
  return negative ? -value : value;
}

}  // namespace zormsg
