/*
 * Keeps received bytes in one string and hands out views of whole lines.
 */
#include "feed_line_reader.h"

namespace zorquotes {

void FeedLineReader::Append(const char* bytes, size_t n) {
  m_input.erase(0, m_start);
  m_start = 0;
  m_input.append(bytes, n);
}

FeedLineReader::Status FeedLineReader::Next(std::string_view& line) {
  const size_t nl = m_input.find('\n', m_start);
  // Too long even before a "\n" comes: 4096 bytes without one leave no room for it.
  if (nl == std::string::npos) return m_input.size() - m_start >= kMaxLine ? Status::kTooLong : Status::kNeedMore;
  if (nl - m_start + 1 > kMaxLine) return Status::kTooLong;
  line = std::string_view(m_input).substr(m_start, nl - m_start);
  m_start = nl + 1;
  return Status::kLine;
}

}  // namespace zorquotes
