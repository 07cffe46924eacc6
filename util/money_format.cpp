// ZOR_FormatMoney: two decimals, grouping and the currency sign placed by the
// locale table's money patterns.
#include <charconv>
#include <cmath>
#include <string_view>

#include "format_statics.h"
#include "text_builder.h"
#include "text_out.h"
#include "zddll.h"

namespace zddll {
namespace {

// S currency sign, N amount (grouped whole part, decimal separator, fraction),
// '-' the minus sign; other characters stand for themselves.
constexpr std::string_view kPositivePatterns[] = {"SN", "NS", "S N", "N S"};
constexpr std::string_view kNegativePatterns[] = {"(SN)", "-SN",  "S-N",  "SN-",  "(NS)", "-NS",  "N-S",   "NS-",
                                                  "-N S", "-S N", "N S-", "S N-", "S -N", "N- S", "(S N)", "(N S)"};

std::string_view PatternFor(bool negative, int code) {
  if (negative)
    return code >= 0 && code < 16 ? kNegativePatterns[code] : kNegativePatterns[0];
  return code >= 0 && code < 4 ? kPositivePatterns[code] : kPositivePatterns[0];
}

}  // namespace
}  // namespace zddll

void ZOR_FormatMoney(double value, char* out, int size) {
  using namespace zddll;
  // Two decimals with printf rounding, independent of the process locale; the
  // buffer holds every finite double.
  char printed[400];
  const auto res = std::to_chars(printed, printed + sizeof printed, value, std::chars_format::fixed, 2);
  std::string_view text(printed, static_cast<size_t>(res.ptr - printed));
  if (!std::isfinite(value)) {
    CopyOut(text, out, size);
    return;
  }
  const bool negative = value < 0.0;
  if (!text.empty() && text.front() == '-') text.remove_prefix(1);
  const size_t point = text.find('.');
  // The whole part is grouped from its digits, so amounts beyond 32 bits
  // keep every digit.
  const std::string_view whole = text.substr(0, point);
  const std::string_view fraction = point == std::string_view::npos ? std::string_view() : text.substr(point + 1);

  const FormatStatics& statics = GetFormatStatics();
  TextBuilder result;
  for (const char c : PatternFor(negative, negative ? statics.negativePattern : statics.positivePattern)) {
    switch (c) {
      case 'S':
        result.Append(FormatStatics::currency);
        break;
      case 'N':
        result.AppendGrouped(whole, statics.thousands);
        result.Append(statics.decimal);
        result.Append(fraction);
        break;
      default:
        result.Append(std::string_view(&c, 1));
    }
  }
  CopyOut(result.View(), out, size);
}
