#include "number_text.h"

#include <bit>
#include <charconv>
#include <cfloat>
#include <cmath>
#include <cstring>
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

// The double text of a value below 2^63 in magnitude, from its binary form:
// the fraction is rounded to eight decimals exactly as printf rounds it (to
// nearest, ties to even, on the exact binary value). 0 when the value is out
// of that range or not finite; the C library's formatting takes those.
size_t FormatDoubleFast(char* out, double value) {
  const uint64_t bits = std::bit_cast<uint64_t>(value);
  const int biased = static_cast<int>(bits >> 52 & 0x7FF);
  uint64_t mantissa = bits & ((uint64_t{1} << 52) - 1);
  if (biased == 0x7FF) return 0;  // infinity or NaN
  int exponent = biased - 1075;   // value = mantissa * 2^exponent
  if (biased == 0)
    exponent = -1074;
  else
    mantissa |= uint64_t{1} << 52;
  if (exponent > 10) return 0;

  uint64_t whole;
  uint32_t fraction = 0;  // eight decimals
  if (exponent >= 0) {
    whole = mantissa << exponent;
  } else {
    const int shift = -exponent;
    whole = shift < 64 ? mantissa >> shift : 0;
    const uint64_t rest = shift < 64 ? mantissa & ((uint64_t{1} << shift) - 1) : mantissa;
    // rest * 10^8 / 2^shift, rounded; below 2^80, so 128 bits hold it, and
    // from a shift of 82 on it rounds to 0.
    if (shift < 82) {
      __extension__ typedef unsigned __int128 Wide;
      const Wide scaled = Wide{rest} * 100000000u;
      const Wide half = Wide{1} << (shift - 1);
      const Wide remainder = scaled & ((half << 1) - 1);
      fraction = static_cast<uint32_t>(scaled >> shift);
      if (remainder > half || (remainder == half && (fraction & 1))) ++fraction;
      if (fraction == 100000000u) {
        fraction = 0;
        ++whole;
      }
    }
  }

  char* p = out;
  if (bits >> 63) *p++ = '-';
  // A lone leading '0' goes when something follows it ("0.5" -> ".5"), but
  // not after a sign.
  if (whole != 0 || p != out || fraction == 0) p = std::to_chars(p, p + 20, whole).ptr;
  if (fraction != 0) {
    *p++ = '.';
    for (uint32_t pair : {fraction / 1000000, fraction / 10000 % 100, fraction / 100 % 100, fraction % 100}) {
      p[0] = kDigitPairs[2 * pair];
      p[1] = kDigitPairs[2 * pair + 1];
      p += 2;
    }
    while (p[-1] == '0') --p;  // the fraction is not 0, so a digit stays
  }
  return static_cast<size_t>(p - out);
}

}  // namespace

size_t FormatDouble(char* out, double value) {
  if (size_t length = FormatDoubleFast(out, value)) return length;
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

bool HasLeadingIntSlow(std::string_view text) {
  bool negative;
  std::string_view digits = SkipSpaceAndSign(text, negative);
  return !digits.empty() && IsDigit(digits[0]);
}

namespace {

// A plain decimal of at most 15 digits ("125.37", "200", "0.5"), the whole
// text: the digits as an integer and the count after the point are both held
// exactly, so one division gives the nearest double, as from_chars would
// (where doubles are computed in their own precision).
bool PlainDecimal(std::string_view text, double& value) {
#if FLT_EVAL_METHOD != 0
  return false;
#endif
  static constexpr double kPowers[] = {1e0, 1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                       1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  if (text.empty() || text.size() > 16 || !IsDigit(text[0])) return false;
  uint64_t digits = 0;
  size_t count = 0, point = text.size();
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (IsDigit(c)) {
      digits = digits * 10 + static_cast<uint64_t>(c - '0');
      ++count;
    } else if (c == '.' && point == text.size()) {
      point = i;
    } else {
      return false;
    }
  }
  if (count > 15) return false;
  const size_t decimals = point == text.size() ? 0 : text.size() - point - 1;
  value = static_cast<double>(digits) / kPowers[decimals];
  return true;
}

}  // namespace

double LeadingDouble(std::string_view text) {
  double plain;
  if (PlainDecimal(text, plain)) return plain;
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
