#include "HistReplyHeader.h"

#include <charconv>
#include <optional>

namespace {

constexpr std::string_view kBegin = "8=FIX.4.2;9=";

// The value of ";<tag>=" up to its ';', first occurrence; the header always
// ends in ';', so every value found has its end.
std::optional<std::string_view> Value(std::string_view header, std::string_view tag) {
  std::string key = ";";
  key += tag;
  key += '=';
  const size_t at = header.find(key);
  if (at == std::string_view::npos) return std::nullopt;
  const size_t from = at + key.size();
  const size_t end = header.find(';', from);
  if (end == std::string_view::npos) return std::nullopt;
  return header.substr(from, end - from);
}

// As the server writes numbers: an optional sign and digits; what follows
// them is ignored, no digits read as 0.
int32_t Number(std::string_view text) {
  int32_t value = 0;
  const char* first = text.data();
  if (!text.empty() && text.front() == '+') ++first;
  std::from_chars(first, text.data() + text.size(), value);
  return value;
}

}  // namespace

HistHeaderScan ScanHistReplyHeader(std::string_view received, HistReplyHeader& out) {
  if (received.size() < kBegin.size())
    return kBegin.starts_with(received) ? HistHeaderScan::Incomplete : HistHeaderScan::Rejected;
  if (!received.starts_with(kBegin)) return HistHeaderScan::Rejected;
  const std::string_view window = received.substr(0, kHistMaxHeader);
  const size_t checksum = window.find(";10=");
  const size_t end = checksum == std::string_view::npos ? checksum : window.find(';', checksum + 4);
  if (end == std::string_view::npos)
    return received.size() >= kHistMaxHeader ? HistHeaderScan::Rejected : HistHeaderScan::Incomplete;
  const std::string_view header = window.substr(0, end + 1);

  const size_t digest = header.find(";50=");
  if (digest == std::string_view::npos || header.find(';', digest + 4) == std::string_view::npos)
    return HistHeaderScan::Rejected;
  const auto type = Value(header, "35");
  const auto symbol = Value(header, "55");
  const auto kind = Value(header, "562");
  const auto error = Value(header, "571");
  const auto length = Value(header, "95");
  if (!type || type->empty() || type->front() != 'H' || !symbol || !kind || !error || !length)
    return HistHeaderScan::Rejected;
  // The length decides what is read and allocated: digits only, bounded.
  uint32_t payload = 0;
  const auto [ptr, ec] = std::from_chars(length->data(), length->data() + length->size(), payload);
  if (length->empty() || ec != std::errc() || ptr != length->data() + length->size() || payload > kHistMaxPayload)
    return HistHeaderScan::Rejected;

  out.length = header.size();
  out.symbol = std::string(symbol->substr(0, 23));
  const auto id = Value(header, "561");
  out.requestId = id ? Number(*id) : 0;
  out.kind = Number(*kind);
  out.serverError = Number(*error);
  out.payloadLength = payload;
  return HistHeaderScan::Complete;
}
