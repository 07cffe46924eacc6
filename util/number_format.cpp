#include "number_format.h"

#include <charconv>
#include <string_view>

#include "format_statics.h"
#include "text_builder.h"
#include "text_out.h"
#include "zddll.h"

namespace zddll {

void DoNewFormat(double value, char* out, int size, int decimals) {
  // Eight decimals, printf rounding, never the process locale. Large enough
  // for every finite double (about 320 characters), so nothing is cut here.
  char printed[400];
  const auto res = std::to_chars(printed, printed + sizeof printed, value, std::chars_format::fixed, 8);
  std::string_view text(printed, static_cast<size_t>(res.ptr - printed));
  if (decimals >= 0 && decimals < 8) {
    for (int removable = 8 - decimals; removable > 0 && !text.empty() && text.back() == '0'; --removable)
      text.remove_suffix(1);
  }
  TextBuilder result;
  const size_t point = text.find('.');
  if (point == std::string_view::npos) {
    result.Append(text);  // not a finite number
  } else {
    result.Append(text.substr(0, point));
    const std::string_view fraction = text.substr(point + 1);
    if (!fraction.empty()) {
      result.Append(GetFormatStatics().decimal);
      result.Append(fraction);
    }
  }
  CopyOut(result.View(), out, size);
}

void FormatComma(int32_t value, char* out, int size, bool keepSign) {
  // The decimal digits of the magnitude, written from the right. (Plain code:
  // std::to_chars for integers would add template symbols to the exports.)
  char printed[16];
  char* first = printed + sizeof printed;
  uint32_t magnitude = value < 0 ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
  do {
    *--first = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  TextBuilder result;
  if (value < 0 && keepSign) result.Append("-");
  result.AppendGrouped(std::string_view(first, static_cast<size_t>(printed + sizeof printed - first)),
                       GetFormatStatics().thousands);
  CopyOut(result.View(), out, size);
}

}  // namespace zddll

void ZOR_FormatPrice(double value, char* out, int size) { zddll::DoNewFormat(value, out, size, 2); }

void ZOR_FormatPriceEx(double value, char* out, int size, int decimals) {
  zddll::DoNewFormat(value, out, size, decimals);
}

void ZOR_FormatLong(int32_t value, char* out, int size) { zddll::FormatComma(value, out, size, true); }
